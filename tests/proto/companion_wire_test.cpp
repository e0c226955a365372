// Byte-exact encodings of the companion link's messages, and how their
// readers treat defaults, packed lists and numbers the schemas lack.
#include <gtest/gtest.h>

#include <string>

#include "ConnectCommands.pb.h"
#include "LivePlantingData.pb.h"
#include "accessorysync.pb.h"
#include "config_hex.h"
#include "coverage.pb.h"
#include "filetransfer.pb.h"
#include "http.pb.h"

namespace {

using config_test::from_hex;
using config_test::to_hex;
namespace as = veltrin::accessorysync::protobuf;
namespace ft = veltrin::filetransfer::protobuf;
namespace vp = veltrin::protobuf;

TEST(CompanionWireTest, MessagesEncodeExactly) {
  // 300 needs two bytes, AC 02. The empty user name is set and therefore written as 22 00, not
  // left out.
  as::ASInfo info;
  info.set_serial_number(300);
  info.set_version("2017.1.3");
  info.set_as_version(6);
  info.set_username("");
  info.set_supports_field_manager(true);
  info.set_supports_prescription_sync(true);

  ft::FileTransferPath path;
  path.set_path("a");

  vp::Coverage tile_request;
  // Setting even an empty text makes the field present; without this call the message would encode
  // to no bytes.
  tile_request.set_data("");

  vp::LivePlantingData planting;
  planting.set_monotonic_time_usec(1);
  // The first row gets no values but must keep its place in the list, since a row is known by its
  // position: it is written as 1A 00.
  planting.add_row();
  planting.add_row()->set_population_deviation(-3);
  // 30000 takes three bytes, B0 EA 01, inside a packed list of its own, hence the 0A 03 in front.
  planting.mutable_population()->add_set_point(30000);
  planting.mutable_population()->add_population(29999);
  planting.mutable_down_force()->set_control_active(true);

  vp::VariableRateCommand rate;
  rate.set_vr_type(vp::VariableRateCommand::VR_TYPE_KDOSE);
  rate.set_kdose_product(1);
  rate.set_new_vr_mode(3);
  rate.set_begin_quick_start(false);

  vp::HttpRequest request;
  request.set_path("/orvane/diag/8200000?0");
  request.set_method("POST");
  // Passing the length along hands over raw bytes, so the data isn't read as a text that ends at a
  // zero.
  request.set_data("\x01", 1);

  struct Case {
    const char* name;
    const google::protobuf::Message& message;
    const char* hex;
  };
  // The temporary FileTransferList is bound to a reference member in this braced list, which keeps
  // it alive as long as the array.
  const Case cases[] = {
      {"ASInfo", info, "08 AC 02 12 08 32 30 31 37 2E 31 2E 33 18 06 22 00 28 01 30 01"},
      {"FileTransferPath", path, "12 01 61"},
      {"Coverage", tile_request, "22 00"},
      // Rows at their set point are empty entries; -3 is zigzag 5.
      {"LivePlantingData", planting, "08 01 1A 00 1A 02 10 05 2A 0A 0A 03 B0 EA 01 12 03 AF EA 01 32 02 08 01"},
      // Field 7, declared second, is written in number order.
      {"VariableRateCommand", rate, "08 04 10 03 20 00 38 01"},
      {"HttpRequest", request,
       "0A 16 2F 6F 72 76 61 6E 65 2F 64 69 61 67 2F 38 32 30 30 30 30 30 3F 30 12 04 50 4F 53 54 1A 01 01"},
      {"FileTransferList", ft::FileTransferList(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(to_hex(c.message.SerializeAsString()), c.hex);
  }
}

TEST(CompanionWireTest, AbsentFieldsReadTheirDefaults) {
  const vp::HttpRequest request;
  EXPECT_EQ(request.method(), "GET");
  // Reading the default must not mark the field as set, or it would be sent on the next encoding.
  EXPECT_FALSE(request.has_method());
  EXPECT_EQ(vp::VariableRateCommand().vr_type(), vp::VariableRateCommand::VR_TYPE_ALL);
  // The default isn't 0 here: that number is not declared for the row state.
  EXPECT_EQ(vp::LivePlantingData::RowDetails().state(), vp::LivePlantingData::RowDetails::NORMAL);
  EXPECT_EQ(ft::FileTransferContentResponse().status(), ft::FileTransferGoodStatus);

  as::ASConfig config;
  // Empty input is a valid message as long as no field is required.
  ASSERT_TRUE(config.ParseFromString(""));
  EXPECT_FALSE(config.has_cff_config());
  // The section is absent, yet its getters work on a default instance with the schema's own
  // defaults of 1.
  EXPECT_EQ(config.cff_config().file_format(), 1u);
  EXPECT_EQ(config.cff_config().file_revision(), 1u);
  EXPECT_EQ(config.cff_config().client_size(), 0);
}

TEST(CompanionWireTest, RequiredFieldsDecideHttpDecoding) {
  struct Case {
    const char* name;
    google::protobuf::Message* message;
    const char* hex;
    bool parses;
  };
  // Two cases share each message. That works because ParseFromString clears it first, so a path
  // read by one case can't satisfy the next.
  vp::HttpRequest request;
  vp::HttpResponse response;
  // A missing required field makes the parse fail even though the bytes are well formed. This
  // reaches into nested messages: the param 12 00 has an empty value but no name, so the whole
  // request fails.
  const Case cases[] = {
      {"response without bytes", &response, "", false},
      {"response with path", &response, "0A 01 2F 10 C8 01", true},
      {"request with a nameless param", &request, "0A 01 2F 22 02 12 00", false},
      {"request with a named param", &request, "0A 01 2F 22 03 0A 01 6E", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.message->ParseFromString(from_hex(c.hex)), c.parses);
  }
}

TEST(CompanionWireTest, UndeclaredEnumNumbersStayAbsentAndAreWrittenBack) {
  struct Case {
    const char* name;
    google::protobuf::Message* message;
    const char* hex;
    const char* field;
    const char* again;  // known fields first, then the kept number
  };
  ft::FileTransferContentResponse content;
  ft::FileTransferOpenRequest open;
  vp::LivePlantingData::RowDetails row;
  const Case cases[] = {
      {"status 3", &content, "20 03 08 05", "status", "08 05 20 03"},
      {"priority 7", &open, "08 07", "priority", "08 07"},
      {"row state 0", &row, "08 00 10 02", "state", "10 02 08 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An enum number that isn't declared is no error. It is set aside among the unknown fields and
    // so returns behind the known ones: 20 03 08 05 comes back as 08 05 20 03.
    ASSERT_TRUE(c.message->ParseFromString(from_hex(c.hex)));
    // Looked up by name so that three message types can share the loop. A misspelt name gives
    // null, which must stop the test before HasField uses it.
    const auto* field = c.message->GetDescriptor()->FindFieldByName(c.field);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(c.message->GetReflection()->HasField(*c.message, field));
    EXPECT_EQ(to_hex(c.message->SerializeAsString()), c.again);
  }
}

TEST(CompanionWireTest, PackedAndUnpackedListsDecodeAlike) {
  vp::LivePlantingData::Population packed;
  vp::LivePlantingData::Population unpacked;
  ASSERT_TRUE(packed.ParseFromString(from_hex("0A 02 01 02")));
  ASSERT_TRUE(unpacked.ParseFromString(from_hex("08 01 08 02")));
  EXPECT_EQ(packed.SerializeAsString(), unpacked.SerializeAsString());
  // Two empty lists would be equal as well, so the number of values is checked on its own.
  EXPECT_EQ(unpacked.set_point_size(), 2);
}

TEST(CompanionWireTest, CoverageEventIdsAreTheFourDeclared) {
  struct Case {
    int value;
    bool valid;
  };
  // The ids lie 0x100 apart. Tried besides them are 0, the next step after the last id, and an id
  // that is off by one.
  const Case cases[] = {{0, false},       {0xCC000, true},  {0xCC100, true}, {0xCC200, true},
                        {0xCC300, true},  {0xCC400, false}, {0xCC001, false}};
  for (const Case& c : cases) {
    // The trace prints decimal numbers: 0xCC000 shows as 835584.
    SCOPED_TRACE(c.value);
    EXPECT_EQ(vp::Coverage::Event_IsValid(c.value), c.valid);
  }
}

TEST(CompanionWireTest, UnknownFieldNumbersSurviveAReencode) {
  // ASField with a field 9 string and a field 10 varint.
  const std::string bytes = from_hex("0A 01 75 4A 01 78 50 05");
  as::ASField field;
  ASSERT_TRUE(field.ParseFromString(bytes));
  EXPECT_EQ(field.uuid(), "u");
  // The unknown fields come after the uuid and in the order received, so even the bytes are the
  // same.
  EXPECT_EQ(field.SerializeAsString(), bytes);
}

TEST(CompanionWireTest, DecodingRefusesDamagedBytes) {
  const char* const damaged[] = {
      "12",           // a tag without its length
      "12 05 61",     // a length past the end
      "12 01",        // a string cut short
      "08 FF FF FF",  // a varint cut short
      "0F",           // wire type 7
      "00 01",        // field number 0
  };
  // Each input is tried on two message types, since the damage lies in the encoding and must be
  // refused whatever fields the schema declares.
  for (const char* hex : damaged) {
    SCOPED_TRACE(hex);
    ft::FileTransferPath path;
    EXPECT_FALSE(path.ParseFromString(from_hex(hex)));
    as::ASFieldRequest request;
    EXPECT_FALSE(request.ParseFromString(from_hex(hex)));
  }
}

}  // namespace
