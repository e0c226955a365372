// Loading a large configuration set (54 rows, 10 crops and a client/farm/
// field tree of 500 or 20,000 fields; the store keeps the first 500) side by
// side with a raw read of the same files and the protobuf parse of their
// bytes alone. The set is given either with the binary client/farm/field
// file or as rows of the configuration text. The "bytes" counter is the
// size of the files together.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/cff/text/cff_text_sections.h"
#include "config_manager/config_loader.h"
#include "config_manager/config_manager.h"
#include "config_manager/config_paths.h"
#include "config_set_folder.h"
#include "large_config.h"

namespace {

constexpr char kTreePath[] = "./config/tree_cff_config.dat";
constexpr char kRowsPath[] = "./config/rows_config.txt";

// The working set with a binary tree of `fields` fields.
ThreadComm::ConfigLoadSpec binary_set(int fields) {
  ThreadComm::ConfigLoadSpec load_request = ConfigSetFolder::working_set();
  if (fields != kLargeTreeFields) {
    write_file(kTreePath, full_client_tree(fields).SerializeAsString());
    load_request.client_farm_field_path = kTreePath;
  }
  return load_request;
}

// The header of the saved text followed by the client/farm/field sections
// of a tree of `fields` fields, with the working planter file.
ThreadComm::ConfigLoadSpec text_set(int fields) {
  const std::string saved = read_file(ThreadComm::kWorkingTextPath);
  std::FILE* file = std::fopen(kRowsPath, "w");
  if (file != nullptr) {
    const std::string header = saved.substr(0, saved.find("\n[") + 1);
    std::fputs(header.c_str(), file);
    const veltrin::protobuf::ClientFarmFieldConfig tree = full_client_tree(fields);
    FieldConfig::write_field_sections(file, tree);
    FieldConfig::write_farm_section(file, tree);
    FieldConfig::write_client_section(file, tree);
    std::fclose(file);
  }
  ThreadComm::ConfigLoadSpec load_request;
  load_request.text_path = kRowsPath;
  load_request.planter_path = ThreadComm::kWorkingPlanterPath;
  return load_request;
}

std::vector<std::string> paths_of(const ThreadComm::ConfigLoadSpec& load_request) {
  std::vector<std::string> paths{load_request.text_path, load_request.planter_path};
  if (!load_request.client_farm_field_path.empty()) paths.push_back(load_request.client_farm_field_path);
  return paths;
}

// The files read into a fresh configuration, the store filled, without
// applying the configuration.
void load(benchmark::State& state, const ThreadComm::ConfigLoadSpec& load_request) {
  for (auto _ : state) {
    veltrin::config::PlanterConfig target;
    ThreadComm::ConfigLoadOutcome outcome;
    if (!ThreadComm::read_config_files(load_request, &target, &outcome).ok) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(&target);
  }
  state.counters["bytes"] = static_cast<double>(total_size(paths_of(load_request)));
}

void raw_read(benchmark::State& state, const ThreadComm::ConfigLoadSpec& load_request) {
  const std::vector<std::string> paths = paths_of(load_request);
  for (auto _ : state) {
    for (const std::string& path : paths) {
      std::string bytes = read_file(path);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  state.counters["bytes"] = static_cast<double>(total_size(paths));
}

// The binary files' bytes, already in memory, parsed.
void parse_binary_files(benchmark::State& state, const ThreadComm::ConfigLoadSpec& load_request) {
  const std::string planter_bytes = read_file(load_request.planter_path);
  const std::string tree_bytes =
      load_request.client_farm_field_path.empty() ? std::string() : read_file(load_request.client_farm_field_path);
  for (auto _ : state) {
    veltrin::config::PlanterConfig planter;
    veltrin::protobuf::ClientFarmFieldConfig tree;
    if (!planter.ParseFromString(planter_bytes) || !tree.ParseFromString(tree_bytes)) {
      state.SkipWithError("parse failed");
    }
    benchmark::DoNotOptimize(&planter);
    benchmark::DoNotOptimize(&tree);
  }
  state.counters["bytes"] = static_cast<double>(planter_bytes.size() + tree_bytes.size());
}

template <auto Measure, auto Set>
void on_set(benchmark::State& state) {
  ConfigSetFolder folder;
  if (!folder.ok()) state.SkipWithError("the large configuration did not load");
  Measure(state, Set(static_cast<int>(state.range(0))));
}

void BM_ConfigLoad(benchmark::State& state) { on_set<load, binary_set>(state); }
void BM_ConfigLoadRawRead(benchmark::State& state) { on_set<raw_read, binary_set>(state); }
void BM_ConfigLoadParse(benchmark::State& state) { on_set<parse_binary_files, binary_set>(state); }
void BM_ConfigTextLoad(benchmark::State& state) { on_set<load, text_set>(state); }
void BM_ConfigTextRawRead(benchmark::State& state) { on_set<raw_read, text_set>(state); }
void BM_ConfigTextParse(benchmark::State& state) { on_set<parse_binary_files, text_set>(state); }

// A load request of the working set: read, apply as a whole, and the save
// that follows.
void BM_ConfigLoadRequest(benchmark::State& state) {
  ConfigSetFolder folder;
  if (!folder.ok()) state.SkipWithError("the large configuration did not load");
  for (auto _ : state) {
    if (!ThreadComm::config_request_load(ConfigSetFolder::working_set()).ok) state.SkipWithError("load failed");
    ConfigSetFolder::drain();
  }
  state.counters["bytes"] = static_cast<double>(folder.set_bytes());
}

}  // namespace

BENCHMARK(BM_ConfigLoad)->Arg(kLargeTreeFields)->Arg(20'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigLoadRawRead)->Arg(kLargeTreeFields)->Arg(20'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigLoadParse)->Arg(kLargeTreeFields)->Arg(20'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigTextLoad)->Arg(kLargeTreeFields)->Arg(20'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigTextRawRead)->Arg(kLargeTreeFields)->Arg(20'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigTextParse)->Arg(kLargeTreeFields)->Arg(20'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigLoadRequest)->Unit(benchmark::kMicrosecond);
