// A 20 Hz receiver's GGA, RMC and VTG through the whole GPS unit (framing,
// checksum, dispatch, parsers, rates and multiplexer) against the floor of
// strtod over the numeric fields of the same sentences, and the cost of a
// cycle without data.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "comm/gps/gps_output.h"
#include "comm/gps/gps_unit.h"
#include "comm/sources/data_source.h"
#include "platform/clock_source.h"

namespace {

constexpr int kEpochs = 1000;  // 50 s at 20 Hz
constexpr int kSentencesPerEpoch = 3;
constexpr int64_t kEpochUs = 50'000;

std::string with_checksum(const std::string& body) {
  unsigned sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
  return "$" + body + tail;
}

std::vector<std::string> receiver_sentences() {
  std::vector<std::string> sentences;
  for (int epoch = 0; epoch < kEpochs; ++epoch) {
    const int centis = epoch * 5;
    char time[16];
    std::snprintf(time, sizeof time, "1235%02d.%02d", 10 + centis / 100, centis % 100);
    char position[64];
    std::snprintf(position, sizeof position, "4807.%03d,N,01131.%03d,E", epoch % 1000, (epoch * 7) % 1000);
    sentences.push_back(
        with_checksum(std::string("GPGGA,") + time + "," + position + ",4,12,0.8,545.4,M,46.9,M,1.0,0000"));
    sentences.push_back(with_checksum(std::string("GPRMC,") + time + ",A," + position + ",005.4,084.4,170726,003.1,W"));
    sentences.push_back(with_checksum("GPVTG,084.4,T,081.3,M,005.4,N,010.0,K"));
  }
  return sentences;
}

class StreamPort final : public Comm::CloseableDataSource {
 public:
  explicit StreamPort(const std::string& bytes) : bytes_(bytes) {}
  bool open() override { return true; }
  void close() override {}
  int read(std::span<uint8_t> buffer) override {
    const std::size_t count = std::min(buffer.size(), bytes_.size() - position_);
    std::memcpy(buffer.data(), bytes_.data() + position_, count);
    position_ += count;
    return static_cast<int>(count);
  }
  int write(std::span<const uint8_t> bytes) override { return static_cast<int>(bytes.size()); }

 private:
  const std::string& bytes_;
  std::size_t position_ = 0;
};

class SteppedClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now; }
  int64_t wall_us() override { return 1'784'000'000'000'000 + now; }
  int64_t now = 10'000'000;
};

class CountingOutput final : public Comm::GpsOutput {
 public:
  void post_fix(int, int64_t, const Comm::GpsFix& fix) override {
    positions += (fix.events & Comm::kGpsEventNewPosition) != 0;
  }
  void request_new_field(const std::string&) override {}
  void post_dc_packet(std::span<const uint8_t>) override {}
  int positions = 0;
};

void BM_GpsUnitSentences(benchmark::State& state) {
  std::string stream;
  for (const std::string& sentence : receiver_sentences()) stream += sentence;
  int positions = 0;
  for (auto _ : state) {
    SteppedClock clock;
    CountingOutput output;
    Comm::Gps gps(std::make_unique<StreamPort>(stream), 0, output, clock);
    // Each cycle reads up to 128 bytes: about two cycles per 20 Hz epoch.
    for (int cycle = 0; cycle < 2 * kEpochs + 8; ++cycle) {
      gps.process();
      clock.now += kEpochUs / 2;
    }
    positions = output.positions;
  }
  // The 199 ms spacing floor lets about five positions a second through.
  if (positions < kEpochs / 5) state.SkipWithError("positions lost");
  state.counters["positions"] = positions;
  state.SetItemsProcessed(state.iterations() * kEpochs * kSentencesPerEpoch);
}

// A cycle that finds no bytes (the unit runs once per bus frame).
void BM_GpsUnitIdleCycle(benchmark::State& state) {
  const std::string nothing;
  SteppedClock clock;
  CountingOutput output;
  Comm::Gps gps(std::make_unique<StreamPort>(nothing), 1, output, clock);
  for (auto _ : state) {
    gps.process();
    clock.now += 1'000;
  }
}

// The floor: strtod over every comma-separated field of the same sentences.
void BM_StrtodSameFields(benchmark::State& state) {
  const std::vector<std::string> sentences = receiver_sentences();
  for (auto _ : state) {
    double sum = 0.0;
    for (const std::string& sentence : sentences) {
      const char* field = sentence.c_str();
      while ((field = std::strchr(field, ',')) != nullptr) sum += std::strtod(++field, nullptr);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kEpochs * kSentencesPerEpoch);
}

}  // namespace

BENCHMARK(BM_GpsUnitSentences)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GpsUnitIdleCycle);
BENCHMARK(BM_StrtodSameFields)->Unit(benchmark::kMillisecond);
