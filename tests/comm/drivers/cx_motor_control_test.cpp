// The test stand's motor control: the ramps of the 100 ms step, the step's
// guards where it would divide by zero or a negative, the speed in tenths
// of feet per second, the one-second refresh and the log lines.
#include "comm/drivers/cx_motor_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "comm/drivers/cx_stand_config.h"
#include "comm/framing/incab_packet.h"
#include "options/options.h"
#include "packets/comm_in_cx_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace {

using Comm::CxMotorControl;
using Comm::CxStandConfig;

// Runs the motor control against a hand-moved clock and a real CxStandConfig, without a link or a
// bus. A motor command sets the wanted speed and distance, set_motor_on reports whether the meter
// motor runs, and each due call of run takes one ramp step and writes the result to the config,
// where the tests read it. Speed and distance are tied by the rate RPS = load speed * 1000 /
// distance, which may change by no more than a limit per step. The config also queues the messages
// for the motors, which the refresh test takes out one by one.
constexpr int64_t kCxmStepUs = 100'000;
constexpr float kCxmTwentyTenthsMph = 1.37f;  // 20.09 tenths of ft/s -> 20

struct CxmState {
  int active;
  int load_speed;
  uint32_t distance0;
  uint32_t distance1;
  // Lets a whole step be compared at once, and PrintTo makes a mismatch readable.
  bool operator==(const CxmState&) const = default;
};

void PrintTo(const CxmState& s, std::ostream* out) {
  *out << "{active " << s.active << ", LS " << s.load_speed << ", MD " << s.distance0 << "/" << s.distance1 << "}";
}

class CxMotorControlTest : public ::testing::Test {
 protected:
  // Drops lines left by earlier tests, so that the log test sees its own alone.
  CxMotorControlTest() { take_log_lines(); }

  void command(int motor, int enabled, uint16_t distance, float mph = kCxmTwentyTenthsMph) {
    control_.handle_command(ThreadComm::comm_in_cx_srm_motor_cmd(mph, 0, distance, enabled, motor));
  }
  // One control step 100 ms on.
  CxmState step() {
    clock_.advance_us(kCxmStepUs);
    control_.run(clock_.monotonic_us());
    return state();
  }
  CxmState state() const {
    return {control_.active_motor(), config_.load_speed(), config_.motor_distance(0), config_.motor_distance(1)};
  }

  ManualClock clock_{10'000'000};
  CxStandConfig config_;
  // Declared last because it is built from clock_ and config_, and members are initialised in the
  // order of their declaration.
  CxMotorControl control_{clock_, config_};
};

TEST_F(CxMotorControlTest, FromRestTheDistanceGoesToTargetThenTheLoadSpeedRisesByTheLimit) {
  command(0, 1, 400);
  // Any value other than 0 counts as on; the other tests use 1.
  control_.set_motor_on(2);
  EXPECT_EQ(control_.requested_load_speed(), 20);
  // At a distance of 400 a rate change of 10 is worth 10 * 400 / 1000 = 4 of load speed, so 20 is
  // reached in five steps and then held.
  const std::vector<CxmState> expected = {{0, 4, 400, 0},  {0, 8, 400, 0},  {0, 12, 400, 0},
                                          {0, 16, 400, 0}, {0, 20, 400, 0}, {0, 20, 400, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(step(), expected[i]) << "step " << i;
}

TEST_F(CxMotorControlTest, ChangingMotorStopsTheActiveOneBeforeTheOtherRampsUp) {
  command(0, 1, 400);
  control_.set_motor_on(1);
  for (int i = 0; i < 6; ++i) step();
  ASSERT_EQ(state(), (CxmState{0, 20, 400, 0}));

  command(1, 1, 400);
  // The change takes three phases: five steps bring motor 0 down from 20, one step just switches
  // the active motor, and the next one swaps the distances and starts motor 1 at 4.
  const std::vector<CxmState> expected = {
      {0, 16, 400, 0}, {0, 12, 400, 0}, {0, 8, 400, 0},
      {0, 4, 400, 0},  {0, 0, 400, 0},  {1, 0, 400, 0},  // stopped: motor 1 becomes active, nothing else changes
      {1, 4, 0, 400},  {1, 8, 0, 400},  {1, 12, 0, 400},
      {1, 16, 0, 400}, {1, 20, 0, 400}, {1, 20, 0, 400}};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(step(), expected[i]) << "step " << i;
}

TEST_F(CxMotorControlTest, MotorOffBringsTheLoadSpeedDown) {
  command(0, 1, 400);
  control_.set_motor_on(1);
  for (int i = 0; i < 6; ++i) step();
  control_.set_motor_on(0);
  EXPECT_EQ(control_.requested_load_speed(), 0);
  // Switching off doesn't cut the speed to 0 at once: it falls by the same 4 per step, from 20 to
  // 16.
  EXPECT_EQ(step().load_speed, 16);
}

TEST_F(CxMotorControlTest, CommandForAMotorOtherThanTheTwoIsIgnored) {
  command(0, 1, 400);
  control_.set_motor_on(1);
  // Had one of these been taken, 5 mph would have made the requested speed 73 and the distance
  // 900.
  command(2, 1, 900, 5.0f);
  command(-1, 1, 900, 5.0f);
  EXPECT_EQ(control_.requested_load_speed(), 20);
  EXPECT_EQ(step(), (CxmState{0, 4, 400, 0}));
}

struct CxmGuardCase {
  const char* name;
  int limit_option;
  int start_load_speed;
  uint32_t start_distance;
  int enabled;
  uint16_t target;
  CxmState after;
};

// Where the step would divide by r - L <= 0 (stretching) or r + L = 0
// (shortening), the distance goes to the target instead.
TEST_F(CxMotorControlTest, StepWithoutAPositiveDivisorGoesToTheTargetAndStaysInRange) {
  // The limit L is the option divided by 10 in whole numbers, so 5 gives 0 and 100 gives 10, and r
  // is the current rate. In the second case r = 1000 / 400 = 2, so the distance jumps to 1000 and
  // the speed to (2 + 10) * 1000 / 1000 = 12. In the third r = 20 and L = 0, which keeps 10 * 1000
  // / 20 = 500. In the last r = 0 and L = 10, so the distance shortens to 255 * 1000 / 10 = 25500.
  const std::vector<CxmGuardCase> cases = {
      {"limit option 5: no change allowed from rest", 5, 0, 0, 1, 400, {0, 0, 400, 0}},
      {"r below the limit while stretching", 100, 1, 400, 1, 1000, {0, 12, 1000, 0}},
      {"negative limit option counts as 0", -50, 10, 500, 1, 1000, {0, 10, 500, 0}},
      {"r + L = 0 while shortening", 0, 1, 2000, 0, 100, {0, 0, 100, 0}},
      {"largest distance and speed", 100, 255, 0x3FFFF, 0, 0, {0, 0, 25500, 0}},
  };
  for (const CxmGuardCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption limit(opt::cxultra_vdm_limit, c.limit_option);
    CxStandConfig config;
    CxMotorControl control(clock_, config);
    // The start values go straight into the config, as ramping up to them would take many steps
    // and some couldn't be reached that way.
    config.set_load_speed(static_cast<uint8_t>(c.start_load_speed));
    config.set_motor_distance(0, c.start_distance);
    control.handle_command(ThreadComm::comm_in_cx_srm_motor_cmd(kCxmTwentyTenthsMph, 0, c.target, c.enabled, 0));
    control.set_motor_on(1);
    // The first call takes a step at once, so the clock needn't be moved.
    control.run(clock_.monotonic_us());
    EXPECT_EQ(
        (CxmState{control.active_motor(), config.load_speed(), config.motor_distance(0), config.motor_distance(1)}),
        c.after);
  }
}

TEST(CxMotorControlSpeedTest, MilesPerHourBecomeTenthsOfFeetPerSecondWithinOneByte) {
  // One mph is 5280 / 3600 * 10 = 14.67 tenths, rounded to 15. 17.3 gives 253.7 and still fits as
  // 254, while 17.5 gives 256.7 and is held at 255. Negative values and NaN become 0, because
  // converting a float that doesn't fit into an integer is undefined in C++.
  const std::vector<std::pair<float, int>> cases = {{1.0f, 15},
                                                    {5.0f, 73},
                                                    {17.3f, 254},
                                                    {17.5f, 255},
                                                    {20.0f, 255},
                                                    {-1.0f, 0},
                                                    {std::numeric_limits<float>::quiet_NaN(), 0},
                                                    {std::numeric_limits<float>::infinity(), 255}};
  for (const auto& [mph, tenths] : cases) EXPECT_EQ(CxMotorControl::speed_of_mph(mph), tenths) << mph;
}

TEST_F(CxMotorControlTest, EachMotorCommandIsForcedOnceASecond) {
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  // Empties what the config queued at its start, so that the count below covers this run alone.
  while (config_.next_message(packet) != 0) {
  }
  control_.run(clock_.monotonic_us());  // the step writes no change from rest, the refreshes force both
  int motor_commands = 0;
  while (const int size = config_.next_message(packet)) {
    // Other messages may be queued as well; the key picks out the motor commands.
    if (Comm::can_key(Comm::incab_id(std::span<const uint8_t>(packet).first(size))) == 0x81) ++motor_commands;
  }
  EXPECT_EQ(motor_commands, 2);
  clock_.advance_us(900'000);
  control_.run(clock_.monotonic_us());
  // At 0.9 s the control step is due, but it changes nothing from rest and the refresh isn't due
  // yet, so no message is queued.
  EXPECT_EQ(config_.next_message(packet), 0);
  clock_.advance_us(100'000);
  control_.run(clock_.monotonic_us());
  // A full second after the first run both motors are refreshed again, with one message each and
  // nothing more.
  EXPECT_NE(config_.next_message(packet), 0);
  EXPECT_NE(config_.next_message(packet), 0);
  EXPECT_EQ(config_.next_message(packet), 0);
}

TEST_F(CxMotorControlTest, LogLinesNameTheRequestAndBothSidesOfAStep) {
  ScopedOption log(opt::d_cxultra, 1);
  command(0, 1, 400);
  control_.set_motor_on(1);
  step();
  step();
  // The first Before already shows MD=400, as from rest the distance goes straight to its target
  // and just the speed ramps. RPS follows from the other two: 4 * 1000 / 400 = 10, then 8 * 1000 /
  // 400 = 20, one limit of 10 per step.
  EXPECT_EQ(take_log_lines(),
            (std::vector<std::string>{
                "CXUltraSrm: Motor enabled=1 on=1 speed=20\n",
                "CXUltraSrm: Motor 0 Before={LS=0 MD=400 RPS=0} After={LS=4 MD=400 RPS=10} Target={LS=20 MD=400 "
                "Limit=10}\n",
                "CXUltraSrm: Motor 0 Before={LS=4 MD=400 RPS=10} After={LS=8 MD=400 RPS=20} Target={LS=20 MD=400 "
                "Limit=10}\n"}));
}

}  // namespace
