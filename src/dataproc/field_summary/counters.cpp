/*
 * Keeps the field, tank and per-row seed counts in memory, posts them to the GUI and publishes the
 * counters file. Calling read first loads the stored values and sets the baselines for counters A
 * and B. Planting and sidedress increments both go through add, which updates the counters, posts
 * them and publishes the file once A or B has moved far enough from its baseline. Each write sets
 * the baselines anew. The per-row seed counts are held apart from the file values and are only
 * posted.
 */
#include "dataproc/field_summary/counters.h"

#include <glib.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dataproc/events/field_map_file_generic_write_event.h"
#include "dataproc/field_summary/files/completion_wait.h"
#include "dataproc/field_summary/files/counters_file.h"
#include "dataproc/field_summary/summary_outputs.h"
#include "dataproc/location/area_result.h"
#include "dataproc/population/population_units.h"
#include "debuglog/debug_log.h"
#include "fieldmap/usb_export.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "platform/clock.h"

namespace {

constexpr double kAcresPerWrite = 0.5;
constexpr char kUsbCountersName[] = "Orvane_Counters.txt";
constexpr int32_t kCounterSeedsMax = std::numeric_limits<int32_t>::max();

// The sum, held at max rather than wrapping.
int32_t add_capped(int32_t count, int32_t addition, int32_t max) {
  // Added in 64 bits so the sum cannot overflow before the clamp: 2,147,483,600 + 100 is held at
  // 2,147,483,647.
  return static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{count} + addition, std::numeric_limits<int32_t>::min(), max));
}

// Adds seeds to a counter's; true when the sum reached the largest count.
bool add_seeds(int32_t& count, int32_t seeds) {
  count = add_capped(count, seeds, kCounterSeedsMax);
  // Reports only when seeds were really added, so an increment without seeds does not signal a
  // counter already at the limit.
  return seeds > 0 && count == kCounterSeedsMax;
}

// Adds to one counter; true when the file is due.
bool add_to(Counter& counter, const Counter& saved, int32_t seeds, int32_t seeds_per_unit, double acres, double units,
            bool* seeds_held) {
  // A counter with seeds but no units gets its units from the seeds it held before this increment:
  // 100,000 seeds at 80,000 per unit start it at 1.25. This must come before the new seeds are
  // added, or they would count twice.
  if (counter.units == 0.0 && counter.seeds > 0 && seeds_per_unit > 0) {
    counter.units = static_cast<double>(counter.seeds) / seeds_per_unit;
  }
  int32_t counted = counter.seeds;
  if (add_seeds(counted, seeds)) *seeds_held = true;
  counter.seeds = counted;
  counter.units += units;
  counter.acres += acres;
  // Due after more than half an acre since the baseline: from 10.0 acres, 10.5 is not yet due and
  // 10.6 is. An area below the baseline is due at once.
  return saved.acres > counter.acres || counter.acres - saved.acres > kAcresPerWrite;
}

void clear(Counter& counter, int64_t now_s) {
  counter.acres = 0.0;
  counter.seeds = 0;
  counter.units = 0.0;
  counter.date_reset = static_cast<int32_t>(now_s);
}

// The translated text with its "%s" replaced; a translation without one is shown as it is.
std::string with_counter_name(const std::string& text, const char* name) {
  // Replaced by search instead of using the translation as a printf format, so other percent signs
  // in it stay plain text.
  const std::size_t at = text.find("%s");
  if (at == std::string::npos) return text;
  return text.substr(0, at) + name + text.substr(at + 2);
}

void log_damaged_keys(const std::vector<std::string_view>& keys) {
  std::string names;
  for (const std::string_view key : keys) {
    if (!names.empty()) names += ", ";
    names += key;
  }
  debug_printf(DLOG_TS "Counters: %s: damaged values read as 0: %s\n", get_current_time_us(), kCountersFilePath,
               names.c_str());
}

}  // namespace

Counters::Counters(SummaryOutputs& outputs) : outputs_(outputs) {}

void Counters::read() {
  // Zeroed first, so a file that cannot be read leaves zeros and not earlier counts.
  values_ = CounterFileValues{};
  gchar* text = nullptr;
  gsize length = 0;
  if (g_file_get_contents(kCountersFilePath, &text, &length, nullptr)) {
    std::vector<std::string_view> damaged_keys;
    values_ = parse_counters_file(std::string_view(text, length), &damaged_keys);
    g_free(text);
    if (!damaged_keys.empty()) log_damaged_keys(damaged_keys);
  }
  // Without these baselines, a file holding 120 acres would look 120 acres behind, and the first
  // increment would trigger a write.
  saved_a_ = values_.a;
  saved_b_ = values_.b;
  post_counters();
  post_tank_levels();
}

bool Counters::write(bool wait) {
  CompletionWait completion;
  auto event = std::make_shared<veltrin::event::FieldMapFileGenericWriteEvent>(
      kCountersFilePath, false,
      wait ? completion.callback() : veltrin::event::FieldMapFileGenericWriteEvent::Completion{});
  event->content() << counters_file_text(values_);
  // The baselines follow the text just built, not the completed write, so the next increments are
  // measured from what was queued.
  saved_a_ = values_.a;
  saved_b_ = values_.b;
  outputs_.publish(std::move(event));
  // Without wait, true means only that the event was published.
  if (!wait || completion.wait()) return true;
  if (!write_timeout_logged_) {
    write_timeout_logged_ = true;
    debug_printf(DLOG_TS "Counters: writing %s timed out\n", get_current_time_us(), kCountersFilePath);
  }
  return false;
}

void Counters::add(int32_t seeds, int32_t seeds_per_unit, double acres, double units) {
  bool seeds_held = false;
  // Demo increments stay out of the unarchived counter, while A and B below still count them.
  if (!outputs_.demo()) {
    Counter& u = values_.unarchived;
    if (u.units == 0.0 && u.seeds > 0 && seeds_per_unit > 0) u.units = u.seeds / seeds_per_unit;
    int32_t counted = u.seeds;
    if (add_seeds(counted, seeds)) seeds_held = true;
    u.seeds = counted;
    u.units += units;
    u.acres += acres;
  }
  // Both results are computed before they are combined; calling add_to inside the || would skip
  // counter B whenever A is due.
  const bool due_a = add_to(values_.a, saved_a_, seeds, seeds_per_unit, acres, units, &seeds_held);
  const bool due_b = add_to(values_.b, saved_b_, seeds, seeds_per_unit, acres, units, &seeds_held);
  if (seeds_held && !seeds_held_logged_) {
    seeds_held_logged_ = true;
    debug_printf(DLOG_TS "Counters: a seed count reached %d and is held there\n", get_current_time_us(),
                 kCounterSeedsMax);
  }
  post_counters();
  if (due_a || due_b) write(false);
}

void Counters::update_planting(bool planting_check, const AreaResult& increment) {
  bool tank_changed = false;
  const std::size_t products = std::min<std::size_t>(increment.liquid_products.size(), values_.tank_levels.size());
  for (std::size_t k = 0; k < products; ++k) {
    const double volume = increment.liquid_products[k].gallons;
    if (volume <= 0.0) continue;
    // Tank levels fall with the volume applied even when the planting check fails; only the
    // counters depend on it.
    values_.tank_levels[k] -= volume;
    tank_changed = true;
  }
  if (tank_changed) post_tank_levels();
  if (planting_check) add(increment.seeds, increment.seeds_per_unit, increment.acres, increment.units);
}

void Counters::update_sidedress(double effective_width_ft, float gallons_total, float distance_ft) {
  const double acres = effective_width_ft * distance_ft / kPopulationSquareFeetPerAcre;
  // The first total is the reference; a falling total (a module reset) counts nothing.
  const float previous = last_sidedress_gallons_.value_or(gallons_total);
  // Totals of 100, 104, 2 and 5 add 0, 4, 0 and 3 gallons: the first is the reference, and after a
  // fall the lower total becomes the new one.
  const double gallons = gallons_total > previous ? static_cast<double>(gallons_total - previous) : 0.0;
  last_sidedress_gallons_ = gallons_total;
  if (opt::d_detailed_log) {
    debug_printf(DLOG_TS "Sidedress Counter A and B: acres=%.06f, gallons=%.06f\n", get_current_time_us(), acres,
                 gallons);
  }
  // Gallons are counted as units here. The -1 seeds per unit keeps units from being derived from
  // seeds.
  add(0, -1, acres, gallons);
}

bool Counters::reset(int index) {
  const bool known = index == 0 || index == 1;
  if (known) {
    clear(index == 0 ? values_.a : values_.b, outputs_.wall_seconds());
    outputs_.show_popup(with_counter_name(translate("Counter %s was reset."), index == 0 ? "A" : "B"));
  }
  post_counters();
  // Also brings the baselines down to the cleared values, so the next increment does not find its
  // counter below the baseline.
  write(false);
  return known;
}

void Counters::reset_unarchived() {
  // Nothing is posted, since the GUI message carries only A and B.
  clear(values_.unarchived, outputs_.wall_seconds());
  write(false);
}

void Counters::clear_seed_counters() {
  seed_counters_ = SeedCounters{};
  post_seed_counters();
}

void Counters::add_row_seeds(int32_t configured_rows, std::span<const uint8_t> counts) {
  add_rows(configured_rows, counts, seed_counters_.first);
}

void Counters::add_row_counts(int32_t configured_rows, std::span<const uint8_t> counts) {
  add_rows(configured_rows, counts, seed_counters_.second);
}

void Counters::add_rows(int32_t configured_rows, std::span<const uint8_t> counts,
                        std::array<int32_t, kSeedCounterRows>& into) {
  // Starts again from the configured count on each call and is raised to the last row with seeds:
  // 8 configured rows and a count at index 11 give 12.
  seed_counters_.row_count = configured_rows;
  bool any = false;
  const std::size_t rows = std::min<std::size_t>(counts.size(), kSeedCounterRows);
  for (std::size_t i = 0; i < rows; ++i) {
    if (counts[i] == 0) continue;
    any = true;
    into[i] = add_capped(into[i], counts[i], kSeedCountMax);
    seed_counters_.row_count = std::max(seed_counters_.row_count, static_cast<int32_t>(i) + 1);
  }
  // A call with only zero counts posts nothing, even if the row count changed.
  if (any) post_seed_counters();
}

void Counters::set_tank_level(int index, double value) {
  if (index != 0 && index != 1) return;
  // Kept in memory and posted; it reaches the file with the next write.
  values_.tank_levels[static_cast<std::size_t>(index)] = value;
  post_tank_levels();
}

bool Counters::export_to_usb(uint32_t serial_number, std::string* error) {
  // The leading :: is needed because the member of the same name hides the free function. The
  // source is the file, so increments since the last write are not in the copy.
  return ::export_to_usb(kCountersFilePath, kUsbCountersName, 0, serial_number, error) == 1;
}

void Counters::post_counters() {
  const std::array<Counter, 2> both = {values_.a, values_.b};
  outputs_.post_gui(GUI_DATA_IN_FIELD_COUNTERS, both.data(), sizeof both);
}

void Counters::post_seed_counters() {
  outputs_.post_gui(GUI_DATA_IN_SEED_COUNTERS, &seed_counters_, sizeof seed_counters_);
}

void Counters::post_tank_levels() {
  outputs_.post_gui(GUI_DATA_IN_TANK_LEVELS, values_.tank_levels.data(), sizeof values_.tank_levels);
}
