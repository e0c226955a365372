// The two accessory sync revisions against each other, and the field summary
// and planting diagnostics encodings.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include <memory>
#include <set>
#include <string>

#include "PlantingDiagData.pb.h"
#include "SummaryData.pb.h"
#include "accessorysync.pb.h"
#include "accessorysync2.pb.h"
#include "config_hex.h"

namespace {

using config_test::from_hex;
using config_test::to_hex;
namespace as1 = veltrin::accessorysync::protobuf;
namespace as2 = veltrin::accessorysync2::protobuf;
namespace gp = google::protobuf;

// Gives every singular scalar field a value derived from its number.
void fill_scalars(gp::Message* message) {
  // Goes through reflection, so one helper fills a message of any type, and a field added to a
  // schema later is covered without a change here.
  const gp::Reflection* reflection = message->GetReflection();
  const gp::Descriptor* type = message->GetDescriptor();
  for (int i = 0; i < type->field_count(); ++i) {
    const gp::FieldDescriptor* field = type->field(i);
    if (field->is_repeated()) continue;
    const int n = field->number();
    switch (field->cpp_type()) {
      // Field 7 becomes "v7" as text, -7 as int32 and -7000000 as int64, so a value that lands in
      // the wrong field is noticed. Signed fields get negative values, which int32 and sint32
      // write as different bytes.
      case gp::FieldDescriptor::CPPTYPE_STRING: reflection->SetString(message, field, "v" + std::to_string(n)); break;
      case gp::FieldDescriptor::CPPTYPE_BOOL: reflection->SetBool(message, field, n % 2 == 1); break;
      case gp::FieldDescriptor::CPPTYPE_DOUBLE: reflection->SetDouble(message, field, n + 0.5); break;
      case gp::FieldDescriptor::CPPTYPE_INT32: reflection->SetInt32(message, field, -n); break;
      case gp::FieldDescriptor::CPPTYPE_INT64: reflection->SetInt64(message, field, -1000000LL * n); break;
      case gp::FieldDescriptor::CPPTYPE_UINT32: reflection->SetUInt32(message, field, static_cast<uint32_t>(n)); break;
      // Messages, enums, floats and uint64 fields stay unset.
      default: break;
    }
  }
}

TEST(AccessorySyncRevisionsTest, SecondRevisionLacksExactlyTheListedFields) {
  // The names are those of the first revision, as message and field. The comparison is exact, so a
  // field that goes missing or comes back must be entered here too.
  const std::set<std::string> only_first = {
      "ASConfig.cff_config",           "ASInfo.as_version",  "ASInfo.username",
      "ASInfo.supports_field_manager", "ASInfo.supports_prescription_sync",
      "ASDevice.hardware_version",     "ASHybrid.hybrid_tank", "ASCrop.hybrid_tank",
      "ASActiveFieldCrop.cff_config"};
  // Any message leads to the descriptor of its file, and from there to all top-level messages.
  const gp::FileDescriptor* first = as1::ASFendrix::descriptor()->file();
  const gp::FileDescriptor* second = as2::ASFendrix::descriptor()->file();
  ASSERT_EQ(first->message_type_count(), 14);
  ASSERT_EQ(second->message_type_count(), 14);
  std::set<std::string> missing;
  for (int m = 0; m < first->message_type_count(); ++m) {
    const gp::Descriptor* one = first->message_type(m);
    // Messages are paired by their position in the file, so the names must agree before their
    // fields are compared.
    const gp::Descriptor* two = second->message_type(m);
    ASSERT_EQ(one->name(), two->name());
    for (int f = 0; f < one->field_count(); ++f) {
      const gp::FieldDescriptor* a = one->field(f);
      // Fields are matched by number and not by name, because the number is what travels in the
      // bytes; a renamed field still decodes.
      const gp::FieldDescriptor* b = two->FindFieldByNumber(a->number());
      if (b == nullptr) {
        missing.insert(one->name() + "." + a->name());
        continue;
      }
      SCOPED_TRACE(one->name() + "." + a->name());
      EXPECT_EQ(a->type(), b->type());
      EXPECT_EQ(a->label(), b->label());
      // Field 2 of ASConfig may change its name, as the last check of this test confirms. Its type
      // and label are still compared.
      if (a->name() != "old_client_config") {
        EXPECT_EQ(a->name(), b->name());
      }
    }
    // The loop walks the fields of the first revision; this bound catches a message to which the
    // second adds fields without dropping any.
    EXPECT_LE(two->field_count(), one->field_count());
  }
  EXPECT_EQ(missing, only_first);
  EXPECT_EQ(as2::ASConfig::descriptor()->FindFieldByNumber(2)->name(), "client_config");
}

TEST(AccessorySyncRevisionsTest, FendrixEncodesAlikeInBothRevisions) {
  as1::ASFendrix one;
  fill_scalars(&one);
  // Pins the number of fields, so the equality below is known to cover a message of that size.
  ASSERT_EQ(as1::ASFendrix::descriptor()->field_count(), 43);
  const std::string bytes = one.SerializeAsString();
  as2::ASFendrix two;
  ASSERT_TRUE(two.ParseFromString(bytes));
  EXPECT_EQ(two.SerializeAsString(), bytes);
  // Equal bytes alone wouldn't show that the second revision knows the fields, because unknown
  // ones are written back as well. None may be left over.
  EXPECT_EQ(two.GetReflection()->GetUnknownFields(two).field_count(), 0);
  // The values give the numbers back: field 7 for the name, 25 for the rate and 43 for the date.
  EXPECT_EQ(two.rx_name(), "v7");
  EXPECT_EQ(two.out_of_bounds_seeding_rate(), -25);
  EXPECT_EQ(two.purchased_date(), -43000000LL);
}

TEST(AccessorySyncRevisionsTest, FirstRevisionFieldsSurviveTheSecondAsUnknown) {
  as1::ASConfig config;
  // Each of the three messages holds at least one field that the second revision lacks next to
  // fields it knows.
  config.set_serial_number(7);
  config.add_old_client_config()->set_name("Client");
  config.mutable_cff_config()->add_client()->set_name("C");
  as1::ASInfo info;
  fill_scalars(&info);
  as1::ASCrop crop;
  crop.add_hybrid_row()->set_hybrid_tank(1);
  crop.add_hybrid_tank("H");

  struct Case {
    const char* name;
    const gp::Message& first;
    gp::Message* second;
  };
  // Declared outside the loop because the cases only point to them, and because config2 is read
  // again after it.
  as2::ASConfig config2;
  as2::ASInfo info2;
  as2::ASCrop crop2;
  const Case cases[] = {{"ASConfig", config, &config2}, {"ASInfo", info, &info2}, {"ASCrop", crop, &crop2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = c.first.SerializeAsString();
    ASSERT_TRUE(c.second->ParseFromString(bytes));
    // Counts the unknown fields of the outer message alone. For ASCrop this is its own
    // hybrid_tank; the one in the hybrid row is kept by that row.
    EXPECT_GT(c.second->GetReflection()->GetUnknownFields(*c.second).field_count(), 0);
    const std::string again = c.second->SerializeAsString();
    // Unknown fields follow the known ones; parsed back under the first
    // revision the message is the one sent.
    std::unique_ptr<gp::Message> back(c.first.New());
    ASSERT_TRUE(back->ParseFromString(again));
    // Compared only after reading back, since the second revision may write the fields in another
    // order than the first.
    EXPECT_EQ(back->SerializeAsString(), bytes);
  }
  // The entry was sent as old_client_config and is read under its new name, since both have the
  // number 2.
  EXPECT_EQ(config2.client_config(0).name(), "Client");
}

TEST(SummaryDataWireTest, TimesAreZigzagAndEmptyIsNothing) {
  veltrin::protobuf::SummaryData summary;
  EXPECT_EQ(summary.SerializeAsString(), "");
  // Reading an absent message yields a default one and doesn't create it.
  EXPECT_EQ(summary.field().acres(), 0.0);
  veltrin::protobuf::SummaryData::PassData pass;
  pass.set_start_time(1500000000);
  // Zigzag doubles a positive number, so 1500000000 is written as 3000000000 in five bytes, while
  // -1 below becomes 1 and takes a single byte.
  EXPECT_EQ(to_hex(pass.SerializeAsString()), "08 80 BC C1 96 0B");
  pass.set_start_time(-1);
  EXPECT_EQ(to_hex(pass.SerializeAsString()), "08 01");
  // Without this the start time would still be written in front of the end time.
  pass.Clear();
  // The latest time the stored sint32 holds: 2038-01-19 03:14:07 UTC.
  pass.set_end_time(2147483647);
  EXPECT_EQ(to_hex(pass.SerializeAsString()), "10 FE FF FF FF 0F");
}

TEST(SummaryDataWireTest, NewerFieldsAreWrittenBackOnSave) {
  // pass_count 2, then field 9 of SummaryData and field 40 of PassData.
  const std::string bytes = from_hex("0A 03 C2 02 00 18 02 48 01");
  veltrin::protobuf::SummaryData summary;
  // 0A 03 opens the pass data with three bytes: C2 02 is the tag 40 * 8 + 2 and 00 an empty
  // length. 18 02 is the pass count and 48 01 is field 9 with the value 1.
  ASSERT_TRUE(summary.ParseFromString(bytes));
  EXPECT_EQ(summary.pass_count(), 2u);
  EXPECT_FALSE(summary.field().has_acres());
  // The bytes match in full because the unknown numbers 40 and 9 already stand behind the known
  // fields of their messages, where they are written.
  EXPECT_EQ(to_hex(summary.SerializeAsString()), to_hex(bytes));
}

TEST(PlantingDiagWireTest, FrequenciesArePackedAndQualityDefaultsTo100) {
  veltrin::protobuf::PlantingDiagData::Gps gps;
  EXPECT_EQ(gps.comm_quality_pct(), 100u);
  for (int i = 0; i < 10; ++i) gps.add_nmea_message_frequency(1);
  // One tag and one length, 0A for ten, cover the whole list: 12 bytes, where a tag for each value
  // would take 20.
  EXPECT_EQ(to_hex(gps.SerializeAsString()), "12 0A 01 01 01 01 01 01 01 01 01 01");
  veltrin::protobuf::PlantingDiagData::Gps unpacked;
  // The same field with a tag before each value must be read too.
  ASSERT_TRUE(unpacked.ParseFromString(from_hex("10 01 10 02")));
  EXPECT_EQ(unpacked.nmea_message_frequency_size(), 2);

  veltrin::protobuf::PlantingDiagData data;
  // A field set to 0 counts as present and is written, so zeros can be told from values that were
  // not reported.
  data.mutable_system()->set_disk_total_size(0);
  data.mutable_clm()->set_firmware_version_major(0);
  EXPECT_EQ(to_hex(data.SerializeAsString()), "0A 02 10 00 1A 02 08 00");
}

}  // namespace
