// The test stand's configuration messages: their bytes at construction and
// order, the module's requests, and the compare of a pending message.
#include "comm/drivers/cx_stand_config.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "comm/framing/incab_packet.h"
#include "comm/programmer/image_catalogue.h"

namespace {

using Comm::CxStandConfig;
using CxcBytes = std::vector<uint8_t>;

// The defaulted comparison lets EXPECT_EQ compare whole lists, so a wrong key, a wrong byte or a
// wrong order fails a test.
struct CxcMessage {
  uint32_t key;
  CxcBytes data;
  bool operator==(const CxcMessage&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it for the messages of a failed
// comparison.
void PrintTo(const CxcMessage& message, std::ostream* out) {
  *out << std::hex << "key 0x" << message.key << " {";
  // int{byte} is needed because a uint8_t would be written to the stream as a character.
  for (uint8_t byte : message.data) *out << " " << int{byte};
  *out << " }";
}

// Every message due, in the order given.
std::vector<CxcMessage> cxc_drain(CxStandConfig& config) {
  std::vector<CxcMessage> sent;
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  // A size of 0 means nothing is due and ends the loop. Taking a message uses up its pending
  // state, so a second drain shows just what was added in between.
  while (const int size = config.next_message(packet)) {
    const auto data = Comm::incab_data(std::span<const uint8_t>(packet).first(static_cast<std::size_t>(size)));
    // The comparison covers the key and the data; the group and address bits of the id are left
    // out.
    sent.push_back({Comm::can_key(Comm::incab_id(packet)), CxcBytes(data.begin(), data.end())});
  }
  return sent;
}

// The kRotor configuration is 38 bytes with two ten-byte blocks at 0 and 10. The motor type goes
// into both, at bytes 1 and 11, and the 8280 behind it is stored low byte first.
CxcBytes cxc_krotor(uint8_t type) {
  CxcBytes bytes(38, 0);
  for (std::size_t block : {0u, 10u}) {
    bytes[block + 1] = type;
    bytes[block + 2] = 0x58;  // 8280 = 0x2058
    bytes[block + 3] = 0x20;
  }
  bytes[20] = 0x08;
  return bytes;
}

// The request cases pick messages from this list by index, built[2] to built[7], so a new entry in
// the middle shifts what they expect.
const std::vector<CxcMessage>& cxc_construction_messages() {
  static const std::vector<CxcMessage> messages = {
      {0x81, {0x18, 0, 0, 0, 0, 0, 0xFC, 0xFF}},
      {0x81, {0x19, 0, 0, 0, 0, 0, 0xFC, 0xFF}},
      {0xA9, cxc_krotor(0)},
      {0xAA, {0, 0, 0xA0, 0, 0x19, 0, 0, 0, 0, 0}},
      {0xAF, {4, 0, 0, 0, 0, 0, 0, 0}},
      {0xAB, {10, 20}},
      // 0x22; 180; 733; -5210; 9156 of the default belt settings.
      {0xAD, {0x22, 180, 0xDD, 0x02, 0xA6, 0xEB, 0xC4, 0x23}},
      {0xC9, {0x2E, 0x09}},  // 2350
  };
  return messages;
}

TEST(CxStandConfigTest, ConstructionValuesGoOutInTheFixedOrder) {
  CxStandConfig config;
  // The load speed is pending too, but equal to the zero copy last sent.
  EXPECT_EQ(cxc_drain(config), cxc_construction_messages());
  EXPECT_TRUE(cxc_drain(config).empty());
}

struct CxcRequestCase {
  const char* name;
  CxcBytes request;
  std::vector<CxcMessage> sent;
};

TEST(CxStandConfigTest, RequestsForceTheirMessage) {
  const auto& built = cxc_construction_messages();
  // The first two bytes name the message: 0xF2B1 is given low byte first as B1 F2, while a
  // one-byte key such as 0xA9 stands in both. The third byte must be there, since the two-byte
  // request is ignored.
  const std::vector<CxcRequestCase> cases = {
      {"kRotor config", {0xA9, 0xA9, 0}, {built[2]}},
      {"general", {0xAA, 0xAA, 0}, {built[3]}},
      {"Kalvorn port", {0xAF, 0xAF, 0}, {built[4]}},
      {"seed sensor", {0xAB, 0xAB, 0}, {built[5]}},
      {"belt", {0xAD, 0xAD, 0}, {built[6]}},
      {"belt sensor", {0xC9, 0xC9, 0}, {built[7]}},
      {"load speed unchanged", {0xB1, 0xF2, 0}, {{0xF2B1, {0}}}},
      {"motor command never on request", {0x81, 0x81, 0}, {}},
      {"other broadcast", {0xB2, 0xF2, 0}, {}},
      {"unknown", {0x10, 0x50, 0}, {}},
      {"too short", {0xA9, 0xA9}, {}},
  };
  for (const CxcRequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    CxStandConfig config;
    // Without this drain the construction messages would still be pending and would mix with the
    // answer to the request.
    cxc_drain(config);
    config.handle_request(c.request);
    EXPECT_EQ(cxc_drain(config), c.sent);
  }
}

TEST(CxStandConfigTest, FirmwareVersionsAreFilledOnTheFirstRequestAndSentOnEach) {
  CxStandConfig config;
  cxc_drain(config);
  const auto versions = Comm::build_firmware_versions();
  const CxcMessage expected{0xB4, CxcBytes(versions.begin(), versions.end())};
  // The second round has the same bytes as the first, so it shows that a request gets past the
  // compare with the last message sent.
  for (int request = 0; request < 2; ++request) {
    config.handle_request(CxcBytes{0xB4, 0xB4, 0});
    EXPECT_EQ(cxc_drain(config), std::vector<CxcMessage>{expected});
  }
}

TEST(CxStandConfigTest, PendingMessageEqualToTheLastSentIsDroppedUnlessForced) {
  CxStandConfig config;
  cxc_drain(config);
  // Type 0 is what construction already sent, so the message becomes pending but is dropped by the
  // compare.
  config.set_motor_type(0);
  EXPECT_TRUE(cxc_drain(config).empty());
  config.set_motor_type(3);
  EXPECT_EQ(cxc_drain(config), (std::vector<CxcMessage>{{0xA9, cxc_krotor(3)}}));

  config.set_load_speed(0);
  EXPECT_TRUE(cxc_drain(config).empty());
  config.handle_request(CxcBytes{0xB1, 0xF2, 0});
  EXPECT_EQ(cxc_drain(config), (std::vector<CxcMessage>{{0xF2B1, {0}}}));
}

TEST(CxStandConfigTest, MotorDistanceFillsBothFieldsAndKeepsTheFixedBits) {
  CxStandConfig config;
  cxc_drain(config);
  // 0x3FFFF is the largest 18-bit value. It fills the top of word 0 (0xFFFFC000, with 0x19 kept
  // below) and the low 18 bits of word 1, whose upper bits are already set.
  config.set_motor_distance(1, 0x3FFFF);
  EXPECT_EQ(config.motor_distance(1), 0x3FFFFu);
  EXPECT_EQ(config.motor_distance(0), 0u);
  // Drive 1 was set first, yet drive 0 goes out first: the order is fixed and does not follow the
  // calls.
  config.set_motor_distance(0, 400);
  // 400 << 14 = 0x00640000 in word 0; 400 = 0x190 in the low 18 bits of word 1.
  EXPECT_EQ(cxc_drain(config), (std::vector<CxcMessage>{{0x81, {0x18, 0, 0x64, 0, 0x90, 0x01, 0xFC, 0xFF}},
                                                        {0x81, {0x19, 0xC0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}}));
  // Nothing changed since the drain, so forcing drive 0 must yield its message alone.
  config.force_motor_command(0);
  EXPECT_EQ(cxc_drain(config).size(), 1u);
}

}  // namespace
