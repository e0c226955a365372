// The meter test stand inside the link: the row bus's discovery starts the
// controller's link when it switches to the test stand, a controller that
// answers its reset makes the test stand the ready row-data source, the
// controller's motor bit and the operator's motor command reach the
// stand's row-module driver, and after shutdown no command reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "comm/drivers/cx_link.h"
#include "comm/drivers/cx_link_harness.h"
#include "comm/drivers/cx_motor_control.h"
#include "comm/drivers/cx_ultra_srm.h"
#include "comm/drivers/system_mode.h"
#include "comm/link/comm_commands.h"
#include "comm/link/data_comm_setup.h"
#include "comm/periph/command_table.h"
#include "options/options.h"
#include "packets/comm_in_cx_packets.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

constexpr float kCxWiringSpeedMph = 2.0f;

class CxLinkWiringTest : public cx_link_test::CxLinkHarness {
 protected:
  void TearDown() override {
    if (built_) Comm::data_comm_shutdown(comm_);
    CxLinkHarness::TearDown();
  }

  // The program's link in the default mode, its controller's image in the
  // test folder.
  void build() {
    comm_.features = std::make_unique<Comm::PlanterFeatureStatus>(comm_.row_map, comm_.poster);
    comm_.comm_ready = std::make_unique<Comm::CommReady>(comm_.poster, clock, comm_.modes);
    comm_.readiness = comm_.comm_ready.get();
    Comm::data_comm_init(comm_, Comm::build_link_buses);
    built_ = true;
    ASSERT_NE(comm_.cx_link, nullptr);
    ASSERT_NE(comm_.cx_stand, nullptr);
    ASSERT_NE(comm_.rs485_registry, nullptr);
    comm_.cx_link->set_image_path(dir.file("cxultra.hex"));
  }

  // Discovery's first switch goes to the connectors, the next, a second
  // later with nobody answering, to the test stand.
  void discover_test_stand() {
    comm_.rs485_registry->rs485_discovery();
    clock.advance_us(1'100'000);
    comm_.rs485_registry->rs485_discovery();
  }

  void command(ThreadComm::CommInPacket&& packet) { Comm::handle_comm_command(comm_, packet); }

  Comm::DataComm comm_{clock, posted.poster()};
  bool built_ = false;
};

TEST_F(CxLinkWiringTest, DiscoveryRegistersTheControllerAndItsResetReplyMakesTheTestStandReady) {
  ScopedOption ready_log(opt::d_comm_ready, 1);
  build();
  discover_test_stand();
  for (int slot = 0; slot < Comm::kRs485SlotCount; ++slot) {
    const Comm::rs485_periph* periph = comm_.rs485_registry->periph_in_slot(1, slot);
    if (slot % 3 == 0 && slot <= 21) {
      ASSERT_NE(periph, nullptr) << slot;
      EXPECT_EQ(periph->name, "CX Ultra Controller");
      EXPECT_EQ(periph, &comm_.cx_link->periph());
    } else {
      EXPECT_EQ(periph, nullptr) << slot;
    }
  }

  take_log_line_texts();
  EXPECT_EQ(ask(*comm_.cx_link), (std::vector<Comm::CxCommand>{{Comm::PERIPH_CMD_RESET, 0, 0, 0, 0}}));
  respond(*comm_.cx_link, image_version());
  EXPECT_EQ(comm_.cx_link->state(), Comm::CX_STATE_RUNNING);
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "CommReady: The CXUltra has entered the ready state"), 1);
  EXPECT_TRUE(comm_.comm_ready->ready_sent());
}

TEST_F(CxLinkWiringTest, TheMotorCommandAndTheControllersMotorBitReachTheStandDriver) {
  build();
  discover_test_stand();
  bring_up(*comm_.cx_link);
  const Comm::CxMotorControl& motors = comm_.cx_stand->motor_control();
  const uint8_t speed = Comm::CxMotorControl::speed_of_mph(kCxWiringSpeedMph);
  ASSERT_NE(speed, 0);

  command(ThreadComm::comm_in_cx_srm_motor_cmd(kCxWiringSpeedMph, 0, 400, 1, 0));
  EXPECT_EQ(motors.requested_load_speed(), 0) << "the meter motor is not on yet";

  ask(*comm_.cx_link);
  respond(*comm_.cx_link, {}, {}, 0, {0x02});
  EXPECT_EQ(motors.requested_load_speed(), speed);
  ask(*comm_.cx_link);
  respond(*comm_.cx_link, {}, {}, 0, {0x00});
  EXPECT_EQ(motors.requested_load_speed(), 0);
}

TEST_F(CxLinkWiringTest, AfterShutdownATestStandCommandReachesNoDriver) {
  ScopedOption log(opt::d_detailed_log, 1);
  build();
  Comm::data_comm_shutdown(comm_);
  built_ = false;
  EXPECT_EQ(comm_.cx_stand, nullptr);
  EXPECT_EQ(comm_.cx_link, nullptr);
  take_log_line_texts();
  command(ThreadComm::comm_in_cx_srm_motor_cmd(kCxWiringSpeedMph, 0, 400, 1, 0));
  command(ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_SYSTEM_MODE, Comm::kTestStandSystemMode));
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "no handler for command"), 2);
}

}  // namespace
