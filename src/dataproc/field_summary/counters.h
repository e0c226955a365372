// The field counters: counters A and B, the unarchived counter, the two
// tank levels and the per-row seed counters, kept on the data processing
// thread and persisted in "./data/counters.txt" through the field-map
// writer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "dataproc/field_summary/files/counter_records.h"

struct AreaResult;
class SummaryOutputs;

class Counters {
 public:
  explicit Counters(SummaryOutputs& outputs);

  // Reads the file (all 0 without one); posts the counters and tank levels.
  void read();
  // Publishes the file's text; with wait, blocks until it is written or the
  // bounded wait ends. False when the wait timed out.
  bool write(bool wait);
  void add(int32_t seeds, int32_t seeds_per_unit, double acres, double units);
  // The planting step's increment; seeds count only with the planting check.
  void update_planting(bool planting_check, const AreaResult& increment);
  void update_sidedress(double effective_width_ft, float gallons_total, float distance_ft);
  // 0 = A, 1 = B; false for any other index (the file is written anyway).
  bool reset(int index);
  void reset_unarchived();
  void clear_seed_counters();
  void add_row_seeds(int32_t configured_rows, std::span<const uint8_t> counts);
  void add_row_counts(int32_t configured_rows, std::span<const uint8_t> counts);
  void set_tank_level(int index, double value);
  // Copies the file to the USB drive's export folder as "Orvane_Counters.txt".
  static bool export_to_usb(uint32_t serial_number, std::string* error);

  const Counter& counter_a() const { return values_.a; }
  const Counter& counter_b() const { return values_.b; }
  const Counter& unarchived() const { return values_.unarchived; }
  const std::array<double, 2>& tank_levels() const { return values_.tank_levels; }
  const SeedCounters& seed_counters() const { return seed_counters_; }

 private:
  // Adds one per-row count array; rows with counts raise the row count.
  void add_rows(int32_t configured_rows, std::span<const uint8_t> counts, std::array<int32_t, kSeedCounterRows>& into);
  void post_counters();
  void post_seed_counters();
  void post_tank_levels();

  SummaryOutputs& outputs_;
  CounterFileValues values_{};
  Counter saved_a_{};
  Counter saved_b_{};
  SeedCounters seed_counters_{};
  std::optional<float> last_sidedress_gallons_;
  bool write_timeout_logged_ = false;
  bool seeds_held_logged_ = false;  // a seed count has reached the largest 32-bit count
};
