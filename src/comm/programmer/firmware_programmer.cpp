// The owner of a driver's programmers: its module list, the received
// programming messages and the hand-over of modules to a programmer.
#include "comm/programmer/firmware_programmer.h"

#include <algorithm>
#include <utility>

#include "comm/framing/incab_packet.h"
#include "comm/programmer/programmer_impl.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {
namespace {

// The keys of the handled messages (all PDU1, data page 0).
constexpr uint32_t kIdentifyKey = 0xE0;
constexpr uint32_t kRequestFirmwareKey = 0xB5;
constexpr uint32_t kBootloaderResponseKey = 0xE4;
constexpr uint32_t kLocalBusResponseKey = 0xB7;

// Data bytes each message must hold: type and version; type; PGN and
// status; PGN, type and status.
constexpr std::size_t kIdentifyLength = 1 + FirmwareVersion::kSize;
constexpr std::size_t kRequestFirmwareLength = 1;
constexpr std::size_t kBootloaderResponseLength = 4;
constexpr std::size_t kLocalBusResponseLength = 5;

bool device_dump_on() {
  return opt::d_dump != 0 && (opt::d_firmware_programmer != 0 || opt::d_detailed_log != 0);
}

uint32_t response_pgn(std::span<const uint8_t> data) {
  return static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) |
         (static_cast<uint32_t>(data[2]) << 16);
}

}  // namespace

FirmwareProgrammer::FirmwareProgrammer() = default;
FirmwareProgrammer::~FirmwareProgrammer() = default;

void FirmwareProgrammer::add_programmer(bool local_bus, int device_type, std::shared_ptr<Firmware> image) {
  programmers_[device_type] = std::make_shared<FirmwareProgrammerImpl>(local_bus, device_type, std::move(image));
}

void FirmwareProgrammer::add_device(int address, uint64_t serial) { devices_[address] = FirmwareDevice{.serial = serial}; }

void FirmwareProgrammer::reset(int64_t now_us) {
  devices_.clear();
  for (auto& [type, programmer] : programmers_) programmer->complete(now_us);
}

void FirmwareProgrammer::process_packet(std::span<const uint8_t> packet, int64_t now_us) {
  if (packet.size() < kIncabHeaderLength) return;
  const uint32_t id = incab_id(packet);
  const int address = incab_src_addr(id);
  const std::span<const uint8_t> data = incab_data(packet);
  switch (can_key(id)) {
    case kIdentifyKey:
      if (data.size() >= kIdentifyLength) identify(address, data, now_us);
      break;
    case kRequestFirmwareKey:
      if (data.size() >= kRequestFirmwareLength) request_firmware(address, data, now_us);
      break;
    case kBootloaderResponseKey:
      if (data.size() >= kBootloaderResponseLength) {
        const int status = data[3] == kResponseDone || data[3] == kResponseInProgress ? data[3] : 1;
        for (auto& [type, programmer] : programmers_) {
          programmer->process_response(address, response_pgn(data), status, now_us);
        }
      }
      break;
    case kLocalBusResponseKey:
      if (data.size() >= kLocalBusResponseLength) {
        const auto found = programmers_.find(data[3]);
        if (found != programmers_.end()) found->second->process_response(address, response_pgn(data), data[4], now_us);
      }
      break;
    default:
      break;
  }
}

void FirmwareProgrammer::identify(int address, std::span<const uint8_t> data, int64_t now_us) {
  for (auto& [type, programmer] : programmers_) {
    if (programmer->state() == FirmwareProgrammerImpl::STATE_RESET && programmer->device_acked(address)) {
      programmer->advance(now_us);
    }
  }
  const auto device = devices_.find(address);
  const auto programmer = programmers_.find(data[0]);
  if (device != devices_.end() && programmer != programmers_.end()) {
    FirmwareDevice& entry = device->second;
    entry.device_type = data[0];
    entry.identified = true;
    const bool same = FirmwareVersion::from_bytes(data.subspan(1)) == programmer->second->version();
    const bool left_alone = same && (opt::force_srm_fw_update == 0 || programmed_.contains(address));
    entry.needs_update = programmer->second->image_usable() && !left_alone;
  }
  if (device_dump_on()) {
    debug_printf(DLOG_TS "FirmwareProgrammer: After processing Identify for address %02x:\n", get_current_time_us(),
                 address);
  }
  assign(now_us);
}

void FirmwareProgrammer::request_firmware(int address, std::span<const uint8_t> data, int64_t now_us) {
  const auto device = devices_.find(address);
  const auto programmer = programmers_.find(data[0]);
  if (device != devices_.end() && programmer != programmers_.end()) {
    FirmwareDevice& entry = device->second;
    entry.device_type = data[0];
    entry.identified = true;
    entry.needs_update = programmer->second->image_usable();
  }
  if (device_dump_on()) {
    debug_printf(DLOG_TS "FirmwareProgrammer: After processing RequestFirmware for address %02x:\n",
                 get_current_time_us(), address);
  }
  assign(now_us);
}

void FirmwareProgrammer::log_devices() const {
  for (const auto& [address, device] : devices_) {
    debug_printf(DLOG_TS "FirmwareProgrammer: Device %02x, serial %" PRIu64 ", type=%02x, identified=%d, needs update=%d\n",
                 get_current_time_us(), address, device.serial, device.device_type, static_cast<int>(device.identified),
                 static_cast<int>(device.needs_update));
  }
}

void FirmwareProgrammer::assign(int64_t now_us) {
  if (device_dump_on()) log_devices();
  for (auto& [type, programmer] : programmers_) {
    if (!programmer->is_idle() || !programmer->image_usable()) continue;
    bool handed = false;
    for (auto& [address, device] : devices_) {
      if (!device.needs_update || device.device_type != type) continue;
      programmer->add_device(address, device);
      programmed_.insert(address);
      device.needs_update = false;
      device.identified = false;
      handed = true;
    }
    if (handed) programmer->restart(now_us);
  }
}

int FirmwareProgrammer::run(std::span<uint8_t> packet, int64_t now_us) {
  for (auto& [type, programmer] : programmers_) {
    const int length = programmer->tick(packet, now_us);
    if (length > 0) return length;
  }
  return 0;
}

bool FirmwareProgrammer::is_busy() const {
  return std::ranges::any_of(programmers_, [](const auto& entry) { return !entry.second->is_idle(); });
}

bool FirmwareProgrammer::is_device_current(int address) {
  const auto [found, added] = devices_.try_emplace(address);
  if (added) return false;
  const FirmwareDevice& device = found->second;
  return device.identified && !device.needs_update && !is_device_in_programming(address);
}

bool FirmwareProgrammer::is_device_in_programming(int address) const {
  return std::ranges::any_of(programmers_, [address](const auto& entry) { return entry.second->has_device(address); });
}

int FirmwareProgrammer::get_progress(int address) const {
  for (const auto& [type, programmer] : programmers_) {
    if (programmer->has_device(address)) return programmer->progress();
  }
  return 0;
}

int FirmwareProgrammer::get_busy_progress() const {
  for (const auto& [type, programmer] : programmers_) {
    if (!programmer->is_idle()) return programmer->progress();
  }
  return 0;
}

FirmwareVersion FirmwareProgrammer::get_version(int device_type) const {
  const auto found = programmers_.find(device_type);
  return found == programmers_.end() ? FirmwareVersion{} : found->second->version();
}

void FirmwareProgrammer::set_program_timeout(int64_t timeout_us) {
  for (auto& [type, programmer] : programmers_) programmer->set_program_timeout(timeout_us);
}

}  // namespace Comm
