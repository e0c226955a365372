// The simulated SRM's answers to the high-speed data requests.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "FieldMapData.pb.h"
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
  // revolution: 30 RPS, 150 counts; its load 0.25 A (0.35 at peak) and a
  // duty cycle of 204/1024 swinging by 20.
  module.receive(display_message(kLoadSpeedKey, 0, {55}), true);
  constexpr uint32_t kCommand = 3 << 3 | 1'833u << 14;
  module.receive(
      display_message(kHighSpeedTestMotorCommandKey, kModuleAddress,
                      {static_cast<uint8_t>(kCommand), static_cast<uint8_t>(kCommand >> 8),
                       static_cast<uint8_t>(kCommand >> 16), static_cast<uint8_t>(kCommand >> 24), 0, 0, 0, 0}),
      true);
  module.receive(request(0x0F, 9), true);
  const std::vector<Answer> expected = {
      {9, {{1, 528, 540}, {2, 25, 35}}},
      {9, {{3, 184, 224}, {4, 150, 150}}},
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
      {"current and duty of a standing drive", request(0x06, 9), {{9, {{2, 5, 15}, {3, 0, 0}}}}},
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

std::vector<uint8_t> motor_command(uint32_t motor, uint32_t mode, uint32_t first_speed) {
  const uint32_t word0 = motor | mode << 3 | first_speed << 14;
  return display_message(kHighSpeedTestMotorCommandKey, kModuleAddress,
                         {static_cast<uint8_t>(word0), static_cast<uint8_t>(word0 >> 8),
                          static_cast<uint8_t>(word0 >> 16), static_cast<uint8_t>(word0 >> 24), 0, 0, 0, 0});
}

// The drives' answers at the speeds of the kRotor and insecticide checks,
// each under that check's limits: seed drives at 30 and 80 RPS (duty below
// 0.30 and 0.60, current below 1.00 and 1.25 A), the insecticide drive at
// 15 and 100 meter rev/min in manual mode, 9.57 and 63.8 RPS through its
// gear (duty below 0.20 and 0.50, current below 0.30 and 0.70 A).
TEST(SrmSimHighSpeedTest, EachDriveAnswersItsCommandedSpeedWithTheLoadOfThatSpeed) {
  struct Case {
    const char* name;
    uint8_t device;
    std::vector<uint8_t> command;
    Answer expected;
  };
  // 4.4 ft/s at the load speed: 1466 ten-thousandths of a foot is 30 RPS, 550 is 80 RPS.
  const Case cases[] = {
      {"seed drive at 30 RPS", 9, motor_command(0, 3, 1'466), {9, {{2, 25, 35}, {3, 184, 224}, {4, 150, 150}}}},
      {"seed drive at 80 RPS", 9, motor_command(0, 3, 550), {9, {{2, 50, 60}, {3, 440, 480}, {4, 400, 400}}}},
      {"insecticide at 15 rev/min", 11, motor_command(2, 7, 1'500), {11, {{2, 14, 24}, {3, 79, 119}, {4, 48, 48}}}},
      {"insecticide at 100 rev/min",
       11,
       motor_command(2, 7, 10'000),
       {11, {{2, 41, 51}, {3, 357, 397}, {4, 319, 319}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm::SrmSimPeriph module{3, 3, Comm::FirmwareVersion{}};
    module.set_drive_flags(true, false, true);
    module.receive(display_message(kLoadSpeedKey, 0, {44}), true);
    module.receive(c.command, true);
    module.receive(request(0x0E, c.device), true);
    const std::vector<Answer> got = answers(module);
    ASSERT_EQ(got.size(), 2u);
    const Answer joined{got[0].device, {got[0].fields[0], got[0].fields[1], got[1].fields[0]}};
    EXPECT_EQ(joined, c.expected);
  }
}

// A drive whose record reports a motor fault stands at any command: its
// answers give no speed and the standing load, until a record reports its
// motor well again; a fault of another drive or an entry that records
// nothing leaves it turning.
TEST(SrmSimHighSpeedTest, ADriveRecordedWithAMotorFaultAnswersThatItStands) {
  using Details = veltrin::protobuf::kRotorData_kRotorDataDetails;
  struct Recorded {
    Comm::SrmSimDrive kind;
    std::optional<bool> motor_ok;
  };
  struct Case {
    const char* name;
    std::vector<Recorded> records;
    Answer expected;
  };
  const Answer turning{9, {{2, 25, 35}, {3, 184, 224}, {4, 150, 150}}};
  const Answer standing{9, {{2, 5, 15}, {3, 0, 0}, {4, 0, 0}}};
  const Case cases[] = {
      {"no record", {}, turning},
      {"an entry that records nothing", {{Comm::SrmSimDrive::kRow, std::nullopt}}, turning},
      {"a motor fault", {{Comm::SrmSimDrive::kRow, false}}, standing},
      {"a fault then a motor well again", {{Comm::SrmSimDrive::kRow, false}, {Comm::SrmSimDrive::kRow, true}}, turning},
      {"a fault of the insecticide drive", {{Comm::SrmSimDrive::kInsecticideRow, false}}, turning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm::SrmSimPeriph module{3, 3, Comm::FirmwareVersion{}};
    module.set_drive_flags(true, false, true);
    for (const Recorded& r : c.records) {
      Details details;
      if (r.motor_ok) details.set_motor_ok(*r.motor_ok);
      module.queue_drive_data(0, 1, r.kind, details);
    }
    while (next_of(module, 1)) {
    }
    module.receive(display_message(kLoadSpeedKey, 0, {44}), true);
    module.receive(motor_command(0, 3, 1'466), true);
    module.receive(request(0x0E, 9), true);
    const std::vector<Answer> got = answers(module);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ((Answer{got[0].device, {got[0].fields[0], got[0].fields[1], got[1].fields[0]}}), c.expected);
  }
}

}  // namespace
