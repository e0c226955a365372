// What the test stand's row-module driver owes its module: ten cached
// configuration messages (the two motor commands, the drive, general,
// firmware-version, Kalvorn-port, seed-sensor, belt and belt-sensor set-ups
// and the load speed), each sent again when its content changes, when the
// module asks for it, or when forced. Data communication thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/periph/srm_config_slot.h"

namespace Comm {

class CxStandConfig {
 public:
  static constexpr int kMotors = 2;
  static constexpr uint32_t kMotorCommandKey = 0x81;
  static constexpr uint32_t kKrotorConfigKey = 0xA9;
  static constexpr uint32_t kGeneralConfigKey = 0xAA;
  static constexpr uint32_t kSeedSensorConfigKey = 0xAB;
  static constexpr uint32_t kRaveltConfigKey = 0xAD;
  static constexpr uint32_t kKvPortConfigKey = 0xAF;
  static constexpr uint32_t kFirmwareVersionsKey = 0xB4;
  static constexpr uint32_t kRaveltSensorConfigKey = 0xC9;
  static constexpr uint32_t kLoadSpeedKey = 0xF2B1;

  // Every slot but the firmware versions enabled and pending.
  CxStandConfig();

  // Writes the first due message, in the fixed order, into packet (group
  // 15, not yet finished for sending); its length, 0 when none is due.
  int next_message(std::span<uint8_t> packet);
  // The data bytes of a J1939 request of the module; fewer than 3 are ignored.
  void handle_request(std::span<const uint8_t> request_data);

  // The motor type of both drive blocks; the drive set-up becomes due.
  void set_motor_type(uint8_t type);
  void force_motor_command(int motor);
  // The motor distance of motor's command (bits 14-31 of its first word).
  uint32_t motor_distance(int motor) const;
  // Writes both distance fields of motor's command; the command becomes pending.
  void set_motor_distance(int motor, uint32_t distance);
  uint8_t load_speed() const { return load_speed_.payload[0]; }
  // The load speed becomes pending.
  void set_load_speed(uint8_t speed);

  // For the tests: the payloads as they stand.
  std::span<const uint8_t> motor_command(int motor) const { return motor_.at(static_cast<std::size_t>(motor)).payload; }
  std::span<const uint8_t> krotor_config() const { return krotor_.payload; }

 private:
  std::array<SrmConfigSlot<kMotorCommandKey, 8>, kMotors> motor_;
  SrmConfigSlot<kKrotorConfigKey, 38> krotor_;
  SrmConfigSlot<kGeneralConfigKey, 10> general_;
  SrmConfigSlot<kFirmwareVersionsKey, 61> firmware_versions_;
  SrmConfigSlot<kKvPortConfigKey, 8> kv_port_;
  SrmConfigSlot<kSeedSensorConfigKey, 2> seed_sensor_;
  SrmConfigSlot<kRaveltConfigKey, 8> ravelt_;
  SrmConfigSlot<kRaveltSensorConfigKey, 2> ravelt_sensor_;
  SrmConfigSlot<kLoadSpeedKey, 1> load_speed_;
  bool firmware_versions_filled_ = false;
};

}  // namespace Comm
