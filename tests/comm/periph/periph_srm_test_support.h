// A row module's device object over a fake driver, a feature record and a
// manual clock.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "comm/datasets/posted_packets.h"
#include "comm/features/planter_feature_status.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/periph_notification.h"
#include "comm/periph/periph_srm.h"
#include "comm/periph/srm_device_host.h"
#include "comm/periph/srm_device_table.h"
#include "config_manager/module_row_map.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"

namespace srm_device_test {

class FakeSrmHost final : public Comm::SrmDeviceHost {
 public:
  FakeSrmHost(const ThreadComm::ModuleRowMap& row_map, ClockSource& clock)
      : features_(row_map, posted_.poster()), clock_(clock) {}

  void device_state_changed(Comm::PeriphSrm& device) override { state_reports.push_back(device.state()); }
  void configuration_changed(Comm::PeriphSrm& /*device*/) override { ++configuration_reports; }
  bool srm_update_finished(int /*address*/) override { return update_finished; }
  bool any_update_pending(int /*address*/) const override { return pending; }
  bool sub_device_update(Comm::SrmSubDevice kind, int /*address*/, int& progress) const override {
    const auto found = updates.find(kind);
    if (found == updates.end()) return false;
    progress = found->second;
    return true;
  }
  std::span<const uint8_t> firmware_versions() override { return versions; }
  Comm::PlanterFeatureStatus& features() override { return features_; }
  Comm::DcPoster& poster() override { return posted_.poster(); }
  ClockSource& clock() override { return clock_; }

  // The (code, value) of each notification posted since the last call.
  std::vector<std::pair<int, int>> take_notifications() {
    std::vector<std::pair<int, int>> taken;
    for (const auto& body : posted_.take_dc()) {
      if (body.size() >= Comm::kNotificationBodySize) taken.emplace_back(read_i32(body, 20), read_i32(body, 24));
    }
    return taken;
  }

  // The DC bodies posted since the last call.
  std::vector<std::vector<uint8_t>> take_posted() { return posted_.take_dc(); }

  std::vector<Comm::SrmState> state_reports;
  int configuration_reports = 0;
  bool update_finished = false;
  bool pending = false;
  std::map<Comm::SrmSubDevice, int> updates;  // groups under way, with their progress
  std::array<uint8_t, 61> versions{};

 private:
  static int read_i32(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24);
  }

  PostedPackets posted_;
  Comm::PlanterFeatureStatus features_;
  ClockSource& clock_;
};

// One request as the bus would see it.
struct SrmRequest {
  uint32_t key = 0;
  int destination = -1;
  std::vector<uint8_t> data;
};

class PeriphSrmTest : public BusTest {
 protected:
  static constexpr int kIndex = 2;  // address 0x22, "SRM #3"

  PeriphSrmTest() {
    entry_.serial_low = 0x44332211;
    entry_.serial_high = 0x6655;
    entry_.flags = Comm::kSrmEntryPresent;
    take_log_lines();
  }

  // The next request at the clock's time; none when the device sends nothing.
  std::optional<SrmRequest> request() { return request_from(device_); }

  std::optional<SrmRequest> request_from(Comm::PeriphSrm& device) {
    std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
    const int length = device.get_request(packet, clock_.monotonic_us());
    if (length == 0) return std::nullopt;
    const uint32_t id = Comm::incab_id(packet);
    EXPECT_EQ(static_cast<std::size_t>(length), Comm::packet_length(packet));
    const std::span<const uint8_t> data = Comm::incab_data(packet);
    return SrmRequest{Comm::can_key(id), Comm::pdu_specific(id), {data.begin(), data.end()}};
  }

  // The keys of the requests, one call each 10 ms over the given time.
  std::vector<std::pair<int64_t, uint32_t>> requests_over(int64_t span_us) {
    std::vector<std::pair<int64_t, uint32_t>> sent;
    const int64_t start = clock_.monotonic_us();
    for (int64_t t = 0; t < span_us; t += 10'000) {
      clock_.set_monotonic_us(start + t);
      if (const auto r = request()) sent.emplace_back(t, r->key);
    }
    return sent;
  }

  // Hands the device a message of key with data from its module.
  void receive(uint32_t key, std::vector<uint8_t> data) {
    std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
    const int length = Comm::write_can_message(packet, key, data);
    ASSERT_GT(length, 0);
    device_.process_packet(std::span(packet).first(static_cast<std::size_t>(length)), clock_.monotonic_us());
  }

  void mark_present() { host_.features().row_module_seen(kIndex, clock_.monotonic_us()); }

  ManualClock clock_;
  ThreadComm::ModuleRowMap row_map_{};
  FakeSrmHost host_{row_map_, clock_};
  Comm::SrmTableEntry entry_;
  Comm::PeriphSrm device_{host_, kIndex, row_map_, entry_, clock_.monotonic_us()};
};

}  // namespace srm_device_test
