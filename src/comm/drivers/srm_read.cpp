// The row-module driver's receive path: the daisy chain during discovery,
// then the firmware groups, the row data and the device objects.
#include <algorithm>
#include <array>
#include <optional>

#include "comm/drivers/srm.h"
#include "comm/features/planter_feature_status.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/periph_srm.h"
#include "options/options.h"
#include "platform/clock_source.h"
#include "syslog/event_posting.h"

namespace Comm {
namespace {

constexpr int32_t kSrmReadUnknownControllerEvent = 8;
constexpr uint32_t kSrmReadIdentifyKey = 224;
constexpr uint32_t kSrmReadResponseKey = 228;
constexpr uint32_t kSrmReadRequestFirmwareKey = 181;
constexpr uint32_t kSrmReadLocalBusResponseKey = 183;
constexpr uint32_t kSrmReadRequestKey = 234;
constexpr uint32_t kSrmReadLoadSpeedKey = 0xF2B1;
constexpr uint32_t kSrmReadGyroConfigKey = 0xF2B8;
constexpr uint32_t kSrmReadPlanterHeightKey = 0xF204;
constexpr uint32_t kSrmReadSourceShift = 16;

}  // namespace

void Srm::process_read_data(std::span<const uint8_t> packet) {
  if (opt::disable_srm != 0 || system_mode_ == kTestStandSystemMode) return;
  if (packet.size() < kIncabHeaderLength) return;
  const int64_t now = clock_.monotonic_us();
  const uint32_t id = incab_id(packet);
  // Counted before the state is looked at, so discovery traffic is in the statistics too.
  rows_.stats().record(now, incab_src_addr(id), can_key(id));
  if (state_ == SRM_DRIVER_STATE_DAISY_CHAIN) {
    if (daisy_.daisy_receive(packet, now)) features_.row_module_seen(0, now);
    // The packet that completes the chain is used up by discovery; normal routing starts with the
    // next one.
    if (daisy_.is_complete()) set_state(SRM_DRIVER_STATE_BOOTING);
    return;
  }
  process_running(now, packet);
  replay_for_fakes(now, packet);
}

bool Srm::known_module(int source, int slot) const {
  // The source check comes first because slot is source minus kFirstSrmAddress: a lower source
  // gives a negative slot, which must not reach the index below.
  if (source < kFirstSrmAddress || slot >= static_cast<int>(devices_.size())) return false;
  const PeriphSrm* device = devices_[static_cast<std::size_t>(slot)].get();
  return device != nullptr && device->address == source;
}

void Srm::process_running(int64_t now_us, std::span<const uint8_t> packet) {
  const uint32_t id = incab_id(packet);
  const uint32_t key = can_key(id);
  const int source = incab_src_addr(id);
  const int slot = source - kFirstSrmAddress;
  bool to_device = false;
  if (known_module(source, slot)) {
    // A known module's message stops here once the row data has handled it. What is left goes to
    // process_other and then to the device object, for example a request (234), which the row data
    // does not list. Unknown senders skip routing and reach process_other alone.
    to_device = route_known(now_us, slot, key, packet);
    if (!to_device) return;
  }
  process_other(now_us, to_device, key, packet);
  if (to_device) devices_[static_cast<std::size_t>(slot)]->process_packet(packet, now_us);
}

bool Srm::route_known(int64_t now_us, int slot, uint32_t key, std::span<const uint8_t> packet) {
  switch (key) {
    case kSrmReadIdentifyKey:
    case kSrmReadResponseKey:
      groups_[0].process_packet(packet, now_us);
      features_.row_module_seen(slot, now_us);
      return true;
    case kSrmReadRequestFirmwareKey:
    case kSrmReadLocalBusResponseKey:
      // Group 0 is left out because it takes the identify and response messages above.
      for (std::size_t group = 1; group < groups_.size(); ++group) groups_[group].process_packet(packet, now_us);
      features_.row_module_seen(slot, now_us);
      return true;
    default:
      return rows_.route(now_us, slot, key, incab_data(packet)) == SrmRoute::kToDevice;
  }
}

void Srm::process_other(int64_t now_us, bool known, uint32_t key, std::span<const uint8_t> packet) {
  const std::span<const uint8_t> data = incab_data(packet);
  switch (key) {
    case kSrmReadIdentifyKey:
      if (!known && !unknown_controller_active_) {
        // The flag latches once the post returns 1; until then each further identify message of an
        // unknown sender tries again.
        unknown_controller_active_ = syslog_post_event(kSrmReadUnknownControllerEvent, 0, true, 1, "", nullptr) == 1;
      }
      break;
    case kSrmReadRequestKey: {
      const std::optional<uint32_t> requested = requested_number(data);
      // An empty optional compares unequal to both numbers, so a request without a number does
      // nothing.
      if (requested == kSrmReadLoadSpeedKey) commands_.request_load_speed();
      if (requested == kSrmReadGyroConfigKey) commands_.request_gyro_config();
      break;
    }
    case kSrmReadPlanterHeightKey:
      rows_.on_planter_height(now_us, data);
      break;
    default:
      break;
  }
}

void Srm::replay_for_fakes(int64_t now_us, std::span<const uint8_t> packet) {
  if (opt::d_fake_srms <= 0 || devices_.size() < 2 || devices_[1] == nullptr) return;
  const uint32_t id = incab_id(packet);
  if (incab_src_addr(id) != devices_[1]->address) return;
  // The packet is read-only and its id has to change, so the replay works on a copy, cut to
  // kIncabMaxPacketLength.
  std::array<uint8_t, kIncabMaxPacketLength> copy{};
  const std::size_t length = std::min(packet.size(), copy.size());
  std::copy_n(packet.begin(), length, copy.begin());
  const std::span<uint8_t> replayed(copy.data(), length);
  for (const auto& device : devices_) {
    if (device == nullptr || !device->fake) continue;
    const uint32_t source = static_cast<uint32_t>(device->address) << kSrmReadSourceShift;
    // Swaps the source byte, bits 16 to 23, and keeps the rest of the id: address 40 puts 0x28
    // there. Starting from the original id each time lets all fakes share one buffer.
    set_incab_id(replayed, (id & ~(0xFFu << kSrmReadSourceShift)) | source);
    // Enters below process_read_data, so replayed packets are neither counted in the statistics
    // nor replayed again.
    process_running(now_us, replayed);
  }
}

}  // namespace Comm
