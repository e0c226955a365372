// Downforce's share of one row-unit packet of a 54-row planter with a load
// sensor on every row: the rows' status update with every window full,
// plus one control tick, beside the least window work, copying the 54
// rows' readings into samples and pushing each into one std::deque per row
// with a running sum. Goal: at most three times the floor and under 50 us
// per packet. Items are row-unit packets.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "dataproc/down_force/down_force_control.h"
#include "packets/dc_row_unit_packet.h"

namespace {

constexpr int kRows = 54;
constexpr int32_t kZeroOffset = 1000;
constexpr int64_t kTickUs = 50'000;

// Keeps the last GUI packet's bytes and drops everything else.
class DiscardingOutputs final : public DownForceOutputs {
 public:
  void post_gui(int32_t, const void* bytes, std::size_t size) override {
    std::memcpy(last_.data(), bytes, std::min(size, last_.size()));
  }
  void send_command(std::unique_ptr<ThreadComm::CommInPacket>) override {}
  void show_popup(const std::string&) override {}
  void post_event(int32_t, int32_t, bool, const std::string&) override {}
  void post_tracked_event(int32_t, bool) override {}
  bool commit_system_enabled(bool) override { return true; }
  bool commit_control_mode(int32_t) override { return true; }
  bool commit_zero_offsets(const LoadSensorOffsets&) override { return true; }
  bool commit_nimbrel_timestamp(uint32_t) override { return true; }
  void share_enabled(int32_t) override {}
  void jump_to_window(int32_t) override {}
  void publish_nimbrel_data(const veltrin::protobuf::NimbrelData&) override {}

 private:
  std::array<unsigned char, sizeof(DownForceStatus)> last_{};
};

veltrin::config::PlanterConfig planter() {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(kRows);
  for (int row = 0; row < kRows; ++row) {
    auto* sensor = config.mutable_sensors()->mutable_load()->add_row();
    sensor->set_gain(1.0f);
    sensor->set_zero_offset(kZeroOffset);
  }
  return config;
}

// Every row reports a load sensor; the loads differ a little per row and
// per packet.
void fill_packet(ThreadComm::DcRowUnitPacket& packet, int64_t sequence) {
  for (int row = 0; row < kRows; ++row) {
    const auto load = static_cast<float>(300 + row + sequence % 7);
    ThreadComm::DcRowUnitEntryA entry{};
    entry.flags = 0x40;
    entry.average_bits = static_cast<uint16_t>(kZeroOffset + load);
    entry.std_dev_bits = static_cast<uint16_t>(2 + row % 3);
    for (ThreadComm::DcRowUnitGroup* group :
         {&entry.group1, &entry.group2, &entry.group3, &entry.group4, &entry.group5}) {
      group->minimum = static_cast<uint16_t>(kZeroOffset + load - 150);
      group->too_low_pct = 0;
    }
    packet.entries[row] = entry;
    packet.average_lbs[row] = load;
  }
}

void BM_DownForceWindowFloor(benchmark::State& state) {
  ThreadComm::DcRowUnitPacket packet{};
  std::array<std::deque<DownForceSample>, kRows> windows;
  std::array<double, kRows> sums{};
  int64_t sequence = 0;
  for (auto _ : state) {
    fill_packet(packet, ++sequence);
    for (int row = 0; row < kRows; ++row) {
      const ThreadComm::DcRowUnitEntryA& entry = packet.entries[row];
      DownForceSample sample;
      sample.load = packet.average_lbs[row];
      sample.margin = static_cast<float>(entry.group1.minimum - kZeroOffset);
      sample.variation = static_cast<float>(entry.std_dev_bits);
      sample.ground_contact = 100.0f - static_cast<float>(entry.group1.too_low_pct);
      auto& window = windows[static_cast<std::size_t>(row)];
      window.push_back(sample);
      sums[static_cast<std::size_t>(row)] += sample.load;
      if (window.size() > kLongWindow) {
        sums[static_cast<std::size_t>(row)] -= window.front().load;
        window.pop_front();
      }
    }
    benchmark::DoNotOptimize(sums);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DownForceWindowFloor);

void BM_DownForceRowsAndTick(benchmark::State& state) {
  DiscardingOutputs outputs;
  DownForceSupervisor control(outputs);
  DownForceRows rows(outputs);
  const veltrin::config::PlanterConfig config = planter();
  control.init(config);
  DownForceRowInputs in;
  in.planting = true;
  in.ground_speed = 5.0;
  DownForceTickInputs tick;
  tick.run_state = 2;
  tick.planting_state = 1;
  ThreadComm::DcRowUnitPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_ROW_UNIT_DATA;
  int64_t sequence = 0;
  // Every window full before the timing starts.
  for (; sequence < static_cast<int64_t>(kLongWindow); ++sequence) {
    fill_packet(packet, sequence);
    rows.update_rows(packet, config, in, control);
  }
  for (auto _ : state) {
    fill_packet(packet, ++sequence);
    rows.update_rows(packet, config, in, control);
    tick.now_us += kTickUs;
    tick.active_sensors = rows.get().active_sensors;
    control.tick(config, tick);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DownForceRowsAndTick);

}  // namespace
