// Writing and reading the planter, crop and seed-hybrid sections of the
// configuration text for a 54-row planter with 10 crops, beside serialising
// and parsing the same message in binary. The message is built once outside
// the timed loops; the text's size is reported as the "bytes" counter.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "config/text/column_tables/crop_table.h"
#include "config/text/planter_keys/planter_text.h"
#include "config/text/column_tables/seed_hybrid_table.h"
#include "large_config.h"

namespace {

using veltrin::config::PlanterConfig;

// Builds the text for both text benchmarks, so the write timing and the read timing cover the same
// sections.
std::string text_of(const PlanterConfig& config) {
  std::string text;
  veltrin::config::write_crop_config_table(&text, config);
  veltrin::config::write_seed_hybrid_config_table(&text, config);
  veltrin::config::write_planter_config_section(&text, config, 0);
  return text;
}

// Reads the three sections as the loader hands them over, line by line.
void read_text(std::string_view text, PlanterConfig* config) {
  // The readers and the two flags live outside the loop because lines arrive one at a time and
  // later lines must meet the state left by earlier ones.
  veltrin::config::CropTableReader crops;
  veltrin::config::SeedHybridTableReader hybrids;
  bool planter_seen = false;
  bool advanced_seen = false;
  // Lines ahead of the first known header are skipped. Only the three headers switch the section;
  // every other line goes to the reader of the current one.
  enum class Section { kOther, kCropTable, kHybridTable, kPlanterKeys } section = Section::kOther;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // Drops the line together with its newline. For "ab\ncd" the first pass takes "ab" and removes
    // 3 characters; the second finds no newline, takes "cd" and removes the rest, which ends the
    // loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line == "[Crop Configurations]") {
      section = Section::kCropTable;
    } else if (line == "[Seed Hybrid Configurations]") {
      section = Section::kHybridTable;
    } else if (line == "[Planter Configuration]") {
      section = Section::kPlanterKeys;
    } else if (section == Section::kCropTable) {
      crops.read_crop_config_table_line(config, line, false, false);
    } else if (section == Section::kHybridTable) {
      hybrids.read_seed_hybrid_config_table_line(config, line, false);
    } else if (section == Section::kPlanterKeys) {
      // Splits at the first equals sign, so "a=b=c" gives key "a" and value "b=c". Without one,
      // npos + 1 wraps to 0 and the whole line is passed as both key and value.
      const std::size_t equals = line.find('=');
      veltrin::config::read_planter_config_line(config, line.substr(0, equals), line.substr(equals + 1), 0,
                                                &planter_seen, &advanced_seen);
    }
  }
}

// The text is built into a new string on each pass, so its allocations are part of the time.
void BM_ConfigTextWrite(benchmark::State& state) {
  const PlanterConfig config = full_planter_config();
  std::string text;
  for (auto _ : state) {
    text = text_of(config);
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ConfigTextWrite);

void BM_ConfigTextRead(benchmark::State& state) {
  const std::string text = text_of(full_planter_config());
  for (auto _ : state) {
    // A fresh message on each pass keeps crops from an earlier read from piling up; its
    // construction and destruction are timed as well.
    PlanterConfig config;
    read_text(text, &config);
    benchmark::DoNotOptimize(config.crop_size());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ConfigTextRead);

// One string is reused across passes, so its buffer normally grows only at the start.
void BM_ConfigBinaryWrite(benchmark::State& state) {
  const PlanterConfig config = full_planter_config();
  std::string bytes;
  for (auto _ : state) {
    bytes.clear();
    config.SerializeToString(&bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ConfigBinaryWrite);

void BM_ConfigBinaryRead(benchmark::State& state) {
  const std::string bytes = full_planter_config().SerializeAsString();
  for (auto _ : state) {
    // Built anew on each pass as in the text read, so both readings pay for filling an empty
    // message.
    PlanterConfig config;
    if (!config.ParseFromString(bytes)) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(config.crop_size());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ConfigBinaryRead);

}  // namespace
