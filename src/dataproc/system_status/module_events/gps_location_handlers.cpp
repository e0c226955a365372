/*
 * Turns GPS and location packets into changes of the shared state, calls on the services and bits
 * of the pending record. Larger work is not done here: a handler sets a request flag for the
 * thread's cycle or passes a value to a service. The fix handler compares the fix's whole seconds
 * with those of the fix before, kept in last_gps_time_s. A 0 there means no earlier time, and the
 * start of a replay puts that 0 back.
 */
#include "dataproc/system_status/module_events/gps_location_handlers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "comm/gps/gps_fix.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/system_status/module_events/module_event_services.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_speed_packets.h"
#include "packets/dc_status_packets.h"
#include "packets/mapping_control_packets.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kLocationRemoteViewerMode = 3;
constexpr uint32_t kGpsClockStartOldS = 1000;
constexpr uint32_t kGpsClockStartNewS = 10;
// The location's heading: its seventh 32-bit word.
constexpr std::size_t kLocationHeadingOffset = 24;
// The range of a signed 24-bit number, which is what fits above the low 8 bits of the status word.
constexpr int32_t kRadiusBitsMin = -8'388'608;
constexpr int32_t kRadiusBitsMax = 8'388'607;
constexpr uint32_t kLocationFlagBits = 0x3u;
constexpr uint32_t kFixCounterShift = 2;
constexpr uint32_t kFixCounterMask = 0x7u << kFixCounterShift;
constexpr uint32_t kFixCounterLastWithBits = 5;

// Whole seconds of the fix's GPS time; before 1970 counts as 0.
uint32_t gps_seconds(int64_t gps_time_us) {
  // Clamped before the cast, since -1 s would otherwise become 4294967295.
  return static_cast<uint32_t>(std::max<int64_t>(0, gps_time_us / 1'000'000));
}

// Rewrites the status word in place: bits 0 and 1 come from the packet's flags, bits 8 to 31 from
// the turn radius, and bits 2 to 4 count these packets. Bits 5 to 7 keep their values. The counter
// is read before it is advanced, because its old value selects the row bit.
void mark_location_status(planting_log_data_t& record, const ThreadComm::DcSystemLocStatusPacket& packet) {
  uint32_t status = record.planting_status;
  status = (status & ~kLocationFlagBits) | (packet.flags & kLocationFlagBits);
  status = (status & 0xFFu) | turn_radius_status_bits(packet.turn_radius_ft);
  const uint32_t counter = (status & kFixCounterMask) >> kFixCounterShift;
  // Counter 0 marks bit 1 of a row with new seeds, and counter 5 marks bit 6 (0x40). At 6 and 7 no
  // row is marked, so bits 0 and 7 of the row status are not touched here.
  if (counter <= kFixCounterLastWithBits) {
    constexpr int kRows = std::min<int>(kLegacyRows, std::size(ThreadComm::DcSystemLocStatusPacket{}.new_seeds));
    for (int row = 0; row < kRows; ++row) {
      if (packet.new_seeds[row] != 0)
        record.row_status[row] = static_cast<uint8_t>(record.row_status[row] | (1u << (counter + 1)));
    }
  }
  // The mask wraps the counter: 7 + 1 = 8, shifted to 0x20, lies outside 0x1C and leaves 0.
  status = (status & ~kFixCounterMask) | (((counter + 1) << kFixCounterShift) & kFixCounterMask);
  record.planting_status = status;
}

}  // namespace

uint32_t turn_radius_status_bits(float radius_ft) {
  int32_t radius = 0;
  if (!std::isnan(radius_ft)) {
    // The limits are compared as floats before the cast, since converting a float outside the
    // int32_t range is undefined; infinities end at the limits too.
    const float truncated = std::trunc(radius_ft);
    radius = truncated <= static_cast<float>(kRadiusBitsMin)   ? kRadiusBitsMin
             : truncated >= static_cast<float>(kRadiusBitsMax) ? kRadiusBitsMax
                                                               : static_cast<int32_t>(truncated);
  }
  // The unsigned shift keeps the low 24 bits in two's complement: 100.7 gives 100 and then 0x6400,
  // and -1 gives 0xFFFFFF00.
  return static_cast<uint32_t>(radius) << 8;
}

void handle_gps_data(const ModuleEventContext& context, const Comm::GpsFix& fix) {
  const ModuleEventState& state = context.state;
  if (context.services.gps_monitor_on_gps_data(fix)) state.field_map_stop_request = 1;
  const uint32_t now_s = gps_seconds(fix.gps_time);
  const auto last_s = static_cast<uint32_t>(state.last_gps_time_s);
  // Taken in 64 bits, so a clock that went back gives a negative change instead of wrapping.
  const int64_t change_s = static_cast<int64_t>(now_s) - static_cast<int64_t>(last_s);
  // Half a day or more in either direction counts as a jump and also resets the population. The
  // test for 0 keeps the first fix from looking like one.
  if (last_s != 0 && std::llabs(change_s) >= kGpsTimeJumpS) {
    debug_printf(DLOG_TS "GPS timestamp jumped from %u to %u\n", get_current_time_us(), last_s, now_s);
    state.reset_row_data_pending = 1;
    state.reset_population_pending = 1;
    context.services.gps_monitor_on_time_jump();
  } else if (now_s < last_s) {
    // Only the message is left out for a clock that restarts near 0, such as 600 to 3; the row
    // data reset below is requested for every step back.
    if (last_s > kGpsClockStartOldS || now_s > kGpsClockStartNewS)
      debug_printf(DLOG_TS "GPS timestamp decreased from %u to %u\n", get_current_time_us(), last_s, now_s);
    state.reset_row_data_pending = 1;
  }
  // The position changes only with this event, while last_gps_time_s below follows every fix.
  if ((fix.events & Comm::kGpsEventNewSecond) != 0) {
    state.position = fix;
    state.new_position = 1;
  }
  // Stored last, because the comparisons above need the previous fix's seconds.
  state.last_gps_time_s = static_cast<int32_t>(now_s);
}

void handle_gps_state(const ModuleEventContext& context, const ThreadComm::DcGpsStatePacket& packet) {
  context.services.gps_monitor_on_gps_state(packet.gps_status);
}

void handle_update_planter_location(const ModuleEventContext& context,
                                    const ThreadComm::DcUpdatePlanterLocationPacket& packet) {
  static_assert(sizeof packet.location == kModuleEventLocationBytes);
  static_assert(kModuleEventLocationBytes == kPlanterLocationBytes);
  std::memcpy(context.state.planter_location.data(), packet.location, sizeof packet.location);
  float heading = 0.0f;
  // Copied bytewise, so the float needs no alignment inside the packet's block.
  std::memcpy(&heading, packet.location + kLocationHeadingOffset, sizeof heading);
  context.services.gps_monitor_set_heading(heading);
  if (context.state.system_mode == kLocationRemoteViewerMode) context.services.post_mapping_location(packet.location);
}

void handle_gps_logging(const ModuleEventContext& context, bool on) { context.services.gps_monitor_set_logging(on); }

void handle_delete_planted_map(const ModuleEventContext& context, const ThreadComm::DcDeletePlantedMapPacket& packet) {
  context.services.post_mapping_value(MAPPING_CONTROL_IN_DELETE_SWATH_DATA, packet.argument);
}

void handle_gps_end_of_sim(const ModuleEventContext& context) {
  if (opt::disable_reset_after_gps_sim == 0) context.services.post_field_change();
}

// The replay starts its recorded GPS clock again: the next fix is a first
// one, not a clock that went back; the rows' seed data start over with it.
void handle_gps_beginning_of_sim(const ModuleEventContext& context) {
  context.state.last_gps_time_s = 0;
  context.state.reset_row_data_pending = 1;
  // Either option being set keeps the planted map; the two resets above happen regardless.
  if (opt::disable_reset_after_gps_sim == 0 && opt::disable_clear_after_gps_sim == 0)
    context.services.post_mapping_value(MAPPING_CONTROL_IN_DELETE_SWATH_DATA, 1);
}

void handle_system_loc_status(const ModuleEventContext& context, const ThreadComm::DcSystemLocStatusPacket& packet) {
  const ModuleEventState& state = context.state;
  if (state.legacy_record) mark_location_status(state.legacy_record->record(), packet);
  // Keeps the sign of the strongest value: with 5 held, -8 replaces it and a later 6 does not.
  if (std::abs(packet.forward_acceleration) > std::abs(state.srm_forward_acceleration))
    state.srm_forward_acceleration = packet.forward_acceleration;
}
