// The seed statistics of a test on the stand: each live seed of sensors A
// and B, already classified by the stand, is counted into a rolling window
// (shown during the test) and into the test's totals (stored at its end);
// the results of the run record are computed from either set. Sensor A
// gives the counts, percentages, population and loss, each sensor its own
// release index, good spacing and precision. Sensor A's seeds also fill
// the 50-bin spacing histogram. Not locked: the test-stand module holds
// its mutex around every call.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "packets/gui_live_records.h"

namespace ThreadComm {
struct DcCxLiveSeedPacket;
}  // namespace ThreadComm

// One live seed as the stand sends it.
struct CalvexLiveSeed {
  uint16_t interval_ms = 0;  // since the sensor's previous seed event
  uint16_t code = 0;         // bits 12-15 the class, bits 0-11 the spacing ratio x 100
  uint8_t cell = 0;          // bits 0-6 the meter cell 1..24; bit 7: no spacing value

  int32_t seed_class() const { return code >> 12; }
  float spacing_ratio() const { return static_cast<float>(code & 0x0FFF) / 100.0F; }
  int32_t cell_number() const { return cell & 0x7F; }
  bool has_spacing() const { return (cell & 0x80) == 0; }
};

struct CalvexSeedCounters {
  int32_t opportunities = 0;
  int32_t seeds = 0;
  int32_t skips = 0;
  int32_t doubles = 0;
  int32_t moderate = 0;
  int32_t severe = 0;
  int32_t dust = 0;
  float spacing_sum = 0.0F;
  float spacing_square_sum = 0.0F;
  int32_t spacing_samples = 0;
  int32_t good_spacing = 0;
  int32_t spacing_total = 0;
};

using CalvexSensorCounters = std::array<CalvexSeedCounters, 2>;  // sensors A, B

// What the statistics read of the active crop.
struct CalvexCropFigures {
  int32_t averaging_window_size = 300;  // opportunities
  float ear_loss_per_skip = 0.0F;
  float ear_loss_per_double = 0.0F;
  float ear_loss_per_severe_misplacement = 0.0F;
  float ear_loss_per_moderate_misplacement = 0.0F;
  float ears_per_bushel = 0.0F;
  float price_per_bushel = 0.0F;
};

inline constexpr int32_t kCxLiveSeedSensors = 2;

// Adds (sign +1) or removes (-1) a seed of the stand's class to a set;
// nominal_spacing_ft decides good spacing. Returns false for an undefined
// class (8 to 14), which changes nothing.
bool characterize_seed(CalvexSeedCounters* counters, const CalvexLiveSeed& seed, int32_t sign,
                       float nominal_spacing_ft);

// The record's results from a set of both sensors.
void update_calvex_ultra_test_averages(const CalvexSensorCounters& counters, const CalvexCropFigures& crop,
                                       CalvexUltraTestRecord* record);

// The results of a fresh run: no figures, singulation 100.
void clear_test_results(CalvexUltraTestRecord* record);

class CalvexSeedStatistics {
 public:
  CalvexSeedStatistics();

  // Clears the histogram (test number included) and its interval.
  void clear_histogram();
  // Empties both live-seed arrays and zeroes both sets and window starts.
  void clear_live_seed_data();

  // One packet of live seeds. In state 2 (running) each sensor's seeds
  // are counted while its totals are below the record's seeds per test;
  // the window is trimmed to the crop's averaging window, and the record
  // takes the window's results and sensor A's total counts.
  void process_live_seeds(const ThreadComm::DcCxLiveSeedPacket& packet, int32_t state, const CalvexCropFigures& crop,
                          CalvexUltraTestRecord* record);
  // The record's results over the whole test.
  void finish_test(const CalvexCropFigures& crop, CalvexUltraTestRecord* record) const;

  // Copies a sensor's held seeds when test_number is the held test's
  // (negative: any held test); false for a sensor above 1 or no match.
  bool live_seeds(int32_t test_number, int32_t sensor, std::vector<CalvexLiveSeed>* out) const;

  const CalvexUltraHistogram& histogram() const { return histogram_; }
  void set_histogram_test_number(int32_t test_number) { histogram_.test_number = test_number; }
  int32_t held_test_number() const { return held_test_number_; }
  const CalvexSensorCounters& window() const { return window_; }
  const CalvexSensorCounters& totals() const { return totals_; }

 private:
  void count_seed(int32_t sensor, const CalvexLiveSeed& seed, CalvexUltraTestRecord* record);
  void update_seed_histogram(const CalvexLiveSeed& seed, const CalvexUltraTestRecord& record);
  void trim_window(int32_t sensor, int32_t window_size, float nominal_spacing_ft);

  std::array<std::vector<CalvexLiveSeed>, kCxLiveSeedSensors> live_seeds_;
  std::array<std::size_t, kCxLiveSeedSensors> window_start_{};
  CalvexSensorCounters window_{};
  CalvexSensorCounters totals_{};
  int32_t held_test_number_ = -1;
  int32_t histogram_interval_ms_ = 0;
  CalvexUltraHistogram histogram_{};
};
