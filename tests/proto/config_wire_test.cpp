// Wire form of the configuration messages: exact encodings, packed and
// unpacked lists, undeclared enum numbers, unknown fields and required fields.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "LiquidConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "PlanterConfigMsg.pb.h"
#include "RyzelConfig.pb.h"
#include "WhiteOuts.pb.h"
#include "proto/config_hex.h"

using config_test::from_hex;
using config_test::to_hex;
using google::protobuf::Message;
using veltrin::config::PlanterConfig;

namespace {

// Partial serialization skips the required-field check, so a message that lacks a required field
// can still be turned into bytes. The expectation is non-fatal because gtest's ASSERT macros
// return without a value and so cannot be used in a function that returns a string.
std::string encode(const Message& message) {
  std::string bytes;
  EXPECT_TRUE(message.SerializePartialToString(&bytes));
  return bytes;
}

// New() makes an empty, mutable object of the prototype's concrete type, which the caller then
// owns. ParseFromString also fails when a required field is absent, so inputs for this helper must
// be complete messages. A failed parse is recorded with its type and hex, but the object is still
// returned and the caller's later checks run on whatever was read.
std::unique_ptr<Message> parse(const Message& prototype, const std::string& hex) {
  std::unique_ptr<Message> message(prototype.New());
  EXPECT_TRUE(message->ParseFromString(from_hex(hex))) << prototype.GetTypeName() << " from " << hex;
  return message;
}

}  // namespace

TEST(ConfigWireTest, EmptyMessagesEncodeToNothing) {
  // WhiteOutList can stand here although its entries have a required field: an empty list has no
  // entry that could lack it. WhiteOut itself would fail the full parse below.
  const Message* prototypes[] = {
      &PlanterConfig::default_instance(),
      &veltrin::config::PlanterConfig_Crop::default_instance(),
      &veltrin::config::PlanterConfig_Fertility_Product::default_instance(),
      &veltrin::protobuf::ClientFarmFieldConfig::default_instance(),
      &veltrin::protobuf::ClientFarmFieldSingleConfig::default_instance(),
      &veltrin::protobuf::FieldConfig::default_instance(),
      &veltrin::config::LiquidProduct::default_instance(),
      &veltrin::config::RyzelCrop::default_instance(),
      &veltrin::config::WhiteOutList::default_instance(),
      &veltrin::config::PlanterConfigChanges::default_instance(),
  };
  for (const Message* prototype : prototypes) {
    SCOPED_TRACE(prototype->GetTypeName());
    // Default instances are shared and immutable, so the parse needs an object of its own.
    std::unique_ptr<Message> message(prototype->New());
    EXPECT_EQ(message->ByteSizeLong(), 0u);
    ASSERT_TRUE(message->ParseFromString(""));
    std::vector<const google::protobuf::FieldDescriptor*> present;
    // ListFields returns set singular fields and non-empty lists, so an empty result shows that
    // parsing left no presence behind, even for fields whose default is not zero.
    message->GetReflection()->ListFields(*message, &present);
    EXPECT_TRUE(present.empty());
  }
}

// Const accessors of an absent sub-message return its default instance, so a chain of them ends in
// a declared default without allocating. The has_ checks and the encoding come after the reads
// because they are what would reveal a section created by reading.
TEST(ConfigWireTest, ReadingAbsentSectionsCreatesNothing) {
  PlanterConfig config;
  EXPECT_EQ(config.tractor().gps_offset().x(), 0.0f);
  EXPECT_EQ(config.kalvorn().applied_force_test().hold_pressure(), 3100.0f);
  EXPECT_EQ(config.sensors().seed().glimora_updates_enabled(), true);
  EXPECT_FALSE(config.has_tractor());
  EXPECT_FALSE(config.has_kalvorn());
  EXPECT_FALSE(config.has_sensors());
  EXPECT_EQ(encode(config), "");
}

TEST(ConfigWireTest, EncodingsAreExact) {
  using namespace veltrin::config;
  // build returns finished bytes rather than a message, so the rows can use different generated
  // types. hex has to match the output of to_hex character for character, upper-case digits and
  // single spaces included, since the two are compared as text.
  struct Case {
    const char* what;
    std::function<std::string()> build;
    const char* hex;
  };
  // A field starts with a varint key, number * 8 + wire type: 0 for a varint, 1 for eight bytes, 2
  // for length-prefixed data, 5 for four bytes. In the first row 12 is field 2, length-prefixed,
  // and the length 10 is hex for the 16 bytes of two little-endian doubles.
  const Case cases[] = {
      {"population set points, packed doubles",
       [] {
         PlanterConfig_Population population;
         population.add_set_point(30000);
         population.add_set_point(34000);
         return encode(population);
       },
       "12 10 00 00 00 00 00 4C DD 40 00 00 00 00 00 9A E0 40"},
      {"white-out with one repeated step",
       [] {
         WhiteOut white_out;
         WhiteOutField* step = white_out.add_path();
         // 0A 04 opens path (field 1) with four bytes: 08 14 for tag 20 and 10 02 for index 2. The
         // closing 10 21 is the white-out's own field 2 with 33.
         step->set_field_tag(20);
         step->set_index(2);
         white_out.set_field_tag(33);
         return encode(white_out);
       },
       "0A 04 08 14 10 02 10 21"},
      {"load sensor zero offset set to its default, zigzag",
       [] {
         PlanterConfig_PlanterSensors_Load_Row row;
         // Zigzag doubles a non-negative number: 32000 becomes 64000, whose 7-bit groups, lowest
         // first, are 0, 116 and 3, giving 80 F4 03. A default set by hand still marks the field
         // present, so it is written.
         row.set_zero_offset(32000);
         return encode(row);
       },
       "18 80 F4 03"},
      {"field 36 takes a two-byte key",
       [] {
         PlanterConfig_Lintrel lintrel;
         // 36 * 8 + 5 is 293, more than the 127 that one varint byte can hold, so the key becomes
         // A5 02. The float 40 follows as 0x42200000, lowest byte first.
         lintrel.set_startup_pwm_hold_pct(40);
         return encode(lintrel);
       },
       "A5 02 00 00 20 42"},
      {"packed bools",
       [] {
         PlanterConfig_Lintrel lintrel;
         lintrel.add_expected(true);
         lintrel.add_expected(false);
         lintrel.add_expected(true);
         return encode(lintrel);
       },
       "0A 03 01 00 01"},
      {"negative float default set explicitly",
       [] {
         PlanterConfig_Nimbrel nimbrel;
         nimbrel.set_control_min_force(-200);
         // An added element that stays empty is still written, as 7A 00 (field 15, length 0), so
         // the size of the list survives. 6D is field 13 in four bytes, with -200 as 0xC3480000.
         nimbrel.add_control_factors();
         nimbrel.add_control_factors();
         return encode(nimbrel);
       },
       "6D 00 00 48 C3 7A 00 7A 00"},
      {"row override for no row",
       [] {
         PlanterConfig_Vellox_RowOverride row_override;
         // Zigzag maps -1 to 1, so the value takes one byte where a plain int32 would take ten.
         row_override.set_planter_row(-1);
         return encode(row_override);
       },
       "08 01"},
      {"swath sections per row, unpacked",
       [] {
         PlanterConfig_SwathControl swath;
         swath.add_row_swath_section(0);
         swath.add_row_swath_section(-1);
         return encode(swath);
       },
       "20 00 20 01"},
      {"drive section per row, packed",
       [] {
         PlanterConfig_VariableRate variable_rate;
         // One key and length, 1A 03, cover the zigzag forms of 0, -1 and 1. The swath list above
         // repeats its key 20 before each value instead.
         variable_rate.add_row_section(0);
         variable_rate.add_row_section(-1);
         variable_rate.add_row_section(1);
         return encode(variable_rate);
       },
       "1A 03 00 01 02"},
      {"product fields go out in number order, not declaration order",
       [] {
         PlanterConfig_Fertility_Product product;
         // Field 50 (key 90 03) is set before field 13 (key 68), yet 13 comes out first. The
         // offset 5 is written as 05, not 0A, so this field is a plain varint without zigzag.
         product.set_coverage_pattern(PlanterConfig_Fertility_Product::COVERAGE_PATTERN_SPLIT_50_50);
         product.set_coverage_offset(5);
         return encode(product);
       },
       "68 05 90 03 01"},
      {"product sections unpacked, adjustments packed",
       [] {
         PlanterConfig_Fertility_Product product;
         product.add_row_section(0);
         product.add_row_section(-1);
         // FA 01 is field 31 as one block of four bytes holding 1.0f, while 48, field 9, comes
         // once per section.
         product.add_row_adjustment(1);
         return encode(product);
       },
       "48 00 48 01 FA 01 04 00 00 80 3F"},
      {"root writes healthcheck_timestamps (25) before fertility (26)",
       [] {
         PlanterConfig config;
         config.mutable_fertility()->set_kdose_no_seed_mode(true);
         config.mutable_healthcheck_timestamps()->set_lintrel(1);
         return encode(config);
       },
       "CA 01 02 08 01 D2 01 02 40 01"},
      {"crop holding a per-crop planter configuration",
       [] {
         PlanterConfig config;
         // The lengths nest: 20 08 fills the two bytes of planter (1A 02), those four bytes fill
         // field 29 (EA 01 04), and these seven fill crop, field 20 (A2 01 07).
         config.add_crop()->mutable_planter_config()->mutable_planter()->set_num_rows(8);
         return encode(config);
       },
       "A2 01 07 EA 01 04 1A 02 20 08"},
      {"catalogue company set to its defaults",
       [] {
         RyzelCompany company;
         // Both fields track presence, so defaults set by hand are sent: -1 as zigzag 01 and the
         // empty name as length 0.
         company.set_id(-1);
         company.set_name("");
         return encode(company);
       },
       "08 01 12 00"},
      {"hybrid with an empty company",
       [] {
         RyzelHybrid hybrid;
         hybrid.mutable_company();
         return encode(hybrid);
       },
       "1A 00"},
      {"tank mix quantity set to 0",
       [] {
         LiquidProduct mix;
         // A present double costs its full eight bytes even at zero; left unset it would write
         // nothing.
         mix.set_total_quantity(0);
         return encode(mix);
       },
       "11 00 00 00 00 00 00 00 00"},
      {"change with an empty white-out list",
       [] {
         PlanterConfigChanges change;
         change.mutable_changes()->mutable_planter()->set_num_rows(8);
         change.mutable_white_outs();
         return encode(change);
       },
       "0A 04 1A 02 20 08 12 00"},
      {"client file with one client",
       [] {
         veltrin::protobuf::ClientFarmFieldConfig tree;
         tree.add_client()->set_name("A");
         return encode(tree);
       },
       "1A 03 0A 01 41"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(to_hex(c.build()), c.hex);
  }
}

// An undeclared number never reaches the field: the field keeps its value (or
// stays absent and reads its default), and the number is written back as an
// unknown field.
TEST(ConfigWireTest, UndeclaredEnumNumbersStayUnknown) {
  using namespace veltrin::config;
  using veltrin::protobuf::FieldConfig_Planter;
  // hex is both the input and the expected output. value is the number read through reflection,
  // which is the field's default when present is false.
  struct Case {
    const Message* prototype;
    const char* field;
    const char* hex;
    bool present;
    int value;
  };
  // In 08 03 08 07 the later value would normally replace the earlier one, but 7 is undeclared, so
  // make stays 3. Re-encoding writes known fields and then unknown ones, which gives the same
  // bytes back. Some rows sit on both sides of an edge: sensor_type takes 9 and rejects 10.
  const Case cases[] = {
      {&PlanterConfig_Planter::default_instance(), "make", "08 07", false, 1},
      {&PlanterConfig_Planter::default_instance(), "make", "08 06", true, 6},
      {&PlanterConfig_Planter::default_instance(), "make", "08 03 08 07", true, 3},
      {&PlanterConfig_Planter::default_instance(), "drive_system", "A8 01 05", true, 5},
      {&PlanterConfig_Population::default_instance(), "mode", "08 03", false, 0},
      {&PlanterConfig_DownForce::default_instance(), "sensor_type", "A0 01 09", true, 9},
      {&PlanterConfig_DownForce::default_instance(), "sensor_type", "A0 01 0A", false, 8},
      {&PlanterConfig_Kalvorn::default_instance(), "row_control_mode", "18 05", false, 0},
      {&PlanterConfig_WeightManagement::default_instance(), "hitch_mode", "18 03", false, 1},
      {&PlanterConfig_Fertility_Product::default_instance(), "pressure_sensor_type", "B8 01 04", true, 4},
      {&PlanterConfig_Fertility_Product::default_instance(), "pressure_sensor_type", "B8 01 01", false, 0},
      {&PlanterConfig_Fertility_Product::default_instance(), "pump_style", "88 03 07", false, 5},
      {&FieldConfig_Planter::default_instance(), "seeding_vr_mode", "08 00", false, 3},
      {&FieldConfig_Planter::default_instance(), "seeding_vr_mode", "08 01", false, 3},
      {&FieldConfig_Planter::default_instance(), "seeding_vr_mode", "08 02", true, 2},
      {&RyzelCrop::default_instance(), "type", "18 0C", false, 9},
      {&LiquidProduct::default_instance(), "total_units", "18 02", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prototype->GetTypeName()) + "." + c.field + " from " + c.hex);
    std::unique_ptr<Message> message = parse(*c.prototype, c.hex);
    const google::protobuf::FieldDescriptor* field = message->GetDescriptor()->FindFieldByName(c.field);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(message->GetReflection()->HasField(*message, field), c.present);
    EXPECT_EQ(message->GetReflection()->GetEnumValue(*message, field), c.value);
    EXPECT_EQ(to_hex(encode(*message)), c.hex);
  }
}

// Repeats the first row above through the generated accessors, which must agree with reflection on
// presence, default and re-encoding.
TEST(ConfigWireTest, PlanterMakeSevenReadsDefaultAndIsWrittenBack) {
  veltrin::config::PlanterConfig_Planter planter;
  ASSERT_TRUE(planter.ParseFromString(from_hex("08 07")));
  EXPECT_FALSE(planter.has_make());
  EXPECT_EQ(planter.make(), veltrin::config::PlanterConfig_Planter::PLANTER_MAKE_DEERE);
  EXPECT_EQ(to_hex(planter.SerializeAsString()), "08 07");
}

// Every repeated scalar field reads both forms and writes its own.
TEST(ConfigWireTest, ListsParseFromEitherFormAndKeepTheirOwn) {
  using namespace veltrin::config;
  struct Case {
    const Message* prototype;
    const char* in;
    const char* out;
  };
  // The key tells the form: field 7 arrives as 38 (varint, one per value) and leaves as 3A
  // (length-prefixed). In the last row 1 goes into the packed list 22 01 01, while 12 follows as
  // 20 0C, behind the known fields.
  const Case cases[] = {
      // set_point sent unpacked comes out packed.
      {&PlanterConfig_Population::default_instance(),
       "11 00 00 00 00 00 4C DD 40 11 00 00 00 00 00 9A E0 40",
       "12 10 00 00 00 00 00 4C DD 40 00 00 00 00 00 9A E0 40"},
      // row_active of the planter, unpacked in, packed out.
      {&PlanterConfig_Planter::default_instance(), "38 01 38 00", "3A 02 01 00"},
      // row_section of a product sent packed comes out unpacked.
      {&PlanterConfig_Fertility_Product::default_instance(), "4A 02 00 01", "48 00 48 01"},
      // check strips sent packed come out unpacked.
      {&veltrin::protobuf::FieldConfig::default_instance(), "AA 01 02 01 03", "A8 01 01 A8 01 03"},
      // assigned_rows unpacked with an undeclared 12: kept as unknown field 4.
      {&PlanterConfig_Population::default_instance(), "20 01 20 0C", "22 01 01 20 0C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prototype->GetTypeName()) + " from " + c.in);
    EXPECT_EQ(to_hex(encode(*parse(*c.prototype, c.in))), c.out);
  }
}

// Inside a packed record an undeclared number leaves the list; this runtime
// keeps it among the unknown fields (as an unpacked field 4).
TEST(ConfigWireTest, PackedEnumListKeepsOnlyDeclaredValues) {
  // Three values arrive in one record: 1, the undeclared 12, and 2. The list closes up around the
  // gap, so 2 moves to index 1, and the size is asserted first because indexing past the end is
  // invalid.
  veltrin::config::PlanterConfig_Population population;
  ASSERT_TRUE(population.ParseFromString(from_hex("22 03 01 0C 02")));
  ASSERT_EQ(population.assigned_rows_size(), 2);
  EXPECT_EQ(population.assigned_rows(0), veltrin::config::PlanterConfig_Population::ASSIGNED_ROWS_NONE);
  EXPECT_EQ(population.assigned_rows(1), veltrin::config::PlanterConfig_Population::ASSIGNED_ROWS_ODD);
}

TEST(ConfigWireTest, CarriedAndUnknownFieldsSurviveARoundTrip) {
  struct Case {
    const Message* prototype;
    const char* hex;
  };
  // Unknown fields are written after known ones, so a byte-for-byte match needs them last in the
  // input, as here. The key 98 06 is 792, which is 99 * 8 with wire type 0, and 2A is its value
  // 42.
  const Case cases[] = {
      // fertility_prior_config with arbitrary bytes, deprecated_crop_selected_index 5.
      {&PlanterConfig::default_instance(), "9A 01 04 00 FF 10 80 B0 01 05"},
      // A root field of a newer schema (number 99).
      {&PlanterConfig::default_instance(), "98 06 2A"},
      // Unused numbers of the fertility section and of a product.
      {&veltrin::config::PlanterConfig_Fertility::default_instance(), "08 01 18 05"},
      {&veltrin::config::PlanterConfig_Fertility_Product::default_instance(), "08 01 30 02 60 03"},
      // Unused number 25 of a field.
      {&veltrin::protobuf::FieldConfig::default_instance(), "0A 01 41 C8 01 07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prototype->GetTypeName()) + " " + c.hex);
    EXPECT_EQ(to_hex(encode(*parse(*c.prototype, c.hex))), c.hex);
  }
}

TEST(ConfigWireTest, WhiteOutsNeedTheirFieldTags) {
  using namespace veltrin::config;
  // complete is the expected answer of the required-field check, which both the full parse and
  // IsInitialized() make.
  struct Case {
    const Message* prototype;
    const char* hex;
    bool complete;
  };
  // The check descends into sub-messages and list entries. In 0A 00 12 02 0A 00 the change holds a
  // white-out list with one empty white-out, and that missing tag makes the whole change
  // incomplete. Without the list, 0A 00 alone is complete.
  const Case cases[] = {
      {&WhiteOut::default_instance(), "0A 04 08 14 10 02 10 21", true},
      {&WhiteOut::default_instance(), "10 14", true},
      {&WhiteOut::default_instance(), "0A 04 08 14 10 02", false},  // no field_tag
      {&WhiteOut::default_instance(), "0A 02 10 02 10 21", false},  // a step without field_tag
      {&WhiteOutField::default_instance(), "10 02", false},
      {&WhiteOutList::default_instance(), "0A 02 10 14", true},
      {&WhiteOutList::default_instance(), "0A 00", false},
      {&PlanterConfigChanges::default_instance(), "0A 00 12 02 0A 00", false},
      {&PlanterConfigChanges::default_instance(), "0A 00", true},
  };
  const google::protobuf::LogSilencer quiet;  // the failed parses log a line each
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prototype->GetTypeName()) + " " + c.hex);
    std::unique_ptr<Message> message(c.prototype->New());
    EXPECT_EQ(message->ParseFromString(from_hex(c.hex)), c.complete);
    // A second object separates the two causes of failure: the partial parse accepts the same
    // bytes, so the full parse can have failed only on a missing required field.
    std::unique_ptr<Message> partial(c.prototype->New());
    EXPECT_TRUE(partial->ParsePartialFromString(from_hex(c.hex)));
    EXPECT_EQ(partial->IsInitialized(), c.complete);
  }

  // The step that did arrive stays readable after a partial parse, and the missing required tag
  // reads 0 with no presence.
  WhiteOut partial;
  ASSERT_TRUE(partial.ParsePartialFromString(from_hex("0A 04 08 14 10 02")));
  EXPECT_FALSE(partial.has_field_tag());
  EXPECT_EQ(partial.field_tag(), 0u);
  ASSERT_EQ(partial.path_size(), 1);
  EXPECT_EQ(partial.path(0).field_tag(), 20u);
  EXPECT_EQ(partial.path(0).index(), 2u);
}
