// Writing field-map records: one record of a 54-row planter at 10 Hz
// through the writer's event handler into its open data file in a
// temporary folder ($TMPDIR, else /tmp), each record written and flushed
// to the file before the handler returns. Goal: well under 1 ms a record.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change_set/config_manager_impl.h"
#include "dataproc/events/data_proc_events.h"
#include "fieldmap/directory_copy.h"
#include "fieldmap/field_map_events.h"
#include "mapping/recording/field_map_writer.h"
#include "util/protocol_packet.h"

namespace {

constexpr int kWriterBenchRows = 54;

// Serves the default configuration, which the header of a data file needs.
class BenchConfigManager final : public veltrin::config::PlanterConfigManager {
 public:
  void queue_changes(std::shared_ptr<const veltrin::config::PlanterConfig>,
                     std::shared_ptr<const veltrin::config::WhiteOutList>, veltrin::config::CommitCallback) override {}
  void before_validate(veltrin::config::CTPlanterConfig&) override {}
  void set_config(veltrin::config::ConfigRef) override {}
  veltrin::config::ConfigRef thread_config() override { return veltrin::config::ConfigRef::make_default(); }
};

std::shared_ptr<veltrin::event::FieldMapProtoDataEvent> bench_record(uint64_t n) {
  veltrin::protobuf::FieldMapDataSet set;
  auto* location = set.add_location();
  location->set_monotonic_time_usec(1'000'000'000 + n * 100'000);
  location->mutable_gps()->set_data_frequency(10);
  location->mutable_gps()->set_gps_time_usec(1'500'000'000'000'000 + n * 100'000);
  for (int row = 0; row < kWriterBenchRows; ++row) {
    auto* seeds = set.add_seeds();
    seeds->set_monotonic_time_usec(1'000'000'000 + n * 100'000 + row);
    seeds->set_sequence_number(static_cast<uint32_t>(n));
  }
  const std::string bytes = set.SerializeAsString();
  auto packet = std::make_shared<ProtocolPacket>(int32_t(0xE0000037), static_cast<uint32_t>(bytes.size()));
  std::memcpy(packet->payload().pointerAt(0), bytes.data(), bytes.size());
  return std::make_shared<veltrin::event::FieldMapProtoDataEvent>(
      packet, std::make_shared<veltrin::protobuf::FieldMapDataSet>(), 0);
}

void BM_FieldMapWriterRecord(benchmark::State& state) {
  const char* base = std::getenv("TMPDIR");
  std::string folder = std::string(base != nullptr ? base : "/tmp") + "/orv-writer-bench-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const auto previous = veltrin::config::registered_config_manager();
  veltrin::config::register_config_manager(std::make_shared<BenchConfigManager>());
  int64_t bytes = 0;
  {
    auto writer = std::make_shared<veltrin::subscriber::FieldMapWriter>();
    writer->processEvent(
        std::make_shared<veltrin::event::FieldMapStartEvent>("bench-field", 2017, 0, 1, FieldMapHeaderInfo()));
    uint64_t n = 0;
    for (auto _ : state) {
      const auto record = bench_record(++n);
      bytes += record->packet()->payload().size() + 4;
      writer->processEvent(record);
    }
    writer->processEvent(std::make_shared<veltrin::event::FieldMapStopEvent>(0));
  }
  veltrin::config::register_config_manager(previous);
  state.SetBytesProcessed(bytes);
  // The records are in the folder's files: a writer that dropped them would time nothing.
  std::error_code ignored;
  uintmax_t written = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
    if (entry.is_regular_file(ignored)) written += entry.file_size(ignored);
  }
  if (written < static_cast<uintmax_t>(bytes)) state.SkipWithError("the records were not written");
  std::string error;
  if (chdir("/") != 0 || remove_directory_tree(folder, &error) != 1) state.SkipWithError("folder not removed");
}
BENCHMARK(BM_FieldMapWriterRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
