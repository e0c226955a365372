// The replay of a simulation file's records: reads records up to 5 s ahead
// of the clock, moves their recorded times to the present (closing gaps of
// more than 10 s) and hands each recorded value to the simulated module that
// reported it, and each location to the GPS simulation source.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Comm {

class DugSimPeriph;
class GpsSimDataSource;
class InCabSimPeriph;
class SimPopulation;

inline constexpr int64_t kSimLookAheadUs = 5'000'000;
inline constexpr int64_t kSimMaxGapUs = 10'000'000;

// What one replay step feeds. gps may be null.
struct SimReplayTargets {
  SimPopulation& population;
  InCabSimPeriph& incab;
  DugSimPeriph& gateway;
  GpsSimDataSource* gps = nullptr;
  bool gateway_is_dug = false;  // true: the display-unit gateway plays the gateway module
  bool active = false;          // false: only locations reach the GPS source
};

class SimReplay {
 public:
  SimReplay();
  ~SimReplay();
  SimReplay(const SimReplay&) = delete;
  SimReplay& operator=(const SimReplay&) = delete;

  // Opens the records of path that start at byte first_record; false (and
  // closed) when the file cannot be opened there.
  bool open(const std::string& path, int64_t first_record);
  // Closes the file and forgets the offset, the last record time and the end.
  void close();
  bool is_open() const;
  bool at_end() const { return at_end_; }

  // Reads and routes records until the replay is 5 s ahead of now or the
  // file ends (then the GPS source is told once).
  void step(uint64_t now_us, SimReplayTargets& targets);

  int64_t time_offset_us() const { return time_offset_us_; }
  uint64_t last_record_us() const { return last_record_us_; }

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
  bool at_end_ = false;
  int64_t time_offset_us_ = 0;
  uint64_t last_record_us_ = 0;
};

}  // namespace Comm
