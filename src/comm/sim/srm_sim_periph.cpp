// The simulated SRM's answers to the addressing and boot exchanges.
#include "comm/sim/srm_sim_periph.h"

#include <algorithm>
#include <initializer_list>

#include "comm/drivers/driver.h"
#include "comm/framing/incab_packet.h"

namespace Comm {

namespace {

// Takes the display's packets for one simulated module and turns each into a change of state or
// queued answers, then hands out the queue one packet at a time. A device reset or a reset of all
// clears the address and boot state, a set-address with this module's serial gives the address,
// and the boot message starts the detection answers and opens the way for the module's own
// reports. Every poll first queues what has fallen due, then lets the liquid, gyro, belt and drive
// reporters fill in current values in the packet going out.
constexpr uint32_t kSrmSimDeviceResetKey = 0xBE;
constexpr uint32_t kSrmSimResetAllKey = 0xF207;
constexpr uint32_t kSrmSimBootKey = 0xE5;
constexpr uint32_t kSrmSimSetAddressKey = 0xE9;
constexpr uint32_t kSrmSimDaisyRequestKey = 0xF2A5;
constexpr uint32_t kSrmSimIdentifyKey = 0xE0;
constexpr uint32_t kSrmSimResponseKey = 0xE4;
constexpr uint32_t kSrmSimDaisyStatusKey = 0xE8;
constexpr uint32_t kSrmSimKalvornDetectionKey = 0xC0;
constexpr uint32_t kSrmSimKRotorDetectionKey = 0xA0;
constexpr uint32_t kSrmSimLiquidDetectionKey = 0x9B;
constexpr uint32_t kSrmSimSeedSensorDetectionKey = 0xA1;
constexpr uint32_t kSrmSimAuxStatusKey = 0xF2A6;
constexpr uint32_t kSrmSimLoadSpeedKey = 0xF2B1;
constexpr uint32_t kSrmSimGpsTimeKey = 0xF2A7;
constexpr uint32_t kSrmSimKRotorConfigKey = 169;
constexpr uint32_t kSrmSimBeltConfigKey = 173;
constexpr uint32_t kSrmSimGyroConfigKey = 0xF2B8;
constexpr uint32_t kSrmSimMotorCommandKey = 129;
constexpr uint32_t kSrmSimLiveSeedControlKey = 0xB2;

constexpr uint8_t kSrmSimIdentifyMarker = 38;
constexpr int kSrmSimFirstAddress = 32;
// Serial low (4), serial high (2), new address (1).
constexpr std::size_t kSrmSimSetAddressLength = 7;

// Byte 1 of the packet holds the data length, and the data follows the in-cab header. The copy
// does not check the room, so the list must fit behind the header.
SimPacket srm_sim_packet(uint32_t key, std::initializer_list<uint8_t> data) {
  SimPacket packet{};
  packet[1] = static_cast<uint8_t>(data.size());
  set_j1939_pgn(packet, key);
  std::copy(data.begin(), data.end(), packet.begin() + kIncabHeaderLength);
  return packet;
}

uint8_t srm_sim_byte(uint64_t value, int byte) { return static_cast<uint8_t>(value >> (8 * byte)); }

}  // namespace

// The serial is cut to 48 bits because the daisy status and the set-address message carry it as
// six bytes.
SrmSimPeriph::SrmSimPeriph(int index, uint64_t serial, const FirmwareVersion& version)
    : SimPeriph(kIdGroupCan, kNoSimSubAddress, static_cast<uint8_t>(kSrmSimFirstAddress + index)),
      serial_(serial & 0xFFFF'FFFF'FFFFull),
      version_(version) {}

void SrmSimPeriph::receive(std::span<const uint8_t> packet, bool previous_addressed) {
  if (!holds_incab_data(packet)) return;
  const uint32_t id = incab_id(packet);
  const uint32_t key = can_key(id);
  // A PDU2 message has no destination, so its PDU specific byte must not be compared with the
  // address.
  const bool to_me = !is_pdu2(id) && pdu_specific(id) == address();
  // The Kalvorn test gets the first look in a nonzero mode; a command it takes goes no further
  // down the chain of cases.
  if (kalvorn_mode_ != 0 && kalvorn_test_.take_command(key, incab_data(packet))) return;
  if (key == kSrmSimDeviceResetKey && to_me) {
    restart_unaddressed();
    queue_identify();
  } else if (key == kSrmSimResetAllKey) {
    // Every module restarts, so that a new daisy-chain run addresses the whole chain again.
    restart_unaddressed();
  } else if (key == kSrmSimBootKey && to_me) {
    queue_boot_answers();
  } else if (key == kJ1939RequestFormat && to_me) {
    answer_request(incab_data(packet));
  } else if (key == kSrmSimLoadSpeedKey && !incab_data(packet).empty()) {
    load_speed_ = incab_data(packet)[0];
  } else if (key == kSrmSimGpsTimeKey) {
    take_gps_time(incab_data(packet));
    take_gps_turn(incab_data(packet));
  } else if (key == kSrmSimGyroConfigKey) {
    take_gyro_config(incab_data(packet));
  } else if (key == kSrmSimKRotorConfigKey && to_me) {
    take_mounting(incab_data(packet));
  } else if (key == kSrmSimBeltConfigKey && to_me) {
    take_belt_config(incab_data(packet));
  } else if (key == kSrmSimMotorCommandKey && to_me) {
    take_motor_command(incab_data(packet));
  } else if (key == kSrmSimLiveSeedControlKey && to_me) {
    take_live_seed_control(incab_data(packet));
  } else if (key == kPumpOverrideKey && to_me) {
    take_pump_override(incab_data(packet));
  } else if (key == kSrmSimSetAddressKey) {
    // No address check here: the message is matched by serial in take_address, since the module
    // has yet to be given its address.
    take_address(incab_data(packet));
  } else if (key == kSrmSimDaisyRequestKey && previous_addressed && !addressed_) {
    // Requiring the predecessor's address and none of its own makes the modules answer in chain
    // order.
    queue_now(srm_sim_packet(kSrmSimDaisyStatusKey,
                             {srm_sim_byte(serial_, 0), srm_sim_byte(serial_, 1), srm_sim_byte(serial_, 2),
                              srm_sim_byte(serial_, 3), srm_sim_byte(serial_, 4), srm_sim_byte(serial_, 5), 0, 0}));
  }
}

bool SrmSimPeriph::next_packet(uint64_t now_us, std::span<uint8_t> out) {
  constexpr uint16_t kVoltsTenthsToHundredths = 10;
  forget_old_motion(now_us);
  queue_own_reports(now_us);
  queue_due_live_seeds(now_us);
  // The test takes the supply in hundredths of a volt, so the default 135 tenths is passed as
  // 1350.
  if (const std::optional<SimPacket> response =
          kalvorn_test_.response_due(now_us, supply_voltage_ * kVoltsTenthsToHundredths)) {
    queue_now(*response);
  }
  if (!SimPeriph::next_packet(now_us, out)) return false;
  // These run on the dequeued packet, not when it is queued, so a report queued ahead still leaves
  // with the readings of this poll.
  report_liquid_status(out);
  report_gyro(out, now_us);
  report_belt(out);
  report_drive(out);
  return true;
}

bool SrmSimPeriph::same_setup(const SrmSimPeriph& other) const {
  return serial_ == other.serial_ && kalvorn_mode_ == other.kalvorn_mode_ &&
         seed_sensor_detection_ == other.seed_sensor_detection_ && drive_flags_ == other.drive_flags_ &&
         liquid_flags_ == other.liquid_flags_ && gyro_ == other.gyro_ &&
         load_pin_bits_.has_value() == other.load_pin_bits_.has_value() && supply_report_ == other.supply_report_ &&
         drive_state_ == other.drive_state_ && belt_ == other.belt_ && belt_runs_ == other.belt_runs_;
}

void SrmSimPeriph::take_address(std::span<const uint8_t> data) {
  if (data.size() < kSrmSimSetAddressLength) return;
  // One differing serial byte leaves address and state untouched: the message is for another
  // module.
  for (int i = 0; i < 6; ++i) {
    if (data[static_cast<std::size_t>(i)] != srm_sim_byte(serial_, i)) return;
  }
  set_address(data[6]);
  addressed_ = true;
}

void SrmSimPeriph::restart_unaddressed() {
  addressed_ = false;
  booted_ = false;
  // Clearing this makes queue_own_reports pick a fresh 100 ms tick after the next boot.
  next_own_report_us_.reset();
  live_seed_on_ = false;
  live_due_.clear();
}

void SrmSimPeriph::queue_identify() {
  const auto version = version_.bytes();
  queue_now(srm_sim_packet(kSrmSimIdentifyKey, {kSrmSimIdentifyMarker, version[0], version[1], version[2], version[3],
                                                version[4], 0, 0, 0, 0}));
}

void SrmSimPeriph::queue_boot_answers() {
  // Without this flag queue_own_reports returns at once, so no own report precedes the first boot
  // message.
  booted_ = true;
  queue_now(srm_sim_packet(kSrmSimResponseKey, {0x00, 0xE5, 0x00, 0x00}));
  queue_now(srm_sim_packet(kSrmSimKalvornDetectionKey, {0, kalvorn_mode_}));
  // One bit per fitted drive: the first and third together give 0x10 | 0x80 = 0x90.
  const auto drives =
      static_cast<uint8_t>((drive_flags_[0] ? 0x10 : 0) | (drive_flags_[1] ? 0x20 : 0) | (drive_flags_[2] ? 0x80 : 0));
  queue_now(srm_sim_packet(kSrmSimKRotorDetectionKey, {drives, 0}));
  const bool any_liquid = liquid_flags_[0] || liquid_flags_[1];
  // Bit 0x20 is set with either flag, so the second alone gives 0x10 | 0x20 = 0x30.
  const auto liquid =
      static_cast<uint8_t>((liquid_flags_[0] ? 0x08 : 0) | (liquid_flags_[1] ? 0x10 : 0) | (any_liquid ? 0x20 : 0));
  queue_now(srm_sim_packet(kSrmSimLiquidDetectionKey, {liquid}));
  // The detection value travels in the upper four bits: 2 is sent as 0x20.
  queue_now(srm_sim_packet(kSrmSimSeedSensorDetectionKey, {static_cast<uint8_t>(seed_sensor_detection_ << 4)}));
  queue_now(srm_sim_packet(kSrmSimAuxStatusKey, {0x40, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace Comm
