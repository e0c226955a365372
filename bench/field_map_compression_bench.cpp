// Packing a 3 MB field map at the compressor's settings (level 2) with the
// lzip codec, side by side with the lzip program at -2 on the same input in
// the same run. Counters: the bytes each one writes, each one's MB/s, and
// the codec's speed and size as ratios of the program's (goal: speed at
// least 0.9, size at most 1.05). The input is a field-map data file of 10 Hz
// records (location, and seed figures of 54 rows) from a fixed PRNG; it is
// written once to a temporary folder ($TMPDIR, else /tmp) for the program.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "FieldMapData.pb.h"
#include "fieldmap/field_map_record.h"
#include "io/lzip_file.h"
#include "util/command_output.h"

namespace {

// Times two packers in turn within each iteration and reports them side by side as counters.
// build_field_map makes the input, field_map keeps it, and the benchmark hands the same bytes to
// the codec from memory and to the program as a file. pack_with_codec drives the codec through two
// callbacks: read_memory feeds it from a MemoryInput cursor, and count_bytes drops the output but
// adds up its length. A packed size of zero stands for failure, and then no counters are set.
constexpr std::size_t kFieldMapBytes = 3 * 1024 * 1024;
constexpr int kRows = 54;
constexpr uint8_t kLevel = 2;
using Clock = std::chrono::steady_clock;

// Reproducible because std::mt19937 gives the same sequence for a seed on every implementation,
// and values are cut to range with % instead of the library's distributions, whose results may
// differ. Adding, removing or moving a draw changes the data after it, and with it the sizes
// reported.
std::string build_field_map() {
  std::mt19937 random(2017);
  std::string file =
      "[Field Map Data]\nfile_format=30\nfile_revision=0\n[Data]\n";
  double latitude = 41.5;
  double longitude = -93.6;
  uint32_t population[kRows];
  for (uint32_t &p : population)
    p = 34000 + random() % 2000;
  // The size is tested before a record is added, so the file ends on a whole record and passes 3
  // MiB by less than one record.
  for (uint64_t n = 0; file.size() < kFieldMapBytes; ++n) {
    const uint64_t time = 1'000'000'000 + n * 100'000;
    veltrin::protobuf::FieldMapDataSet set;
    auto *location = set.add_location();
    location->set_monotonic_time_usec(time);
    latitude += 0.0000021 + (random() % 10) * 1e-8;
    longitude += (random() % 10) * 1e-8;
    auto *gps = location->mutable_gps();
    gps->set_gps_time_usec(1'500'000'000'000'000 + n * 100'000);
    gps->set_data_frequency(10);
    gps->set_satellite_count(12 + random() % 3);
    gps->set_hdop_x10(8 + random() % 3);
    gps->mutable_location()->set_latitude(latitude);
    gps->mutable_location()->set_longitude(longitude);
    gps->set_speed_x1000(5500 + static_cast<int32_t>(random() % 200));
    gps->set_heading_x10(1800 + static_cast<int32_t>(random() % 20));
    location->mutable_planter_location()->set_latitude(latitude - 0.00001);
    location->mutable_planter_location()->set_longitude(longitude);
    auto *seeds = set.add_seeds();
    // Seed figures are stamped 20 ms before the location in the same record: for n = 0,
    // 999,980,000 against 1,000,000,000.
    seeds->set_monotonic_time_usec(time - 20'000);
    seeds->set_sequence_number(static_cast<uint32_t>(n));
    for (int r = 0; r < kRows; ++r) {
      location->add_row_new_seeds(3 + random() % 3);
      // A random walk: 0 to 40, less 20, moves each row by -20 to +20 from its value in the record
      // before.
      population[r] = population[r] + random() % 41 - 20;
      auto *row = seeds->add_row();
      row->set_planter_row(r);
      row->set_seed_pulses(static_cast<uint32_t>(n * 4 + random() % 4));
      row->set_skips(random() % 4 == 0 ? 1 : 0);
      row->set_spacing_sri_x10(static_cast<int32_t>(900 + random() % 60));
      row->set_new_seeds(3 + random() % 3);
      row->set_population(population[r]);
    }
    append_field_map_record(set, file);
  }
  return file;
}

// Built on the first call and shared afterwards, so the first call has to come before the timed
// loop.
const std::string &field_map() {
  static const std::string bytes = build_field_map();
  return bytes;
}

struct MemoryInput {
  const std::string *bytes;
  std::size_t position;
};

// The count is the room in the buffer on entry and the bytes delivered on return. The position
// never passes the size, so the subtraction cannot wrap; at the end the codec gets 0 bytes with
// result 0, which means end of input and not an error.
int read_memory(void *context, void *buffer, size_t *count) {
  auto *in = static_cast<MemoryInput *>(context);
  *count = std::min(*count, in->bytes->size() - in->position);
  std::memcpy(buffer, in->bytes->data() + in->position, *count);
  in->position += *count;
  return 0;
}

size_t count_bytes(void *context, const void *, size_t count) {
  *static_cast<std::size_t *>(context) += count;
  // Returning the full count reports the whole block as taken.
  return count;
}

// The handle lives for one call, so the codec's set-up counts in its time, as starting the process
// counts in the program's.
std::size_t pack_with_codec(const std::string &input) {
  LzFileCompress *handle = lzfile_compress_create();
  lzfile_compress_configure(handle, kLevel, input.size());
  MemoryInput in{&input, 0};
  std::size_t written = 0;
  const int result = lzfile_compress_run(handle, read_memory, &in, count_bytes,
                                         &written, nullptr, nullptr);
  lzfile_compress_release(&handle);
  return result == 0 ? written : 0;
}

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_FieldMapCompressionAgainstLzip(benchmark::State &state) {
  const std::string &input = field_map();
  const char *base = std::getenv("TMPDIR");
  const std::string path = std::string(base != nullptr ? base : "/tmp") +
                           "/orvane-bench-field-map-" +
                           std::to_string(::getpid()) + ".dat";
  std::FILE *file = std::fopen(path.c_str(), "wb");
  if (file == nullptr ||
      std::fwrite(input.data(), 1, input.size(), file) != input.size()) {
    state.SkipWithError("cannot write the input file");
    if (file != nullptr)
      std::fclose(file);
    return;
  }
  // Closing flushes the buffered bytes, which the program needs to find in the file.
  std::fclose(file);

  double codec_seconds = 0;
  double lzip_seconds = 0;
  std::size_t codec_bytes = 0;
  std::size_t lzip_bytes = 0;
  for (auto _ : state) {
    // Each side has its own stopwatch, because the time the benchmark library reports covers both.
    Clock::time_point start = Clock::now();
    codec_bytes = pack_with_codec(input);
    codec_seconds += seconds_since(start);

    std::string packed;
    start = Clock::now();
    const int status = read_command_output({"lzip", "-2", "-c", path}, packed);
    lzip_seconds += seconds_since(start);
    if (status != 0) {
      state.SkipWithError("the lzip program failed or is missing");
      break;
    }
    lzip_bytes = packed.size();
  }
  std::remove(path.c_str());
  if (codec_bytes == 0 || lzip_bytes == 0)
    return;

  const double megabytes = static_cast<double>(input.size()) / 1048576.0 *
                           static_cast<double>(state.iterations());
  state.counters["input_bytes"] = static_cast<double>(input.size());
  state.counters["codec_bytes_out"] = static_cast<double>(codec_bytes);
  state.counters["lzip_bytes_out"] = static_cast<double>(lzip_bytes);
  state.counters["codec_MBps"] = megabytes / codec_seconds;
  state.counters["lzip_MBps"] = megabytes / lzip_seconds;
  // Both sides pack the same bytes, so the speed ratio is the inverse ratio of the times: 2 s for
  // the program and 1.6 s for the codec give 1.25.
  state.counters["speed_vs_lzip"] = lzip_seconds / codec_seconds;
  state.counters["size_vs_lzip"] =
      static_cast<double>(codec_bytes) / static_cast<double>(lzip_bytes);
}
BENCHMARK(BM_FieldMapCompressionAgainstLzip)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
