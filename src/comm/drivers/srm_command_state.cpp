/*
 * Turns commands from other threads into CAN messages for the row modules, with one slot of state
 * for each kind of command. handle() and configure_gyro() overwrite a slot and mark it as waiting,
 * so a newer command takes the place of an unsent one rather than queueing behind it. next() then
 * offers the caller's packet to one builder after another until one of them returns a length. A
 * builder clears its mark after the message has been written, so a packet that is too small leaves
 * the command waiting for a later call. Planter height is the exception: it repeats on a timer
 * while it is enabled.
 */
#include "comm/drivers/srm_command_state.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "PlanterConfig.pb.h"
#include "comm/framing/incab_packet.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock_source.h"
#include "platform/log_format.h"

namespace Comm {
namespace {

constexpr uint32_t kSrmCmdGpsTimeKey = 0xF2A7;
constexpr uint32_t kSrmCmdAirPurgeTestKey = 0xF2B3;
constexpr uint32_t kSrmCmdAppliedForceTestKey = 0xF2B4;
constexpr uint32_t kSrmCmdVoltageCurrentTestKey = 0xF2B2;
constexpr uint32_t kSrmCmdAdvancedAppliedForceTestKey = 0xF2B5;
// This key is shared by whatever is requested through J1939; the format below goes into the
// payload to say which data is wanted.
constexpr uint32_t kSrmCmdJ1939RequestKey = kJ1939RequestFormat;
constexpr uint8_t kSrmCmdHighSpeedDataFormat = 205;
constexpr uint32_t kSrmCmdPumpOverrideKey = 151;
constexpr uint32_t kSrmCmdGyroConfigKey = 0xF2B8;
constexpr uint32_t kSrmCmdPlanterHeightKey = 0xF2AE;
constexpr uint32_t kSrmCmdLoadSpeedKey = 0xF2B1;

// Module addresses run upward from here, so with 55 high-speed modules the last one asked is 86.
// The pump override goes to this first address alone.
constexpr int kSrmCmdFirstModuleAddress = 32;
// Four bits for the four entries of the code table below. A wider mask would let
// high_speed_request() index past the end of the table.
constexpr uint16_t kSrmCmdHighSpeedDeviceBits = 0x0F;
// The device code of each high-speed mask bit.
constexpr std::array<uint8_t, 4> kSrmCmdHighSpeedDeviceCodes = {9, 10, 12, 11};
constexpr uint8_t kSrmCmdPumpOverrideMode = 5;
constexpr uint32_t kSrmCmdPumpPercentScale = 10000;
constexpr uint8_t kSrmCmdGyroTypePlanter = 0;
constexpr uint8_t kSrmCmdGyroTypeRequest = 1;
// Compared with the delay after it is turned back into milliseconds, so logging starts at 200
// units of 2 ms.
constexpr int kSrmCmdControlDelayLogMs = 400;

// The detailed log switches on every message guarded by this test, whatever its own option says.
bool srm_cmd_log_on(int option) { return option != 0 || opt::d_detailed_log != 0; }

// The payloads here carry 16-bit values low byte first, so srm_cmd_lo() comes before srm_cmd_hi()
// in the data arrays.
uint8_t srm_cmd_lo(uint32_t value) { return static_cast<uint8_t>(value & 0xFF); }
uint8_t srm_cmd_hi(uint32_t value) { return static_cast<uint8_t>((value >> 8) & 0xFF); }

// A group-15 message of key with data, addressed to destination when it is
// PDU1; 0 when it does not fit.
int srm_cmd_message(std::span<uint8_t> out, uint32_t key, std::span<const uint8_t> data, uint8_t destination = 0) {
  const int length = write_can_message(out, key, data);
  // The destination is put into a message that already exists, so the write has to come first and
  // must have succeeded.
  if (length > 0) set_j1939_destination(out, destination);
  return length;
}

// The gyro offset as sent: the offset times 10000 in single precision,
// truncated, then divided by 100; held to 16 bits, 0 for a value that is
// not a number.
int16_t srm_cmd_gyro_value(float zero_offset) {
  // For example, 1.239 becomes about 12390 and is sent as 123, while -0.567 becomes about -5670
  // and is sent as -56, because integer division drops the remainder toward zero.
  const float scaled = zero_offset * 10000.0f;
  if (std::isnan(scaled)) return 0;
  // Casting a float that is out of range for int32_t is undefined, so the value is held to a range
  // the cast can take. Infinity ends up here too and later becomes the 16-bit limit.
  constexpr float kLimit = 1e9f;
  const auto whole = static_cast<int32_t>(std::clamp(scaled, -kLimit, kLimit));
  return static_cast<int16_t>(
      std::clamp<int32_t>(whole / 100, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

}  // namespace

int srm_control_delay(int64_t now_us, int64_t fix_time_us) {
  if (fix_time_us >= now_us) return 0;
  // Subtracting as unsigned gives the right age even when the signed difference would overflow.
  // The test above has already ruled out a negative age.
  const uint64_t age_us = static_cast<uint64_t>(now_us) - static_cast<uint64_t>(fix_time_us);
  // Adding one before halving rounds odd milliseconds up: an age of 5400 us is 5 whole ms and
  // gives 3 units, and 399 ms gives 200.
  const uint64_t half_ms = (age_us / 1000 + 1) / 2;
  // The limit of 4095 keeps the delay within 12 bits, which gps_message() needs when it shifts the
  // delay up by 4 in a 16-bit word.
  return static_cast<int>(std::min<uint64_t>(half_ms, SrmCommandState::kMaxControlDelay));
}

SrmCommandState::SrmCommandState(ClockSource& clock) : clock_(clock) {}

void SrmCommandState::handle(const ThreadComm::CommInPacket& command) {
  // The number picks the case and the cast then confirms the class, so a command whose number and
  // class disagree changes nothing.
  switch (ThreadComm::comm_in_word0(command)) {
    case ThreadComm::COMM_IN_SRM_DU_GPS:
      if (const auto* gps = dynamic_cast<const ThreadComm::comm_in_srm_du_gps*>(&command)) take_gps(gps->gps);
      break;
    case ThreadComm::COMM_IN_SRM_MOTOR_CONTROL:
      // Only the load speed is taken from a motor command here. Srm::take_motor_control() hands
      // the motor part to the device objects.
      if (const auto* motors = dynamic_cast<const ThreadComm::comm_in_srm_motor_control*>(&command)) {
        take_load_speed(motors->load_speed);
      }
      break;
    case ThreadComm::COMM_IN_SRM_LINTREL_STATUS:
      if (const auto* status = dynamic_cast<const ThreadComm::comm_in_srm_lintrel_status*>(&command)) {
        take_load_speed(status->load_speed);
      }
      break;
    case ThreadComm::COMM_IN_SRM_LNM_PLANTER_HEIGHT:
      if (const auto* height = dynamic_cast<const ThreadComm::comm_in_srm_lnm_planter_height*>(&command)) {
        // Bit 0 enables the message and bits 3 to 5 hold the height: flags of 0x29 mean enabled
        // with height 5. Clearing bit 0 stops the periodic message.
        planter_height_enabled_ = (height->flags & 0x01) != 0;
        planter_height_ = static_cast<uint8_t>((height->flags >> 3) & 0x07);
      }
      break;
    case ThreadComm::COMM_IN_SRM_ADVANCED_APPLIED_FORCE_TEST:
      take_test<ThreadComm::comm_in_srm_advanced_applied_force_test>(advanced_applied_force_, command);
      break;
    case ThreadComm::COMM_IN_SRM_AIR_PURGE_TEST:
      if (take_test<ThreadComm::comm_in_srm_air_purge_test>(air_purge_, command)) log_received(air_purge_.test);
      break;
    case ThreadComm::COMM_IN_SRM_APPLIED_FORCE_TEST:
      if (take_test<ThreadComm::comm_in_srm_applied_force_test>(applied_force_, command)) {
        log_received(applied_force_.test);
      }
      break;
    case ThreadComm::COMM_IN_SRM_VOLTAGE_CURRENT_TEST:
      if (take_test<ThreadComm::comm_in_srm_voltage_current_test>(voltage_current_, command)) {
        log_received(voltage_current_.test);
      }
      break;
    case ThreadComm::COMM_IN_SRM_HIGH_SPEED_DATA:
      if (const auto* request = dynamic_cast<const ThreadComm::comm_in_srm_high_speed_data*>(&command)) {
        take_high_speed(*request);
      }
      break;
    case ThreadComm::COMM_IN_SRM_GYRO_REQUEST:
      if (const auto* gyro = dynamic_cast<const ThreadComm::comm_in_srm_gyro_request*>(&command)) {
        // This slot is not armed because next() tests that mark for the planter slot alone. The
        // value is passed on as received, without the scaling that configure_gyro() applies.
        requested_gyro_ = {.pending = true, .armed = false, .type = kSrmCmdGyroTypeRequest, .value = gyro->value};
      }
      break;
    case ThreadComm::COMM_IN_SRM_OVERRIDE_KDOSE_PUMP_PWM:
      if (const auto* pump = dynamic_cast<const ThreadComm::comm_in_srm_override_kdose_pump_pwm*>(&command)) {
        take_pump_override(*pump);
      }
      break;
    default: break;
  }
}

void SrmCommandState::configure_gyro(const veltrin::config::PlanterConfig& config) {
  // armed records that a configured offset exists and stays set after sending, so
  // request_gyro_config() can have the same value sent again. A module that asks before any
  // configuration leaves pending set, and the answer waits until this runs.
  planter_gyro_ = {.pending = true,
                   .armed = true,
                   .type = kSrmCmdGyroTypePlanter,
                   .value = srm_cmd_gyro_value(config.sensors().gyro().zero_offset())};
}

SrmCommandCounters SrmCommandState::take_counters() {
  // Copy first, then clear in place. The reference given out by motor_command_counter() refers to
  // this same member and so goes on counting from 0.
  const SrmCommandCounters taken = counters_;
  counters_ = {};
  return taken;
}

void SrmCommandState::take_gps(const ThreadComm::SrmGpsTime& gps) {
  // A fix still waiting here is lost, so it is counted. gps_replaced_ also lets the next fix go
  // out ahead of due motor commands; see gps_message().
  if (gps_) {
    ++counters_.gps_replaced;
    gps_replaced_ = true;
  }
  gps_ = gps;
}

void SrmCommandState::take_load_speed(uint8_t speed) {
  // An unchanged speed is not sent again. As the stored speed starts at 0, a first command of 0
  // sends nothing unless a module asks through request_load_speed().
  if (speed == load_speed_) return;
  load_speed_ = speed;
  load_speed_send_ = true;
}

template <typename Packet, typename Test>
bool SrmCommandState::take_test(PendingTest<Test>& slot, const ThreadComm::CommInPacket& command) {
  const auto* received = dynamic_cast<const Packet*>(&command);
  if (received == nullptr) return false;
  // Overwrites the whole slot, so a test that was still unsent is dropped in favour of the newer
  // one. Packet is named by the caller, while Test follows from the slot.
  slot = {.pending = true, .test = received->test};
  return true;
}

void SrmCommandState::log_received(const ThreadComm::SrmAirPurgeTest& test) const {
  if (!srm_cmd_log_on(opt::d_kv_air_purge_test)) return;
  debug_printf(DLOG_TS
               "KalvornAirPurgeTest Srm comm_in received _SRM_KvAirPurge id=%d enabled=%d pressure=%d hold_time=%d "
               "ramp=%d cycles=%d\n",
               clock_.wall_us(), test.id, test.enabled, test.pressure, test.hold_time, test.ramp, test.cycles);
}

void SrmCommandState::log_received(const ThreadComm::SrmAppliedForceTest& test) const {
  if (!srm_cmd_log_on(opt::d_kv_applied_force_test)) return;
  debug_printf(DLOG_TS
               "KalvornAppliedForceTest Srm.cpp received COMM_IN_SRM_APPLIED_FORCE_TEST id=%d enab=%d pres=%d "
               "lift_delay=%d ramp=%d row_delay=%d\n",
               clock_.wall_us(), test.id, test.enabled, test.pressure, test.lift_delay, test.ramp, test.row_delay);
}

void SrmCommandState::log_received(const ThreadComm::SrmVoltageCurrentTest& test) const {
  if (!srm_cmd_log_on(opt::d_kv_voltage_current_test)) return;
  debug_printf(DLOG_TS
               "KalvornVoltageCurrentTest Srm.cpp received COMM_IN_SRM_VOLTAGE_CURRENT_TEST id=%d enab=%d pres=%d "
               "hold=%d ramp=%d\n",
               clock_.wall_us(), test.id, test.enabled, test.pressure, test.hold_time, test.ramp);
}

void SrmCommandState::take_high_speed(const ThreadComm::comm_in_srm_high_speed_data& request) {
  // Bits above the lowest four have no device code and are dropped. If none of the four is set,
  // the mask becomes 0 and any request in progress ends.
  high_speed_mask_ = request.device_mask & kSrmCmdHighSpeedDeviceBits;
  high_speed_fields_ = request.field_bits;
  // A new request starts again at the first module, even when the previous one was partway through
  // the modules.
  high_speed_index_ = 0;
  if (srm_cmd_log_on(opt::d_kv_voltage_current_test) || srm_cmd_log_on(opt::d_krotor_health_check)) {
    debug_printf(DLOG_TS "Srm.cpp received COMM_IN_SRM_HIGH_SPEED_DATA dev=%04xh bits=%04xh\n", clock_.wall_us(),
                 static_cast<unsigned>(request.device_mask), static_cast<unsigned>(request.field_bits));
  }
}

void SrmCommandState::take_pump_override(const ThreadComm::comm_in_srm_override_kdose_pump_pwm& pump) {
  if (srm_cmd_log_on(opt::d_kdose_health_check)) {
    debug_printf(DLOG_TS "Srm.cpp received COMM_IN_SRM_OVERRIDE_KDOSE_PUMP_PWM enabled=%u percent=%u\n",
                 clock_.wall_us(), static_cast<unsigned>(pump.enabled), static_cast<unsigned>(pump.percent));
  }
  // The mode outlives the message and so remembers whether an override is in force. Enabling sends
  // mode 5 each time, the first disable after that sends mode 0, and further disables return
  // without sending anything.
  if (pump.enabled != 0) {
    pump_override_mode_ = kSrmCmdPumpOverrideMode;
  } else if (pump_override_mode_ == kSrmCmdPumpOverrideMode) {
    pump_override_mode_ = 0;
  } else {
    return;
  }
  // A percentage of 50 becomes 500000, which needs more than 16 bits; this is why the message
  // carries four value bytes.
  pump_override_value_ = pump.percent * kSrmCmdPumpPercentScale;
  pump_override_pending_ = true;
}

int SrmCommandState::next(int64_t now_us, std::span<uint8_t> packet, DeviceQuery& devices) {
  // Each builder returns 0 both when it has nothing due and when its message does not fit, so a
  // shorter message further down can still use the packet. Changing the order of these lines
  // changes the priority on the bus.
  int length = gps_message(now_us, packet, devices);
  if (length == 0) length = test_message(packet);
  if (length == 0) length = high_speed_request(packet);
  if (length == 0) length = pump_override_message(packet);
  // Without the armed test, a module's request before the first planter configuration would send
  // an offset of 0 that nobody configured.
  if (length == 0 && planter_gyro_.armed) length = gyro_message(packet, planter_gyro_);
  if (length == 0) length = gyro_message(packet, requested_gyro_);
  if (length == 0) length = planter_height_message(now_us, packet);
  if (length == 0) length = load_speed_message(packet);
  return length;
}

int SrmCommandState::gps_message(int64_t now_us, std::span<uint8_t> packet, DeviceQuery& devices) {
  // A fix gives way to due motor commands once. After a newer fix has replaced an unsent one, it
  // goes out regardless, so steady motor traffic cannot hold GPS time back indefinitely.
  if (!gps_ || (!gps_replaced_ && devices.has_due_motor_command())) return 0;
  const ThreadComm::SrmGpsTime& gps = *gps_;
  const int delay = srm_control_delay(now_us, gps.fix_time_us);
  const unsigned status_bits = (gps.status >> 2) & 0x03u;
  // The conversion keeps the two's complement bits of a negative radius: -250 is sent as 0xFF06.
  const auto radius = static_cast<uint16_t>(gps.turn_radius_ft_x100);
  // Bits 2 and 3 of the status land in bits 0 and 1, with the delay from bit 4 up. A status of
  // 0x08 and a delay of 3 units give 0x32.
  const uint32_t last_word = status_bits | (static_cast<uint32_t>(delay) << 4);
  const std::array<uint8_t, 8> data = {srm_cmd_lo(gps.speed_fps_x100),
                                       srm_cmd_hi(gps.speed_fps_x100),
                                       srm_cmd_lo(gps.heading_x100),
                                       srm_cmd_hi(gps.heading_x100),
                                       srm_cmd_lo(radius),
                                       srm_cmd_hi(radius),
                                       srm_cmd_lo(last_word),
                                       srm_cmd_hi(last_word)};
  const int length = srm_cmd_message(packet, kSrmCmdGpsTimeKey, data);
  if (length == 0) return 0;
  const int delay_ms = delay * 2;
  if (opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "DU_Gps %u %u %d %u, %u ms\n", clock_.wall_us(), static_cast<unsigned>(gps.speed_fps_x100),
                 static_cast<unsigned>(gps.heading_x100), static_cast<int>(gps.turn_radius_ft_x100), status_bits,
                 static_cast<unsigned>(delay_ms));
  }
  if (delay_ms >= kSrmCmdControlDelayLogMs && opt::d_control_delay != 0) {
    debug_printf(DLOG_TS "Control Delay DC %d msec since GPS\n", clock_.wall_us(), delay_ms);
  }
  // gps refers into the optional, so the fix time must be copied out before reset() ends that
  // object's life.
  const int64_t fix_time_us = gps.fix_time_us;
  gps_.reset();
  gps_replaced_ = false;
  // Runs after the fix has been written, so motor commands older than a fix are not dropped on
  // account of a message that did not fit.
  devices.expire_motor_commands(fix_time_us, counters_.motor_commands);
  return length;
}

int SrmCommandState::test_message(std::span<uint8_t> packet) {
  const int64_t wall_us = clock_.wall_us();
  // The tests are tried in a fixed order and one is sent per call. If the first waiting test does
  // not fit, the function returns 0 without trying the later ones.
  if (air_purge_.pending) {
    const ThreadComm::SrmAirPurgeTest& t = air_purge_.test;
    const std::array<uint8_t, 7> data = {t.id,   t.enabled, srm_cmd_lo(t.pressure), srm_cmd_hi(t.pressure), t.hold_time,
                                         t.ramp, t.cycles};
    const int length = srm_cmd_message(packet, kSrmCmdAirPurgeTestKey, data);
    if (length == 0) return 0;
    // Clears the mark but keeps the test data, which t still refers to for the log line below.
    air_purge_.pending = false;
    if (srm_cmd_log_on(opt::d_kv_air_purge_test)) {
      debug_printf(DLOG_TS
                   "KalvornAirPurgeTest Srm get_write_data sending DU_SRM_KvAirPurge id=%d enabled=%d pressure=%d "
                   "hold_time=%d ramp=%d cycles=%d\n",
                   wall_us, t.id, t.enabled, t.pressure, t.hold_time, t.ramp, t.cycles);
    }
    return length;
  }
  if (applied_force_.pending) {
    const ThreadComm::SrmAppliedForceTest& t = applied_force_.test;
    const std::array<uint8_t, 7> data = {
        t.id, t.enabled, srm_cmd_lo(t.pressure), srm_cmd_hi(t.pressure), t.lift_delay, t.ramp, t.row_delay};
    const int length = srm_cmd_message(packet, kSrmCmdAppliedForceTestKey, data);
    if (length == 0) return 0;
    applied_force_.pending = false;
    if (srm_cmd_log_on(opt::d_kv_applied_force_test)) {
      debug_printf(DLOG_TS
                   "KalvornAppliedForceTest Srm get_write_data sending DU_SRM_KvAppliedForceTest id=%d enabled=%d "
                   "pressure=%d lift_delay=%d ramp=%d row_delay=%d\n",
                   wall_us, t.id, t.enabled, t.pressure, t.lift_delay, t.ramp, t.row_delay);
    }
    return length;
  }
  if (voltage_current_.pending) {
    const ThreadComm::SrmVoltageCurrentTest& t = voltage_current_.test;
    const std::array<uint8_t, 6> data = {t.id,        t.enabled, srm_cmd_lo(t.pressure), srm_cmd_hi(t.pressure),
                                         t.hold_time, t.ramp};
    const int length = srm_cmd_message(packet, kSrmCmdVoltageCurrentTestKey, data);
    if (length == 0) return 0;
    voltage_current_.pending = false;
    if (srm_cmd_log_on(opt::d_kv_voltage_current_test)) {
      debug_printf(DLOG_TS
                   "KalvornVoltageCurrentTest Srm get_write_data sending DU_SRM_KvVoltageCurrentTest id=%d enabled=%d "
                   "pressure=%d hold_time=%d ramp=%d\n",
                   wall_us, t.id, t.enabled, t.pressure, t.hold_time, t.ramp);
    }
    return length;
  }
  if (advanced_applied_force_.pending) {
    const ThreadComm::SrmAdvancedAppliedForceTest& t = advanced_applied_force_.test;
    const std::array<uint8_t, 5> data = {t.id, t.enabled, srm_cmd_lo(t.pressure), srm_cmd_hi(t.pressure), t.ramp};
    const int length = srm_cmd_message(packet, kSrmCmdAdvancedAppliedForceTestKey, data);
    if (length == 0) return 0;
    advanced_applied_force_.pending = false;
    if (srm_cmd_log_on(opt::d_kv_applied_force_test)) {
      debug_printf(DLOG_TS
                   "KalvornAdvancedAppliedForceTest Srm get_write_data sending DU_SRM_KvAdvAppliedForceTest id=%d "
                   "enabled=%d pressure=%d ramp=%d\n",
                   wall_us, t.id, t.enabled, t.pressure, t.ramp);
    }
    return length;
  }
  return 0;
}

int SrmCommandState::high_speed_request(std::span<uint8_t> packet) {
  if (high_speed_mask_ == 0) return 0;
  // The lowest set bit is served first, and the mask is not 0 here, so the index is 0 to 3. A mask
  // of 0x6 asks all 55 modules with code 10, then all 55 with code 12, in 110 messages.
  const int bit = std::countr_zero(high_speed_mask_);
  const uint8_t device = kSrmCmdHighSpeedDeviceCodes[static_cast<std::size_t>(bit)];
  const auto address = static_cast<uint8_t>(kSrmCmdFirstModuleAddress + high_speed_index_);
  // The first three bytes are the requested group number, low byte first as J1939 requests carry
  // it: 205 in the middle byte makes 0xCD00. The field bits and the device code follow.
  const std::array<uint8_t, 6> data = {
      0, kSrmCmdHighSpeedDataFormat, 0, srm_cmd_lo(high_speed_fields_), srm_cmd_hi(high_speed_fields_), device};
  const int length = srm_cmd_message(packet, kSrmCmdJ1939RequestKey, data, address);
  if (length == 0) return 0;
  if (srm_cmd_log_on(opt::d_krotor_health_check)) {
    debug_printf(DLOG_TS
                 "KRotorVoltageCurrentTest Srm sending broadcast PGN_J1939_REQUEST can_addr=%02xh "
                 "pdu1.pdu_specific=%02xh pdu1.pdu_format=DU_SRM_HighSpeedData PGN=%02xh fields=%04xh device=%02xh\n",
                 clock_.wall_us(), static_cast<unsigned>(address), static_cast<unsigned>(data[0]),
                 static_cast<unsigned>(data[1]), static_cast<unsigned>(high_speed_fields_),
                 static_cast<unsigned>(device));
  }
  // Counts modules within one device; after the last module the device's bit is cleared, and the
  // next call moves on to the next set bit. The step comes after the write, so a module whose
  // request did not fit is asked again.
  if (++high_speed_index_ == kHighSpeedModules) {
    high_speed_index_ = 0;
    high_speed_mask_ = static_cast<uint16_t>(high_speed_mask_ & ~(1u << bit));
  }
  return length;
}

int SrmCommandState::pump_override_message(std::span<uint8_t> packet) {
  if (!pump_override_pending_) return 0;
  const uint32_t value = pump_override_value_;
  // The mode is followed by three zero bytes and then the 32-bit value, low byte first. For
  // 500000, which is 0x0007A120, the value bytes are 20 A1 07 00 in hexadecimal.
  const std::array<uint8_t, 8> data = {
      pump_override_mode_,    0, 0, 0, srm_cmd_lo(value), srm_cmd_hi(value), srm_cmd_lo(value >> 16),
      srm_cmd_hi(value >> 16)};
  const int length = srm_cmd_message(packet, kSrmCmdPumpOverrideKey, data, kSrmCmdFirstModuleAddress);
  if (length > 0) pump_override_pending_ = false;
  return length;
}

// Serves both gyro slots; the type stored in the slot tells the receiver which one it is. A
// negative offset goes out as two's complement, so -56 is sent as C8 FF in hexadecimal.
int SrmCommandState::gyro_message(std::span<uint8_t> packet, GyroSlot& slot) {
  if (!slot.pending) return 0;
  const auto value = static_cast<uint16_t>(slot.value);
  const std::array<uint8_t, 4> data = {slot.type, 0, srm_cmd_lo(value), srm_cmd_hi(value)};
  const int length = srm_cmd_message(packet, kSrmCmdGyroConfigKey, data);
  if (length == 0) return 0;
  slot.pending = false;
  if (srm_cmd_log_on(opt::d_gyro_offset)) {
    debug_printf(DLOG_TS "gyro_offset Srm sending PGN_DU_SRM_GyroConfig type=%d offset=%d\n", clock_.wall_us(),
                 static_cast<int>(slot.type), static_cast<int>(slot.value));
  }
  return length;
}

int SrmCommandState::planter_height_message(int64_t now_us, std::span<uint8_t> packet) {
  if (!planter_height_enabled_) return 0;
  const std::array<uint8_t, 1> data = {planter_height_};
  // The size is tested before expired(), because asking the timer uses up the period. In the other
  // order, a packet that is too small would cost a whole 100 ms cycle.
  if (packet.size() < kIncabHeaderLength + data.size() + 2 || !planter_height_timer_.expired(now_us)) return 0;
  const int length = srm_cmd_message(packet, kSrmCmdPlanterHeightKey, data);
  if (srm_cmd_log_on(opt::d_srm)) {
    debug_printf(DLOG_TS "Sending LNM planter height %d\n", clock_.wall_us(), static_cast<int>(planter_height_));
  }
  return length;
}

int SrmCommandState::load_speed_message(std::span<uint8_t> packet) {
  if (!load_speed_send_) return 0;
  const std::array<uint8_t, 1> data = {load_speed_};
  const int length = srm_cmd_message(packet, kSrmCmdLoadSpeedKey, data);
  if (length == 0) return 0;
  // The speed itself is kept, both for comparison in take_load_speed() and for sending again when
  // a module asks.
  load_speed_send_ = false;
  if (srm_cmd_log_on(opt::d_srm)) {
    debug_printf(DLOG_TS "Sending kRotor load speed %d\n", clock_.wall_us(), static_cast<int>(load_speed_));
  }
  return length;
}

}  // namespace Comm
