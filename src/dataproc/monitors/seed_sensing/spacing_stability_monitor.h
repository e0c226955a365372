// The spacing-stability monitor: while planting is steady (planting at a
// sensible rate, singulation stable, speed and population fresh and
// unchanged, no row changing state) for 30 s, each drive system whose
// reported spacing variation is 150 % or more is counted; more than four
// counts within 5000 distance units raise system event 312 for that drive
// system, once until the monitor is cleared.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <span>

#include "dataproc/monitors/shared/neighbour_inputs.h"
#include "platform/clock_source.h"

inline constexpr int kSpacingDriveSystems = 4;

// Posts event 312 ("Erratic Spacing on Drive System _") for a drive system.
class ErraticSpacingEvents {
 public:
  virtual ~ErraticSpacingEvents() = default;
  virtual void post(int drive_system) = 0;
};

ErraticSpacingEvents& default_erratic_spacing_events();

// Whether event 312 was raised for the drive system (0 to 3) since the
// monitor was last cleared; any thread.
bool erratic_spacing_raised(int drive_system);

class SpacingStabilityMonitor {
 public:
  SpacingStabilityMonitor();
  SpacingStabilityMonitor(ClockSource& clock, ErraticSpacingEvents& events);

  void set_speed(float speed);
  // Counts only while the planter plants.
  void add_distance(float increment, bool planting);
  // The planter's population and each row's two state bits.
  void set_population_and_rows(double population, std::span<const uint8_t> row_state_bits);
  // electric_drives: the seed rate limit is 45 seeds/s, else 40.
  void set_planting(bool planting, int32_t tnominal_ms, bool electric_drives);
  void set_singulation(bool stable_state, bool display_off);
  // DC_PACKET_TYPE_TK_PEAK_NOMINAL_SPACING: a variation byte (tens of %)
  // per drive system from byte 16.
  void set_spacing_variation(const ThreadComm::DcBodyHeader& report);
  void clear();

  bool stable() const { return stable_; }

 private:
  struct Mark {
    int64_t time_us;
    float distance;
  };

  void evaluate();
  bool old(int64_t time_us, int64_t now) const;

  ClockSource& clock_;
  ErraticSpacingEvents& events_;
  bool stable_ = false;
  int64_t stable_since_ = 0;
  float speed_ = 0.0f;
  float stable_speed_ = 0.0f;
  int64_t speed_time_ = 0;
  double population_ = 0.0;
  double stable_population_ = 0.0;
  int64_t population_time_ = 0;
  bool planting_ = false;
  bool planting_too_fast_ = false;
  int64_t planting_time_ = 0;
  bool singulation_stable_ = false;
  int64_t singulation_time_ = 0;
  std::array<uint8_t, 54> row_states_{};
  bool rows_changed_ = false;
  std::array<int32_t, kSpacingDriveSystems> spacing_variation_{};
  float distance_ = 0.0f;
  std::array<std::deque<Mark>, kSpacingDriveSystems> marks_;
  std::array<bool, kSpacingDriveSystems> event_raised_{};
};
