// The system information record: its publication and its setters.
#include "dataproc/system_info/system_info_data.h"

#include <time.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

#include "config/crops/planting_season.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/system_info/system_info_effects.h"
#include "dataproc/system_info/system_info_queries.h"
#include "dataproc/system_info/system_info_shared.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "options/options.h"
#include "platform/clock.h"
#include "platform/local_time.h"

namespace {

// Holds the one live record and carries each change of it out to the rest of the program. A setter
// rejects a value that changes nothing or is not allowed, stores the new one together with the
// members that depend on it, and calls publish(). That compares the record with the last published
// one, posts a copy to the GUI, refreshes the copy under the mutex and hands on a new identity or
// season. Other threads read only the mutex-guarded copy, through the shared_ functions.
constexpr int kHighestSystemMode = 4;
constexpr int kInfoSidedressMode = 2;

// Only shared is guarded by shared_mutex. The other members are used without a lock, so publish()
// and the reset must stay on the record's own thread.
struct Publication {
  system_info_data published;
  std::mutex shared_mutex;
  system_info_data shared;
  uint32_t identity_hardware_version = 0;
  uint32_t identity_serial_number = 0;
  int32_t season_sent = 0;
};

// Not owned: an observer must be replaced or set to null before it is destroyed.
std::atomic<SystemModeObserver*> mode_observer{nullptr};

Publication& publication() {
  static Publication state;
  return state;
}

// Every byte of the record is a member (no padding), so a byte compare sees
// exactly the changed words.
bool same_record(const system_info_data& a, const system_info_data& b) {
  // Floats are compared by their bits as well: an unchanged NaN is no change, while 0.0 turning
  // into -0.0 is one.
  return std::memcmp(&a, &b, sizeof(system_info_data)) == 0;
}

}  // namespace

void set_system_mode_observer(SystemModeObserver* observer) { mode_observer.store(observer); }

system_info_data& system_info() {
  static system_info_data record;
  return record;
}

// The return value is built before the lock is released, so a reader gets one whole publication
// and never a mix of two.
system_info_data system_info_shared_copy() {
  Publication& state = publication();
  const std::lock_guard<std::mutex> lock(state.shared_mutex);
  return state.shared;
}

namespace {

// The callable runs with the mutex held and must not call another shared_ function, because the
// mutex is not recursive. The plain auto return type gives back a value, never a reference into
// the guarded record.
template <typename Read>
auto read_shared(Read read) {
  Publication& state = publication();
  const std::lock_guard<std::mutex> lock(state.shared_mutex);
  return read(state.shared);
}

}  // namespace

// Each of these small getters locks on its own, so two calls in a row may see different
// publications. Values that must fit together belong in one system_info_shared_copy().
uint8_t shared_system_mode() {
  return read_shared([](const system_info_data& shared) { return shared.system_mode; });
}

bool shared_demo_mode() {
  return read_shared([](const system_info_data& shared) { return shared.demo_mode(); });
}

int32_t shared_system_status() {
  return read_shared([](const system_info_data& shared) { return shared.system_status; });
}

int32_t shared_planting_season() {
  return read_shared([](const system_info_data& shared) { return shared.planting_season; });
}

float shared_storage_used_percent() {
  return read_shared([](const system_info_data& shared) { return shared.storage_used_percent; });
}

// Leaves the live record as it is. The next publish() compares it with a default record, so a
// non-default record counts as changed and its non-zero identity and season are handed out again.
void reset_system_info_publication() {
  Publication& state = publication();
  state.published = system_info_data{};
  {
    const std::lock_guard<std::mutex> lock(state.shared_mutex);
    state.shared = system_info_data{};
  }
  state.identity_hardware_version = 0;
  state.identity_serial_number = 0;
  state.season_sent = 0;
}

int32_t system_info_data::can_stat(int group) const {
  if (group < 0 || group > 2) return 0;
  const std::array<float, 3>& values = can_stats[static_cast<size_t>(group)];
  const float sum = values[0] + values[1];
  // The third value takes no part. For 1.25 and 2.5 the sum is 3.75, times ten 37.5, and lround,
  // which rounds halves away from zero, gives 38.
  return static_cast<int32_t>(std::lround(sum * 10.0f));
}

bool system_info_data::publish() {
  Publication& state = publication();
  SystemInfoEffects& effects = system_info_effects();
  // Must be worked out before published is overwritten below. A record still at its defaults
  // equals the initial published copy and is no change.
  const bool changed = !same_record(*this, state.published);
  if (changed) {
    effects.post_gui_copy(*this);
    state.published = *this;
    {
      // The lock covers just the assignment, so readers are not held up by the effects before and
      // after it.
      const std::lock_guard<std::mutex> lock(state.shared_mutex);
      state.shared = *this;
    }
    if (hardware_version != state.identity_hardware_version || serial_number != state.identity_serial_number) {
      // A refused request is retried at the next publication.
      if (effects.system_log_disabled() || effects.hand_display_identity(hardware_version, serial_number)) {
        state.identity_hardware_version = hardware_version;
        state.identity_serial_number = serial_number;
      }
    }
  }
  // Season 0 is never sent, and a season already sent is not repeated however often the record
  // changes.
  if (planting_season != 0 && planting_season != state.season_sent) {
    effects.post_season(planting_season);
    state.season_sent = planting_season;
  }
  return changed;
}

// Carries just the two identity values, not the record. publish() does not send this event, so a
// caller that wants it must ask for it.
void system_info_data::publish_event() const {
  veltrin::event::EventBus::instance().publish(
      std::make_shared<veltrin::event::SystemInfoDataEvent>(hardware_version, serial_number));
}

bool system_info_data::set_system_mode(int mode) {
  if (mode < 0 || mode > kHighestSystemMode || mode == system_mode) return false;
  system_mode = static_cast<uint8_t>(mode);
  // Every mode but 2 clears the sidedress flag and restarts its timer. Entering mode 2 leaves both
  // as they stand.
  if (mode != kInfoSidedressMode) {
    sidedress_planting = 0;
    sidedress_timer_start_us = system_info_effects().now_us();
  }
  // Published before the notices, so that whoever reacts to them already finds the new mode in the
  // shared copy.
  publish();
  system_info_effects().system_mode_changed(mode);
  // Loaded once, so the pointer tested is the pointer called even if the observer is replaced in
  // between.
  if (SystemModeObserver* observer = mode_observer.load()) observer->system_mode_changed();
  return true;
}

bool system_info_data::set_demo_mode(int on) {
  debug_printf(DLOG_TS "Changing demo mode to %d\n", get_current_time_us(), on);
  const bool want = on != 0;
  // Demo mode cannot be switched on in mode 4, but it can still be switched off there.
  if (want == demo_mode() || (want && system_mode == kHighestSystemMode)) return false;
  // Changes bit 0 alone: flags 6 become 7 when switched on and 6 again when switched off, which
  // keeps seed_source() in bits 1 and 2.
  flags = static_cast<uint8_t>(want ? (flags | 1u) : (flags & ~1u));
  SystemInfoEffects& effects = system_info_effects();
  // Leaving demo mode keeps the simulation a platform forces.
  effects.post_sim_mode(want || opt::sim != 0 ? 1 : 0);
  publish();
  effects.demo_mode_changed(want ? 1 : 0);
  return true;
}

bool system_info_data::set_system_status(int status) {
  if (status == system_status) return false;
  system_status = status;
  // The dependent members are cleared before the one publish() below, so no reader sees the new
  // status with old update flags.
  if (status != 1) {
    rum_updating = 0;
    glimora_updating = 0;
  }
  if (status == 0) planting = 0;
  publish();
  return true;
}

// Unlike the other setters it does not reject the value already stored: the serial is posted
// again, and true means accepted rather than changed.
bool system_info_data::set_kv_serial_number(uint32_t serial) {
  if (serial < kKvSerialFirst || serial > kKvSerialLast) return false;
  kv_serial_number = serial;
  system_info_effects().post_kv_serial_number(serial);
  publish();
  return true;
}

bool system_info_data::set_planting(int16_t value) {
  if (value == planting) return false;
  planting = value;
  publish();
  return true;
}

bool system_info_data::set_lift_switch_status(uint8_t code) {
  if (code == lift_switch_status) return false;
  lift_switch_status = code;
  publish();
  return true;
}

bool system_info_data::set_sidedress_planting(int16_t value) {
  if (value == sidedress_planting) return false;
  // A running timer keeps going while the flag stays non-zero.
  const bool keeps_timer = value != 0 && sidedress_planting != 0;
  sidedress_planting = value;
  // Going from 0 to 1 starts the timer and from 1 to 2 leaves it running; going back to 0 also
  // sets the start to now.
  if (!keeps_timer) sidedress_timer_start_us = system_info_effects().now_us();
  publish();
  return true;
}

// The season follows the wall clock and the configured start month, so a change of either reaches
// the record only when this is called again.
bool system_info_data::update_planting_season() {
  const int32_t season = season_of_time(system_info_effects().wall_us());
  if (season == planting_season) return false;
  planting_season = season;
  publish();
  return true;
}

int32_t system_info_data::season_of_time(int64_t wall_us) {
  const time_t seconds = static_cast<time_t>(wall_us / kMicrosecondsPerSecond);
  struct tm date {};
  local_time(seconds, &date);
  // struct tm counts months from 0 and years from 1900: tm_mon 3 and tm_year 124 become month 4 of
  // 2024.
  return season_of_month(date.tm_mon + 1, date.tm_year + 1900);
}

int32_t system_info_data::season_of_month(int month, int year) {
  // The argument order turns round here: month first in this function, year first in the one
  // called.
  return veltrin::config::planting_season(year, month, system_info_effects().planting_season_start_month());
}
