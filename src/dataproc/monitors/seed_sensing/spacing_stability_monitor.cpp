/*
 * Decides at each evaluation whether planting is steady, and collects marks for drive systems
 * whose spacing varies too much while it is. The speed, distance, population, planting and
 * singulation setters store their input and run evaluate. set_spacing_variation only stores its
 * report, which the next evaluate uses once and zeroes. evaluate settles stable_ first, because
 * the handling of the marks depends on it. The raised flags are atomics outside the monitor, so
 * other threads can read them.
 */
#include "dataproc/monitors/seed_sensing/spacing_stability_monitor.h"

#include <atomic>
#include <cinttypes>
#include <cmath>

#include "dataproc/monitors/shared/monitor_log.h"
#include "options/options.h"
#include "packets/dc_body_fields.h"
#include "syslog/event_posting.h"

namespace {

constexpr int64_t kInputAgeUs = 3'000'000;
constexpr int64_t kStableForUs = 30'000'000;
constexpr int64_t kUnstableIgnoredUs = 5'000'000;
constexpr float kMarkDistance = 5000.0f;
constexpr float kSpeedChange = 1.0f;
constexpr double kPopulationChange = 1000.0;
constexpr int32_t kErraticVariationPct = 150;
constexpr std::size_t kErraticMarks = 4;
constexpr int32_t kErraticSpacingEvent = 312;
constexpr std::size_t kVariationOffset = 16;
constexpr double kElectricSeedRate = 45.0;
constexpr double kOtherSeedRate = 40.0;

std::array<std::atomic<bool>, kSpacingDriveSystems>& raised_flags() {
  static std::array<std::atomic<bool>, kSpacingDriveSystems> flags{};
  return flags;
}

class SyslogErraticSpacingEvents final : public ErraticSpacingEvents {
 public:
  void post(int drive_system) override {
    syslog_post_event(kErraticSpacingEvent, drive_system, true, 1, nullptr, nullptr);
  }
};

bool spacing_logging() { return opt::d_peak_nominal_spacing != 0 || opt::d_detailed_log != 0; }

}  // namespace

ErraticSpacingEvents& default_erratic_spacing_events() {
  static SyslogErraticSpacingEvents events;
  return events;
}

bool erratic_spacing_raised(int drive_system) {
  return drive_system >= 0 && drive_system < kSpacingDriveSystems && raised_flags()[drive_system].load();
}

SpacingStabilityMonitor::SpacingStabilityMonitor()
    : SpacingStabilityMonitor(system_clock_source(), default_erratic_spacing_events()) {}

SpacingStabilityMonitor::SpacingStabilityMonitor(ClockSource& clock, ErraticSpacingEvents& events)
    : clock_(clock), events_(events) {
  clear();
}

// After clear the times are 0, which counts as old once the clock is past 3 s.
bool SpacingStabilityMonitor::old(int64_t time_us, int64_t now) const { return now - time_us > kInputAgeUs; }

void SpacingStabilityMonitor::set_speed(float speed) {
  speed_ = speed;
  speed_time_ = clock_.monotonic_us();
  evaluate();
}

void SpacingStabilityMonitor::add_distance(float increment, bool planting) {
  // A NaN would stay in distance_ for good and make the expiry comparison false, so no mark would
  // expire.
  if (planting && std::isfinite(increment)) distance_ += increment;
  evaluate();
}

void SpacingStabilityMonitor::set_population_and_rows(double population, std::span<const uint8_t> row_state_bits) {
  population_ = population;
  for (std::size_t r = 0; r < row_states_.size() && r < row_state_bits.size(); ++r) {
    const uint8_t bits = row_state_bits[r] & 0x03;
    // Only the two low bits count as a row's state. The change is remembered until evaluate has
    // used it.
    if (bits != row_states_[r]) rows_changed_ = true;
    row_states_[r] = bits;
  }
  population_time_ = clock_.monotonic_us();
  evaluate();
}

void SpacingStabilityMonitor::set_planting(bool planting, int32_t tnominal_ms, bool electric_drives) {
  planting_ = planting;
  const double limit = electric_drives ? kElectricSeedRate : kOtherSeedRate;
  // Zero is tested first, which avoids the division, and counts as too fast. With electric drives
  // 22 ms gives 45.5 seeds/s, too fast, while 23 ms gives 43.5.
  planting_too_fast_ = tnominal_ms == 0 || 1000.0 / tnominal_ms > limit;
  planting_time_ = clock_.monotonic_us();
  evaluate();
}

void SpacingStabilityMonitor::set_singulation(bool stable_state, bool display_off) {
  singulation_stable_ = stable_state && !display_off;
  singulation_time_ = clock_.monotonic_us();
  evaluate();
}

void SpacingStabilityMonitor::set_spacing_variation(const ThreadComm::DcBodyHeader& report) {
  for (int d = 0; d < kSpacingDriveSystems; ++d) {
    // A byte of 15 becomes 150, which just reaches the erratic limit.
    spacing_variation_[d] = ThreadComm::dc_body_field<uint8_t>(report, kVariationOffset + d) * 10;
  }
}

void SpacingStabilityMonitor::clear() {
  stable_ = false;
  stable_since_ = 0;
  speed_ = stable_speed_ = 0.0f;
  speed_time_ = population_time_ = planting_time_ = singulation_time_ = 0;
  population_ = stable_population_ = 0.0;
  planting_ = planting_too_fast_ = singulation_stable_ = rows_changed_ = false;
  row_states_.fill(0);
  spacing_variation_.fill(0);
  distance_ = 0.0f;
  for (auto& marks : marks_) marks.clear();
  event_raised_.fill(false);
  // These flags are shared by the whole process, so constructing a monitor lowers them too.
  for (auto& flag : raised_flags()) flag.store(false);
}

void SpacingStabilityMonitor::evaluate() {
  const int64_t now = clock_.monotonic_us();
  const bool was_stable = stable_;
  bool unstable = true;
  // The first failing test decides, and its reason is logged only when stability ends, not at each
  // evaluation after that.
  if (!planting_ || planting_too_fast_ || old(planting_time_, now)) {
    if (was_stable) {
      monitor_log(spacing_logging(), clock_, "Peak unstable (planting = %d, planting too fast = %d, %" PRId64 "us old)",
                  planting_ ? 1 : 0, planting_too_fast_ ? 1 : 0, now - planting_time_);
    }
  } else if (!singulation_stable_ || old(singulation_time_, now)) {
    if (was_stable) {
      monitor_log(spacing_logging(), clock_, "Peak unstable (singulation_stable = %d, %" PRId64 "us old)",
                  singulation_stable_ ? 1 : 0, now - singulation_time_);
    }
  } else if (old(speed_time_, now) || old(population_time_, now)) {
    if (was_stable) {
      monitor_log(spacing_logging(), clock_, "Peak unstable (speed %" PRId64 "us old, population %" PRId64 "us old)",
                  now - speed_time_, now - population_time_);
    }
  } else if (rows_changed_) {
    if (was_stable) monitor_log(spacing_logging(), clock_, "Peak unstable (row state changed)");
  } else if (was_stable) {
    // The comparison is with the speed at which stability began, not the last reading, so a slow
    // creep from 5.0 to 6.2 ends it too.
    if (std::fabs(speed_ - stable_speed_) >= kSpeedChange) {
      monitor_log(spacing_logging(), clock_, "Peak unstable (speed %.1f -> %.1f)", static_cast<double>(stable_speed_),
                  static_cast<double>(speed_));
    } else if (std::fabs(population_ - stable_population_) >= kPopulationChange) {
      monitor_log(spacing_logging(), clock_, "Peak unstable (population %.0lf -> %.0lf)", stable_population_,
                  population_);
    } else {
      unstable = false;
    }
  } else {
    unstable = false;
    // A new steady stretch starts here with fresh reference values, and its 30 s run from now.
    stable_since_ = now;
    stable_speed_ = speed_;
    stable_population_ = population_;
    monitor_log(spacing_logging(), clock_, "Peak stable, speed = %.1f, population = %.0lf", static_cast<double>(speed_),
                population_);
  }
  stable_ = !unstable;

  for (int d = 0; d < kSpacingDriveSystems; ++d) {
    std::deque<Mark>& marks = marks_[d];
    // The oldest mark is at the front. Marks expire by distance even while planting is unsteady.
    while (!marks.empty() && distance_ - marks.front().distance > kMarkDistance) {
      monitor_log(spacing_logging(), clock_, "Peak unstable Tnominal drive system %d:  expired %" PRId64, d,
                  marks.front().time_us);
      marks.pop_front();
    }
    // Losing stability takes back the marks of the last 5 s, newest first. With marks at 10 s and
    // 17 s, a loss at 20 s removes only the second.
    while (!stable_ && !marks.empty() && now - marks.back().time_us < kUnstableIgnoredUs) {
      monitor_log(spacing_logging(), clock_, "Peak unstable Tnominal drive system %d:  ignored %" PRId64, d,
                  marks.back().time_us);
      marks.pop_back();
    }
    // Marks from an earlier steady stretch still count if they are within the distance, but new
    // ones need 30 s of the present stretch.
    if (!stable_ || now - stable_since_ < kStableForUs || spacing_variation_[d] < kErraticVariationPct) continue;
    marks.push_back({now, distance_});
    monitor_log(spacing_logging(), clock_, "Peak unstable Tnominal drive system %d:  %d at %" PRId64 " (%d total)", d,
                spacing_variation_[d], now, static_cast<int>(marks.size()));
    // The fifth mark raises the event; event_raised_ keeps later marks from posting it again
    // before clear.
    if (marks.size() > kErraticMarks && !event_raised_[d]) {
      event_raised_[d] = true;
      events_.post(d);
      raised_flags()[d].store(true);
      monitor_log(spacing_logging(), clock_, "Peak unstable Tnominal drive system %d:  event logged", d);
    }
  }
  // Both inputs serve one evaluation. A kept row change would block stability for good, and a kept
  // variation would be marked again at each later input.
  rows_changed_ = false;
  spacing_variation_.fill(0);
}
