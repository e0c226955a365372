/*
 * Turns the live seed reports of two sensors into the figures of a test record. Each accepted seed
 * is stored and counted twice, in a moving window and in the whole-test totals; seeds that leave
 * the window are taken out by the same classification with the sign reversed. During a test the
 * averages come from the window, and finish_test works them out again from the totals. Sensor 0
 * supplies the counts, population, loss, finger counts and histogram, while sensor 1 adds only its
 * release index, good spacing and precision.
 */
#include "dataproc/test_stand/seed_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "debuglog/debug_log.h"
#include "dataproc/test_stand/test_stand_debug.h"
#include "options/options.h"
#include "packets/dc_cx_packets.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kHistogramSkip = 3;
constexpr int32_t kHistogramDust = 6;

// total must be above zero, which the callers check first. 3 of 40 gives 7.5, and 5 of 4 is held
// at 100.
double percent_of(int32_t count, int32_t total) {
  return std::clamp(static_cast<double>(count) * 100.0 / static_cast<double>(total), 0.0, 100.0);
}

// Window counts can drop below zero. A double followed by dust nets 0 doubles; once the double
// leaves the window and the dust remains, the count is -1 and is reported as 0.
int32_t not_negative(int32_t count) { return std::max(count, 0); }

// A sensor's release index, good spacing and precision.
struct SensorFigures {
  // -1 means no data yet, which keeps it apart from a measured 0; clear_test_results writes the
  // same value.
  float release_index = -1.0F;
  float good_spacing = -1.0F;
  float precision = -1.0F;
};

SensorFigures sensor_figures(const CalvexSeedCounters& c) {
  SensorFigures figures;
  const int32_t opportunities = not_negative(c.opportunities);
  if (opportunities > 0) {
    // With 200 opportunities, 6 moderate and 4 severe misplacements, this is 100 - 3 - 2 = 95.
    figures.release_index = static_cast<float>(std::clamp(
        100.0 - percent_of(not_negative(c.moderate), opportunities) - percent_of(not_negative(c.severe), opportunities),
        0.0, 100.0));
  }
  if (c.spacing_total > 0) figures.good_spacing = static_cast<float>(percent_of(c.good_spacing, c.spacing_total));
  if (c.spacing_samples > 0) {
    const double samples = c.spacing_samples;
    const double mean = static_cast<double>(c.spacing_sum) / samples;
    // The mean of the squares less the square of the mean. Ratios 0.9 and 1.1 give 1.01 - 1.0 =
    // 0.01, whose root times 100 is a precision of 10.
    const double variance = static_cast<double>(c.spacing_square_sum) / samples - mean * mean;
    // Rounding can leave a tiny negative variance when the ratios are nearly equal, and its root
    // would not be a number.
    figures.precision = variance > 0 ? static_cast<float>(100.0 * std::sqrt(variance)) : 0.0F;
  }
  return figures;
}


}  // namespace

// Adds a seed with sign 1 and takes it out with -1. Both calls need the same nominal spacing, or
// the good-spacing counts will not cancel. An unknown class returns false and changes no counter;
// classes 0 and 15 also change none but return true.
bool characterize_seed(CalvexSeedCounters* counters, const CalvexLiveSeed& seed, int32_t sign,
                       float nominal_spacing_ft) {
  const int32_t seed_class = seed.seed_class();
  bool spacing = false;
  switch (seed_class) {
    case 0:
    case 15:
      return true;
    // Counts like class 7, but also lets the seed's spacing into the spacing figures.
    case 1:
      spacing = true;
      [[fallthrough]];
    case 7:
      counters->opportunities += sign;
      counters->seeds += sign;
      break;
    // A double adds a seed without an opportunity, and a skip does the reverse, so seeds and
    // opportunities drift apart in both directions.
    case 2:
      counters->seeds += sign;
      counters->doubles += sign;
      break;
    case 3:
      counters->opportunities += sign;
      counters->skips += sign;
      break;
    case 4:
      counters->opportunities += sign;
      counters->seeds += sign;
      counters->moderate += sign;
      spacing = true;
      break;
    case 5:
      counters->opportunities += sign;
      counters->seeds += sign;
      counters->severe += sign;
      spacing = true;
      break;
    case kHistogramDust:
      counters->dust += sign;
      counters->doubles -= sign;
      break;
    default:
      debug_printf(DLOG_TS "Received unknown Calvex Ultra seed data characterization:  %d\n", get_current_time_us(),
                   seed_class);
      return false;
  }
  if (spacing && seed.has_spacing()) {
    const float ratio = seed.spacing_ratio();
    counters->spacing_samples += sign;
    counters->spacing_sum += static_cast<float>(sign) * ratio;
    counters->spacing_square_sum += static_cast<float>(sign) * ratio * ratio;
    if (nominal_spacing_ft > 0) {
      counters->spacing_total += sign;
      // Half an inch is 1/24 ft, expressed here as a share of the nominal spacing. At 0.5 ft it is
      // about 0.083, so ratios from about 0.917 to 1.083 count as good.
      const float half_inch = (1.0F / 24.0F) / nominal_spacing_ft;
      if (ratio >= 1.0F - half_inch && ratio <= 1.0F + half_inch) counters->good_spacing += sign;
    }
  }
  return true;
}

// Resets results only; the set point, nominal spacing, speed and meter type stay. The stored seeds
// and totals are cleared by clear_live_seed_data, and old totals left in place would still count
// towards the seed limit.
void clear_test_results(CalvexUltraTestRecord* record) {
  record->seed_release_index_0 = -1.0F;
  record->seed_release_index_1 = -1.0F;
  record->good_spacing_0 = -1.0F;
  record->good_spacing_1 = -1.0F;
  record->coefficient_of_precision_0 = -1.0F;
  record->coefficient_of_precision_1 = -1.0F;
  std::memset(record->skips_per_finger, 0, sizeof record->skips_per_finger);
  std::memset(record->doubles_per_finger, 0, sizeof record->doubles_per_finger);
  record->opportunity_count = 0;
  record->seed_count = 0;
  record->population = 0.0;
  record->singulation = 100.0F;
  record->skips_count = 0;
  record->skips_pct = 0.0F;
  record->doubles_count = 0;
  record->doubles_pct = 0.0F;
  record->misplaced_moderate_count = 0;
  record->misplaced_moderate_pct = 0.0F;
  record->misplaced_severe_count = 0;
  record->misplaced_severe_pct = 0.0F;
  record->dust_count = 0;
  record->dust_pct = 0.0F;
  record->loss_per_acre = 0.0F;
  if (opt::d_cxultra != 0) {
    debug_printf(DLOG_TS "initialize_test_data: Updated population to 0\n", get_current_time_us());
  }
}

void update_calvex_ultra_test_averages(const CalvexSensorCounters& counters, const CalvexCropFigures& crop,
                                       CalvexUltraTestRecord* record) {
  const CalvexSeedCounters& a = counters[0];
  const int32_t opportunities = not_negative(a.opportunities);
  record->opportunity_count = opportunities;
  record->seed_count = not_negative(a.seeds);
  record->skips_count = not_negative(a.skips);
  record->doubles_count = not_negative(a.doubles);
  record->misplaced_moderate_count = not_negative(a.moderate);
  record->misplaced_severe_count = not_negative(a.severe);
  record->dust_count = not_negative(a.dust);
  if (opt::d_cxultra != 0) {
    debug_printf(DLOG_TS "%p: update_calvex_ultra_test_averages: Opportunity Count: %d\n", get_current_time_us(),
                 static_cast<const void*>(record), opportunities);
  }
  // The other branch divides by this count, so an empty window gets fixed values instead, the same
  // as those of a cleared record.
  if (opportunities == 0) {
    record->skips_pct = record->doubles_pct = record->misplaced_moderate_pct = record->misplaced_severe_pct =
        record->dust_pct = 0.0F;
    record->population = 0.0;
    record->loss_per_acre = 0.0F;
    record->singulation = 100.0F;
    if (opt::d_cxultra != 0) {
      debug_printf(DLOG_TS "update_calvex_ultra_test_averages: Updated population to 0\n", get_current_time_us());
    }
  } else {
    const double skips = percent_of(record->skips_count, opportunities);
    const double doubles = percent_of(record->doubles_count, opportunities);
    const double moderate = percent_of(record->misplaced_moderate_count, opportunities);
    const double severe = percent_of(record->misplaced_severe_count, opportunities);
    record->skips_pct = static_cast<float>(skips);
    record->doubles_pct = static_cast<float>(doubles);
    record->misplaced_moderate_pct = static_cast<float>(moderate);
    record->misplaced_severe_pct = static_cast<float>(severe);
    record->dust_pct = static_cast<float>(percent_of(record->dust_count, opportunities));
    record->singulation = static_cast<float>(std::clamp(100.0 - skips - doubles, 0.0, 100.0));
    const double set_point = record->population_set_point;
    // 98 seeds in 100 opportunities at a set point of 32000 give 31360. Doubles can lift the
    // result above the set point.
    const double population = static_cast<double>(record->seed_count) * set_point / opportunities;
    record->population = population;
    if (opt::d_cxultra != 0) {
      debug_printf(DLOG_TS "%p: update_calvex_ultra_test_averages: Updated population to %lf\n",
                   get_current_time_us(), static_cast<const void*>(record), population);
    }
    // The weights apply to percentages, so this is ears lost per 100 opportunities. With 2 percent
    // skips at 0.8 ears each it is 1.6; at a set point of 32000 that makes 512 ears, at 80 ears
    // per bushel 6.4 bushels, and at a price of 4 a loss of 25.6.
    const double ears_lost = skips * crop.ear_loss_per_skip + doubles * crop.ear_loss_per_double +
                             severe * crop.ear_loss_per_severe_misplacement +
                             moderate * crop.ear_loss_per_moderate_misplacement;
    // Without ears per bushel there is no loss figure (rather than infinity).
    record->loss_per_acre = crop.ears_per_bushel == 0
                                ? 0.0F
                                : static_cast<float>(ears_lost / 100.0 * set_point / crop.ears_per_bushel *
                                                     crop.price_per_bushel);
  }
  const SensorFigures sensor_a = sensor_figures(counters[0]);
  const SensorFigures sensor_b = sensor_figures(counters[1]);
  record->seed_release_index_0 = sensor_a.release_index;
  record->good_spacing_0 = sensor_a.good_spacing;
  record->coefficient_of_precision_0 = sensor_a.precision;
  record->seed_release_index_1 = sensor_b.release_index;
  record->good_spacing_1 = sensor_b.good_spacing;
  record->coefficient_of_precision_1 = sensor_b.precision;
}

CalvexSeedStatistics::CalvexSeedStatistics() {
  // The first 1024 seeds of each sensor are stored without reallocation, and clearing the lists
  // between tests keeps that capacity.
  for (auto& seeds : live_seeds_) seeds.reserve(1024);
}

void CalvexSeedStatistics::clear_histogram() {
  histogram_ = CalvexUltraHistogram{};
  // Time left over from the last seed would otherwise be added to the first gap of the next test.
  histogram_interval_ms_ = 0;
}

void CalvexSeedStatistics::clear_live_seed_data() {
  for (auto& seeds : live_seeds_) seeds.clear();
  // The start positions index the seed lists, so they must go back to zero whenever the lists are
  // emptied.
  window_start_ = {};
  window_ = {};
  totals_ = {};
}

void CalvexSeedStatistics::update_seed_histogram(const CalvexLiveSeed& seed, const CalvexUltraTestRecord& record) {
  const double nominal_spacing = record.set_nominal_spacing_distance;
  if (nominal_spacing <= 0) return;
  // Time is added before the class is looked at, so the interval of a skip or dust goes into the
  // gap of the next seed: 100 for a skip and 100 for the seed after it are binned as 200.
  histogram_interval_ms_ += seed.interval_ms;
  const int32_t seed_class = seed.seed_class();
  if (seed_class == kHistogramSkip || seed_class == kHistogramDust || seed_class == 0) return;
  const double speed = record.ground_speed;
  // Turns the interval into inches at a speed in miles per hour. An interval of 50 at speed 5
  // gives 8.8; with a nominal spacing of 0.5 ft the divisor is 1.25, so scaled is 7.04 and the bin
  // is 7. A gap of exactly the nominal spacing always scales to 4.8.
  const double travel = histogram_interval_ms_ * 2.0 * speed * 5280.0 * 12.0 / 60.0 / 60.0 / 1000.0;
  const double scaled = travel / (nominal_spacing * 2.5);
  // Compared before the cast, because converting a double too large for the integer is undefined.
  // A gap past the last bin is left out below, but the time still restarts.
  const int32_t bin = scaled < kCxHistogramBinCount ? static_cast<int32_t>(scaled) : kCxHistogramBinCount;
  if (test_stand_logs_detail()) {
    debug_printf(DLOG_TS "Histogram Seed: time=%d, bin=%d\n", get_current_time_us(), histogram_interval_ms_, bin);
  }
  if (bin >= 0 && bin < kCxHistogramBinCount) ++histogram_.bins[bin];
  histogram_interval_ms_ = 0;
}

void CalvexSeedStatistics::count_seed(int32_t sensor, const CalvexLiveSeed& seed, CalvexUltraTestRecord* record) {
  const float nominal_spacing = record->set_nominal_spacing_distance;
  // The seed must be in the list before it is counted, since trim_window later takes seeds out of
  // the window by their position here.
  live_seeds_[static_cast<std::size_t>(sensor)].push_back(seed);
  held_test_number_ = static_cast<int32_t>(record->test_number);
  characterize_seed(&window_[static_cast<std::size_t>(sensor)], seed, 1, nominal_spacing);
  characterize_seed(&totals_[static_cast<std::size_t>(sensor)], seed, 1, nominal_spacing);
  if (sensor != 0) return;
  update_seed_histogram(seed, *record);
  const int32_t cell = seed.cell_number();
  // Cells are numbered from 1, so cell 1 goes to index 0. Cells out of range and other meter types
  // add no finger counts.
  if (record->meter_type != 0 || cell < 1 || cell > kCxFingerCells) return;
  if (seed.seed_class() == 3) ++record->skips_per_finger[cell - 1];
  if (seed.seed_class() == 2) ++record->doubles_per_finger[cell - 1];
}

void CalvexSeedStatistics::trim_window(int32_t sensor, int32_t window_size, float nominal_spacing_ft) {
  const auto index = static_cast<std::size_t>(sensor);
  const std::vector<CalvexLiveSeed>& seeds = live_seeds_[index];
  std::size_t& start = window_start_[index];
  // Drops the oldest seeds until the window holds at most window_size opportunities; doubles and
  // dust met on the way go too. The second condition keeps the newest seed even for a size of zero
  // and stops the index at the end of the list.
  while (window_[index].opportunities > window_size && start + 1 < seeds.size()) {
    characterize_seed(&window_[index], seeds[start], -1, nominal_spacing_ft);
    ++start;
  }
}

void CalvexSeedStatistics::process_live_seeds(const ThreadComm::DcCxLiveSeedPacket& packet, int32_t state,
                                              const CalvexCropFigures& crop, CalvexUltraTestRecord* record) {
  // A late packet must not alter the results of a completed test.
  if (state == CXULTRA_TEST_COMPLETE) return;
  const int32_t counts[kCxLiveSeedSensors] = {packet.count_a, packet.count_b};
  const uint8_t(*entries[kCxLiveSeedSensors])[ThreadComm::kCxLiveSeedEntryBytes] = {packet.entries_a,
                                                                                     packet.entries_b};
  for (int32_t sensor = 0; sensor < kCxLiveSeedSensors; ++sensor) {
    // The fixed entry arrays bound the loop, whatever count the packet gives; a negative count
    // reads nothing.
    const int32_t count = std::clamp(counts[sensor], 0, ThreadComm::kCxLiveSeedListEntries);
    for (int32_t i = 0; i < count; ++i) {
      const uint8_t* bytes = entries[sensor][i];
      CalvexLiveSeed seed;
      // Low byte first: bytes 0x2C and 0x01 give 300.
      seed.interval_ms = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
      seed.code = static_cast<uint16_t>(bytes[2] | (bytes[3] << 8));
      seed.cell = bytes[4];
      if (test_stand_logs_detail()) {
        debug_printf(DLOG_TS "CX Live Seed %c:\t%d\t%d\t%d\t%d\n", get_current_time_us(), sensor == 0 ? 'A' : 'B',
                     static_cast<int>(seed.interval_ms), static_cast<int>(seed.code & 0x0FFF), seed.seed_class(),
                     static_cast<int>(seed.cell));
      }
      if (state == CXULTRA_TEST_RUNNING &&
          totals_[static_cast<std::size_t>(sensor)].opportunities < record->seeds_per_test) {
        count_seed(sensor, seed, record);
      }
    }
  }
  const float nominal_spacing = record->set_nominal_spacing_distance;
  for (int32_t sensor = 0; sensor < kCxLiveSeedSensors; ++sensor) {
    trim_window(sensor, crop.averaging_window_size, nominal_spacing);
  }
  if (state != CXULTRA_TEST_RUNNING) return;
  update_calvex_ultra_test_averages(window_, crop, record);
  const CalvexSeedCounters& a = totals_[0];
  // These four counts now show the whole test, while the percentages and the misplaced and dust
  // counts stay those of the window.
  record->opportunity_count = not_negative(a.opportunities);
  record->seed_count = not_negative(a.seeds);
  record->skips_count = not_negative(a.skips);
  record->doubles_count = not_negative(a.doubles);
}

// Replaces the window figures with those of the whole test. It has to run before
// clear_live_seed_data, which empties the totals.
void CalvexSeedStatistics::finish_test(const CalvexCropFigures& crop, CalvexUltraTestRecord* record) const {
  update_calvex_ultra_test_averages(totals_, crop, record);
}

bool CalvexSeedStatistics::live_seeds(int32_t test_number, int32_t sensor, std::vector<CalvexLiveSeed>* out) const {
  if (sensor < 0 || sensor >= kCxLiveSeedSensors || out == nullptr || held_test_number_ < 0) return false;
  // A negative test number asks for whichever test is held. On any false return the output list is
  // left untouched.
  if (test_number >= 0 && test_number != held_test_number_) return false;
  *out = live_seeds_[static_cast<std::size_t>(sensor)];
  return true;
}
