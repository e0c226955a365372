// Tests of the recorded-data messages through their descriptors: what an
// absent field reads as, and the number, type and form of fields whose wire
// shape is easy to get wrong.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>

#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "SystemLogEntry.pb.h"

namespace gp = google::protobuf;

namespace {

// Takes a name without the package; nested types are written with dots, as in
// "SystemLocationData.GpsReading". An unknown name gives null, which callers must check before
// use.
const gp::Descriptor* message_type(const std::string& name) {
  // Naming a class makes sure its file is registered with the pool.
  (void)veltrin::protobuf::FieldMapDataSet::descriptor();
  // The generated pool holds the types compiled into the program and owns the descriptors it
  // returns, so callers must not delete them.
  return gp::DescriptorPool::generated_pool()->FindMessageTypeByName("veltrin.protobuf." + name);
}

// The value an empty message reads for one field, as text.
std::string default_text(const gp::Message& message, const gp::FieldDescriptor* field) {
  // Reflection reads a field chosen at run time, and for an absent field its getters return the
  // declared default just as the generated accessors do.
  const gp::Reflection* r = message.GetReflection();
  // The getter has to match the field's C++ type, because the protobuf runtime treats a mismatch
  // as a fatal error. Wire variants such as int32 and sint32 share one C++ type and so one branch.
  switch (field->cpp_type()) {
    case gp::FieldDescriptor::CPPTYPE_INT32: return std::to_string(r->GetInt32(message, field));
    case gp::FieldDescriptor::CPPTYPE_INT64: return std::to_string(r->GetInt64(message, field));
    case gp::FieldDescriptor::CPPTYPE_UINT32: return std::to_string(r->GetUInt32(message, field));
    case gp::FieldDescriptor::CPPTYPE_UINT64: return std::to_string(r->GetUInt64(message, field));
    // to_string prints six decimals, so a zero double or float is expected as "0.000000" while an
    // integer zero is "0".
    case gp::FieldDescriptor::CPPTYPE_DOUBLE: return std::to_string(r->GetDouble(message, field));
    case gp::FieldDescriptor::CPPTYPE_FLOAT: return std::to_string(r->GetFloat(message, field));
    // Spelled as words, so a bool that had become an integer field would not match "true" or
    // "false" in the table.
    case gp::FieldDescriptor::CPPTYPE_BOOL: return r->GetBool(message, field) ? "true" : "false";
    // The enum value's name is used rather than its number, so a renamed or renumbered default
    // shows up.
    case gp::FieldDescriptor::CPPTYPE_ENUM: return r->GetEnum(message, field)->name();
    // The quotes keep an empty string visible: it is expected as two quote characters, not as
    // nothing.
    case gp::FieldDescriptor::CPPTYPE_STRING: return "\"" + r->GetString(message, field) + "\"";
    // A sub-message has no scalar default, so it gets a fixed word.
    case gp::FieldDescriptor::CPPTYPE_MESSAGE: return "message";
  }
  // Gives the function a result on the path past the switch; no expected text equals it.
  return "?";
}

}  // namespace

TEST(RecordFieldDefaultsTest, EmptyMessagesReadTheDeclaredDefaults) {
  // expected is compared with the result of default_text, so it follows that function's spelling:
  // enum names, true or false, quoted strings, six decimals.
  struct Case {
    const char* message;
    const char* field;
    const char* expected;
  };
  // Many defaults here are not zero, and readers depend on them because an absent field is
  // indistinguishable by value from one set to its default. Several index and reading fields use
  // -1, the distance_to_event_x100 fields use 1000000, and many status flags read true until told
  // otherwise. The zero rows matter as well: LiveSeedData.planter_row reads 0 while planter_row in
  // RowSeedDataDetails reads -1.
  const Case cases[] = {
      {"SystemLogEntry", "state", "EVENT_STATE_INACTIVE"},
      {"SystemLogEntry", "event_code", "EVENT_CODE_NONE"},
      {"SystemLogEntry", "system_id", "SYSTEM_ID_ENTIRE_SYSTEM"},
      {"SystemLogEntry", "start_time_absolute", "0"},
      {"SystemLogEntry", "text", "\"\""},
      {"GpsPoint", "latitude", "0.000000"},
      {"SystemLocationData", "monotonic_time_usec", "0"},
      {"SystemLocationData", "gyro_data_invalid", "true"},
      {"SystemLocationData", "liquid_motor_speed_limiting_active", "false"},
      {"SystemLocationData", "gyro_deg_per_sec_x100", "0"},
      {"SystemLocationData.GpsReading", "state", "0"},
      {"SystemLocationData.GpsReading", "speed_x1000", "-1"},
      {"SystemLocationData.GpsReading", "heading_x10", "-1"},
      {"SystemLocationData.GpsReading", "altitude_x10", "-1"},
      {"SystemLocationData.SystemAndGpsStatus", "system_mode", "0"},
      {"SystemLocationData.SystemAndGpsStatus", "reset_modules", "false"},
      {"SystemLocationData.SystemAndGpsStatus", "gps_new_valid_reading", "true"},
      {"SystemLocationData.SystemAndGpsStatus", "gps_valid", "true"},
      {"SystemLocationData.SystemAndGpsStatus", "location_usable", "true"},
      {"SystemLocationData.SystemAndGpsStatus", "location_reliable", "true"},
      {"SystemLocationData.SystemAndGpsStatus", "radius_known_flag", "true"},
      {"SystemLocationData.SystemAndGpsStatus", "heading_known_flag", "true"},
      {"SystemLocationData.SystemAndGpsStatus", "heading_corrected_flag", "false"},
      {"SystemLocationData.SystemAndGpsStatus", "forward", "true"},
      {"SystemLocationData.SystemAndGpsStatus", "planter_lifted", "false"},
      {"SystemLocationData.SystemAndGpsStatus", "system_planting", "true"},
      {"SystemLocationData.SystemAndGpsStatus", "radar_stable", "true"},
      {"SystemLocationData.ElementState", "radius_x100", "0"},
      {"SystemLocationData.VRDriveData", "drive_index", "-1"},
      {"SystemLocationData.VRDriveData", "distance_to_event_x100", "1000000"},
      {"SystemLocationData.VRDriveData", "tank_index", "0"},
      {"SystemLocationData.kDoseProduct", "variable_rate_mode", "0"},
      {"SystemLocationData.kDoseProduct.Section", "distance_to_event_x100", "1000000"},
      {"SystemLocationData.Insecticide.Section", "current_pounds_per_acre_x100", "0"},
      {"SystemLocationData.Insecticide.Section", "distance_to_event_x100", "1000000"},
      {"RowSeedData", "source_index", "0"},
      {"RowSeedData.RowSeedDataDetails", "planter_row", "-1"},
      {"RowSeedData.RowSeedDataDetails", "spacing_sri_x10", "-1"},
      {"RowSeedData.RowSeedDataDetails", "row_planting", "true"},
      {"RowSeedData.TessikConnStatus", "tk_voltage_x10", "0"},
      {"RowUnitData.RowUnitDataDetails", "planter_row", "-1"},
      {"RowUnitData.RowUnitDataDetails", "down_force_average_lbs", "0.000000"},
      {"RowUnitData.RowUnitDataDetails", "commanded_down_pressure", "-1"},
      {"RowUnitData.RowUnitDataDetails", "load_sensor_ignored", "false"},
      {"LintrelModuleData", "lnm_index", "-1"},
      {"LintrelModuleData.VRStatus", "vr_drive_index", "-1"},
      {"LintrelModuleData.VRStatus", "rps_error_x100", "0"},
      {"LintrelModuleData.LNMDataPart1.StatusFlags", "accel_decel", "false"},
      {"LintrelModuleData.LNMDataPart2", "battery_a_amps_x100", "0"},
      {"NimbrelData", "control_active", "0"},
      {"NimbrelData", "net_applied_force", "0"},
      {"LiftForceData", "supply_pressure", "0"},
      {"SrmData.SrmDataDetails", "speed_source", "0"},
      {"kRotorData.kRotorDataDetails", "krotor_state", "0"},
      {"kRotorData.kRotorDataDetails", "power_ok", "true"},
      {"kRotorData.kRotorDataDetails", "motor_ok", "true"},
      {"kRotorData.kRotorDataDetails", "encoder_ok", "true"},
      {"kRotorData.kRotorDataDetails", "vellox_ok", "true"},
      {"InsecticideData.InsecticideDataDetails", "commanded_pounds_per_acre_x100", "0"},
      {"VelloxData.VelloxDataDetails", "seed_side_flight_height_smooth", "0"},
      {"kDoseData.ProductData.ModuleData", "status", "KDOSE_NOT_DETECTED"},
      {"kDoseData.ProductData.HDModuleData", "status", "KDOSE_NOT_DETECTED"},
      {"kDoseData.ProductData.HDModuleData", "include_hd_in_total_flow_cmd", "1"},
      {"kDoseData.ProductData.HDModuleData", "ball_position_commanded", "0"},
      {"RowLiquidData.ProductData.RowData", "flow_rate_gpa", "0.000000"},
      {"wPrismData.RowData", "tank_active", "WPRISM_TANK_ACTIVE_NONE"},
      {"wPrismData.RowData", "level_sensor", "WPRISM_LEVEL_SENSOR_EMPTY"},
      {"wPrismData.RowData", "control_state", "WPRISM_CONTROL_STATE_IDLE"},
      {"wPrismData.RowData", "cmd_tank_now", "WPRISM_CMD_TANK_NOW_HOME"},
      {"PlantingData", "hex_shaft_error_state", "STATE_NORMAL"},
      {"PlantingData", "set_nominal_spacing_ft_x1000", "0"},
      {"PlantingData.Population", "state", "STATE_NORMAL"},
      {"PlantingData.Population", "worst_row_index", "-1"},
      {"PlantingData.Population", "worst_row_deviation", "0"},
      {"PlantingData.Insecticide", "pounds", "0.000000"},
      {"PlantingData.LiquidProduct", "gallons", "0.000000"},
      {"PlantingData.RowAcres", "applicable_rows", "0"},
      {"DiagnosticData", "can_bus_a_comm_error_pct_x10", "0"},
      {"DiagnosticData.SRMDiagnosticData", "srm_index", "0"},
      {"WeightManagementData.WheelForceData", "left_wing_weight_actual", "0"},
      {"WeightManagementData.WeightManagementAppliedForceData", "hitch_cylinder_force", "0"},
      {"LiveSeedData", "planter_row", "0"},
      {"LiveSeedData.LiveSeedDataDetails", "characterization", "1"},
      {"ProcessedSeedData", "singulation_state", "STATE_NORMAL"},
      {"ProcessedSeedData", "spacing_state", "STATE_NORMAL"},
      {"ProcessedSeedData", "singulation_low_row", "0"},
      {"ProcessedRowUnitData", "vacuum_state", "STATE_NORMAL"},
      {"ProcessedRowUnitData", "vacuum_x10", "-1"},
      {"ProcessedRowUnitData", "down_force_margin_state", "STATE_NORMAL"},
      {"ProcessedRowUnitData", "down_force_margin", "0"},
      {"ProcessedRowUnitData.ProcessedRowUnitDataRow", "planter_row", "-1"},
      {"ProcessedRowUnitData.ProcessedRowUnitDataRow", "vacuum_x10", "-1"},
      {"TessikFirmerData.RowFirmerDataDetails", "source_type", "SOURCE_TYPE_NONE"},
      {"TessikFirmerData.RowFirmerReflectanceRawDetails", "height_off_target", "0"},
      {"RetrovelData.RowRetrovelStatus", "strain_top_lb_x1000", "0"},
      {"RetrovelData.RowRetrovelDiagnostics", "voltage_supply_x100", "0"},
      {"FlowReducerData", "position", "0"},
      {"BlowerControlData", "fan_open", "false"},
      {"PerformanceData", "cpu_usage_x100", "0"},
      {"PerformanceData.DiskStats", "write_msec", "0"},
      {"AccelAndGyroData", "srm_gyro_yaw_x100", "0"},
      {"HighSpeedAuxData", "sensor_type", "0"},
  };
  // This factory serves the compiled-in types, so it has to be paired with descriptors from the
  // generated pool, which is where message_type looks.
  gp::MessageFactory* factory = gp::MessageFactory::generated_factory();
  for (const Case& c : cases) {
    // Names the row in a failure message, which would otherwise just point at the shared loop
    // body.
    SCOPED_TRACE(std::string(c.message) + "." + c.field);
    const gp::Descriptor* type = message_type(c.message);
    // The null checks are fatal because the following lines dereference the pointer; a misspelt or
    // removed name therefore ends the test at that row.
    ASSERT_NE(type, nullptr);
    const gp::FieldDescriptor* field = type->FindFieldByName(c.field);
    ASSERT_NE(field, nullptr);
    // The prototype is the type's shared default instance. It belongs to the factory, so it is
    // read here and neither changed nor deleted.
    const gp::Message* empty = factory->GetPrototype(type);
    ASSERT_NE(empty, nullptr);
    // Absence is established first, so the text compared next is a default and not a stored value.
    EXPECT_FALSE(empty->GetReflection()->HasField(*empty, field));
    EXPECT_EQ(default_text(*empty, field), c.expected);
  }
}

TEST(RecordFieldDefaultsTest, FieldsHaveTheirNumbersAndTypes) {
  using F = gp::FieldDescriptor;
  // number, type, label and packed together fix how a field looks on the wire. A change to one of
  // them can make existing recordings unreadable or read as something else, even if the field
  // keeps its name.
  struct Case {
    const char* message;
    const char* field;
    int number;
    F::Type type;
    F::Label label;
    bool packed;
    // Written without the package prefix, and as an empty string for scalar fields.
    const char* element;  // message or enumeration type, if any
  };
  // The packed column is not the same for all scalar lists: component_index is packed, while
  // hex_shaft_error_x10, row_pounds and source_rows are not. Message lists show false because only
  // lists of numbers, bools and enums can be packed. Number 2047 is the largest whose key fits in
  // two bytes: 2047 * 8 + 2 is 16378, and two varint bytes hold up to 16383.
  const Case cases[] = {
      {"SystemLogEntry", "component_index", 5, F::TYPE_UINT32, F::LABEL_REPEATED, true, ""},
      {"SystemLogEntry", "event_code", 2, F::TYPE_ENUM, F::LABEL_OPTIONAL, false, "SystemLog.EventCode"},
      {"SystemLogEntry", "start_time_since_startup", 8, F::TYPE_INT64, F::LABEL_OPTIONAL, false, ""},
      {"FieldMapDataSet", "system_log_event", 2047, F::TYPE_MESSAGE, F::LABEL_REPEATED, false, "SystemLogEntry"},
      {"FieldMapDataSet", "srm", 17, F::TYPE_MESSAGE, F::LABEL_REPEATED, false, "SrmData"},
      {"FieldMapDataSet", "seed_data", 12, F::TYPE_MESSAGE, F::LABEL_REPEATED, false, "ProcessedSeedData"},
      {"FieldMapDataSet", "row_unit_data", 14, F::TYPE_MESSAGE, F::LABEL_REPEATED, false, "ProcessedRowUnitData"},
      {"FieldMapDataSet", "firmer_data", 27, F::TYPE_MESSAGE, F::LABEL_REPEATED, false, "TessikFirmerData"},
      {"FieldMapDataSet", "high_speed_aux", 51, F::TYPE_MESSAGE, F::LABEL_REPEATED, false, "HighSpeedAuxData"},
      {"FieldMapData", "set", 1, F::TYPE_MESSAGE, F::LABEL_REPEATED, false, "FieldMapDataSet"},
      {"GpsPoint", "longitude", 2, F::TYPE_DOUBLE, F::LABEL_OPTIONAL, false, ""},
      {"SystemLocationData", "row_new_seeds", 6, F::TYPE_UINT32, F::LABEL_REPEATED, true, ""},
      {"SystemLocationData", "swath_physical_planting", 15, F::TYPE_UINT64, F::LABEL_OPTIONAL, false, ""},
      {"SystemLocationData", "forward_accel_x30000", 23, F::TYPE_SINT32, F::LABEL_OPTIONAL, false, ""},
      {"SystemLocationData", "insecticide", 30, F::TYPE_MESSAGE, F::LABEL_OPTIONAL, false,
       "SystemLocationData.Insecticide"},
      {"SystemLocationData.GpsReading", "gps_time_usec", 1, F::TYPE_INT64, F::LABEL_OPTIONAL, false, ""},
      {"SystemLocationData.GpsReading", "location", 11, F::TYPE_MESSAGE, F::LABEL_OPTIONAL, false, "GpsPoint"},
      {"SystemLocationData.ControlStatus", "ksort_tankB_commanded_population_d10", 2, F::TYPE_UINT32,
       F::LABEL_REPEATED, true, ""},
      {"RowSeedData.RowSeedDataDetails", "motor_active", 18, F::TYPE_BOOL, F::LABEL_REPEATED, true, ""},
      {"RowUnitData.RowUnitDataDetails", "down_force_average_lbs", 23, F::TYPE_FLOAT, F::LABEL_OPTIONAL, false, ""},
      {"RowUnitData.RowUnitDataDetails", "net_applied_force_lbs", 7, F::TYPE_SINT32, F::LABEL_REPEATED, true, ""},
      {"LintrelModuleData.LNMDataPart1", "flags", 3, F::TYPE_MESSAGE, F::LABEL_OPTIONAL, false,
       "LintrelModuleData.LNMDataPart1.StatusFlags"},
      {"kDoseData.ProductData.ModuleData", "status", 12, F::TYPE_ENUM, F::LABEL_OPTIONAL, false,
       "kDoseData.ModuleStatus"},
      {"kDoseData.ProductData.HDModuleData", "row_fail_active", 16, F::TYPE_BOOL, F::LABEL_OPTIONAL, false, ""},
      {"wPrismData.RowData", "supply_voltage", 6, F::TYPE_FLOAT, F::LABEL_OPTIONAL, false, ""},
      {"PlantingData", "hex_shaft_error_state", 14, F::TYPE_ENUM, F::LABEL_OPTIONAL, false, "ButtonState"},
      {"PlantingData", "hex_shaft_error_x10", 5, F::TYPE_SINT32, F::LABEL_REPEATED, false, ""},
      {"PlantingData", "gps_time_usec", 1, F::TYPE_INT64, F::LABEL_OPTIONAL, false, ""},
      {"PlantingData.Insecticide", "row_pounds", 3, F::TYPE_FLOAT, F::LABEL_REPEATED, false, ""},
      {"TessikFirmerData.RowFirmerVoltsDetails", "source_rows", 2, F::TYPE_INT32, F::LABEL_REPEATED, false, ""},
      {"BlowerControlData", "pressure", 4, F::TYPE_UINT32, F::LABEL_OPTIONAL, false, ""},
      {"HighSpeedAuxData", "sensor_reading", 4, F::TYPE_UINT32, F::LABEL_REPEATED, true, ""},
      {"PerformanceData", "disk_stats", 15, F::TYPE_MESSAGE, F::LABEL_OPTIONAL, false, "PerformanceData.DiskStats"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + "." + c.field);
    // Dotted names reach nested types at any depth, for example LintrelModuleData.LNMDataPart1.
    const gp::Descriptor* type = message_type(c.message);
    ASSERT_NE(type, nullptr);
    const gp::FieldDescriptor* field = type->FindFieldByName(c.field);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->number(), c.number);
    // type() separates declarations that cpp_type() merges. An sint32 and an int32 are both 32-bit
    // integers in C++, but -1 is one byte in the first and ten in the second, and each misreads
    // the other's values.
    EXPECT_EQ(field->type(), c.type);
    EXPECT_EQ(field->label(), c.label);
    // Parsers accept both list forms, so a changed packed option would not break reading; it would
    // change the bytes that are written, which is what this pins.
    EXPECT_EQ(field->is_packed(), c.packed);
    // A field has a message type, an enum type or neither, so at most one of the two lines below
    // fills this in. For scalars it stays empty and matches the empty column.
    std::string element;
    if (field->message_type() != nullptr) element = field->message_type()->full_name();
    if (field->enum_type() != nullptr) element = field->enum_type()->full_name();
    // The prefix is added just for named types: "kDoseData.ModuleStatus" is compared as
    // "veltrin.protobuf.kDoseData.ModuleStatus", while an empty name stays empty.
    EXPECT_EQ(element, std::string(c.element).empty() ? "" : "veltrin.protobuf." + std::string(c.element));
  }
}

// Declaration order does not affect the encoding, which goes by number, but it decides what
// field(i) returns and so the order seen by code that walks a descriptor by index.
TEST(RecordFieldDefaultsTest, DeclarationOrderIsKeptWhereItDiffersFromNumbers) {
  struct Case {
    const char* message;
    // Field numbers in the order of declaration, with no entry for a number that is not declared.
    std::vector<int> numbers;
  };
  // In RowUnitDataDetails number 23 is declared third, between 2 and 3, and in PlantingData 14
  // stands between 4 and 5. The last two rows are in ascending order but have gaps:
  // SystemLocationData goes from 25 to 30, and BlowerControlData has no 3.
  const Case cases[] = {
      {"RowUnitData.RowUnitDataDetails", {1, 2, 23, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}},
      {"kDoseData.ProductData.ModuleData", {12, 2, 3, 4, 6, 11, 10, 8, 9}},
      {"kDoseData.ProductData.HDModuleData", {17, 2, 3, 4, 12, 13, 16, 15, 6, 11, 7, 14, 8, 9}},
      {"wPrismData.RowData", {1, 3, 4, 2, 5, 6, 7, 8, 9}},
      {"PlantingData", {1, 2, 3, 4, 14, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19}},
      {"SystemLocationData", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30}},
      {"BlowerControlData", {1, 2, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const gp::Descriptor* type = message_type(c.message);
    // Fatal, because the loop below reads the field count through this pointer.
    ASSERT_NE(type, nullptr);
    std::vector<int> numbers;
    // field(i) takes a position from 0 to field_count() - 1, not a field number; FindFieldByNumber
    // would hide the order being tested.
    for (int i = 0; i < type->field_count(); ++i) numbers.push_back(type->field(i)->number());
    // Comparing whole vectors also catches an added or removed field, since the lengths would
    // differ.
    EXPECT_EQ(numbers, c.numbers);
  }
}

TEST(RecordFieldDefaultsTest, FileDeclaresItsMessagesInOrder) {
  // The file descriptor is reached through one of its own messages, which also ensures that the
  // file is registered. It belongs to the pool.
  const gp::FileDescriptor* file = veltrin::protobuf::FieldMapDataSet::descriptor()->file();
  EXPECT_EQ(file->name(), "FieldMapData.proto");
  EXPECT_EQ(file->package(), "veltrin.protobuf");
  // The counts are asserted rather than expected because the next line reads index 0, which is
  // valid only if there is an entry.
  ASSERT_EQ(file->dependency_count(), 1);
  EXPECT_EQ(file->dependency(0)->name(), "SystemLogEntry.proto");
  // Counts enums declared at file level. Those nested in a message, such as
  // kDoseData.ModuleStatus, do not appear here.
  ASSERT_EQ(file->enum_type_count(), 1);
  EXPECT_EQ(file->enum_type(0)->name(), "ButtonState");
  // Top-level messages in declaration order, starting with GpsPoint and ending with FieldMapData,
  // which wraps the sets. Nested types are not part of this list, and an added, removed or moved
  // message fails the comparison.
  const std::vector<std::string> expected = {
      "GpsPoint",         "SystemLocationData",   "RowSeedData",          "RowUnitData",
      "LintrelModuleData", "NimbrelData",         "LiftForceData",        "SrmData",
      "kRotorData",       "InsecticideData",      "VelloxData",           "kDoseData",
      "RowLiquidData",    "wPrismData",           "PlantingData",         "DiagnosticData",
      "WeightManagementData", "LiveSeedData",     "ProcessedSeedData",    "ProcessedRowUnitData",
      "TessikFirmerData", "RetrovelData",         "FlowReducerData",      "BlowerControlData",
      "PerformanceData",  "AccelAndGyroData",     "HighSpeedAuxData",     "FieldMapDataSet",
      "FieldMapData"};
  std::vector<std::string> names;
  // message_type(i) is the file descriptor's own accessor by position, unrelated to the helper of
  // the same name above, which looks a type up by its name.
  for (int i = 0; i < file->message_type_count(); ++i) names.push_back(file->message_type(i)->name());
  EXPECT_EQ(names, expected);

  // Fields that are kept for old files but never written.
  const gp::Descriptor* nimbrel = file->FindMessageTypeByName("NimbrelData");
  // The lookup within a file takes the name without the package and gives null if there is no such
  // message.
  ASSERT_NE(nimbrel, nullptr);
  for (int i = 0; i < nimbrel->field_count(); ++i) {
    const int n = nimbrel->field(i)->number();
    // Comparing both sides as booleans tests each field in both directions: 3, 5, 7 and 25 must
    // carry the deprecated option, and a field with another number must not. The number is
    // appended to a failure, since the loop alone would not tell which field it was.
    EXPECT_EQ(nimbrel->field(i)->options().deprecated(), n == 3 || n == 5 || n == 7 || n == 25) << n;
  }
}
