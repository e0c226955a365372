// The row-module driver's transmit schedule: the posts of each second,
// then one message per call, the first due in a fixed order.
#include <cstring>

#include "comm/drivers/srm.h"
#include "comm/features/planter_feature_status.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/comm_modes.h"
#include "comm/link/dc_post.h"
#include "comm/periph/periph_srm.h"
#include "packets/dc_srm_packets.h"
#include "packets/packet_bytes.h"
#include "platform/clock_source.h"

namespace Comm {
namespace {

constexpr uint32_t kSrmWriteTransmitFlag = uint32_t{1} << 27;
constexpr uint32_t kSrmWriteGroupMask = 0x0FFFFFFFu;
constexpr int kSrmWriteEraseFormat = 225;
constexpr std::size_t kSrmWriteGlimoraGroup = 5;

}  // namespace

int Srm::get_write_data(std::span<uint8_t> packet) {
  if (system_mode_ == kTestStandSystemMode) return 0;
  const int64_t now = clock_.monotonic_us();
  periodic_posts(now);
  if (!enabled_) return 0;
  if (state_ == SRM_DRIVER_STATE_DAISY_CHAIN) {
    if (daisy_.is_complete()) {
      set_state(planter_config_received_ ? SRM_DRIVER_STATE_BOOTING : SRM_DRIVER_STATE_PLANTER_CONFIG);
      return 0;
    }
    return finish_packet(now, packet, static_cast<int>(daisy_.daisy_get_request(packet, now)));
  }
  if (data_tick_timer_.expired(now)) rows_.tick(now, electric_drives_);
  // The row data ticks once a second; a stale yaw is reported within a cycle.
  gyro_relay_.poll(now);
  return finish_packet(now, packet, next_message(now, packet));
}

void Srm::periodic_posts(int64_t now_us) {
  if (second_timer_.expired(now_us)) {
    rows_.stats().report(now_us);
    post_device_table(now_us);
    FirmwareProgrammer& sensors = groups_[kSrmWriteGlimoraGroup];
    const bool active = sensors.is_busy();
    if (active != firmware_active_) {
      firmware_active_ = active;
      if (state_ == SRM_DRIVER_STATE_RUNNING) report_ready(false);
    }
    if (active) {
      ThreadComm::DcSrmSensorUpdatePacket update{};
      update.header = {ThreadComm::DC_PACKET_TYPE_SRM_GM_UPDATE_STATUS, 0, now_us};
      update.progress = static_cast<uint8_t>(sensors.get_busy_progress());
      poster_.post(packet_bytes(update));
    }
  }
  if (tenth_timer_.expired(now_us)) features_.periodic_update(now_us);
}

void Srm::post_device_table(int64_t now_us) {
  ThreadComm::DcSrmDeviceTablePacket posted{};
  posted.header = {ThreadComm::DC_PACKET_TYPE_ACTIVE_PERIPH_CONFIG, 0, now_us};
  const auto bytes = srm_table_bytes(table_);
  static_assert(sizeof posted.table == bytes.size());
  std::memcpy(posted.table, bytes.data(), bytes.size());
  posted.simulation = modes_.demo() ? 1 : 0;
  posted.simulation_without_data = modes_.legacy_demo() ? 1 : 0;
  poster_.post(packet_bytes(posted));
}

int Srm::next_message(int64_t now_us, std::span<uint8_t> packet) {
  if (const int size = commands_.next(now_us, packet, *this)) return size;
  if (const int size = rows_.live_seed().next_frame(now_us, packet)) return size;
  if (const int size = next_firmware_message(now_us, packet)) return size;
  return next_device_request(now_us, packet);
}

int Srm::next_firmware_message(int64_t now_us, std::span<uint8_t> packet) {
  for (FirmwareProgrammer& group : groups_) {
    if (const int size = group.run(packet, now_us)) return size;
  }
  return 0;
}

int Srm::next_device_request(int64_t now_us, std::span<uint8_t> packet) {
  for (std::size_t asked = 0; asked < devices_.size(); ++asked) {
    if (round_robin_ >= devices_.size()) round_robin_ = 0;
    PeriphSrm* device = devices_[round_robin_].get();
    round_robin_ = (round_robin_ + 1) % devices_.size();
    if (device == nullptr) continue;
    if (const int size = device->get_request(packet, now_us)) return size;
  }
  return 0;
}

int Srm::finish_packet(int64_t now_us, std::span<uint8_t> packet, int size) {
  if (size <= 0) return 0;
  const uint32_t id = (incab_id(packet) & kSrmWriteGroupMask) | (static_cast<uint32_t>(kIdGroupCan) << 28);
  set_incab_id(packet, id | kSrmWriteTransmitFlag);
  if (pdu_format(id) == kSrmWriteEraseFormat) daisy_.hold_off_until(now_us + kEraseHoldOffUs);
  return size;
}

bool Srm::has_due_motor_command() const {
  for (const auto& device : devices_) {
    if (device != nullptr && device->has_due_motor_command()) return true;
  }
  return false;
}

void Srm::expire_motor_commands(int64_t fix_time_us, uint32_t& missed) {
  for (const auto& device : devices_) {
    if (device != nullptr) device->expire_motor_commands(fix_time_us, missed);
  }
}

}  // namespace Comm
