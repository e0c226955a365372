// Test harness of the control-module driver: a driver over a manual clock,
// a recording DC inbox, a planter-feature table and a recording
// configuration source, with the module's image an in-memory one of the
// given version (none: an unusable image). Messages to the driver are
// built as the gateway delivers them; what it sends is read back as
// (key, destination, data).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <vector>

#include "comm/datasets/posted_packets.h"
#include "comm/drivers/cpm.h"
#include "comm/drivers/cpm_config_source.h"
#include "comm/features/planter_feature_status.h"
#include "comm/framing/incab_packet.h"
#include "comm/programmer/fake_firmware.h"
#include "config_manager/module_row_map.h"
#include "packets/comm_in_packets.h"
#include "support/manual_clock.h"

// Records what the driver asks and hands out the messages queued on it.
class RecordingCpmConfigSource final : public Comm::CpmConfigSource {
 public:
  struct Message {
    uint32_t key;
    std::vector<uint8_t> data;
  };

  void handle_command(const ThreadComm::CommInPacket& command) override { command_types.push_back(command.type()); }
  void handle_request(std::span<const uint8_t> request_data) override {
    requests.emplace_back(request_data.begin(), request_data.end());
  }
  int next_message(std::span<uint8_t> packet, bool all_messages) override {
    asked.push_back(all_messages);
    if (queued.empty()) return 0;
    const int size = Comm::write_can_message(packet, queued.front().key, queued.front().data);
    if (size > 0) queued.erase(queued.begin());
    return size;
  }

  std::vector<int32_t> command_types;
  std::vector<std::vector<uint8_t>> requests;
  std::vector<bool> asked;  // the all_messages argument of each call
  std::vector<Message> queued;
};

// One message the driver sent.
struct CpmSent {
  uint32_t id = 0;
  std::size_t length = 0;
  std::vector<uint8_t> data;

  uint32_t key() const { return Comm::can_key(id); }
  bool operator==(const CpmSent&) const = default;
};

inline void PrintTo(const CpmSent& sent, std::ostream* out) {
  *out << "{id 0x" << std::hex << sent.id << std::dec << ", length " << sent.length << ", data";
  for (const uint8_t byte : sent.data) *out << ' ' << static_cast<int>(byte);
  *out << '}';
}

class CpmHarness {
 public:
  static constexpr int64_t kStartUs = 50'000;

  // image: the version of the module image the driver carries; none for an unusable image.
  explicit CpmHarness(std::optional<Comm::FirmwareVersion> image = std::nullopt)
      : family_(Comm::kFirmwareKindC2000, [image](const Comm::FirmwareDescriptor&) {
          return image ? std::make_shared<FakeFirmware>(*image, fake_image_bytes(64))
                       : std::make_shared<FakeFirmware>(Comm::FirmwareVersion{}, std::vector<uint8_t>{});
        }) {
    cpm_ = std::make_unique<Comm::Cpm>(Comm::Cpm::Links{clock_, posted_.poster(), features_, config_});
  }

  Comm::Cpm& cpm() { return *cpm_; }

  // The packet of key from source with data, as the gateway delivers it.
  static std::vector<uint8_t> message(uint32_t key, int source, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> packet(Comm::kIncabMaxPacketLength);
    const int length = Comm::write_can_message(packet, key, data);
    EXPECT_GT(length, 0);
    packet.resize(static_cast<std::size_t>(length));
    Comm::set_incab_id(packet, Comm::incab_id(packet) | (static_cast<uint32_t>(source) << 16));
    return packet;
  }

  void receive(uint32_t key, const std::vector<uint8_t>& data, int source = Comm::kCpmAddress) {
    cpm_->process_read_data(message(key, source, data));
  }

  // The bootloader's identify: module type, then the five version bytes.
  void identify(int type, const Comm::FirmwareVersion& version = {}) {
    std::vector<uint8_t> data = {static_cast<uint8_t>(type)};
    const auto bytes = version.bytes();
    data.insert(data.end(), bytes.begin(), bytes.end());
    receive(0xE0, data);
  }

  // One call of the transmit schedule; none when it gave nothing.
  std::optional<CpmSent> write() {
    std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
    const int length = cpm_->get_write_data(packet);
    if (length <= 0) return std::nullopt;
    EXPECT_EQ(static_cast<std::size_t>(length), Comm::packet_length(packet));
    const auto data = Comm::incab_data(packet);
    return CpmSent{Comm::incab_id(packet), static_cast<std::size_t>(length), {data.begin(), data.end()}};
  }

  // Calls the schedule until it gives nothing (at most 20 times); what it sent.
  std::vector<CpmSent> drain() {
    std::vector<CpmSent> sent;
    for (int call = 0; call < 20; ++call) {
      const auto next = write();
      if (!next) break;
      sent.push_back(*next);
    }
    return sent;
  }

  // Brings an enabled driver into state: identify of module type
  // kCpmDeviceType leaves the update at once (nothing to program), an
  // identify of a type without a programmer keeps it updating.
  void bring_to(Comm::CpmState state) {
    cpm_->enable(1);
    switch (state) {
      case Comm::CPM_STATE_RESET:
        break;
      case Comm::CPM_STATE_OFF:
        clock_.advance_us(10'000'001);
        drain();
        break;
      case Comm::CPM_STATE_FIRMWARE_UPDATE:
        identify(kOtherDeviceType);
        break;
      case Comm::CPM_STATE_RUNNING:
        identify(Comm::kCpmDeviceType);
        drain();
        break;
      case Comm::CPM_STATE_LOST_RESET:
        bring_to(Comm::CPM_STATE_RUNNING);
        clock_.advance_us(5'000'001);
        drain();
        break;
      case Comm::CPM_STATE_LOST_FIRMWARE_UPDATE:
        bring_to(Comm::CPM_STATE_LOST_RESET);
        identify(kOtherDeviceType);
        break;
    }
    EXPECT_EQ(cpm_->state(), state);
  }

  // A module type no programmer serves.
  static constexpr int kOtherDeviceType = 0x55;

  ManualClock clock_{kStartUs};
  PostedPackets posted_;
  ThreadComm::ModuleRowMap row_map_;
  Comm::PlanterFeatureStatus features_{row_map_, posted_.poster()};
  RecordingCpmConfigSource config_;

 private:
  ScopedFirmwareFamily family_;
  std::unique_ptr<Comm::Cpm> cpm_;
};
