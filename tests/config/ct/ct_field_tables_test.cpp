// The generated field tables and descriptors against the schemas: every
// message of the three configuration schema files has one table, named as
// its wrapper, with its fields in declaration order, and every field one
// descriptor carrying the message's short name and the field's number.
#include "ct_generated/ct_field_tables.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LiquidConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "RyzelConfig.pb.h"
#include "ct_generated/ct_descriptors.h"

namespace veltrin::config {
namespace {

namespace pb = google::protobuf;

// The messages of a file in the tables' order: nested before holder.
void post_order(const pb::Descriptor* message, std::vector<const pb::Descriptor*>& out) {
  // Nested types are walked first and the message itself is added last, so the order is that of a
  // post-order tree walk. RowList comes before Population, and Population before PlanterConfig,
  // which ends up behind everything declared inside it. Siblings keep their declaration order.
  for (int i = 0; i < message->nested_type_count(); ++i) {
    post_order(message->nested_type(i), out);
  }
  out.push_back(message);
}

// One message from each file is enough to reach the file's descriptor and, through it, all its
// top-level messages. The order of the three files matters as much as the order inside them, since
// the first test compares this list with the tables index by index.
std::vector<const pb::Descriptor*> schema_messages() {
  std::vector<const pb::Descriptor*> out;
  for (const pb::FileDescriptor* file :
       {RyzelCompany::descriptor()->file(), LiquidProduct::descriptor()->file(), PlanterConfig::descriptor()->file()}) {
    for (int i = 0; i < file->message_type_count(); ++i) {
      post_order(file->message_type(i), out);
    }
  }
  return out;
}

// Switches on type() and not cpp_type(), because int32 and sint32 share one C++ type but have
// different wire encodings and separate table types; string and bytes are kept apart the same way.
// The default case takes message fields, but also any type not listed, so a type new to the
// schemas, such as int64, needs its own case here or the test will expect kMessage for it.
CTFieldType expected_type(const pb::FieldDescriptor* field) {
  switch (field->type()) {
    case pb::FieldDescriptor::TYPE_BOOL:
      return CTFieldType::kBool;
    case pb::FieldDescriptor::TYPE_INT32:
      return CTFieldType::kInt32;
    case pb::FieldDescriptor::TYPE_SINT32:
      return CTFieldType::kSInt32;
    case pb::FieldDescriptor::TYPE_ENUM:
      return CTFieldType::kEnum;
    case pb::FieldDescriptor::TYPE_UINT32:
      return CTFieldType::kUInt32;
    case pb::FieldDescriptor::TYPE_FLOAT:
      return CTFieldType::kFloat;
    case pb::FieldDescriptor::TYPE_DOUBLE:
      return CTFieldType::kDouble;
    case pb::FieldDescriptor::TYPE_STRING:
      return CTFieldType::kString;
    case pb::FieldDescriptor::TYPE_BYTES:
      return CTFieldType::kBytes;
    default:
      return CTFieldType::kMessage;
  }
}

TEST(CTFieldTables, FollowTheSchemasInDeclarationOrder) {
  const std::vector<const pb::Descriptor*> messages = schema_messages();
  const auto tables = ct_message_tables();
  // The sizes must agree before the loop runs, since it indexes both lists with the same counter;
  // a plain expectation would let it read past the shorter one.
  ASSERT_EQ(tables.size(), messages.size());
  std::map<const pb::Descriptor*, const CTMessageTable*> table_of;
  for (size_t m = 0; m < messages.size(); ++m) {
    const CTMessageTable& table = *tables[m];
    SCOPED_TRACE(messages[m]->full_name());
    // Compares pointers, not names: a generated message type has a single descriptor object, so
    // equal pointers mean the same type. A table out of order stops the test here, before its
    // fields are compared with those of another message.
    ASSERT_EQ(table.message(), messages[m]);
    // Filled completely in this first pass, so the child check below can look up a table that
    // comes later in the list than the one holding the field.
    table_of[messages[m]] = &table;
    ASSERT_EQ(table.fields.size(), static_cast<size_t>(messages[m]->field_count()));
    for (int f = 0; f < messages[m]->field_count(); ++f) {
      const pb::FieldDescriptor* field = messages[m]->field(f);
      const CTFieldInfo& info = table.fields[static_cast<size_t>(f)];
      // field(f) is the position in the declaration, while number() is the tag given in the
      // schema, and the two need not agree. The index pairs the entries up and the number is then
      // checked as a value.
      SCOPED_TRACE(field->name());
      EXPECT_EQ(info.name, field->name());
      EXPECT_EQ(info.number, field->number());
      EXPECT_EQ(info.type, expected_type(field));
      EXPECT_EQ(info.repeated, field->is_repeated());
      // A repeated field has no presence in protobuf, only a size, so its entry must have no
      // presence function and a singular field's entry must have one. The presence test further
      // down relies on this when it skips lists and calls the function on the rest.
      EXPECT_EQ(info.present == nullptr, field->is_repeated());
      // name() is the short name without its holders, so the Row messages nested in Load, Depth,
      // Firmer and Retrovel all give "Row" here.
      EXPECT_EQ(info.descriptor()->message_name, messages[m]->name());
      EXPECT_EQ(info.descriptor()->field_number, field->number());
    }
  }
  // A child table is the table of the field's message type; it may be a
  // table further on (a crop holds a whole configuration).
  for (const CTMessageTable* table : tables) {
    for (const CTFieldInfo& info : table->fields) {
      const pb::FieldDescriptor* field = table->message()->FindFieldByNumber(info.number);
      // message_type() is null for a scalar or enum field, and then the child must be null too.
      // For a message field, at() throws if the type has no table, so a type from outside the
      // three files fails the test instead of passing as a missing child.
      EXPECT_EQ(info.child, field->message_type() == nullptr ? nullptr : table_of.at(field->message_type()))
          << field->full_name();
    }
  }
}

// The CT prefix goes on the last part of the name only, with the holders in front of it joined by
// underscores: Crop.SeedHybrid within PlanterConfig becomes PlanterConfig_Crop_CTSeedHybrid, while
// a top-level message is simply CTPlanterConfig. The order of the names is not tested here, as
// both sides are sorted containers.
TEST(CTFieldTables, NameEveryWrapperOnce) {
  const std::set<std::string> expected = {"PlanterConfig_CTOffset",
                                          "PlanterConfig_CTGPS",
                                          "PlanterConfig_CTTractor",
                                          "PlanterConfig_CTPlanter",
                                          "PlanterConfig_Population_CTRowList",
                                          "PlanterConfig_CTPopulation",
                                          "PlanterConfig_VariableRate_DriveSection_CTTank",
                                          "PlanterConfig_VariableRate_CTDriveSection",
                                          "PlanterConfig_VariableRate_CTSerialDrive",
                                          "PlanterConfig_CTVariableRate",
                                          "PlanterConfig_CTSwathControl",
                                          "PlanterConfig_PlanterSensors_CTSeed",
                                          "PlanterConfig_PlanterSensors_CTRadar",
                                          "PlanterConfig_PlanterSensors_CTGyro",
                                          "PlanterConfig_PlanterSensors_CTLiftSwitch",
                                          "PlanterConfig_PlanterSensors_Load_CTRow",
                                          "PlanterConfig_PlanterSensors_CTLoad",
                                          "PlanterConfig_PlanterSensors_CTLiquid",
                                          "PlanterConfig_PlanterSensors_Depth_CTRow",
                                          "PlanterConfig_PlanterSensors_CTDepth",
                                          "PlanterConfig_PlanterSensors_Firmer_CTRow",
                                          "PlanterConfig_PlanterSensors_CTFirmer",
                                          "PlanterConfig_PlanterSensors_Retrovel_CTRow",
                                          "PlanterConfig_PlanterSensors_CTRetrovel",
                                          "PlanterConfig_CTPlanterSensors",
                                          "PlanterConfig_CTPDM",
                                          "PlanterConfig_CTSRM",
                                          "PlanterConfig_CTLintrel",
                                          "PlanterConfig_CTKRotor",
                                          "PlanterConfig_CTDownForce",
                                          "PlanterConfig_Nimbrel_CTControlFactors",
                                          "PlanterConfig_CTNimbrel",
                                          "PlanterConfig_Kalvorn_CTAppliedForceTest",
                                          "PlanterConfig_Kalvorn_CTAirPurgeTest",
                                          "PlanterConfig_CTKalvorn",
                                          "PlanterConfig_Vellox_CTRowOverride",
                                          "PlanterConfig_CTVellox",
                                          "PlanterConfig_CTWeightManagement",
                                          "PlanterConfig_CTPlanterControl",
                                          "PlanterConfig_CTAdvanced",
                                          "PlanterConfig_Fertility_CTProduct",
                                          "PlanterConfig_CTFertility",
                                          "PlanterConfig_Crop_CTSeedHybrid",
                                          "PlanterConfig_Crop_CTProduct",
                                          "PlanterConfig_CTCrop",
                                          "PlanterConfig_CTSidedress",
                                          "PlanterConfig_Insecticide_CTInsecticideSection",
                                          "PlanterConfig_CTInsecticide",
                                          "PlanterConfig_CTHealthCheckTimestamps",
                                          "PlanterConfig_CTwPrism",
                                          "CTPlanterConfig",
                                          "CTRyzelCompany",
                                          "CTRyzelHybrid",
                                          "CTRyzelInsecticide",
                                          "CTRyzelLiquidProduct",
                                          "CTRyzelCrop",
                                          "CTLiquidProduct",
                                          "LiquidProduct_CTIngredient"};
  // A multiset keeps duplicates, so two tables sharing a wrapper name fail the comparison; in a
  // plain set the second would vanish and only a missing name could show up.
  std::multiset<std::string> names;
  for (const CTMessageTable* table : ct_message_tables()) {
    names.insert(table->wrapper_name);
  }
  EXPECT_EQ(names, std::multiset<std::string>(expected.begin(), expected.end()));
}

// The figures of the whole set: fields per schema file and per value type.
TEST(CTFieldTables, CountFieldsPerFileAndValueType) {
  // Both maps start empty and the increment creates an entry at zero, so a file or type without
  // any field has no entry at all. A new kind of field therefore fails the comparison as an extra
  // key, not only as a changed number.
  std::map<std::string, int> per_file;
  std::map<std::pair<CTFieldType, bool>, int> per_type;
  for (const CTMessageTable* table : ct_message_tables()) {
    for (const CTFieldInfo& info : table->fields) {
      ++per_file[table->message()->file()->name()];
      ++per_type[{info.type, info.repeated}];
    }
  }
  EXPECT_EQ(per_file, (std::map<std::string, int>{
                          {"PlanterConfig.proto", 544}, {"LiquidConfig.proto", 7}, {"RyzelConfig.proto", 14}}));
  using T = CTFieldType;
  // The key pairs the type with whether the field is a list. These counts must add up to the
  // per-file ones: 467 singular scalars, 25 scalar lists and 73 message fields make 565, as do
  // 544, 7 and 14. Adding a schema field changes one entry in each map and the total in the next
  // test.
  EXPECT_EQ(per_type, (std::map<std::pair<CTFieldType, bool>, int>{{{T::kBool, false}, 49},
                                                                   {{T::kInt32, false}, 1},
                                                                   {{T::kSInt32, false}, 22},
                                                                   {{T::kEnum, false}, 103},
                                                                   {{T::kUInt32, false}, 62},
                                                                   {{T::kFloat, false}, 188},
                                                                   {{T::kDouble, false}, 21},
                                                                   {{T::kString, false}, 20},
                                                                   {{T::kBytes, false}, 1},
                                                                   {{T::kBool, true}, 9},
                                                                   {{T::kSInt32, true}, 6},
                                                                   {{T::kEnum, true}, 1},
                                                                   {{T::kUInt32, true}, 1},
                                                                   {{T::kFloat, true}, 5},
                                                                   {{T::kDouble, true}, 3},
                                                                   {{T::kMessage, false}, 54},
                                                                   {{T::kMessage, true}, 19}}));
}

TEST(CTFieldTables, GiveEachFieldItsOwnDescriptor) {
  std::set<const CTField*> seen;
  size_t fields = 0;
  for (const CTMessageTable* table : ct_message_tables()) {
    for (const CTFieldInfo& info : table->fields) {
      ++fields;
      // Two calls must return the same object, so that a descriptor's address can serve as the
      // field's identity. An accessor that built a new object each time would fail here, though it
      // could still pass the count of distinct addresses below.
      EXPECT_EQ(info.descriptor(), info.descriptor());
      seen.insert(info.descriptor());
    }
  }
  // The set drops repeated addresses, so it is as large as the field count only if no two fields
  // share a descriptor, across all messages and not just within one.
  EXPECT_EQ(seen.size(), fields);
  EXPECT_EQ(fields, 565u);
}

// Descriptor classes by name, with the name and number they carry.
TEST(CTFieldTables, DescriptorClassesCarryMessageNameAndNumber) {
  struct Case {
    const CTField* descriptor;
    std::string message_name;
    int field_number;
  };
  // The cases favour fields that are easy to mix up: messages with the same short name under
  // different holders, the same field name in two messages, as hold_pressure in both Kalvorn
  // tests, and numbers such as 26 or 50 that show a schema tag rather than a position.
  const Case cases[] = {
      {PlanterConfig_CTOffset_x_fd::instance(), "Offset", 1},
      {PlanterConfig_PlanterSensors_Retrovel_CTRow_strain_top_gain_lbpv_fd::instance(), "Row", 2},
      {PlanterConfig_PlanterSensors_Load_CTRow_enabled_fd::instance(), "Row", 1},
      {PlanterConfig_PlanterSensors_Firmer_CTRow_enabled_fd::instance(), "Row", 1},
      {CTPlanterConfig_planter_fd::instance(), "PlanterConfig", 3},
      {CTPlanterConfig_fertility_fd::instance(), "PlanterConfig", 26},
      {PlanterConfig_Fertility_CTProduct_coverage_pattern_fd::instance(), "Product", 50},
      {PlanterConfig_Crop_CTProduct_row_failure_action_fd::instance(), "Product", 12},
      {LiquidProduct_CTIngredient_ryzel_fd::instance(), "Ingredient", 1},
      {CTRyzelCrop_type_fd::instance(), "RyzelCrop", 3},
      {PlanterConfig_Kalvorn_CTAppliedForceTest_hold_pressure_fd::instance(), "AppliedForceTest", 1},
      {PlanterConfig_Kalvorn_CTAirPurgeTest_hold_pressure_fd::instance(), "AirPurgeTest", 1},
      {PlanterConfig_Kalvorn_CTAppliedForceTest_ramp_time_fd::instance(), "AppliedForceTest", 3},
      {PlanterConfig_Kalvorn_CTAirPurgeTest_ramp_time_fd::instance(), "AirPurgeTest", 3},
      {PlanterConfig_CTVellox_ground_speed_offset_fd::instance(), "Vellox", 2},
      {PlanterConfig_Vellox_CTRowOverride_ground_speed_offset_fd::instance(), "RowOverride", 3},
      {PlanterConfig_CTLintrel_startup_pwm_hold_pct_fd::instance(), "Lintrel", 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message_name + " " + std::to_string(c.field_number));
    EXPECT_EQ(c.descriptor->message_name, c.message_name);
    EXPECT_EQ(c.descriptor->field_number, c.field_number);
  }
  // These two are the enabled fields of the Load and Firmer rows, which both carry "Row" and 1, so
  // only the address tells them apart. The indices point into the array above; a case inserted
  // before them has to move them along.
  EXPECT_NE(cases[2].descriptor, cases[3].descriptor);
}

// Sets a singular field, which holds it in a proto2 message: a scalar to
// its default, or with other to a value apart from it where its type has
// one (an enum of one value keeps that value).
void set_singular(pb::Message& message, const pb::FieldDescriptor* field, bool other = false) {
  const pb::Reflection* reflection = message.GetReflection();
  // The distance added to numeric defaults: a float default of 0.065 becomes 3.065 with other and
  // stays as it is without. This needs defaults of moderate size, since an integer within 3 of its
  // upper limit would overflow and a float of 67108864 would absorb the 3 by rounding.
  const int step = other ? 3 : 0;
  switch (field->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_BOOL:
      // The inequality acts as an exclusive or: with other false it yields the default, with other
      // true the opposite of it.
      reflection->SetBool(&message, field, field->default_value_bool() != other);
      break;
    case pb::FieldDescriptor::CPPTYPE_INT32:
      reflection->SetInt32(&message, field, field->default_value_int32() + step);
      break;
    case pb::FieldDescriptor::CPPTYPE_UINT32:
      reflection->SetUInt32(&message, field, field->default_value_uint32() + static_cast<unsigned>(step));
      break;
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
      reflection->SetFloat(&message, field, field->default_value_float() + static_cast<float>(step));
      break;
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
      reflection->SetDouble(&message, field, field->default_value_double() + step);
      break;
    case pb::FieldDescriptor::CPPTYPE_STRING:
      // Bytes fields come through here as well, because protobuf gives string and bytes the same
      // C++ type. Appending keeps the result different from the default whether or not that is
      // empty.
      reflection->SetString(&message, field, field->default_value_string() + (other ? "copied" : ""));
      break;
    case pb::FieldDescriptor::CPPTYPE_ENUM: {
      const pb::EnumDescriptor* type = field->enum_type();
      // Takes the last declared value, which differs from the default unless the default is itself
      // the last one. A proto2 enum field defaults to the first declared value when the schema
      // states no other.
      reflection->SetEnum(&message, field, other ? type->value(type->value_count() - 1) : field->default_value_enum());
      break;
    }
    default:
      // Asking for the mutable sub-message is enough to create it and mark it present, even though
      // it stays empty; other has no effect on this branch.
      reflection->MutableMessage(&message, field);
      break;
  }
}

// Each presence test reads its own field's bit: false on an empty message,
// true once the field alone is set.
TEST(CTFieldTables, PresenceTestsReadTheirOwnField) {
  for (const CTMessageTable* table : ct_message_tables()) {
    const pb::Message* prototype = pb::MessageFactory::generated_factory()->GetPrototype(table->message());
    for (const CTFieldInfo& info : table->fields) {
      if (info.repeated) {
        // Lists have no presence function, so going on would call a null one.
        continue;
      }
      SCOPED_TRACE(table->message()->full_name() + "." + info.name);
      // A new message for each field keeps earlier fields from leaving their bits set. With just
      // one field set, a function that reads a neighbour's bit returns false where true is
      // expected.
      const std::unique_ptr<pb::Message> message(prototype->New());
      EXPECT_FALSE(info.present(*message));
      // The field is set to its default on purpose: presence must come from the field having been
      // set, so a function that compared the value with the default would fail here.
      set_singular(*message, table->message()->FindFieldByNumber(info.number));
      EXPECT_TRUE(info.present(*message));
    }
  }
}

// Each singular scalar field has a copy, which carries that field's value
// into a message holding nothing and no other field; lists and sub-messages
// have none.
TEST(CTFieldTables, CopiesCarryTheirOwnFieldOnly) {
  for (const CTMessageTable* table : ct_message_tables()) {
    const pb::Message* prototype = pb::MessageFactory::generated_factory()->GetPrototype(table->message());
    for (const CTFieldInfo& info : table->fields) {
      SCOPED_TRACE(table->message()->full_name() + "." + info.name);
      const pb::FieldDescriptor* field = table->message()->FindFieldByNumber(info.number);
      // Checked in both directions and fatal, so a scalar without a copy function ends the test
      // instead of being skipped quietly by the next condition.
      ASSERT_EQ(info.copy == nullptr, field->is_repeated() || field->message_type() != nullptr);
      if (info.copy == nullptr) {
        continue;
      }
      const std::unique_ptr<pb::Message> from(prototype->New());
      // Uses a value apart from the default, since a copy that only marked the field present would
      // otherwise look the same as one that carried the value.
      set_singular(*from, field, true);
      const std::unique_ptr<pb::Message> to(prototype->New());
      info.copy(*from, *to);
      // The serialized form holds each set field's number and value, so one comparison catches a
      // lost value, a value put in the wrong field and any extra field that was set along the way.
      EXPECT_EQ(to->SerializeAsString(), from->SerializeAsString());
    }
  }
}

TEST(CTFieldTables, MarkTheThreeRangeTestedEnumSetters) {
  std::set<std::string> marked;
  for (const CTMessageTable* table : ct_message_tables()) {
    for (const CTFieldInfo& info : table->fields) {
      // Gathers the full name with the package and holders, because two of the marked fields
      // belong to different messages that are both called Product. Comparing whole sets fails on a
      // missing mark as well as on an extra one.
      if (info.range_tested) {
        marked.insert(table->message()->full_name() + "." + info.name);
      }
    }
  }
  EXPECT_EQ(marked, (std::set<std::string>{"veltrin.config.PlanterConfig.Crop.Product.row_failure_action",
                                           "veltrin.config.PlanterConfig.Crop.Product.tank_alert_alarm_action",
                                           "veltrin.config.PlanterConfig.Fertility.Product.deprecated_pump_style"}));
}

}  // namespace
}  // namespace veltrin::config
