// The test stand's configuration messages: their values at construction,
// the fixed sending order and the module's requests.
#include "comm/drivers/cx_stand_config.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/srm_payload_bits.h"
#include "comm/periph/srm_planter_setup.h"
#include "comm/programmer/image_catalogue.h"
#include "config_manager/module_row_map.h"

namespace Comm {
namespace {

constexpr uint32_t kCxMotorFixedBits = 0x18;  // bits 3-4 of the first word
constexpr int kCxDistanceFirstBit = 14;
constexpr int kCxDistanceBits = 18;
constexpr uint32_t kCxSecondWordHighBits = 0xFFFC0000u;
constexpr int64_t kCxKrotorDriveConstant = 8280;
constexpr std::size_t kCxKrotorBlockSize = 10;
constexpr int64_t kCxKrotorTrailer = 0x0008;
constexpr int64_t kCxGeneralWord = 0x00A00000;
constexpr int64_t kCxGeneralByte4 = 0x19;
constexpr uint8_t kCxKvPortByte0 = 4;
constexpr uint8_t kCxSeedSensorModerate = 10;
constexpr uint8_t kCxSeedSensorSevere = 20;
// Bit 5 of the belt set-up's first byte is set on the test stand.
constexpr int kCxRaveltStandBit = 5;

template <typename Slot>
void enable_pending(Slot& slot) {
  slot.enable();
  slot.set_pending();
}

void set_u32(std::span<uint8_t> payload, std::size_t offset, int64_t value) {
  set_srm_field(payload, offset, 4, 0, 32, value);
}

}  // namespace

CxStandConfig::CxStandConfig() {
  for (int motor = 0; motor < kMotors; ++motor) {
    auto& slot = motor_[static_cast<std::size_t>(motor)];
    set_u32(slot.payload, 0, motor | kCxMotorFixedBits);
    set_u32(slot.payload, 4, kCxSecondWordHighBits);
    enable_pending(slot);
  }
  for (std::size_t block = 0; block < 2; ++block) {
    set_u32(krotor_.payload, block * kCxKrotorBlockSize + 2, kCxKrotorDriveConstant);
  }
  set_srm_u16(krotor_.payload, 2 * kCxKrotorBlockSize, kCxKrotorTrailer);
  enable_pending(krotor_);
  set_u32(general_.payload, 0, kCxGeneralWord);
  general_.payload[4] = kCxGeneralByte4;
  enable_pending(general_);
  kv_port_.payload[0] = kCxKvPortByte0;
  enable_pending(kv_port_);
  seed_sensor_.payload = {kCxSeedSensorModerate, kCxSeedSensorSevere};
  enable_pending(seed_sensor_);
  // The belt set-up of the planter configuration's defaults, not of the one in use.
  const SrmPlanterSetup defaults = compute_srm_setup(veltrin::config::PlanterConfig::default_instance(), 0,
                                                     ThreadComm::ModuleRowMap{}, SrmPlanterSetup{});
  ravelt_.payload = defaults.ravelt.bytes;
  set_srm_bit(ravelt_.payload, 0, kCxRaveltStandBit, true);
  enable_pending(ravelt_);
  ravelt_sensor_.payload = defaults.ravelt_sensor.bytes;
  enable_pending(ravelt_sensor_);
  enable_pending(load_speed_);
}

int CxStandConfig::next_message(std::span<uint8_t> packet) {
  for (auto& motor : motor_) {
    if (const int size = motor.send(packet)) return size;
  }
  if (const int size = krotor_.send(packet)) return size;
  if (const int size = general_.send(packet)) return size;
  if (const int size = firmware_versions_.send(packet)) return size;
  if (const int size = kv_port_.send(packet)) return size;
  if (const int size = seed_sensor_.send(packet)) return size;
  if (const int size = ravelt_.send(packet)) return size;
  if (const int size = ravelt_sensor_.send(packet)) return size;
  return load_speed_.send(packet);
}

void CxStandConfig::handle_request(std::span<const uint8_t> request_data) {
  if (request_data.size() < 3) return;
  const uint8_t format = request_data[1];
  switch (format) {
    case kKrotorConfigKey:
      krotor_.set_force();
      break;
    case kGeneralConfigKey:
      general_.set_force();
      break;
    case kRaveltConfigKey:
      ravelt_.set_force();
      break;
    case kRaveltSensorConfigKey:
      ravelt_sensor_.set_force();
      break;
    case kSeedSensorConfigKey:
      seed_sensor_.set_force();
      seed_sensor_.enable();
      break;
    case kKvPortConfigKey:
      kv_port_.set_force();
      kv_port_.enable();
      break;
    case kFirmwareVersionsKey:
      if (!firmware_versions_filled_) {
        const auto versions = build_firmware_versions();
        std::copy(versions.begin(), versions.end(), firmware_versions_.payload.begin());
        firmware_versions_filled_ = true;
        enable_pending(firmware_versions_);
      }
      firmware_versions_.set_force();
      break;
    default:
      if (format >= kPdu2FirstFormat && (request_data[0] | (uint32_t{format} << 8)) == kLoadSpeedKey) {
        load_speed_.set_force();
      }
      break;
  }
}

void CxStandConfig::set_motor_type(uint8_t type) {
  krotor_.payload[1] = type;
  krotor_.payload[kCxKrotorBlockSize + 1] = type;
  enable_pending(krotor_);
}

void CxStandConfig::force_motor_command(int motor) { motor_.at(static_cast<std::size_t>(motor)).set_force(); }

uint32_t CxStandConfig::motor_distance(int motor) const {
  return srm_field(motor_.at(static_cast<std::size_t>(motor)).payload, 0, 4, kCxDistanceFirstBit, kCxDistanceBits);
}

void CxStandConfig::set_motor_distance(int motor, uint32_t distance) {
  auto& slot = motor_.at(static_cast<std::size_t>(motor));
  set_srm_field(slot.payload, 0, 4, kCxDistanceFirstBit, kCxDistanceBits, distance);
  set_srm_field(slot.payload, 4, 4, 0, kCxDistanceBits, distance);
  slot.set_pending();
}

void CxStandConfig::set_load_speed(uint8_t speed) {
  load_speed_.payload[0] = speed;
  load_speed_.set_pending();
}

}  // namespace Comm
