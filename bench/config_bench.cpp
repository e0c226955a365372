// Serialising and parsing a full configuration: a 54-row planter with every
// per-row list filled and 10 crops, and a client/farm/field tree of 500
// fields. The messages are built once outside the timed loops; the encoded
// size is reported as the "bytes" counter.
#include <benchmark/benchmark.h>

#include <string>

#include "large_config.h"

namespace {

template <typename M>
void serialise(benchmark::State& state, const M& message) {
  std::string bytes;
  for (auto _ : state) {
    bytes.clear();
    message.SerializeToString(&bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

template <typename M>
void parse(benchmark::State& state, const M& message) {
  const std::string bytes = message.SerializeAsString();
  M parsed;
  for (auto _ : state) {
    if (!parsed.ParseFromString(bytes)) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(&parsed);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_PlanterConfigSerialise(benchmark::State& state) { serialise(state, full_planter_config()); }
void BM_PlanterConfigParse(benchmark::State& state) { parse(state, full_planter_config()); }
void BM_ClientFarmFieldConfigSerialise(benchmark::State& state) {
  serialise(state, full_client_tree(kLargeTreeFields));
}
void BM_ClientFarmFieldConfigParse(benchmark::State& state) { parse(state, full_client_tree(kLargeTreeFields)); }

}  // namespace

BENCHMARK(BM_PlanterConfigSerialise)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanterConfigParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClientFarmFieldConfigSerialise)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClientFarmFieldConfigParse)->Unit(benchmark::kMicrosecond);
