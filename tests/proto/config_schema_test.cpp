// The configuration schemas as the generated descriptors see them: numbers,
// types, labels, packing and defaults of representative fields from every
// section, declaration orders that differ from number order, and the files.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "LiquidConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "PlanterConfigMsg.pb.h"
#include "RyzelConfig.pb.h"
#include "WhiteOuts.pb.h"

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;

namespace {

// Checks the compiled schemas by reflection instead of through message values. Tests look up a
// message or enum by its full name in the generated pool, turn what the descriptor says into plain
// text or lists of numbers, and compare that with tables written out by hand. The helpers define
// the notation of those tables, so a change to their output means changing the expected text too.
// Lookups by name depend on the files being registered first, which this function sees to before
// it searches.
const Descriptor* message_named(const std::string& name) {
  // Touch one class of each file so that every file is registered.
  veltrin::config::PlanterConfigChanges::descriptor();
  // PlanterConfigMsg.proto reaches the white-out, planter, liquid and ryzel files through its
  // imports, but not this one, so it needs a touch of its own.
  veltrin::protobuf::ClientFarmFieldConfig::descriptor();
  // An unknown name gives a null pointer, which callers must check before use.
  return DescriptorPool::generated_pool()->FindMessageTypeByName(name);
}

// Writes a number in the fewest digits that read back as the same value of the same type. The type
// matters: the float 0.065f gives "0.065", while the same value widened to double would print its
// rounding error. Whole floats lose the point, so 30.0f gives "30".
template <typename T>
std::string shortest(T value) {
  // Ample for the longest results, a 64-bit integer with its sign or a double in shortest form.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating zero, so the end of the text comes from the returned pointer.
  return std::string(text, result.ptr);
}

// The declared default as text; "-" when the field declares none.
std::string declared_default(const FieldDescriptor& field) {
  // Has to come first: for a field without a declared default the descriptor would still hand back
  // zero or an empty string. This keeps "0" (declared zero) apart from "-" (nothing declared).
  // Repeated and message fields also end here, as they cannot declare a default.
  if (!field.has_default_value()) return "-";
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: return shortest(field.default_value_int32());
    case FieldDescriptor::CPPTYPE_INT64: return shortest(field.default_value_int64());
    case FieldDescriptor::CPPTYPE_UINT32: return shortest(field.default_value_uint32());
    case FieldDescriptor::CPPTYPE_UINT64: return shortest(field.default_value_uint64());
    case FieldDescriptor::CPPTYPE_FLOAT: return shortest(field.default_value_float());
    case FieldDescriptor::CPPTYPE_DOUBLE: return shortest(field.default_value_double());
    case FieldDescriptor::CPPTYPE_BOOL: return field.default_value_bool() ? "true" : "false";
    // Enum defaults are compared by value name, so the tables stay readable and a renamed value is
    // noticed.
    case FieldDescriptor::CPPTYPE_ENUM: return field.default_value_enum()->name();
    // The quotes keep a declared empty string visible: FieldConfig.name gives a pair of quotes,
    // while uuid, which declares nothing, gives "-".
    case FieldDescriptor::CPPTYPE_STRING: return "\"" + field.default_value_string() + "\"";
    // Listed so that the switch names each C++ type and needs no default branch, which lets a
    // compiler warn about a missing one. Message fields have already returned "-" above.
    case FieldDescriptor::CPPTYPE_MESSAGE: break;
  }
  return "?";
}

// "optional", "required", "repeated" or "packed".
std::string label_of(const FieldDescriptor& field) {
  // Asked before the label, because a packed field is also labelled repeated and would otherwise
  // lose the distinction: row_tk_output is "packed", row_physical_output is "repeated".
  if (field.is_packed()) return "packed";
  switch (field.label()) {
    case FieldDescriptor::LABEL_OPTIONAL: return "optional";
    case FieldDescriptor::LABEL_REQUIRED: return "required";
    case FieldDescriptor::LABEL_REPEATED: return "repeated";
  }
  return "?";
}

// The scalar type name, or the full name of the message or enum.
std::string type_of(const FieldDescriptor& field) {
  // Both pointers are null for scalar fields. Messages and enums must be caught before the last
  // line, where type_name() would say just "message" or "enum".
  if (field.message_type() != nullptr) return field.message_type()->full_name();
  if (field.enum_type() != nullptr) return field.enum_type()->full_name();
  // This is the schema type, not the C++ type, so int32 and sint32 stay apart although both are
  // int32 in C++. They are encoded differently, so swapping them would break stored data.
  return field.type_name();
}

// Descriptors index fields in the order the schema declares them, not by number, so the result
// shows the declaration order.
std::vector<int> field_numbers(const Descriptor& message) {
  std::vector<int> numbers;
  for (int i = 0; i < message.field_count(); ++i) numbers.push_back(message.field(i)->number());
  return numbers;
}

// Both ends are included: range(0, 5) has six entries. A first number above the last gives an
// empty list.
std::vector<int> range(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

// Appends the parts in the order given, without sorting or removing duplicates. A part such as
// {26} is a list holding the one number 26, so single fields can be put between ranges.
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const std::vector<int>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace

// Compares selected fields with a table of their wire and API properties. A changed number or type
// can make stored configurations unreadable, and a changed default alters what files that omit the
// field mean.
TEST(ConfigSchemaTest, RepresentativeFieldsHaveTheirNumbersTypesAndDefaults) {
  // The last three members use the notation of type_of, label_of and declared_default. Message
  // names are full names with dots, as the pool expects, not the underscored C++ class names.
  struct Case {
    const char* message;
    const char* field;
    int number;
    const char* type;
    const char* label;
    const char* default_text;
  };
  // The rows are a sample, so a field missing from this table is not covered by this test. Pairs
  // of similar fields are kept on purpose where they differ in one property, such as sint32 lists
  // with and without packing.
  const Case cases[] = {
      {"veltrin.config.PlanterConfig", "fertility", 26, "veltrin.config.PlanterConfig.Fertility", "optional", "-"},
      {"veltrin.config.PlanterConfig", "fertility_prior_config", 19, "bytes", "optional", "-"},
      {"veltrin.config.PlanterConfig", "crop", 20, "veltrin.config.PlanterConfig.Crop", "repeated", "-"},
      {"veltrin.config.PlanterConfig", "crop_active_index", 21, "uint32", "optional", "0"},
      {"veltrin.config.PlanterConfig", "wprism", 27, "veltrin.config.PlanterConfig.wPrism", "optional", "-"},
      {"veltrin.config.PlanterConfig.Offset", "z", 3, "float", "optional", "0"},
      {"veltrin.config.PlanterConfig.GPS", "correction_mode", 1, "veltrin.config.PlanterConfig.GPS.CorrectionMode",
       "optional", "GPS_CORRECTION_MODE_GPS_SPEED"},
      {"veltrin.config.PlanterConfig.GPS", "accuracy", 8, "string", "optional", "-"},
      {"veltrin.config.PlanterConfig.Tractor", "make", 1, "veltrin.config.PlanterConfig.Tractor.TractorMake", "optional",
       "TRACTOR_MAKE_DEERE"},
      {"veltrin.config.PlanterConfig.Planter", "make", 1, "veltrin.config.PlanterConfig.Planter.PlanterMake", "optional",
       "PLANTER_MAKE_DEERE"},
      {"veltrin.config.PlanterConfig.Planter", "row_spacing", 5, "float", "optional", "30"},
      {"veltrin.config.PlanterConfig.Planter", "active_rows", 6, "veltrin.config.PlanterConfig.ActiveRows", "optional",
       "ACTIVE_ROWS_ALL"},
      {"veltrin.config.PlanterConfig.Planter", "row_tk_output", 18, "sint32", "packed", "-"},
      {"veltrin.config.PlanterConfig.Planter", "feed_system", 24, "veltrin.config.PlanterConfig.Planter.FeedSystem",
       "optional", "FEED_TYPE_16_HOPPER_WITHOUT_CCS"},
      {"veltrin.config.PlanterConfig.Population", "assigned_rows", 4,
       "veltrin.config.PlanterConfig.Population.AssignedRows", "packed", "-"},
      {"veltrin.config.PlanterConfig.Population", "row_list", 5, "veltrin.config.PlanterConfig.Population.RowList",
       "repeated", "-"},
      {"veltrin.config.PlanterConfig.VariableRate", "row_section", 3, "sint32", "packed", "-"},
      {"veltrin.config.PlanterConfig.VariableRate", "gear_ratio_cal_status", 11,
       "veltrin.config.PlanterConfig.CalibrationStatus", "optional", "CAL_STATUS_UNCALIBRATED"},
      {"veltrin.config.PlanterConfig.VariableRate.DriveSection", "start_delay_recommendation", 10, "float", "optional",
       "-1"},
      {"veltrin.config.PlanterConfig.VariableRate.DriveSection.Tank", "manual_population", 2, "double", "optional", "0"},
      {"veltrin.config.PlanterConfig.VariableRate.SerialDrive", "incremental_change", 4, "float", "optional", "4"},
      {"veltrin.config.PlanterConfig.SwathControl", "row_physical_output", 5, "sint32", "repeated", "-"},
      {"veltrin.config.PlanterConfig.SwathControl", "delay_cal_meter_rps_recommendation", 23, "float", "optional", "-1"},
      {"veltrin.config.PlanterConfig.PlanterSensors", "lift", 4, "veltrin.config.PlanterConfig.PlanterSensors.LiftSwitch",
       "optional", "-"},
      {"veltrin.config.PlanterConfig.PlanterSensors.Load.Row", "gain", 2, "float", "optional", "0.065"},
      {"veltrin.config.PlanterConfig.PlanterSensors.Depth.Row", "planter_row", 1, "sint32", "optional", "0"},
      {"veltrin.config.PlanterConfig.PlanterSensors.Retrovel.Row", "strain_bottom_offset_lb", 5, "float", "optional",
       "1.6"},
      {"veltrin.config.PlanterConfig.PDM", "pdm_mounting_orientation", 2,
       "veltrin.config.PlanterConfig.PDM.PdmMountOrientation", "optional", "PDM_MOUNT_UNSPECIFIED"},
      {"veltrin.config.PlanterConfig.SRM", "forward_acceleration_planting_threshold", 4, "float", "optional", "0.025"},
      {"veltrin.config.PlanterConfig.Lintrel", "expected", 1, "bool", "packed", "-"},
      {"veltrin.config.PlanterConfig.Lintrel", "startup_pwm_hold_pct", 36, "float", "optional", "40"},
      {"veltrin.config.PlanterConfig.KRotor", "stop_seeding_offset_old", 3, "sint32", "optional", "0"},
      {"veltrin.config.PlanterConfig.DownForce", "down_force_system_name", 2, "string", "optional", "-"},
      {"veltrin.config.PlanterConfig.DownForce", "sensor_type", 20, "veltrin.config.PlanterConfig.DownForce.SensorType",
       "optional", "SENSOR_TYPE_CUSTOM"},
      {"veltrin.config.PlanterConfig.Nimbrel", "control_factors", 15,
       "veltrin.config.PlanterConfig.Nimbrel.ControlFactors", "repeated", "-"},
      {"veltrin.config.PlanterConfig.Kalvorn", "cylinder_rod_diameter", 7, "float", "optional", "0.625"},
      {"veltrin.config.PlanterConfig.Kalvorn.AppliedForceTest", "advanced_test_ramp_time", 5, "float", "optional", "5"},
      {"veltrin.config.PlanterConfig.Vellox", "soy_seeds_per_pound", 8, "uint32", "optional", "2350"},
      {"veltrin.config.PlanterConfig.Vellox.RowOverride", "ground_speed_gain", 4, "float", "optional", "9.156"},
      {"veltrin.config.PlanterConfig.WeightManagement", "max_force_off_planter", 27, "float", "optional", "0"},
      {"veltrin.config.PlanterConfig.PlanterControl", "vacuum_control_target", 5,
       "veltrin.config.PlanterConfig.PlanterControl.VacuumControlTarget", "optional", "VACUUM_CONTROL_TARGET_MIN"},
      {"veltrin.config.PlanterConfig.Advanced", "pass_closure_mode", 3,
       "veltrin.config.PlanterConfig.Advanced.PassClosureMode", "optional", "PASS_CLOSURE_MODE_NORMAL"},
      {"veltrin.config.PlanterConfig.Fertility", "liquid_blend_list", 9, "veltrin.config.LiquidProduct", "repeated", "-"},
      {"veltrin.config.PlanterConfig.Fertility.Product", "blend_name", 5, "string", "optional", "-"},
      {"veltrin.config.PlanterConfig.Fertility.Product", "coverage_offset", 13, "int32", "optional", "0"},
      {"veltrin.config.PlanterConfig.Fertility.Product", "section_manual_rate", 44, "float", "repeated", "-"},
      {"veltrin.config.PlanterConfig.Fertility.Product", "placement_hardware_name", 46, "string", "optional",
       "\"unspecified\""},
      {"veltrin.config.PlanterConfig.Fertility.Product", "pressure_sensor_type", 23,
       "veltrin.config.PlanterConfig.Fertility.Product.PressureSensorType", "optional", "PRESSURE_SENSOR_TYPE_VELTRIN"},
      {"veltrin.config.PlanterConfig.Fertility.Product", "flow_rate_adjustment_pct", 68, "sint32", "optional", "0"},
      {"veltrin.config.PlanterConfig.Crop", "planter_config", 29, "veltrin.config.PlanterConfig", "optional", "-"},
      {"veltrin.config.PlanterConfig.Crop", "vr_drive", 30, "veltrin.config.PlanterConfig.VariableRate.DriveSection",
       "optional", "-"},
      {"veltrin.config.PlanterConfig.Crop", "seed_active_index", 33, "sint32", "packed", "-"},
      {"veltrin.config.PlanterConfig.Crop", "ryzel", 1, "veltrin.config.RyzelCrop", "optional", "-"},
      {"veltrin.config.PlanterConfig.Crop.SeedHybrid", "rows", 4, "veltrin.config.PlanterConfig.Crop.SeedHybrid.AssignedRows",
       "optional", "ASSIGNED_ROWS_NONE"},
      {"veltrin.config.PlanterConfig.Crop.SeedHybrid", "lot_number", 6, "string", "optional", "\"\""},
      {"veltrin.config.PlanterConfig.Crop.Product", "tank_alert_alarm_action", 13,
       "veltrin.config.PlanterConfig.Crop.Product.LiquidTankAction", "optional", "LIQUID_TANK_ACTION_JUMP_TANK"},
      {"veltrin.config.PlanterConfig.Sidedress", "hitch_type", 1, "veltrin.config.PlanterConfig.Tractor.HitchType",
       "optional", "HITCH_TYPE_DRAWN"},
      {"veltrin.config.PlanterConfig.Insecticide", "drive_ratio", 4, "double", "optional", "33.49609"},
      {"veltrin.config.PlanterConfig.Insecticide", "meter_type", 10, "veltrin.config.PlanterConfig.Insecticide.MeterType",
       "optional", "VELTRIN"},
      {"veltrin.config.PlanterConfig.Insecticide.InsecticideSection", "product", 3, "veltrin.config.RyzelInsecticide",
       "optional", "-"},
      {"veltrin.config.PlanterConfig.HealthCheckTimestamps", "kdose", 14, "uint32", "optional", "0"},
      {"veltrin.config.PlanterConfig.wPrism", "blue_tank_z_value", 2, "float", "optional", "0.8"},
      {"veltrin.protobuf.FieldConfig", "name", 1, "string", "optional", "\"\""},
      {"veltrin.protobuf.FieldConfig", "uuid", 5, "string", "optional", "-"},
      {"veltrin.protobuf.FieldConfig", "entrance_latitude", 9, "double", "optional", "-"},
      {"veltrin.protobuf.FieldConfig", "last_modified_time", 11, "int64", "optional", "0"},
      {"veltrin.protobuf.FieldConfig", "check_strip_status", 21, "veltrin.protobuf.FieldConfig.CheckStripStatus",
       "repeated", "-"},
      {"veltrin.protobuf.FieldConfig", "kdose_prescription_attribute", 29, "string", "repeated", "-"},
      {"veltrin.protobuf.FieldConfig", "liquid_product", 30, "veltrin.config.LiquidProduct", "repeated", "-"},
      {"veltrin.protobuf.FieldConfig.PrescriptionAttribute.Tank", "motor_mask", 1, "uint32", "optional", "0"},
      {"veltrin.protobuf.FieldConfig.Crop.SeedHybrid", "ryzel", 1, "veltrin.config.RyzelHybrid", "optional", "-"},
      {"veltrin.protobuf.FieldConfig.Planter", "seeding_vr_manual_population", 2, "double", "optional", "-1"},
      {"veltrin.protobuf.ClientFarmFieldConfig", "file_revision", 2, "uint32", "optional", "1"},
      {"veltrin.protobuf.ClientFarmFieldSingleConfig", "field", 5, "veltrin.protobuf.FieldConfig", "optional", "-"},
      {"veltrin.config.RyzelCompany", "name", 2, "string", "optional", "\"\""},
      {"veltrin.config.RyzelCrop", "type", 3, "veltrin.config.RyzelCrop.Type", "optional", "TYPE_OTHER"},
      {"veltrin.config.LiquidProduct", "blend_name", 1, "string", "optional", "-"},
      {"veltrin.config.LiquidProduct.Ingredient", "ryzel", 1, "veltrin.config.RyzelLiquidProduct", "optional", "-"},
      {"veltrin.config.WhiteOutField", "field_tag", 1, "uint32", "required", "0"},
      {"veltrin.config.WhiteOut", "path", 1, "veltrin.config.WhiteOutField", "repeated", "-"},
      {"veltrin.config.WhiteOut", "field_tag", 2, "uint32", "required", "0"},
      {"veltrin.config.PlanterConfigChanges", "white_outs", 2, "veltrin.config.WhiteOutList", "optional", "-"},
  };
  for (const Case& c : cases) {
    // Joined into the field's full name, so a failure names the row and not only the differing
    // values.
    SCOPED_TRACE(std::string(c.message) + "." + c.field);
    const Descriptor* message = message_named(c.message);
    // Stops the whole test, including later rows, since the next line would dereference a null
    // pointer. The property checks further down use EXPECT, so one field can report several
    // differences at once.
    ASSERT_NE(message, nullptr);
    const FieldDescriptor* field = message->FindFieldByName(c.field);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->number(), c.number);
    // The helper returns a std::string, so this compares characters, not pointers. The same holds
    // for the two checks below.
    EXPECT_EQ(type_of(*field), c.type);
    EXPECT_EQ(label_of(*field), c.label);
    EXPECT_EQ(declared_default(*field), c.default_text);
  }
}

// Pins the complete field list of some messages. Because whole lists are compared, an added,
// removed or renumbered field fails here as well as a moved one.
TEST(ConfigSchemaTest, FieldsKeepTheirDeclarationOrder) {
  struct Case {
    const char* message;
    std::vector<int> numbers;
  };
  // Read each list from left to right as the schema is written. In PlanterConfig, field 26 stands
  // between 18 and 19, and 27 closes the list. Numbers that appear in no part are not declared:
  // Fertility.Product has no 6 or 12, Lintrel goes from 25 straight to 36, and FieldConfig has no
  // 25.
  const Case cases[] = {
      {"veltrin.config.PlanterConfig", join({range(1, 18), {26}, range(19, 25), {27}})},
      {"veltrin.config.PlanterConfig.Fertility", {1, 7, 8, 9}},
      {"veltrin.config.PlanterConfig.Fertility.Product",
       join({range(1, 5), range(7, 11), {50}, range(13, 18), {49, 51}, range(19, 35), {64, 62, 63}, range(52, 58),
             {67}, range(59, 61), range(36, 48), {65, 66, 68, 69}})},
      {"veltrin.config.PlanterConfig.Lintrel", join({range(1, 25), {36}})},
      {"veltrin.config.PlanterConfig.Crop", range(1, 37)},
      {"veltrin.protobuf.FieldConfig", join({range(1, 24), {29, 31, 32, 26, 27, 30, 28}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Descriptor* message = message_named(c.message);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(field_numbers(*message), c.numbers);
  }
}

// Pins the number of each value and the order of declaration. The first declared value matters
// most: proto2 uses it as the default of an enum field that declares none.
TEST(ConfigSchemaTest, EnumsKeepTheirDeclarationOrder) {
  struct Case {
    const char* name;
    std::vector<int> numbers;
    // Checked by name as well, because the list of numbers alone would not notice two values
    // exchanging their names.
    const char* first_name;
  };
  // Lists out of numeric order are intended: PlanterMake declares 6 before 5, and SensorType puts
  // 9 right after 0. Some enums have gaps, such as PressureSensorType with only 0 and 4, and
  // VRMode has no zero at all.
  const Case cases[] = {
      {"veltrin.config.PlanterConfig.Planter.PlanterMake", {0, 1, 2, 3, 4, 6, 5}, "PLANTER_MAKE_CNH"},
      {"veltrin.config.PlanterConfig.Planter.DriveSystem", {0, 1, 2, 3, 5, 4}, "DRIVE_SYSTEM_GROUND"},
      {"veltrin.config.PlanterConfig.DownForce.SensorType", {0, 9, 1, 2, 3, 4, 5, 6, 7, 8},
       "SENSOR_TYPE_CNH_1200_LOAD_SENSOR"},
      {"veltrin.config.PlanterConfig.Fertility.Product.SwathControlStyle", {0, 1, 2, 4, 3},
       "SWATH_CONTROL_STYLE_TIED_TO_SEEDING"},
      {"veltrin.config.PlanterConfig.Fertility.Product.PressureSensorType", {0, 4}, "PRESSURE_SENSOR_TYPE_VELTRIN"},
      {"veltrin.config.PlanterConfig.Population.AssignedRows", range(0, 11), "ASSIGNED_ROWS_ALL"},
      {"veltrin.config.PlanterConfig.Crop.SeedHybrid.AssignedRows", range(0, 5), "ASSIGNED_ROWS_NONE"},
      {"veltrin.config.PlanterConfig.ActiveRows", range(0, 6), "ACTIVE_ROWS_ALL"},
      {"veltrin.config.PlanterConfig.Planter.PlanterType", range(0, 18), "PLANTER_TYPE_STD"},
      {"veltrin.protobuf.FieldConfig.Planter.VRMode", {2, 3}, "VR_MODE_AUTOMATIC"},
      {"veltrin.config.RyzelCrop.Type", range(0, 9), "TYPE_CORN"},
      {"veltrin.config.LiquidProduct.Units", {0, 1}, "GALLONS"},
  };
  // Called only for its side effect of registering the files; the returned descriptor is not
  // needed, as the enums are looked up in the pool directly.
  message_named("veltrin.config.PlanterConfig");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const google::protobuf::EnumDescriptor* type = DescriptorPool::generated_pool()->FindEnumTypeByName(c.name);
    ASSERT_NE(type, nullptr);
    std::vector<int> numbers;
    // value(i) counts in declaration order, so the collected numbers can be compared with the
    // table without sorting.
    for (int i = 0; i < type->value_count(); ++i) numbers.push_back(type->value(i)->number());
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(type->value(0)->name(), c.first_name);
  }
  // The generated check accepts declared numbers only, not everything between the lowest and the
  // highest: 4 is valid while 2, in the gap, is not. When parsing, proto2 keeps an undeclared enum
  // number among the unknown fields instead of storing it in the field.
  EXPECT_TRUE(veltrin::config::PlanterConfig_Fertility_Product_PressureSensorType_IsValid(4));
  EXPECT_FALSE(veltrin::config::PlanterConfig_Fertility_Product_PressureSensorType_IsValid(2));
  // Zero is not a valid mode here, so code must not assume that a zeroed value is a usable enum.
  EXPECT_FALSE(veltrin::protobuf::FieldConfig_Planter_VRMode_IsValid(0));
}

// Compares the whole tree of nested types with a flat list, so a message that is added, dropped,
// renamed, moved or nested elsewhere fails the test.
TEST(ConfigSchemaTest, PlanterConfigNestsFiftyMessagesInOrder) {
  // Names are relative to PlanterConfig, and each outer message comes directly before its own
  // nested ones: Kalvorn, then Kalvorn.AppliedForceTest and Kalvorn.AirPurgeTest, then Vellox.
  const std::vector<std::string> expected = {
      "Offset", "GPS", "Tractor", "Planter", "Population", "Population.RowList", "VariableRate",
      "VariableRate.DriveSection", "VariableRate.DriveSection.Tank", "VariableRate.SerialDrive", "SwathControl",
      "PlanterSensors", "PlanterSensors.Seed", "PlanterSensors.Radar", "PlanterSensors.Gyro",
      "PlanterSensors.LiftSwitch", "PlanterSensors.Load", "PlanterSensors.Load.Row", "PlanterSensors.Liquid",
      "PlanterSensors.Depth", "PlanterSensors.Depth.Row", "PlanterSensors.Firmer", "PlanterSensors.Firmer.Row",
      "PlanterSensors.Retrovel", "PlanterSensors.Retrovel.Row", "PDM", "SRM", "Lintrel", "KRotor", "DownForce",
      "Nimbrel", "Nimbrel.ControlFactors", "Kalvorn", "Kalvorn.AppliedForceTest", "Kalvorn.AirPurgeTest", "Vellox",
      "Vellox.RowOverride", "WeightManagement", "PlanterControl", "Advanced", "Fertility", "Fertility.Product", "Crop",
      "Crop.SeedHybrid", "Crop.Product", "Sidedress", "Insecticide", "Insecticide.InsecticideSection",
      "HealthCheckTimestamps", "wPrism"};
  std::vector<std::string> nested;
  // The final dot belongs to the prefix, so cutting off this many characters leaves
  // "Population.RowList" without a leading dot.
  const std::string root = "veltrin.config.PlanterConfig.";
  // Outer message before the messages nested in it.
  auto walk = [&](auto&& self, const Descriptor& message) -> void {
    for (int i = 0; i < message.nested_type_count(); ++i) {
      // Recorded before descending, which gives the outer-first order of the expected list.
      nested.push_back(message.nested_type(i)->full_name().substr(root.size()));
      // A lambda cannot refer to itself by name while its type is being deduced, so it receives
      // itself as an argument and passes it on.
      self(self, *message.nested_type(i));
    }
  };
  walk(walk, *veltrin::config::PlanterConfig::descriptor());
  EXPECT_EQ(nested, expected);
}

// Checks each schema file as a whole: its name, package, direct imports, optimization setting and
// whether it uses required fields.
TEST(ConfigSchemaTest, FilesHaveTheirPackagesImportsAndOptions) {
  struct Case {
    // Taken from a message class of the file, which also ensures that the file is registered; no
    // lookup by name is needed.
    const google::protobuf::FileDescriptor* file;
    const char* name;
    const char* package;
    std::vector<std::string> imports;
    // Compared in both directions: false means no field in the file may be required, true means at
    // least one has to be. A required field that is absent makes parsing fail, so adding one to a
    // configuration file would reject data written without it.
    bool may_require;
  };
  const Case cases[] = {
      {veltrin::config::RyzelCrop::descriptor()->file(), "RyzelConfig.proto", "veltrin.config", {}, false},
      {veltrin::config::LiquidProduct::descriptor()->file(), "LiquidConfig.proto", "veltrin.config",
       {"RyzelConfig.proto"}, false},
      {veltrin::config::PlanterConfig::descriptor()->file(), "PlanterConfig.proto", "veltrin.config",
       {"RyzelConfig.proto", "LiquidConfig.proto"}, false},
      {veltrin::protobuf::FieldConfig::descriptor()->file(), "ClientFarmFieldConfig.proto", "veltrin.protobuf",
       {"RyzelConfig.proto", "LiquidConfig.proto"}, false},
      {veltrin::config::WhiteOut::descriptor()->file(), "WhiteOuts.proto", "veltrin.config", {}, true},
      {veltrin::config::PlanterConfigChanges::descriptor()->file(), "PlanterConfigMsg.proto", "veltrin.config",
       {"WhiteOuts.proto", "PlanterConfig.proto"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.file->name(), c.name);
    EXPECT_EQ(c.file->package(), c.package);
    std::vector<std::string> imports;
    // Lists direct imports only, in the order the file names them. PlanterConfigMsg.proto
    // therefore shows two entries, although PlanterConfig.proto brings in further files.
    for (int i = 0; i < c.file->dependency_count(); ++i) imports.push_back(c.file->dependency(i)->name());
    EXPECT_EQ(imports, c.imports);
    EXPECT_EQ(c.file->options().optimize_for(), google::protobuf::FileOptions::SPEED);

    // Declared inside the loop so that each file starts from zero; the lambda below adds to it by
    // reference.
    int required = 0;
    auto count_required = [&](auto&& self, const Descriptor& message) -> void {
      for (int i = 0; i < message.field_count(); ++i) required += message.field(i)->is_required() ? 1 : 0;
      // Required fields may sit in a nested message at any depth, so the count descends through
      // all of them.
      for (int i = 0; i < message.nested_type_count(); ++i) self(self, *message.nested_type(i));
    };
    // A file lists only its top-level messages here; the recursion reaches the rest.
    for (int i = 0; i < c.file->message_type_count(); ++i) count_required(count_required, *c.file->message_type(i));
    EXPECT_EQ(required > 0, c.may_require);
  }
  // SPEED is also what the option reads as when a file leaves it out, so the comparison in the
  // loop cannot show that it was written. This line requires it to be stated explicitly in this
  // file.
  EXPECT_TRUE(veltrin::protobuf::FieldConfig::descriptor()->file()->options().has_optimize_for());
  // The deprecated mark is part of the schema's options and does not show in the number, type,
  // label or default checked earlier.
  EXPECT_TRUE(veltrin::protobuf::FieldConfig::descriptor()->FindFieldByName("old_size")->options().deprecated());
}
