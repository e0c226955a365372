// One fix through the GPS filter, the validity questions of the planter
// control thread and the control-delay check of its loop.
#include <cmath>

#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "dataproc/gps_filter/gps_filter.h"
#include "dataproc/gps_filter/gps_filter_log.h"
#include "dataproc/gps_filter/timed_sample_window.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_speed_packets.h"
#include "platform/clock.h"
#include "util/elapsed_time.h"

namespace {

using GpsSection = veltrin::config::PlanterConfig_GPS;

// Carries a receiver fix through to a posted packet: it becomes a queued reading, gets its
// intervals and distances from earlier readings, passes the corrections and checks, and is
// averaged and filtered. The steps share newest, previous and third, and a rejected fix leaves
// newest null. A speed packet describes the previous reading, since spike correction needs the one
// after it. is_valid answers from the flags of the last fix and the age of the last valid
// position. check_control_delay resets the filter when accepted fixes stop arriving.
constexpr int64_t kGpsAltSpeedWindowUs = 2'000'000;
constexpr int64_t kGpsPositionExpiryUs = 2'000'000;
constexpr int64_t kGpsLongFrameUs = 1'200'000;
constexpr int64_t kGpsControlDelayExpiryUs = 2'000'000;
constexpr float kGpsPositionJumpFt = 100.0f;
constexpr uint8_t kGpsSpeedFlagPrimaryAuxiliary = 1u << 2;
constexpr uint8_t kGpsSpeedFlagPrimaryReceiver = 1u << 3;
constexpr uint8_t kGpsSpeedFlagNotUsable = 1u << 4;
// Puts the two-bit speed selector into the top bits, 6 and 7, of the flags byte.
constexpr int kGpsSpeedFlagSelectorShift = 6;
constexpr uint8_t kGpsDataModeBits = 0x7F;

bool fix_has_event(const Comm::GpsFix& fix, uint8_t bit) { return (fix.events & bit) != 0; }

// The alternate-speed triggers of a fix: the radar speed (selector 1) or the
// Lintrel module speed (selector 2) is the primary source.
struct AltSpeedTriggers {
  bool radar = false;
  bool lintrel = false;
};

// The receiver's speed counts with a fix, more than 3 satellites and a
// reported value.
float fix_receiver_speed(const Comm::GpsFix& fix) {
  return fix.fix_quality != 0 && fix.satellites > 3 && fix.speed >= 0.0f ? fix.speed : -1.0f;
}

// Stores every candidate speed, then picks two sources. The secondary one comes from the
// auxiliary, receiver or position speed; the selected one prefers a triggered radar or Lintrel
// speed and may fall back to the secondary. A negative speed means that the source reported none.
void fill_reading(GpsReading& reading, const Comm::GpsFix& fix, const AltSpeedTriggers& triggers, int correction_mode,
                  float radar_speed, float lintrel_speed, int electric_drives) {
  reading.clock_us = fix.position_time;
  reading.gps_time_us = fix.gps_time;
  reading.new_second = fix_has_event(fix, Comm::kGpsEventNewSecond) ? 1 : 0;
  reading.valid = fix_has_event(fix, Comm::kGpsEventValidPosition) ? 1 : 0;
  reading.position = {fix.latitude, fix.longitude};
  reading.heading = fix.heading;
  reading.data_frequency = fix.position_rate;
  reading.fix_quality = fix.fix_quality;
  reading.speeds[GpsReading::kReceiverSample].speed_mph = fix_receiver_speed(fix);
  reading.speeds[GpsReading::kAuxiliarySample].speed_mph = fix.speed_override;
  reading.speeds[GpsReading::kRadarSample].speed_mph = radar_speed;
  reading.speeds[GpsReading::kLintrelSample].speed_mph = lintrel_speed;

  const bool auxiliary = fix.speed_override >= 0.0f;
  // With electric drives the auxiliary speed is passed over as the secondary source, yet it can
  // still become the selected one below.
  if (auxiliary && electric_drives == 0) {
    reading.secondary_source = GpsReading::kAuxiliarySample;
  } else if (correction_mode == GpsSection::GPS_CORRECTION_MODE_GPS_SPEED &&
             reading.speeds[GpsReading::kReceiverSample].speed_mph >= 0.0f) {
    reading.secondary_source = GpsReading::kReceiverSample;
  } else {
    reading.secondary_source = GpsReading::kPositionSample;
  }
  if (triggers.radar) {
    reading.selected_source = GpsReading::kRadarSample;
  } else if (triggers.lintrel) {
    reading.selected_source = GpsReading::kLintrelSample;
  } else if (auxiliary) {
    reading.selected_source = GpsReading::kAuxiliarySample;
  } else {
    reading.selected_source = reading.secondary_source;
  }
  // These pointers lead into this reading's own speeds array, so they hold only while the reading
  // stays where it is in the queue.
  reading.selected = &reading.speeds[static_cast<std::size_t>(reading.selected_source)];
  reading.secondary = &reading.speeds[static_cast<std::size_t>(reading.secondary_source)];
  reading.gps = &reading.speeds[GpsReading::kPositionSample];
}

// The newest reading that began a new GPS second, older than the newest.
const GpsReading* last_new_second(const GpsReadingQueue& queue) {
  // Starts at the reading before the newest. The queue must not be empty, as size() - 1 would wrap
  // around; the caller makes sure of this by having a previous reading.
  for (std::size_t i = queue.size() - 1; i > 0; --i) {
    if (queue[i - 1].new_second != 0) return &queue[i - 1];
  }
  return nullptr;
}

}  // namespace

// Runs every step for one fix and returns 1 only if this very fix gives a valid speed source.
// Unlike gps_valid, the result has no hysteresis.
int GpsFilter::process_reading(const Comm::GpsFix& fix, int correction_mode, int correction_level, int spacing_quality,
                               const veltrin::config::PlanterConfig& config, int autoload_active, int alt_speed_select,
                               float radar_speed, int64_t radar_speed_time, float lintrel_speed,
                               int64_t lintrel_speed_time, const TimedSampleWindow& radar_history, int correction_hold,
                               int electric_drives, GpsFilterOutputs& out) {
  // Created before anything else because later lines use the queue without a null check.
  if (readings == nullptr) readings = std::make_unique<GpsReadingQueue>();
  if (fix.unit != 0) return 0;

  const int64_t time = fix.position_time;
  const bool no_auxiliary = fix.speed_override < 0.0f;
  // An alternate speed can stand in for a missing position only on a fix that begins a new second,
  // with no auxiliary speed and no autoload, and only while that speed is less than 2 s old.
  const bool may_trigger = fix_has_event(fix, Comm::kGpsEventNewSecond) && no_auxiliary && autoload_active == 0;
  AltSpeedTriggers triggers;
  triggers.radar = alt_speed_select == 1 && may_trigger && elapsed_usec(time, radar_speed_time) < kGpsAltSpeedWindowUs;
  triggers.lintrel =
      alt_speed_select == 2 && may_trigger && elapsed_usec(time, lintrel_speed_time) < kGpsAltSpeedWindowUs;

  if (fix_has_event(fix, Comm::kGpsEventBytes)) time_kind1 = time;
  if (fix_has_event(fix, Comm::kGpsEventNewPosition)) time_kind2 = time;
  if (fix_has_event(fix, Comm::kGpsEventValidPosition)) time_kind10 = time;

  const bool accepted = fix_has_event(fix, Comm::kGpsEventFabricatedTick) ||
                        fix_has_event(fix, Comm::kGpsEventValidPosition) || triggers.radar || triggers.lintrel;
  if (accepted) {
    accepted_time = time;
    // Once a fix is accepted, the selected alternate source applies between second boundaries too.
    // Otherwise the source would switch back and forth within each second, and filter_speed starts
    // over at a switch. Radar must still be fresh if there are electric drives.
    if (alt_speed_select == 1 && autoload_active == 0 && no_auxiliary &&
        (electric_drives == 0 || elapsed_usec(time, radar_speed_time) < kGpsAltSpeedWindowUs)) {
      triggers.radar = true;
    }
    if (alt_speed_select == 2 && autoload_active == 0 && no_auxiliary) triggers.lintrel = true;

    GpsReading& reading = readings->push_back();
    fill_reading(reading, fix, triggers, correction_mode, radar_speed, lintrel_speed, electric_drives);
    const std::size_t size = readings->size();
    // The three pointers are set again after each push; previous and third stay null until the
    // queue holds two and three readings.
    newest = &reading;
    previous = size >= 2 ? &(*readings)[size - 2] : nullptr;
    third = size >= 3 ? &(*readings)[size - 3] : nullptr;

    if (previous != nullptr) {
      newest->compute_deltas(*previous);
      // The selected source's distance is measured from one second boundary to the last, not from
      // the adjacent reading, so at 5 Hz it normally spans five readings.
      if (newest->new_second != 0) {
        const GpsReading* reference = last_new_second(*readings);
        if (reference != nullptr) newest->compute_selected_distance(*reference, radar_history);
      }
      if (newest->selected->interval_s > 0.0f) speed_time = time;
    }
  } else {
    if (gps_filtering_log_on())
      debug_printf(DLOG_TS "Invalid GPS reading at %" PRId64 "\n", get_current_time_us(), fix.gps_time);
    // With newest null, the speed, spike and fix quality steps return at once, and send_packet
    // posts a state packet. The fix still counts as unusable, because accepted is false.
    newest = nullptr;
  }

  const int f = fix.position_rate;
  correct_speed(correction_mode, f, spacing_quality, correction_hold);
  // Spike correction waits while the speed correction is active or counting jumps, as both write
  // corrected speeds and distances and would overwrite each other's values.
  if (correction_active == 0 && correction_runs[2] == 0) correct_spike(correction_mode, correction_level, f);

  if (correction_mode == GpsSection::GPS_CORRECTION_MODE_DISABLED) {
    over_range = 0;
    fix_steady = 1;
  } else {
    if (newest != nullptr) {
      const float distance = newest->gps->distance_ft;
      // Only real movement clears the flag: 150 ft sets it, a following distance of 0 leaves it
      // set, and 7 ft clears it.
      if (distance > kGpsPositionJumpFt) {
        over_range = 1;
      } else if (distance > 0.0f) {
        over_range = 0;
      }
    }
    update_fix_quality();
  }
  check_signal(fix, correction_mode);
  check_point_validity(correction_mode);

  // Joins the flags of the checks above, so it has to come after them and before count_usable. An
  // active speed correction is no obstacle when the previous reading used the auxiliary source.
  speed_source_valid = accepted && previous != nullptr &&
                               (correction_active == 0 || previous->selected_source == GpsReading::kAuxiliarySample) &&
                               over_range == 0 && accuracy_ok == 1 && point_valid == 1 && fix_steady == 1
                           ? 1
                           : 0;
  count_usable(correction_mode, f);
  // The newest reading gets its raw averages now, but corrected averages are made for the previous
  // one, whose corrected speed correct_spike may just have changed. filter_speed reads the raw
  // averages and so follows.
  if (newest != nullptr) average_speeds(*newest, SpeedAverage::kRaw, f);
  if (previous != nullptr) average_speeds(*previous, SpeedAverage::kCorrected, f);
  const float stop_speed = config.lintrel().stop_vrd_speed();
  filter_speed(0, filtered_speed, f, stop_speed);
  filter_speed(1, filtered_speed_previous, f, stop_speed);

  record_flags = fix.status & kGpsDataModeBits;
  check_communication(time);
  send_packet(alt_speed_select, out);
  while (readings->size() > kMaxReadings) readings->pop_front();

  const int valid_position = fix_has_event(fix, Comm::kGpsEventValidPosition) ? 1 : 0;
  if (newest == nullptr || previous == nullptr) {
    if (opt::d_gps_filtering != 0) {
      debug_printf(DLOG_TS
                   "Debug GPS Valid Speed Source to LNM[FALSE]: Valid Reading[NULL], Valid GPS[%d], Composite "
                   "Flag[%d], Speed Source[NULL], Autoload[%d], GPS Elapsed Time[NULL]\n",
                   get_current_time_us(), valid_position, speed_source_valid, autoload_active);
    }
    return 0;
  }
  const float receiver_interval = newest->speeds[GpsReading::kReceiverSample].interval_s;
  // An auxiliary speed counts here only with autoload, and the newest reading must have passed the
  // speed jump test as well as the joined checks.
  const int result = valid_position != 0 && newest->valid == 1 && speed_source_valid == 1 &&
                             (newest->selected_source != GpsReading::kAuxiliarySample || autoload_active != 0) &&
                             receiver_interval > 0.0f
                         ? 1
                         : 0;
  if (opt::d_gps_filtering != 0) {
    if (result == 1) {
      debug_printf(DLOG_TS
                   "Debug GPS Valid Speed Source to LNM[TRUE]: Valid Reading[%d], Valid GPS[%d], Composite Flag[%d], "
                   "Speed Source[%d], Autoload[%d], GPS Elapsed Time[%f]\n",
                   get_current_time_us(), valid_position, newest->valid, speed_source_valid, newest->selected_source,
                   autoload_active, static_cast<double>(receiver_interval));
    } else {
      debug_printf(DLOG_TS
                   "Debug GPS Valid Speed Source to LNM[FALSE]: Valid Reading[%d], Valid GPS[%d], Composite "
                   "Flag[%d], Speed Source[%d], Autoload[%d], GPS Elapsed Time[%f]\n",
                   get_current_time_us(), valid_position, newest->valid, speed_source_valid, newest->selected_source,
                   autoload_active, static_cast<double>(receiver_interval));
    }
  }
  return result;
}

// Posts exactly one packet per call: a speed packet when two readings and a positive interval
// exist, otherwise a state packet with just the status.
void GpsFilter::send_packet(int alt_speed_select, GpsFilterOutputs& out) {
  const int64_t stamp = clock_.monotonic_us();
  if (previous == nullptr || newest == nullptr || !(newest->selected->interval_s > 0.0f)) {
    ThreadComm::DcGpsStatePacket packet{};
    packet.header = {ThreadComm::DC_PACKET_TYPE_GPS_STATE, 0, stamp};
    packet.gps_status = static_cast<uint8_t>(status);
    out.post_state(packet);
    return;
  }
  // The speeds, distances and GPS time come from the previous reading, while the correction and
  // usable flags show the filter's state after the newest fix.
  const GpsReading& reading = *previous;
  ThreadComm::DcSpeedDataPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SPEED_DATA, 0, stamp};
  uint8_t flags = 0;
  if (reading.gps->valid != 0) flags |= ThreadComm::kSpeedFlagPositionValid;
  if (correction_active != 0) flags |= ThreadComm::kSpeedFlagCorrectionActive;
  if (reading.selected_source == GpsReading::kAuxiliarySample) flags |= kGpsSpeedFlagPrimaryAuxiliary;
  if (reading.selected_source == GpsReading::kReceiverSample) flags |= kGpsSpeedFlagPrimaryReceiver;
  if (gps_valid == 0) flags |= kGpsSpeedFlagNotUsable;
  if (reading.new_second != 0) flags |= ThreadComm::kSpeedFlagNewSecond;
  // The mask keeps the selector within two bits; selector 2 becomes 0x80.
  flags |= static_cast<uint8_t>((alt_speed_select & 3) << kGpsSpeedFlagSelectorShift);
  packet.flags = flags;
  packet.gps_status = static_cast<uint8_t>(status);
  packet.data_mode = static_cast<uint8_t>(record_flags);
  packet.gps_time_us = reading.gps_time_us;
  packet.primary_interval_s = reading.selected->interval_s;
  packet.primary_distance_ft = reading.selected->distance_ft;
  packet.change_interval_s = reading.selected_interval_s;
  packet.change_distance_ft = reading.selected_distance_ft;
  packet.change_percent = reading.distance_change_pct;
  packet.primary_raw_average_mph = reading.selected->raw_average_mph();
  packet.primary_corrected_average_mph = reading.selected->corrected_average_mph();
  packet.filtered_primary_mph = filtered_speed;
  packet.receiver_speed_mph = reading.speeds[GpsReading::kReceiverSample].speed_mph;
  // Despite its name, filtered_speed_previous holds the secondary source's speed, written by
  // filter_speed with index 1.
  packet.filtered_secondary_mph = filtered_speed_previous;
  packet.external_speed_mph = alt_speed;
  out.post_speed(packet);
}

// A time of 0 means now. Kind 0 asks for the verdict on the last fix alone, and any other kind for
// the hysteresis result.
int GpsFilter::is_valid(int64_t time, int kind, int autoload_active) {
  if (time == 0) time = clock_.monotonic_us();
  int valid = kind == 0 ? speed_source_valid : gps_valid;
  // No newest reading after a rejected fix: its source cannot count against it.
  const bool auxiliary_without_autoload =
      newest != nullptr && newest->selected_source == GpsReading::kAuxiliarySample && autoload_active == 0;
  // These conditions override even a valid hysteresis result, so an unsteady fix or a position
  // jump takes effect without waiting for count_usable.
  if (fix_steady == 0 || over_range != 0 || auxiliary_without_autoload) valid = 0;
  // Whatever the flags say, the answer is 0 unless a valid position came less than 2 s ago; a zero
  // time means there has been none.
  if (time_kind10 != 0 && elapsed_usec(time, time_kind10) < kGpsPositionExpiryUs) return valid;
  if (gps_filtering_log_on()) debug_printf(DLOG_TS "GPS Packet expired\n", get_current_time_us());
  return 0;
}

// Meant to be called repeatedly with the current time; it ages out the external speed and resets
// the filter once accepted fixes have stopped for 2 s.
void GpsFilter::check_control_delay(int64_t now) {
  if (alt_speed >= 0.0f && elapsed_usec(now, alt_speed_time) > kGpsAltSpeedWindowUs) alt_speed = -1.0f;
  // Notes when the loop itself was late, 1.2 s or more since the last check. A zero
  // last_check_time means there is no earlier check to compare with.
  if (last_check_time != 0 && elapsed_usec(now, last_check_time) >= kGpsLongFrameUs) {
    long_frame_time = now;
    if (opt::d_control_delay != 0)
      debug_printf(DLOG_TS "Control Delay FS long frame %" PRId64 "\n", get_current_time_us(),
                   elapsed_usec(now, last_check_time));
  }
  // A late loop postpones the reset. After a 3 s stall the last accepted fix is 3 s old, but
  // long_frame_time was just set to now, so fixes get another 2 s to arrive.
  if (accepted_time != 0 && elapsed_usec(now, accepted_time) >= kGpsControlDelayExpiryUs &&
      elapsed_usec(now, long_frame_time) >= kGpsControlDelayExpiryUs) {
    reset(now);
    if (opt::d_control_delay != 0)
      debug_printf(DLOG_TS "Control Delay FS expired %" PRId64 "\n", get_current_time_us(),
                   elapsed_usec(now, accepted_time));
    // Zero disarms the reset, so it happens once per outage until another fix is accepted. The log
    // line above still needs the old value.
    accepted_time = 0;
  }
  last_check_time = now;
}
