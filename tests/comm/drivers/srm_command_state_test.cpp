// The row-module driver's command state: what each command leaves pending
// and the messages next() turns it into, in their order.
#include "comm/drivers/srm_command_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/framing/incab_packet.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace {

using namespace ThreadComm;
using Comm::SrmCommandState;

// A sent message: its key, destination (PDU1 only) and data bytes.
struct SrmCmdFrame {
  uint32_t key = 0;
  int destination = -1;
  std::vector<uint8_t> data;
  bool operator==(const SrmCmdFrame&) const = default;
};

void PrintTo(const SrmCmdFrame& frame, std::ostream* os) {
  *os << "key " << std::hex << frame.key << " to " << std::dec << frame.destination << " data";
  for (uint8_t b : frame.data) *os << ' ' << static_cast<int>(b);
}

class SrmCmdFakeDevices final : public SrmCommandState::DeviceQuery {
 public:
  bool has_due_motor_command() const override { return due; }
  void expire_motor_commands(int64_t fix_time_us, uint32_t& missed) override {
    expired_at.push_back(fix_time_us);
    missed += missed_per_expiry;
  }
  bool due = false;
  uint32_t missed_per_expiry = 0;
  std::vector<int64_t> expired_at;
};

class SrmCommandStateTest : public ::testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }

  // The next message, or nothing.
  std::optional<SrmCmdFrame> next() {
    std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
    const int length = state.next(clock.monotonic_us(), packet, devices);
    if (length == 0) return std::nullopt;
    const std::span<const uint8_t> sent(packet.data(), static_cast<std::size_t>(length));
    EXPECT_EQ(static_cast<std::size_t>(length), Comm::packet_length(sent));
    const uint32_t id = Comm::incab_id(sent);
    EXPECT_EQ(Comm::incab_group(id), 15);
    SrmCmdFrame frame{Comm::can_key(id), Comm::is_pdu2(id) ? -1 : Comm::pdu_specific(id), {}};
    const auto data = Comm::incab_data(sent);
    frame.data.assign(data.begin(), data.end());
    return frame;
  }

  // Every message until none is due.
  std::vector<SrmCmdFrame> drain() {
    std::vector<SrmCmdFrame> frames;
    while (auto frame = next()) frames.push_back(*frame);
    return frames;
  }

  void gps(int64_t fix_time_us, uint16_t status = 0) {
    comm_in_srm_du_gps command;
    command.gps = {.fix_time_us = fix_time_us,
                   .status = status,
                   .speed_fps_x100 = 0x1234,
                   .heading_x100 = 3600,
                   .turn_radius_ft_x100 = -2};
    state.handle(command);
  }

  ManualClock clock{50'000'000};
  SrmCmdFakeDevices devices;
  SrmCommandState state{clock};
};

SrmCmdFrame srm_gps_frame(uint16_t last_word) {
  return {0xF2A7,
          -1,
          {0x34, 0x12, 0x10, 0x0E, 0xFE, 0xFF, static_cast<uint8_t>(last_word), static_cast<uint8_t>(last_word >> 8)}};
}

struct SrmDelayCase {
  int64_t age_us;
  int delay;
};

TEST(SrmControlDelayTest, HalfTheMillisecondsPlusOneHeldTo4095) {
  const SrmDelayCase cases[] = {{9'000'000, 4095}, {1'000, 1},        {0, 0},      {999, 0},
                                {1'999, 1},        {2'000, 1},        {3'000, 2},  {799'999, 400},
                                {8'189'000, 4095}, {8'188'999, 4094}, {-5'000, 0}, {-1'000'000'000, 0}};
  const int64_t now = 100'000'000;
  for (const SrmDelayCase& c : cases) {
    SCOPED_TRACE(c.age_us);
    EXPECT_EQ(Comm::srm_control_delay(now, now - c.age_us), c.delay);
  }
  // Ages beyond 32 bits of half milliseconds still give the most.
  EXPECT_EQ(Comm::srm_control_delay(now, std::numeric_limits<int64_t>::min()), 4095);
  EXPECT_EQ(Comm::srm_control_delay(std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()), 4095);
  EXPECT_EQ(Comm::srm_control_delay(now, 0), 4095);
}

TEST_F(SrmCommandStateTest, GpsTimeCarriesTheValuesStatusBitsAndDelayThenExpiresMotorCommands) {
  const int64_t fix = clock.monotonic_us() - 9'000'000;
  gps(fix, 0xFFF3);  // only bits 2-3 (here 0) of the status go out
  EXPECT_EQ(next(), srm_gps_frame(4095 << 4));
  EXPECT_EQ(devices.expired_at, std::vector<int64_t>{fix});

  gps(clock.monotonic_us() - 1'000, 0x000C);
  EXPECT_EQ(next(), srm_gps_frame((1 << 4) | 3));
  EXPECT_EQ(next(), std::nullopt);
}

struct SrmGpsLogCase {
  int detailed;
  int control_delay;
  int64_t age_us;
  std::vector<std::string> lines;
};

TEST_F(SrmCommandStateTest, GpsTimeIsLoggedInDetailAndWhenTheDelayReaches400Ms) {
  const SrmGpsLogCase cases[] = {
      {0, 1, 398'999, {}},
      {0, 1, 399'000, {"Control Delay DC 400 msec since GPS\n"}},
      {0, 0, 399'000, {}},
      {1, 0, 3'000, {"DU_Gps 4660 3600 -2 2, 4 ms\n"}},
      {1, 1, 9'000'000, {"DU_Gps 4660 3600 -2 2, 8190 ms\n", "Control Delay DC 8190 msec since GPS\n"}},
  };
  for (const SrmGpsLogCase& c : cases) {
    SCOPED_TRACE(c.age_us);
    ScopedOption detailed(opt::d_detailed_log, c.detailed);
    ScopedOption control_delay(opt::d_control_delay, c.control_delay);
    gps(clock.monotonic_us() - c.age_us, 0x0008);
    ASSERT_TRUE(next().has_value());
    EXPECT_EQ(take_log_lines(), c.lines);
  }
}

TEST_F(SrmCommandStateTest, GpsTimeWaitsForDueMotorCommandsUnlessReplaced) {
  devices.due = true;
  devices.missed_per_expiry = 2;
  gps(1);
  EXPECT_EQ(next(), std::nullopt);
  EXPECT_TRUE(devices.expired_at.empty());

  gps(2);  // replaces the unsent one: counted, and sent despite the due motors
  ASSERT_TRUE(next().has_value());
  EXPECT_EQ(devices.expired_at, std::vector<int64_t>{2});

  gps(3);  // not a replacement: waits again
  EXPECT_EQ(next(), std::nullopt);
  devices.due = false;
  ASSERT_TRUE(next().has_value());

  const Comm::SrmCommandCounters counters = state.take_counters();
  EXPECT_EQ(counters.gps_replaced, 1u);
  EXPECT_EQ(counters.motor_commands, 4u);
  EXPECT_EQ(state.take_counters().gps_replaced, 0u);
  EXPECT_EQ(state.take_counters().motor_commands, 0u);
}

TEST_F(SrmCommandStateTest, DeviceObjectsAddToTheMotorCommandCounter) {
  state.motor_command_counter() += 3;
  EXPECT_EQ(state.take_counters().motor_commands, 3u);
}

TEST_F(SrmCommandStateTest, FourTestsGoOutOnConsecutiveCallsInTheirOrder) {
  comm_in_srm_advanced_applied_force_test advanced;
  advanced.test = {.id = 4, .enabled = 1, .pressure = 0x0102, .ramp = 9};
  comm_in_srm_voltage_current_test voltage;
  voltage.test = {.id = 3, .enabled = 1, .pressure = 0x0304, .hold_time = 7, .ramp = 8};
  comm_in_srm_applied_force_test applied;
  applied.test = {.id = 2, .enabled = 0, .pressure = 0x0506, .lift_delay = 4, .ramp = 5, .row_delay = 6};
  comm_in_srm_air_purge_test purge;
  purge.test = {.id = 1, .enabled = 1, .pressure = 0x0708, .hold_time = 1, .ramp = 2, .cycles = 3};
  for (const CommInPacket* command :
       std::initializer_list<const CommInPacket*>{&advanced, &voltage, &applied, &purge}) {
    state.handle(*command);
  }
  const std::vector<SrmCmdFrame> expected = {
      {0xF2B3, -1, {1, 1, 0x08, 0x07, 1, 2, 3}},
      {0xF2B4, -1, {2, 0, 0x06, 0x05, 4, 5, 6}},
      {0xF2B2, -1, {3, 1, 0x04, 0x03, 7, 8}},
      {0xF2B5, -1, {4, 1, 0x02, 0x01, 9}},
  };
  EXPECT_EQ(drain(), expected);
}

TEST_F(SrmCommandStateTest, KalvornTestsAreLoggedWhenReceivedAndSent) {
  ScopedOption purge_log(opt::d_kv_air_purge_test, 1);
  ScopedOption force_log(opt::d_kv_applied_force_test, 1);
  ScopedOption voltage_log(opt::d_kv_voltage_current_test, 1);
  comm_in_srm_air_purge_test purge;
  purge.test = {.id = 1, .enabled = 1, .pressure = 300, .hold_time = 4, .ramp = 5, .cycles = 6};
  comm_in_srm_applied_force_test applied;
  applied.test = {.id = 2, .enabled = 1, .pressure = 200, .lift_delay = 7, .ramp = 8, .row_delay = 9};
  comm_in_srm_voltage_current_test voltage;
  voltage.test = {.id = 3, .enabled = 0, .pressure = 100, .hold_time = 10, .ramp = 11};
  comm_in_srm_advanced_applied_force_test advanced;
  advanced.test = {.id = 4, .enabled = 1, .pressure = 50, .ramp = 12};
  state.handle(purge);
  state.handle(applied);
  state.handle(voltage);
  state.handle(advanced);
  drain();
  const std::vector<std::string> expected = {
      "KalvornAirPurgeTest Srm comm_in received _SRM_KvAirPurge id=1 enabled=1 pressure=300 hold_time=4 ramp=5 "
      "cycles=6\n",
      "KalvornAppliedForceTest Srm.cpp received COMM_IN_SRM_APPLIED_FORCE_TEST id=2 enab=1 pres=200 lift_delay=7 "
      "ramp=8 row_delay=9\n",
      "KalvornVoltageCurrentTest Srm.cpp received COMM_IN_SRM_VOLTAGE_CURRENT_TEST id=3 enab=0 pres=100 hold=10 "
      "ramp=11\n",
      "KalvornAirPurgeTest Srm get_write_data sending DU_SRM_KvAirPurge id=1 enabled=1 pressure=300 hold_time=4 "
      "ramp=5 cycles=6\n",
      "KalvornAppliedForceTest Srm get_write_data sending DU_SRM_KvAppliedForceTest id=2 enabled=1 pressure=200 "
      "lift_delay=7 ramp=8 row_delay=9\n",
      "KalvornVoltageCurrentTest Srm get_write_data sending DU_SRM_KvVoltageCurrentTest id=3 enabled=0 "
      "pressure=100 hold_time=10 ramp=11\n",
      "KalvornAdvancedAppliedForceTest Srm get_write_data sending DU_SRM_KvAdvAppliedForceTest id=4 enabled=1 "
      "pressure=50 ramp=12\n",
  };
  EXPECT_EQ(take_log_lines(), expected);
}

TEST_F(SrmCommandStateTest, HighSpeedRequestsPollEveryAddressPerMaskBitThenStop) {
  comm_in_srm_high_speed_data request;
  request.device_mask = 0xFFF5;  // bits above 3 are not devices
  request.field_bits = 0xBEEF;
  state.handle(request);
  std::vector<SrmCmdFrame> expected;
  for (uint8_t code : {9, 12}) {
    for (int address = 32; address <= 86; ++address) {
      expected.push_back({0xEA, address, {0, 205, 0, 0xEF, 0xBE, code}});
    }
  }
  EXPECT_EQ(drain(), expected);
}

TEST_F(SrmCommandStateTest, ANewHighSpeedRequestStartsAgainAtTheFirstAddress) {
  comm_in_srm_high_speed_data request;
  request.device_mask = 0b1000;
  state.handle(request);
  next();
  next();
  request.device_mask = 0b0010;
  request.field_bits = 1;
  state.handle(request);
  EXPECT_EQ(next(), (SrmCmdFrame{0xEA, 32, {0, 205, 0, 1, 0, 10}}));
  EXPECT_EQ(drain().size(), 54u);
}

TEST_F(SrmCommandStateTest, HighSpeedAndPumpCommandsAreLoggedWithTheirOptions) {
  ScopedOption krotor(opt::d_krotor_health_check, 1);
  ScopedOption kdose(opt::d_kdose_health_check, 1);
  comm_in_srm_high_speed_data request;
  request.device_mask = 0x0011;
  request.field_bits = 0x00AB;
  state.handle(request);
  comm_in_srm_override_kdose_pump_pwm pump;
  pump.enabled = 1;
  pump.percent = 70;
  state.handle(pump);
  next();
  const std::vector<std::string> expected = {
      "Srm.cpp received COMM_IN_SRM_HIGH_SPEED_DATA dev=0011h bits=00abh\n",
      "Srm.cpp received COMM_IN_SRM_OVERRIDE_KDOSE_PUMP_PWM enabled=1 percent=70\n",
      "KRotorVoltageCurrentTest Srm sending broadcast PGN_J1939_REQUEST can_addr=20h pdu1.pdu_specific=00h "
      "pdu1.pdu_format=DU_SRM_HighSpeedData PGN=cdh fields=00abh device=09h\n",
  };
  EXPECT_EQ(take_log_lines(), expected);
}

struct SrmPumpStep {
  uint8_t enabled;
  uint8_t percent;
  std::optional<SrmCmdFrame> sent;
};

TEST_F(SrmCommandStateTest, PumpOverrideTurnsOnAndOffOnlyFromItsOwnMode) {
  const SrmPumpStep steps[] = {
      {0, 20, std::nullopt},  // not overriding: nothing to end
      {1, 40, SrmCmdFrame{151, 32, {5, 0, 0, 0, 0x80, 0x1A, 0x06, 0x00}}},
      {1, 255, SrmCmdFrame{151, 32, {5, 0, 0, 0, 0xF0, 0xE8, 0x26, 0x00}}},
      {0, 10, SrmCmdFrame{151, 32, {0, 0, 0, 0, 0xA0, 0x86, 0x01, 0x00}}},
      {0, 10, std::nullopt},
  };
  for (const SrmPumpStep& step : steps) {
    SCOPED_TRACE(testing::Message() << int{step.enabled} << " " << int{step.percent});
    comm_in_srm_override_kdose_pump_pwm pump;
    pump.enabled = step.enabled;
    pump.percent = step.percent;
    state.handle(pump);
    EXPECT_EQ(next(), step.sent);
    EXPECT_EQ(next(), std::nullopt);
  }
}

TEST_F(SrmCommandStateTest, GyroRequestResendsThePlanterSlotOnlyOnceArmed) {
  state.request_gyro_config();
  EXPECT_EQ(next(), std::nullopt);

  veltrin::config::PlanterConfig config;
  config.mutable_sensors()->mutable_gyro()->set_zero_offset(0.12345f);
  state.configure_gyro(config);
  const SrmCmdFrame planter{0xF2B8, -1, {0, 0, 12, 0}};
  EXPECT_EQ(drain(), std::vector<SrmCmdFrame>{planter});
  state.request_gyro_config();
  EXPECT_EQ(drain(), std::vector<SrmCmdFrame>{planter});

  comm_in_srm_gyro_request request;
  request.value = -300;
  state.handle(request);
  state.request_gyro_config();
  const std::vector<SrmCmdFrame> both = {planter, {0xF2B8, -1, {1, 0, 0xD4, 0xFE}}};
  EXPECT_EQ(drain(), both);
}

struct SrmGyroOffsetCase {
  float zero_offset;
  int16_t value;
};

TEST_F(SrmCommandStateTest, GyroOffsetIsTruncatedHundredthsHeldTo16Bits) {
  const SrmGyroOffsetCase cases[] = {
      {0.0f, 0},
      {0.12345f, 12},
      {-0.12345f, -12},
      {0.0099f, 0},
      {3.0f, 300},
      {1e6f, 32767},
      {-1e6f, -32768},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), 32767},
  };
  for (const SrmGyroOffsetCase& c : cases) {
    SCOPED_TRACE(c.zero_offset);
    veltrin::config::PlanterConfig config;
    config.mutable_sensors()->mutable_gyro()->set_zero_offset(c.zero_offset);
    state.configure_gyro(config);
    const auto value = static_cast<uint16_t>(c.value);
    EXPECT_EQ(next(), (SrmCmdFrame{0xF2B8, -1, {0, 0, static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)}}));
  }
}

TEST_F(SrmCommandStateTest, PlanterHeightRepeatsEvery100MsWhileEnabled) {
  ScopedOption srm_log(opt::d_srm, 1);
  comm_in_srm_lnm_planter_height height;
  height.flags = 0b0010'1001;  // enabled, height 5
  state.handle(height);
  const SrmCmdFrame sent{0xF2AE, -1, {5}};
  EXPECT_EQ(next(), sent);
  EXPECT_EQ(next(), std::nullopt);
  clock.advance_us(99'999);
  EXPECT_EQ(next(), std::nullopt);
  clock.advance_us(1);
  EXPECT_EQ(next(), sent);
  clock.advance_us(1'000'000);  // late: once, not a burst
  EXPECT_EQ(next(), sent);
  EXPECT_EQ(next(), std::nullopt);

  height.flags = 0b0010'1000;
  state.handle(height);
  clock.advance_us(1'000'000);
  EXPECT_EQ(next(), std::nullopt);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>(3, "Sending LNM planter height 5\n"));
}

TEST_F(SrmCommandStateTest, LoadSpeedIsSentWhenItChangesOrIsRequested) {
  comm_in_srm_motor_control motors;
  motors.load_speed = 30;
  state.handle(motors);
  EXPECT_EQ(drain(), std::vector<SrmCmdFrame>{(SrmCmdFrame{0xF2B1, -1, {30}})});
  state.handle(motors);
  EXPECT_EQ(next(), std::nullopt);

  comm_in_srm_lintrel_status status;
  status.load_speed = 31;
  state.handle(status);
  EXPECT_EQ(drain(), std::vector<SrmCmdFrame>{(SrmCmdFrame{0xF2B1, -1, {31}})});
  state.handle(status);
  EXPECT_EQ(next(), std::nullopt);

  state.request_load_speed();
  EXPECT_EQ(drain(), std::vector<SrmCmdFrame>{(SrmCmdFrame{0xF2B1, -1, {31}})});
}

TEST_F(SrmCommandStateTest, EveryPendingMessageGoesOutInPriorityOrder) {
  comm_in_srm_lintrel_status status;
  status.load_speed = 7;
  state.handle(status);
  comm_in_srm_lnm_planter_height height;
  height.flags = 0b0000'1001;
  state.handle(height);
  comm_in_srm_gyro_request gyro;
  gyro.value = 2;
  state.handle(gyro);
  veltrin::config::PlanterConfig config;
  state.configure_gyro(config);
  comm_in_srm_override_kdose_pump_pwm pump;
  pump.enabled = 1;
  state.handle(pump);
  comm_in_srm_high_speed_data request;
  request.device_mask = 1;
  state.handle(request);
  comm_in_srm_advanced_applied_force_test advanced;
  state.handle(advanced);
  comm_in_srm_air_purge_test purge;
  state.handle(purge);
  gps(clock.monotonic_us());

  std::vector<uint32_t> keys;
  for (const SrmCmdFrame& frame : drain()) {
    if (keys.empty() || keys.back() != frame.key) keys.push_back(frame.key);
  }
  const std::vector<uint32_t> expected = {0xF2A7, 0xF2B3, 0xF2B5, 0xEA, 151, 0xF2B8, 0xF2AE, 0xF2B1};
  EXPECT_EQ(keys, expected);
}

TEST_F(SrmCommandStateTest, APacketTooSmallSendsNothingAndKeepsItPending) {
  comm_in_srm_override_kdose_pump_pwm pump;
  pump.enabled = 1;
  state.handle(pump);
  gps(clock.monotonic_us());
  std::array<uint8_t, 17> small{};
  EXPECT_EQ(state.next(clock.monotonic_us(), small, devices), 0);
  EXPECT_TRUE(devices.expired_at.empty());
  EXPECT_EQ(drain().size(), 2u);
}

TEST_F(SrmCommandStateTest, ACommandWhoseClassDoesNotMatchItsNumberIsIgnored) {
  for (int32_t number : {3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 17, 99, -1}) {
    state.handle(comm_in_srm_cmd(number));
  }
  state.handle(comm_in_srm_lintrel_status{});  // speed 0 is the speed already held
  EXPECT_EQ(drain(), std::vector<SrmCmdFrame>{});
}

}  // namespace
