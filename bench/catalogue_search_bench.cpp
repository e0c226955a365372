// One keystroke of the hybrid search (the search text gains or loses its
// last letter, then the matching hybrids are listed) on a synthetic
// catalogue of 100,000 hybrids under one crop, beside a plain linear scan of
// the same names for the same words (goal: well under 1 ms, and at most a
// tenth of the scan).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "config/catalogues/catalogue_search.h"
#include "config/hybrid_catalogue_writer.h"
#include "config/catalogues/ryzel_catalogue.h"

namespace {

using veltrin::config::catalogue_files::WrittenCatalogue;

constexpr int kBenchHybridCount = 100000;
// Prefixes listing this many hybrids or more are stored as too many.
constexpr uint32_t kBenchTooManyFrom = 5000;
// The two texts a keystroke moves between.
constexpr const char* kTypedBefore = "nx 48";
constexpr const char* kTypedAfter = "nx 482";

std::string bench_hybrid_name(int i) {
  static const char* const brands[] = {"AX", "BR", "CV", "DK", "EP", "FN", "GT", "HY",
                                       "JR", "KL", "MZ", "NX", "PQ", "RS", "TW", "VY"};
  static const char* const traits[] = {"AM", "RR2", "VT2P", "XL", "SS"};
  char number[8];
  std::snprintf(number, sizeof number, "%04d", (i * 7919) % 10000);
  return std::string(brands[i % 16]) + " " + number + " " + traits[i % 5];
}

WrittenCatalogue bench_catalogue() {
  WrittenCatalogue catalogue{{{1, "Corn"}}, {{10, "Bench Seeds"}}, {}, {}, kBenchTooManyFrom};
  for (int i = 0; i < kBenchHybridCount; ++i) catalogue.hybrids.push_back({i, bench_hybrid_name(i), 0, {0}});
  return catalogue;
}

// The catalogue open as the process-wide one, its crop selected, for one
// benchmark case.
class OpenBenchCatalogue {
 public:
  OpenBenchCatalogue() : folder_("catalogue_search") {
    const std::vector<uint8_t> bytes = veltrin::config::catalogue_files::write_hybrid_catalogue(bench_catalogue());
    std::ofstream(folder_.file("hybrids.hydb"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    open_ = veltrin::config::open_hybrid_database(folder_.file("hybrids.hydb"));
    veltrin::config::select_catalogue_crop(0);
  }
  ~OpenBenchCatalogue() { veltrin::config::close_hybrid_database(); }
  bool open() const { return open_; }

 private:
  BenchFolder folder_;
  bool open_ = false;
};

void BM_CatalogueSearchKeystroke(benchmark::State& state) {
  const OpenBenchCatalogue catalogue;
  if (!catalogue.open()) {
    state.SkipWithError("the catalogue did not open");
    return;
  }
  std::vector<uint32_t> found;
  bool too_many = false;
  veltrin::config::set_hybrid_search_text(kTypedBefore);
  bool typed = false;
  for (auto _ : state) {
    typed = !typed;
    veltrin::config::set_hybrid_search_text(typed ? kTypedAfter : kTypedBefore);
    veltrin::config::matching_catalogue_hybrids(&found, &too_many);
    benchmark::DoNotOptimize(found.data());
  }
  veltrin::config::set_hybrid_search_text(kTypedAfter);
  veltrin::config::matching_catalogue_hybrids(&found, &too_many);
  state.counters["matches"] = static_cast<double>(found.size());
}
BENCHMARK(BM_CatalogueSearchKeystroke)->Unit(benchmark::kMicrosecond);

// Every word of the query is the start of a word of the name.
bool scan_matches(const std::vector<std::string>& name_words, const std::vector<std::string>& query_words) {
  for (const std::string& query_word : query_words) {
    bool found = false;
    for (const std::string& word : name_words) {
      if (word.compare(0, query_word.size(), query_word) == 0) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

void BM_LinearNameScan(benchmark::State& state) {
  std::vector<std::vector<std::string>> names(kBenchHybridCount);
  for (int i = 0; i < kBenchHybridCount; ++i) veltrin::config::tokenize_search_text(bench_hybrid_name(i), &names[i]);
  std::vector<uint32_t> found;
  bool typed = false;
  for (auto _ : state) {
    typed = !typed;
    std::vector<std::string> query;
    veltrin::config::tokenize_search_text(typed ? kTypedAfter : kTypedBefore, &query);
    found.clear();
    for (uint32_t i = 0; i < names.size(); ++i) {
      if (scan_matches(names[i], query)) found.push_back(i);
    }
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_LinearNameScan)->Unit(benchmark::kMicrosecond);

}  // namespace
