// A row module's motor commands: staged per fix, sent after the fix's GPS
// time, replaced, expired and stale sets counted, stop commands for motors
// that may not run, the mode field, and the port enables.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "options/options.h"
#include "packets/comm_in_srm_packets.h"
#include "periph_srm_test_support.h"
#include "support/scoped_option.h"

namespace srm_device_test {
namespace {

using ThreadComm::comm_in_srm_motor_control;
using veltrin::config::PlanterConfig;
using Product = veltrin::config::PlanterConfig_Fertility_Product;

constexpr uint32_t kMotorCommand = 129;
constexpr int64_t kFix = 1'000'000;

struct MotorWords {
  uint32_t word0;
  uint32_t word1;
  bool operator==(const MotorWords&) const = default;
};

void PrintTo(const MotorWords& w, std::ostream* os) { *os << std::hex << "{0x" << w.word0 << ", 0x" << w.word1 << "}"; }

uint32_t motor_word(const std::vector<uint8_t>& data, std::size_t at) {
  return static_cast<uint32_t>(data[at] | data[at + 1] << 8 | data[at + 2] << 16 | uint32_t{data[at + 3]} << 24);
}

MotorWords motor_words(uint32_t motor, uint32_t mode, uint32_t first, uint32_t second, uint32_t distance) {
  return {motor | mode << 3 | first << 14, second | distance << 18};
}

// A 16-row planter, each of its rows fed by section 0 (rows 0-7) or 1 of
// one kDose product, 40 ft wide.
PlanterConfig motor_planter(bool drives) {
  PlanterConfig config;
  auto* planter = config.mutable_planter();
  planter->set_num_rows(16);
  planter->set_effective_planter_width(40.0f);
  for (int r = 0; r < 16; ++r) {
    planter->add_row_active(true);
    planter->add_row_y_offset(0.0f);
  }
  if (!drives) return config;
  planter->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  config.mutable_insecticide()->set_insecticide_system(veltrin::config::PlanterConfig_Insecticide::KROTOR_INSECTICIDE);
  config.mutable_fertility()->set_fertility_system(veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE);
  Product* product = config.mutable_fertility()->add_product();
  product->set_enabled(true);
  product->set_control_style(Product::CONTROL_STYLE_KDOSE);
  product->set_section_count(2);
  for (int r = 0; r < 16; ++r) product->add_row_section(r < 8 ? 0 : 1);
  return config;
}

class PeriphSrmMotorTest : public PeriphSrmTest {
 protected:
  void configure(bool drives) {
    config_ = motor_planter(drives);
    ThreadComm::row_module_map_update(row_map_, config_);
    mark_present();
    host_.features().row_module_seen(0, clock_.monotonic_us());
    device_.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());
    device_.configure_from_planter(config_);
    while (request()) {
    }
  }

  // Row 1 (this module's) and the sections of product 0.
  std::unique_ptr<comm_in_srm_motor_control> command_for(int64_t fix) {
    auto command = std::make_unique<comm_in_srm_motor_control>();
    command->fix_time_us = fix;
    ThreadComm::MotorDriveRecord& drive = command->drives[1];
    drive.tanks[0].command = 1500;
    drive.tanks[0].next_command = 1600;
    drive.tanks[1].command = 700;
    drive.tanks[1].next_command = 800;
    drive.insecticide_rate = 1.234f;
    drive.next_insecticide_rate = 2.5f;
    drive.distance_ft_x100 = 250;
    command->kdose[0].sections[0] = {10.0f, 12.0f, 300, 0};
    command->kdose[0].sections[1] = {20.0f, 24.0f, 800, 0};
    return command;
  }

  // The motor commands device sends now.
  std::vector<MotorWords> motor_commands(Comm::PeriphSrm& device) {
    std::vector<MotorWords> sent;
    while (const std::optional<SrmRequest> r = request_from(device)) {
      EXPECT_EQ(r->key, kMotorCommand);
      EXPECT_EQ(r->destination, device.address);
      if (r->key != kMotorCommand || r->data.size() != 8) break;
      sent.push_back({motor_word(r->data, 0), motor_word(r->data, 4)});
    }
    return sent;
  }

  std::vector<MotorWords> fix_commands(Comm::PeriphSrm& device, int64_t fix) {
    uint32_t missed = 0;
    device.expire_motor_commands(fix, missed);
    EXPECT_EQ(missed, 0u);
    return motor_commands(device);
  }

  std::array<uint16_t, Comm::kSrmPlanterRows> row_status_{};
  PlanterConfig config_;
};

TEST_F(PeriphSrmMotorTest, CommandsOfARowGoOutOnceTheirFixIsCurrent) {
  configure(true);
  uint32_t stale = 0;
  device_.update_motor_commands(*command_for(kFix), row_status_, stale);
  EXPECT_EQ(stale, 0u);
  EXPECT_FALSE(device_.has_due_motor_command());
  EXPECT_TRUE(motor_commands(device_).empty());  // the fix's GPS time has not gone out
  uint32_t missed = 0;
  device_.expire_motor_commands(kFix, missed);
  EXPECT_TRUE(device_.has_due_motor_command());
  ScopedOption detailed(opt::d_srm_detailed, 1);
  take_log_lines();
  // Pump: section 0's rates times 20 ft of the 40 ft planter per acre.
  EXPECT_EQ(motor_commands(device_), (std::vector<MotorWords>{motor_words(0, 0, 1500, 1600, 250),
                                                              motor_words(1, 0, 700, 800, 250),
                                                              motor_words(2, 0, 123, 250, 250),
                                                              motor_words(3, 0, 4591, 5510, 300),
                                                              motor_words(4, 0, 0, 0, 0)}));
  EXPECT_FALSE(device_.has_due_motor_command());
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "SRM[22]: motor[2]: DTE: 2.50, CS: 123, FS: 250, mode: 0x0\n");
}

TEST_F(PeriphSrmMotorTest, ReplacedExpiredAndStaleCommandsAreCounted) {
  configure(true);
  uint32_t stale = 0;
  device_.update_motor_commands(*command_for(kFix), row_status_, stale);
  device_.update_motor_commands(*command_for(kFix + 200'000), row_status_, stale);
  EXPECT_EQ(stale, 5u);  // five staged commands replaced unsent
  uint32_t missed = 0;
  device_.expire_motor_commands(kFix + 400'000, missed);
  EXPECT_EQ(missed, 5u);
  EXPECT_TRUE(motor_commands(device_).empty());

  device_.update_motor_commands(*command_for(kFix + 400'000), row_status_, stale);
  stale = 0;
  auto older = command_for(kFix);
  older->drives[1].tanks[0].command = 9;
  device_.update_motor_commands(*older, row_status_, stale);
  EXPECT_EQ(stale, 1u);  // an older set changes nothing
  EXPECT_EQ(motor_commands(device_).front(), motor_words(0, 0, 1500, 1600, 250));
}

TEST_F(PeriphSrmMotorTest, OnlyARunningModuleStagesCommands) {
  configure(true);
  device_.set_state(Comm::SRM_STATE_CONFIG, clock_.monotonic_us());
  uint32_t stale = 0;
  device_.update_motor_commands(*command_for(kFix), row_status_, stale);
  device_.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());
  EXPECT_TRUE(fix_commands(device_, kFix).empty());
}

TEST_F(PeriphSrmMotorTest, MotorsThatMayNotRunGetOneStopCommand) {
  configure(false);  // no second meter drive, insecticide or pumps
  uint32_t stale = 0;
  device_.update_motor_commands(*command_for(kFix), row_status_, stale);
  EXPECT_EQ(fix_commands(device_, kFix),
            (std::vector<MotorWords>{motor_words(0, 0, 1500, 1600, 250), motor_words(1, 0, 0, 0, 0),
                                     motor_words(2, 0, 0, 0, 0), motor_words(3, 0, 0, 0, 0), motor_words(4, 0, 0, 0, 0)}));
  device_.update_motor_commands(*command_for(kFix + 200'000), row_status_, stale);
  EXPECT_EQ(fix_commands(device_, kFix + 200'000), (std::vector<MotorWords>{motor_words(0, 0, 1500, 1600, 250)}));
  EXPECT_EQ(stale, 0u);
}

TEST_F(PeriphSrmMotorTest, AStoppedMotorThatRanAgainIsStoppedOnceMoreWhenItMayNotRun) {
  configure(true);
  uint32_t stale = 0;
  auto idle = command_for(kFix);
  idle->drives[1].tanks[1] = {};
  idle->drives[1].distance_ft_x100 = 0;
  device_.update_motor_commands(*idle, row_status_, stale);
  EXPECT_EQ(fix_commands(device_, kFix)[1], motor_words(1, 0, 0, 0, 0));  // meter 2 stopped
  device_.update_motor_commands(*command_for(kFix + 1), row_status_, stale);
  EXPECT_EQ(fix_commands(device_, kFix + 1)[1], motor_words(1, 0, 700, 800, 250));  // and turning again
  device_.configure_from_planter(motor_planter(false));
  while (request()) {
  }
  device_.update_motor_commands(*command_for(kFix + 2), row_status_, stale);
  // Pump 2 never ran (no sections): already stopped, so nothing for it.
  EXPECT_EQ(fix_commands(device_, kFix + 2),
            (std::vector<MotorWords>{motor_words(0, 0, 1500, 1600, 250), motor_words(1, 0, 0, 0, 0),
                                     motor_words(2, 0, 0, 0, 0), motor_words(3, 0, 0, 0, 0)}));
}

TEST_F(PeriphSrmMotorTest, MotorCommandsGoOutBetweenTheLeadingAndTheOtherMessages) {
  configure(true);
  for (const uint8_t format : {169, 180, 170}) receive(234, {0, format, 0});
  uint32_t stale = 0;
  device_.update_motor_commands(*command_for(kFix), row_status_, stale);
  uint32_t missed = 0;
  device_.expire_motor_commands(kFix, missed);
  std::vector<uint32_t> keys;
  while (const std::optional<SrmRequest> r = request()) keys.push_back(r->key);
  EXPECT_EQ(keys, (std::vector<uint32_t>{170, 129, 129, 129, 129, 129, 169, 180}));
}

struct MotorModeCase {
  const char* name;
  uint8_t header;
  uint64_t drive_mask;
  uint64_t calibration_rows;
  uint64_t product_mask;
  std::array<uint32_t, 5> modes;
};

TEST_F(PeriphSrmMotorTest, ModesOneToThreeHoldOnlyWhereTheSetSelectsTheModule) {
  configure(true);
  const std::vector<MotorModeCase> cases = {
      {"seed calibration", 0x12, 0b10, 0, 0, {2, 2, 0, 0, 0}},
      {"other row", 0x02, 0b100, 0, 0, {0, 0, 0, 0, 0}},
      {"insecticide test", 0x03, 0, 0b10, 0, {0, 0, 3, 0, 0}},
      {"pump test", 0x01, 0, 0, 0b1, {0, 0, 0, 1, 0}},
      {"pump test other section", 0x01, 0, 0, 0b10, {0, 0, 0, 0, 0}},
      {"other mode", 0x05, 0, 0, 0, {5, 5, 5, 5, 5}},
      {"wide mode", 0x0E, 0, 0, 0, {6, 6, 6, 6, 6}}};
  int64_t fix = kFix;
  for (const MotorModeCase& c : cases) {
    auto command = command_for(++fix);
    command->header = c.header;
    command->drive_mask = c.drive_mask;
    command->calibration_rows = c.calibration_rows;
    command->kdose[0].section_mask = c.product_mask;
    command->kdose[1].section_mask = c.product_mask;
    uint32_t stale = 0;
    device_.update_motor_commands(*command, row_status_, stale);
    const std::vector<MotorWords> sent = fix_commands(device_, fix);
    ASSERT_EQ(sent.size(), 5u) << c.name;
    for (std::size_t m = 0; m < sent.size(); ++m) EXPECT_EQ((sent[m].word0 >> 3) & 7, c.modes[m]) << c.name << " motor " << m;
  }
}

struct FirstModuleCase {
  const char* name;
  uint16_t row_status;  // of each of the 16 rows
  MotorWords pump;
};

TEST_F(PeriphSrmMotorTest, TheFirstModulesPumpServesTheWholePlanter) {
  configure(true);
  // Both sections 8 rows of 2.5 ft; section 0's distance is the nearest.
  const std::vector<FirstModuleCase> cases = {{"rows report", 100, motor_words(3, 0, 13774, 14692, 300)},
                                              {"no row reports", 0, motor_words(3, 0, 0, 0, 300)}};
  int64_t fix = kFix;
  for (const FirstModuleCase& c : cases) {
    Comm::PeriphSrm first(host_, 0, row_map_, entry_, clock_.monotonic_us());
    first.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());
    first.configure_from_planter(config_);
    while (request_from(first)) {
    }
    std::array<uint16_t, Comm::kSrmPlanterRows> status{};
    for (int r = 0; r < 16; ++r) status[static_cast<std::size_t>(r)] = c.row_status;
    uint32_t stale = 0;
    first.update_motor_commands(*command_for(++fix), status, stale);
    const std::vector<MotorWords> sent = fix_commands(first, fix);
    // The meter drives and the insecticide drive have no row: stopped.
    ASSERT_EQ(sent.size(), 5u) << c.name;
    EXPECT_EQ(sent[0], motor_words(0, 0, 0, 0, 0)) << c.name;
    EXPECT_EQ(sent[3], c.pump) << c.name;
    EXPECT_EQ(sent[4], motor_words(4, 0, 0, 0, 16383)) << c.name;  // a product without sections
  }
}

struct PortEnableCase {
  uint8_t flags;
  uint8_t enables;  // bits 0-1 of the message's first byte
};

TEST_F(PeriphSrmMotorTest, PortEnablesFollowTheRowsFlagsAndSurviveAPlanterChange) {
  configure(true);
  const std::vector<PortEnableCase> cases = {{0x00, 0x03}, {0x04, 0x02}, {0x01, 0x01}, {0x05, 0x00}, {0xFA, 0x03}};
  for (const PortEnableCase& c : cases) {
    std::array<uint8_t, Comm::kSrmPlanterRows> flags{};
    flags.fill(0x05);
    flags[1] = c.flags;  // this module's row
    const uint8_t before = device_.setup().kalvorn_port.bytes[0];
    device_.update_port_enables(flags);
    if ((before & 0x03) != c.enables) {
      const std::optional<SrmRequest> sent = request();
      ASSERT_TRUE(sent.has_value()) << int{c.flags};
      EXPECT_EQ(sent->key, 175u);
      EXPECT_EQ(sent->data[0], (before & ~0x03) | c.enables) << int{c.flags};
    }
    EXPECT_FALSE(request().has_value()) << int{c.flags};
    device_.configure_from_planter(config_);
    EXPECT_FALSE(request().has_value()) << int{c.flags};
    EXPECT_EQ(device_.setup().kalvorn_port.bytes[0] & 0x03, c.enables);
  }
}

TEST_F(PeriphSrmTest, PortEnablesNeedTheModulesRow) {
  mark_present();
  device_.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());
  std::array<uint8_t, Comm::kSrmPlanterRows> flags{};
  device_.update_port_enables(flags);  // no row map yet
  EXPECT_EQ(device_.setup().kalvorn_port.bytes[0], 0);
}

}  // namespace
}  // namespace srm_device_test
