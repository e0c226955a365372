// The simulated SRM's answers to the high-speed data requests.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "comm/sim/srm_sim_periph.h"
#include "sim_packets.h"

namespace {

using sim_test::data_of;
using sim_test::display_message;
using sim_test::next_of;

constexpr uint32_t kRequestKey = 0xEA;
constexpr uint32_t kHighSpeedKey = 205;
constexpr uint32_t kLoadSpeedKey = 0xF2B1;
constexpr uint32_t kHighSpeedTestMotorCommandKey = 129;
constexpr uint8_t kModuleAddress = 35;

struct Field {
  unsigned type, a, b;
  bool operator==(const Field&) const = default;
};

struct Answer {
  unsigned device;
  std::vector<Field> fields;
  bool operator==(const Answer&) const = default;
};

// The answer's fields as the display reads them: device in bits 0-7, the
// types in bits 8-11 and 12-15, the values 12 bits each from bit 16.
Answer answer_of(const Comm::SimPacket& packet) {
  const std::vector<uint8_t> data = data_of(packet);
  uint64_t word = 0;
  for (std::size_t i = 0; i < data.size() && i < 8; ++i) word |= uint64_t{data[i]} << (8 * i);
  const auto bits = [word](int at, int width) { return static_cast<unsigned>((word >> at) & ((1u << width) - 1)); };
  Answer answer{bits(0, 8), {{bits(8, 4), bits(16, 12), bits(28, 12)}}};
  if (data.size() == 8) answer.fields.push_back({bits(12, 4), bits(40, 12), bits(52, 12)});
  return answer;
}

std::vector<uint8_t> request(uint16_t fields, uint8_t device, uint8_t pgn = 205, uint8_t destination = kModuleAddress,
                             std::size_t length = 6) {
  std::vector<uint8_t> data = {0, pgn, 0, static_cast<uint8_t>(fields), static_cast<uint8_t>(fields >> 8), device};
  data.resize(length);
  return display_message(kRequestKey, destination, data);
}

std::vector<Answer> answers(Comm::SrmSimPeriph& module) {
  std::vector<Answer> out;
  while (const std::optional<Comm::SimPacket> packet = next_of(module, 0)) {
    EXPECT_EQ(Comm::can_key(Comm::incab_id(*packet)), kHighSpeedKey);
    EXPECT_EQ(Comm::incab_src_addr(Comm::incab_id(*packet)), kModuleAddress);
    out.push_back(answer_of(*packet));
  }
  return out;
}

// Module 3 (address 35) with the first seed drive only.
class SeedDriveModule {
 public:
  SeedDriveModule() { module.set_drive_flags(true, false, false); }
  Comm::SrmSimPeriph module{3, 3, Comm::FirmwareVersion{}};
};

TEST(SrmSimHighSpeedTest, AllFieldsComeTwoPerMessageWithTheSpeedOfTheLoadSpeed) {
  SeedDriveModule drive;
  Comm::SrmSimPeriph& module = drive.module;
  // A drive test (mode 3) at the load speed of 5.5 ft/s over 0.1833 ft a
  // revolution: 30 RPS, 150 counts.
  module.receive(display_message(kLoadSpeedKey, 0, {55}), true);
  constexpr uint32_t kCommand = 3 << 3 | 1'833u << 14;
  module.receive(display_message(kHighSpeedTestMotorCommandKey, kModuleAddress,
                                 {static_cast<uint8_t>(kCommand), static_cast<uint8_t>(kCommand >> 8),
                                  static_cast<uint8_t>(kCommand >> 16), static_cast<uint8_t>(kCommand >> 24), 0, 0, 0,
                                  0}),
                 true);
  module.receive(request(0x0F, 9), true);
  const std::vector<Answer> expected = {
      {9, {{1, 528, 540}, {2, 50, 60}}},
      {9, {{3, 205, 256}, {4, 150, 150}}},
  };
  EXPECT_EQ(answers(module), expected);
}

TEST(SrmSimHighSpeedTest, RequestsAnsweredOrNot) {
  struct Case {
    const char* name;
    std::vector<uint8_t> packet;
    std::vector<Answer> expected;
  };
  const Case cases[] = {
      {"volt alone, min and avg", request(0x01, 9), {{9, {{1, 528, 540}}}}},
      {"volt second is min and max", request(0x09, 9), {{9, {{1, 528, 540}, {4, 0, 0}}}}},
      {"current and duty", request(0x06, 9), {{9, {{2, 50, 60}, {3, 205, 256}}}}},
      {"no fields", request(0, 9), {}},
      {"device the module lacks", request(0x0F, 10), {}},
      {"another module", request(0x0F, 9, 205, kModuleAddress + 1), {}},
      {"another group", request(0x0F, 9, 206), {}},
      {"request cut short", request(0x0F, 9, 205, kModuleAddress, 5), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeedDriveModule drive;
    Comm::SrmSimPeriph& module = drive.module;
    module.receive(c.packet, true);
    EXPECT_EQ(answers(module), c.expected);
  }
}

}  // namespace
