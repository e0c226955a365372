#include "dataproc/check_strip/check_strip.h"

#include <cmath>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "debuglog/debug_log.h"
#include "geo/geometry/point_geometry.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

using CheckStripField = veltrin::protobuf::FieldConfig;

constexpr int kCheckStripLocatedCount = 2;  // strips 0 and 1
constexpr int32_t kCheckStripEncoded = 2;   // the index of the encoded strip
constexpr int64_t kCheckStripCheckPeriodUs = 1'000'000;
constexpr float kCheckStripApproachWidths = 1.5f;
constexpr float kCheckStripTurnDegrees = 120.0f;
constexpr int32_t kCheckStripAutomatic = 2;
constexpr int32_t kCheckStripAutomaticNoLocation = 4;
constexpr int32_t kCheckStripBeansCropId = 48;
constexpr double kCheckStripBeansMultiplier = 1000.0;
constexpr double kCheckStripMultiplier = 100.0;
constexpr double kCheckStripAcresPerHectare = 0.404685642;

constexpr const char* kCheckStripStateNames[] = {"STATE_IDLE", "STATE_PREP_LOWERED", "STATE_PREP_LIFTED",
                                                 "STATE_ACTIVE_LOWERED", "STATE_ACTIVE_LIFTED"};

// Whether the heading turned by 120 degrees or more from before to now.
bool turned_since(float before, float now) {
  return std::fabs(veltrin::mapping::heading_change(before, now)) >= kCheckStripTurnDegrees;
}

}  // namespace

CheckStrip::CheckStrip(CheckStripStatusSink& sink, ClockSource& clock)
    : sink_(sink), next_check_us_(clock.monotonic_us()) {}

void CheckStrip::set_state(int32_t new_state) {
  if (new_state == state_ || new_state < STATE_IDLE || new_state > STATE_ACTIVE_LIFTED) return;
  debug_printf(DLOG_TS "NVCS: Check Strip state %s -> %s\n", get_current_time_us(), kCheckStripStateNames[state_],
               kCheckStripStateNames[new_state]);
  state_ = static_cast<CheckStripState>(new_state);
  heading_at_change_ = heading_;
}

void CheckStrip::report(int32_t status) { sink_.report(field_uuid_, active_index_, status); }

void CheckStrip::start(int32_t index, uintptr_t owner_key) {
  if (index < 0 || index > kCheckStripEncoded) return;
  if (index == kCheckStripEncoded) {
    debug_printf(DLOG_TS "NVCS: Starting RX check strip with population %lf\n", get_current_time_us(),
                 locations_[kCheckStripEncoded].population[0]);
  } else {
    debug_printf(DLOG_TS "NVCS: Starting Check Strip %d\n", get_current_time_us(), index);
  }
  active_index_ = index;
  owner_key_ = owner_key;
  pass_ = 0;
  report(CheckStripField::CHECK_STRIP_PREPARING);
  set_state(lifted_ != 0 ? STATE_PREP_LIFTED : STATE_PREP_LOWERED);
}

void CheckStrip::on_gps_fix(int64_t now_us, const PlanterLocationRecord& record) {
  if ((record.flags & kLocationFixValid) == 0) {
    if (opt::d_check_strip) debug_printf(DLOG_TS "NVCS: Ignoring invalid GPS\n", get_current_time_us());
    return;
  }
  heading_ = record.heading;
  if (now_us < next_check_us_) return;
  next_check_us_ += ((now_us - next_check_us_) / kCheckStripCheckPeriodUs + 1) * kCheckStripCheckPeriodUs;
  const int x = static_cast<int>(record.map_x);
  const int y = static_cast<int>(record.map_y);
  if (state_ != STATE_IDLE) {
    if (opt::d_check_strip) {
      debug_printf(DLOG_TS "NVCS: %d, %d: Check strip already in progress\n", get_current_time_us(), x, y);
    }
    return;
  }
  if (!(width_ft_ > 0.0f)) {
    if (opt::d_check_strip) debug_printf(DLOG_TS "NVCS: %d, %d: Invalid planter width\n", get_current_time_us(), x, y);
    return;
  }
  if (vr_mode_ != kCheckStripAutomatic && vr_mode_ != kCheckStripAutomaticNoLocation) {
    if (opt::d_check_strip) {
      debug_printf(DLOG_TS "NVCS: %u, %u: Not in auto mode\n", get_current_time_us(), record.map_x, record.map_y);
    }
    return;
  }
  const float limit = width_ft_ * kCheckStripApproachWidths;
  for (int i = 0; i < kCheckStripLocatedCount; ++i) {
    if (approached(i, record, limit)) {
      start(i, 0);
      return;
    }
  }
}

bool CheckStrip::approached(int index, const PlanterLocationRecord& record, float limit) const {
  const CheckStripLocation& location = locations_[index];
  if (location.valid == 0 || location.completed != 0) {
    if (opt::d_check_strip) {
      debug_printf(DLOG_TS "NVCS: Ignoring completed or missing check strip %d\n", get_current_time_us(), index);
    }
    return false;
  }
  using veltrin::mapping::MapPoint;
  const float distance = record.feet_per_pixel * veltrin::mapping::distance_to(MapPoint{record.map_x, record.map_y},
                                                                               MapPoint{location.x, location.y});
  if (opt::d_check_strip) {
    debug_printf(DLOG_TS "NVCS: %d, %d is %f feet from check strip at %d, %d, looking for within %f feet\n",
                 get_current_time_us(), static_cast<int>(record.map_x), static_cast<int>(record.map_y), distance,
                 static_cast<int>(location.x), static_cast<int>(location.y), limit);
  }
  return distance <= limit;
}

void CheckStrip::check_completed(const CheckStripField& field) {
  if (field.uuid() != field_uuid_) {
    cancel();  // reported to the previous field
    field_uuid_ = field.uuid();
  }
  for (int i = 0; i < kCheckStripLocatedCount; ++i) {
    const bool done =
        i < field.check_strip_status_size() && (field.check_strip_status(i) == CheckStripField::CHECK_STRIP_COMPLETE ||
                                                field.check_strip_status(i) == CheckStripField::CHECK_STRIP_CANCELLED);
    if ((locations_[i].completed != 0) == done) continue;
    if (done) {
      debug_printf(DLOG_TS "NVCS: Check strip %d is completed\n", get_current_time_us(), i);
    } else {
      debug_printf(DLOG_TS "NVCS: Check strip %d is not completed\n", get_current_time_us(), i);
    }
    locations_[i].completed = done ? 1 : 0;
  }
}

void CheckStrip::set_multiplier(const veltrin::config::PlanterConfig& config) {
  width_ft_ = config.variable_rate().config_mode() == veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS
                  ? config.sidedress().effective_width()
                  : config.planter().effective_planter_width();
  multiplier_ = veltrin::config::active_crop(config).ryzel().id() == kCheckStripBeansCropId ? kCheckStripBeansMultiplier
                                                                                            : kCheckStripMultiplier;
  if (opt::d_detailed_log) {
    debug_printf(DLOG_TS "Set Rx check strip multiplier to %lf\n", get_current_time_us(), multiplier_);
  }
}

void CheckStrip::set_metric_units(int32_t flag) { metric_ = flag; }

void CheckStrip::set_locations(const CheckStripLocation* two_or_null) {
  for (int i = 0; i < kCheckStripLocatedCount; ++i) {
    CheckStripLocation& location = locations_[i];
    if (two_or_null == nullptr) {
      location.valid = 0;
      continue;
    }
    // The completed mark is the controller's own.
    location.valid = two_or_null[i].valid;
    location.population[0] = two_or_null[i].population[0];
    location.population[1] = two_or_null[i].population[1];
    location.x = two_or_null[i].x;
    location.y = two_or_null[i].y;
  }
  for (int i = 0; i < kCheckStripLocatedCount; ++i) {
    if (locations_[i].valid == 0) continue;
    debug_printf(DLOG_TS "NVCS: Registered Check Strip %d at %d, %d\n", get_current_time_us(), i,
                 static_cast<int>(locations_[i].x), static_cast<int>(locations_[i].y));
  }
  if (state_ != STATE_IDLE) {
    debug_printf(DLOG_TS "NVCS: Cancelling check strip due to change in check strip locations\n",
                 get_current_time_us());
    cancel();
  }
}

void CheckStrip::on_lift_change(bool lifted) {
  lifted_ = lifted ? 1 : 0;
  const bool turned = turned_since(heading_at_change_, heading_);
  if (lifted) {
    if (state_ == STATE_PREP_LOWERED) {
      set_state(STATE_PREP_LIFTED);
    } else if (state_ == STATE_ACTIVE_LOWERED) {
      set_state(STATE_ACTIVE_LIFTED);
    }
    return;
  }
  if (!turned) {
    if (state_ == STATE_PREP_LIFTED) {
      set_state(STATE_PREP_LOWERED);
    } else if (state_ == STATE_ACTIVE_LIFTED) {
      set_state(STATE_ACTIVE_LOWERED);
    }
    return;
  }
  if (state_ == STATE_PREP_LIFTED) {
    report(CheckStripField::CHECK_STRIP_IN_PROGRESS);
    set_state(STATE_ACTIVE_LOWERED);
  } else if (state_ == STATE_ACTIVE_LIFTED) {
    const double* population = locations_[active_index_].population;
    ++pass_;
    while (pass_ <= 1 && population[pass_] <= 0.0) ++pass_;
    if (pass_ <= 1) {
      debug_printf(DLOG_TS "NVCS: Next check strip pass with population %lf\n", get_current_time_us(),
                   population[pass_]);
      set_state(STATE_ACTIVE_LOWERED);
    } else {
      report(CheckStripField::CHECK_STRIP_COMPLETE);
      locations_[active_index_].completed = 1;
      set_state(STATE_IDLE);
    }
  }
}

void CheckStrip::on_vr_mode_change(int32_t vr_mode) {
  vr_mode_ = vr_mode;
  if (vr_mode == kCheckStripAutomatic || vr_mode == kCheckStripAutomaticNoLocation || state_ == STATE_IDLE) return;
  debug_printf(DLOG_TS "NVCS: Cancelling check strip due to VR mode change\n", get_current_time_us());
  cancel();
}

void CheckStrip::start_rx_strip(double value, uintptr_t owner_key) {
  if (state_ != STATE_IDLE) return;
  const double v = value - kCheckStripEncodedBase;
  double* population = locations_[kCheckStripEncoded].population;
  population[0] = std::trunc(v / 1000.0) * multiplier_;
  population[1] = std::fmod(v, 1000.0) * multiplier_;
  if (metric_ == 1) {
    population[0] *= kCheckStripAcresPerHectare;
    population[1] *= kCheckStripAcresPerHectare;
  }
  // A strip whose first pass would plant nothing is not started: the rate
  // control plants its fallback rate instead.
  if (!(population[0] > 0.0) || !std::isfinite(population[0])) {
    if (opt::d_check_strip) {
      debug_printf(DLOG_TS "NVCS: Not starting RX check strip with population %lf\n", get_current_time_us(),
                   population[0]);
    }
    return;
  }
  start(kCheckStripEncoded, owner_key);
}

void CheckStrip::cancel() {
  if (state_ == STATE_IDLE) return;
  debug_printf(DLOG_TS "NVCS: Cancelling check strip\n", get_current_time_us());
  report(CheckStripField::CHECK_STRIP_CANCELLED);
  locations_[active_index_].completed = 1;
  set_state(STATE_IDLE);
}

bool CheckStrip::is_active() const { return state_ == STATE_ACTIVE_LOWERED || state_ == STATE_ACTIVE_LIFTED; }

double CheckStrip::pass_population(uintptr_t key) const {
  if (!is_active()) return -1.0;
  if (key != owner_key_) return 0.0;
  return locations_[active_index_].population[pass_];
}
