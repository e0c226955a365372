// The row data sets at a 54-row planter's full module rate: per iteration
// one seed period (two sequences, 200 ms of traffic) goes in through the
// seed and row-unit sets' entries, with the events (built or not) and block
// packets it produces, against a baseline that only copies the same
// message bytes. A set joins by adding its messages to PlanterTraffic and
// its entries to RowDataSets::send.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/data_set.h"
#include "comm/datasets/row_unit_data_set.h"
#include "comm/datasets/seed_data_set.h"
#include "comm/link/dc_post.h"
#include "config_manager/companion_comm.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int kBenchRows = Comm::kDataSetRows;
constexpr int kModuleSequences = 60;  // modules count 0 to 59
constexpr int64_t kSequenceUsec = 100'000;

// What the row modules send at each module sequence number.
struct PlanterTraffic {
  struct Message {
    int row;
    std::vector<uint8_t> bytes;
  };
  struct AuxReading {
    int row;
    int sensor;
    Comm::SRM_AuxStatusSensor record;
  };
  // Even sequences: seed data, down-force monitor, status and three aux
  // sensors per row; every 5th: spacing and the second monitor.
  std::array<std::vector<Message>, kModuleSequences> seed_data;
  std::array<std::vector<Message>, kModuleSequences> sri;
  std::array<std::vector<Message>, kModuleSequences> kv_monitor;
  std::array<std::vector<Message>, kModuleSequences> kv_monitor2;
  std::array<std::vector<Message>, kModuleSequences> status;
  std::array<std::vector<AuxReading>, kModuleSequences> aux;

  PlanterTraffic() {
    for (int sequence = 0; sequence < kModuleSequences; ++sequence) {
      for (int row = 0; row < kBenchRows; ++row) {
        const auto s = static_cast<uint8_t>(sequence);
        const auto varied = static_cast<uint8_t>(row + sequence);
        if (sequence % 2 == 0) {
          // good, misplaced, skips and doubles that vary by row and sequence
          seed_data[static_cast<std::size_t>(sequence)].push_back(
              {row, {s, static_cast<uint8_t>(20 + varied % 8), static_cast<uint8_t>(0x40 | varied % 3 << 2),
                     static_cast<uint8_t>(varied % 4 << 2), static_cast<uint8_t>(varied % 3), 0x10, 0x40, 0x1F}});
        }
        if (sequence % 5 == 0) {
          sri[static_cast<std::size_t>(sequence)].push_back({row, {s, 0x10, 0x27, 0x00, 0xC8, 0x00, 8}});
          kv_monitor2[static_cast<std::size_t>(sequence)].push_back({row, {s, 0, 12, 0x20, 0x03}});
        }
        if (sequence % 2 == 0) {
          kv_monitor[static_cast<std::size_t>(sequence)].push_back({row, {s, 120, 0, 110, 5, 0x31}});
          status[static_cast<std::size_t>(sequence)].push_back({row, {s, 0, 15, 0, 0, 0, 0, 0}});
          for (int sensor = 0; sensor < Comm::kRowUnitSensors; ++sensor) {
            aux[static_cast<std::size_t>(sequence)].push_back(
                {row, sensor, Comm::aux_sensor_record(static_cast<uint16_t>(sensor + 1), 2000)});
          }
        }
      }
    }
  }
};

// A DC inbox that hands out one record and keeps nothing.
struct DiscardingInbox {
  static inline std::array<uint8_t, 4096> record{};
  static inline int64_t posted = 0;
  static void* alloc(std::size_t size) { return size <= record.size() ? record.data() : nullptr; }
  static void post(void*) { ++posted; }
};

class RowDataSets {
 public:
  RowDataSets() {
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_num_rows(kBenchRows);
    seed_.configure(config);
    row_unit_.configure(config);
  }

  // The messages of one module sequence, in the order a module sends them.
  void send(const PlanterTraffic& traffic, int sequence, int64_t time_usec) {
    const auto s = static_cast<std::size_t>(sequence);
    for (const auto& message : traffic.seed_data[s]) seed_.set().on_seed_data(time_usec, message.row, message.bytes);
    for (const auto& message : traffic.sri[s]) seed_.set().on_sri(time_usec, message.row, message.bytes);
    Comm::RowUnitDataSet& row_unit = row_unit_.set();
    for (const auto& message : traffic.kv_monitor2[s]) row_unit.on_kv_monitor2(time_usec, message.row, message.bytes);
    for (const auto& message : traffic.kv_monitor[s]) row_unit.on_kv_monitor(time_usec, message.row, message.bytes);
    for (const auto& message : traffic.status[s]) row_unit.on_status(time_usec, message.row, message.bytes);
    for (const auto& reading : traffic.aux[s]) {
      row_unit.on_aux_status(time_usec, reading.row, sequence, reading.sensor, reading.record);
    }
  }

 private:
  Comm::DataSetRegistry registry_;
  Comm::DcPoster poster_{{DiscardingInbox::alloc, DiscardingInbox::post}};
  Comm::SrmSeedDataProcessor seed_{registry_, poster_};
  Comm::SrmRowUnitDataProcessor row_unit_{registry_, poster_};
};

// The floor: the same bytes copied into a ring of records per row.
class CopiedMessages {
 public:
  void send(const PlanterTraffic& traffic, int sequence) {
    const auto s = static_cast<std::size_t>(sequence);
    for (const auto& message : traffic.seed_data[s]) copy(message);
    for (const auto& message : traffic.sri[s]) copy(message);
    for (const auto& message : traffic.kv_monitor2[s]) copy(message);
    for (const auto& message : traffic.kv_monitor[s]) copy(message);
    for (const auto& message : traffic.status[s]) copy(message);
    for (const auto& reading : traffic.aux[s]) copy({reading.row, {reading.record.bytes.begin(), reading.record.bytes.end()}});
  }

 private:
  void copy(const PlanterTraffic::Message& message) {
    auto& slot = ring_[static_cast<std::size_t>(next_++ % kRingRecords)];
    std::memcpy(slot.data(), message.bytes.data(), std::min(slot.size(), message.bytes.size()));
    benchmark::DoNotOptimize(slot.data());
  }

  static constexpr int kRingRecords = 30 * 8 * kBenchRows;
  std::array<std::array<uint8_t, 8>, kRingRecords> ring_{};
  int next_ = 0;
};

void BM_RowDataSetsSeedPeriod(benchmark::State& state) {
  const bool was_active = ThreadComm::companion_comm_active();
  ThreadComm::set_companion_comm_active(state.range(0) != 0);
  const PlanterTraffic traffic;
  RowDataSets sets;
  DiscardingInbox::posted = 0;
  int64_t sequence = 0;
  int64_t time_usec = 1'000'000;
  for (auto _ : state) {
    for (int i = 0; i < 2; ++i, ++sequence) {
      time_usec += kSequenceUsec;
      sets.send(traffic, static_cast<int>(sequence % kModuleSequences), time_usec);
    }
    while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
  }
  ThreadComm::set_companion_comm_active(was_active);
  state.counters["packets"] =
      benchmark::Counter(static_cast<double>(DiscardingInbox::posted), benchmark::Counter::kAvgIterations);
  state.SetLabel(state.range(0) != 0 ? "events built" : "no events");
}
BENCHMARK(BM_RowDataSetsSeedPeriod)->Arg(1)->Arg(0);

void BM_RowDataSetsCopyOnly(benchmark::State& state) {
  const PlanterTraffic traffic;
  CopiedMessages copies;
  int64_t sequence = 0;
  for (auto _ : state) {
    for (int i = 0; i < 2; ++i, ++sequence) copies.send(traffic, static_cast<int>(sequence % kModuleSequences));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RowDataSetsCopyOnly);

}  // namespace
