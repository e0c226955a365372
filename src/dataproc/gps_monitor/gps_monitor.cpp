/*
 * Folds incoming packets into the one status block and posts it, except after statistics. A GPS
 * record is handled in a fixed order: its figures are copied first, because the reliability and
 * date steps then read the satellites and GPS time from the block. Speed packets decide usability,
 * which governs whether later records may change the fix mode. The speed and radar handlers also
 * feed the two averagers that the velocity check compares.
 */
#include "dataproc/gps_monitor/gps_monitor.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <string>

#include "comm/gps/gps_fix.h"
#include "config/field_data/gps_position.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_speed_packets.h"
#include "platform/clock.h"
#include "platform/local_time.h"

namespace {

// The mode sits in the low seven bits of the record's status; the top bit is masked off before any
// comparison.
constexpr uint8_t kRecordModeBits = 0x7f;
constexpr uint8_t kRecordModeNoPosition = 0;
constexpr uint8_t kRecordModeFabricated = 2;
constexpr int32_t kReliableSatellites = 6;
constexpr int32_t kReliableRecords = 30;
constexpr int32_t kMissingDateRecords = 5;
constexpr int32_t kModeTestStand = 4;
constexpr int32_t kModeNoReliabilityPopup = 3;
// 2014-01-04 00:00:00 UTC: a clock before it was never set.
constexpr int64_t kClockSetFromS = 1'388'793'600;
constexpr float kRadarMphPerFps = 0.6818182f;
constexpr uint8_t kSpeedFlagSimulated = 1u << 2;
constexpr uint8_t kSpeedFlagGpsNotUsable = 1u << 4;
constexpr unsigned kSpeedSourceShift = 6;
constexpr std::size_t kStatsUtilisationOffset = 16;
constexpr std::size_t kStatsRatesOffset = 20;

// Indexed by the record's baud_rate_index, so the order of the entries matters.
constexpr std::array<const char*, 8> kBaudTexts = {"", "Demo", "2400", "4800", "9600", "19200", "38400", "115200"};

// Clearing the whole field and copying one byte less than its size keeps the text terminated. An
// index of 8 or more gives an empty text.
void set_baud_text(gps_status& block, uint8_t index) {
  block.baud_text.fill('\0');
  const char* text = index < kBaudTexts.size() ? kBaudTexts[index] : "";
  std::strncpy(block.baud_text.data(), text, block.baud_text.size() - 1);
}

void copy_record_figures(gps_status& block, const Comm::GpsFix& record) {
  // Usability comes from the last speed packet; while it is not 1 the block keeps its earlier fix
  // mode.
  if (block.gps_usable == 1) block.fix_mode = static_cast<int8_t>(record.status & kRecordModeBits);
  block.gps_time_s = static_cast<int32_t>(record.gps_time / 1'000'000);
  block.fix_quality = record.fix_quality;
  block.satellites = record.satellites;
  block.average_satellites = record.average_satellites;
  block.position_rate_hz = record.position_rate;
  block.quality_score = record.quality_score;
  block.comm_quality = record.good_percent;
  set_baud_text(block, record.baud_rate_index);
}

void copy_position(GpsMonitor& monitor, const Comm::GpsFix& record) {
  gps_status& block = monitor.block;
  // Stamped with the program's monotonic clock rather than the GPS time, so a jump in GPS time
  // does not disturb the age of the position.
  monitor.last_valid_position_us = monitor.clock.monotonic_us();
  block.latitude = record.latitude;
  block.longitude = record.longitude;
  block.gps_heading = record.heading;
  block.altitude = record.altitude;
  block.hdop = record.hdop;
  set_gps_monitor_last_position(GpsMonitorPosition{record.latitude, record.longitude});
}

// The ctime text without its line end.
std::string time_text(int64_t seconds) {
  std::string result = local_ctime_text(static_cast<std::time_t>(seconds));
  if (!result.empty() && result.back() == '\n') result.pop_back();
  return result;
}

// Counts reliable fabricated-GPS records and shows the reliability popup at 30.
void follow_reliability(GpsMonitor& monitor, uint8_t mode_bits, const GpsThreadInputs& inputs) {
  if (mode_bits == kRecordModeFabricated && !inputs.vr_state_bit1 && inputs.system_mode != kModeNoReliabilityPopup) {
    // The count stops at 30, so the condition stays true for further good records. A single record
    // with fewer than 6 satellites puts it back to 0, and 30 in a row are needed again.
    monitor.reliable_records =
        monitor.block.satellites >= kReliableSatellites ? std::min(monitor.reliable_records + 1, kReliableRecords) : 0;
    post_shown(monitor.outputs, monitor.popups.reliability, monitor.reliable_records == kReliableRecords);
  } else {
    post_shown(monitor.outputs, monitor.popups.reliability, false);
    monitor.reliable_records = 0;
  }
}

// Returns 1 only for the record that sets the date. That takes record mode 0 and a GPS time after
// the 2014 limit, so a receiver without a date cannot set the clock. date_set then blocks later
// records, even after a reset.
int set_date_once(GpsMonitor& monitor, uint8_t mode_bits, const GpsThreadInputs& inputs) {
  const int64_t gps_s = monitor.block.gps_time_s;
  if (monitor.date_set || mode_bits != kRecordModeNoPosition || gps_s <= kClockSetFromS) return 0;
  // Read before the date is set, since the log line below shows the old time beside the new one.
  const int64_t old_s = monitor.clock.wall_us() / 1'000'000;
  monitor.outputs.set_date_from_gps(inputs.system_mode == kModeTestStand, gps_s);
  monitor.date_set = true;
  debug_printf(DLOG_TS "System date/time set from GPS time:  %s (%u -> %u)\n", get_current_time_us(),
               time_text(gps_s).c_str(), static_cast<unsigned>(old_s), static_cast<unsigned>(gps_s));
  return 1;
}

// The sixth position in a row without a date, while the wall clock is not
// set either, shows the date popup, once per reset.
void follow_missing_date(GpsMonitor& monitor, const Comm::GpsFix& record) {
  const bool clock_set = monitor.clock.wall_us() / 1'000'000 >= kClockSetFromS;
  const bool ask_for_rmc = (record.events & Comm::kGpsEventNoRmc) != 0;
  if (clock_set || monitor.block.gps_time_s >= kClockSetFromS || monitor.date_popup_shown) {
    // A set clock, a dated record or a popup already shown each restart the count, so only undated
    // records in a row add up.
    monitor.missing_date_records = 0;
  } else if (monitor.missing_date_records < kMissingDateRecords) {
    ++monitor.missing_date_records;
  } else {
    monitor.popups.date.popup.set_text(TextSpec{0, gps_missing_date_text(ask_for_rmc), nullptr});
    // The flag may still be set from a showing before the last reset, so the popup is marked as
    // not shown before it is requested with its new text.
    monitor.popups.date.shown = false;
    post_shown(monitor.outputs, monitor.popups.date, true);
    monitor.date_popup_shown = true;
  }
  if (!clock_set && (opt::d_gps_popups != 0 || opt::d_detailed_log != 0)) {
    debug_printf(DLOG_TS "GPS missing date %d %u\n", get_current_time_us(), monitor.missing_date_records,
                 ask_for_rmc ? 1u : 0u);
  }
}

}  // namespace

GpsMonitor::GpsMonitor() : GpsMonitor(system_clock_source(), default_gps_monitor_outputs()) {}

// The clock and the outputs are held by reference and must outlive the monitor.
GpsMonitor::GpsMonitor(ClockSource& clock_source, GpsMonitorOutputs& monitor_outputs)
    : clock(clock_source), outputs(monitor_outputs) {}

int gps_monitor_on_gps_data(GpsMonitor& monitor, const Comm::GpsFix& record, const GpsThreadInputs& inputs) {
  // A reset is recognised by its changed start time, so this step notices it at the next record
  // without being told. It allows the date popup again.
  if (monitor.reset_start_us != monitor.record_reset_start_us) {
    monitor.record_reset_start_us = monitor.reset_start_us;
    monitor.missing_date_records = 0;
    monitor.date_popup_shown = false;
  }
  const auto mode_bits = static_cast<uint8_t>(record.status & kRecordModeBits);
  copy_record_figures(monitor.block, record);
  const bool valid_position = (record.events & Comm::kGpsEventValidPosition) != 0;
  if (valid_position) copy_position(monitor, record);
  int date_set = 0;
  // Fabricated ticks without a valid position still count for reliability and the date, but not
  // for the missing-date check below.
  if ((record.events & (Comm::kGpsEventFabricatedTick | Comm::kGpsEventValidPosition)) != 0) {
    follow_reliability(monitor, mode_bits, inputs);
    date_set = set_date_once(monitor, mode_bits, inputs);
  }
  if (valid_position) follow_missing_date(monitor, record);
  gps_monitor_post_status(monitor);
  return date_set;
}

void gps_monitor_on_gps_state(GpsMonitor& monitor, uint8_t state) {
  // Only the state changes here; the indicator is left as it was.
  monitor.block.state = static_cast<int8_t>(state);
  gps_monitor_post_status(monitor);
}

float gps_monitor_on_speed_data(GpsMonitor& monitor, const ThreadComm::DcSpeedDataPacket& packet) {
  gps_status& block = monitor.block;
  block.ground_speed = packet.primary_raw_average_mph;
  block.current_speed = packet.filtered_primary_mph;
  block.gps_speed = packet.receiver_speed_mph;
  block.tractor_speed = packet.external_speed_mph;
  // The source is in the bits from 6 up. Flags 0x94 mean source 2, simulated speed (bit 2) and GPS
  // not usable (bit 4).
  block.speed_source = static_cast<int8_t>(packet.flags >> kSpeedSourceShift);
  block.state = static_cast<int8_t>(packet.gps_status);
  const int8_t simulated = (packet.flags & kSpeedFlagSimulated) != 0 ? 1 : 0;
  // Real and simulated speeds must not share one average, so a switch either way empties it before
  // the new speed is added.
  if (simulated != block.simulated_speed) {
    monitor.gps_speeds.clear();
    block.simulated_speed = simulated;
  }
  monitor.gps_speeds.add(packet.filtered_secondary_mph, packet.header.time);
  if (packet.data_mode == 1) block.fix_mode = 1;
  block.gps_usable = (packet.flags & kSpeedFlagGpsNotUsable) == 0 ? 1 : 0;
  // A poor GPS state is acceptable when the speed does not depend on it: simulated, or taken from
  // radar or the automatic source.
  block.indicator = block.state == kGpsStateGood || simulated != 0 || speed_source_overrides(block)
                        ? kGpsIndicatorAcceptable
                        : kGpsIndicatorFault;
  // The arrival time by the monitor's clock; the averager above uses the time in the packet
  // instead.
  monitor.last_speed_packet_us = monitor.clock.monotonic_us();
  gps_monitor_post_status(monitor);
  return block.current_speed;
}

void gps_monitor_on_radar_data(GpsMonitor& monitor, const ThreadComm::DcIncabDataPacket& packet) {
  gps_status& block = monitor.block;
  block.radar_present = static_cast<int8_t>(packet.present);
  block.radar_stable = static_cast<int8_t>(packet.stable);
  // Feet per second to mph: 10 ft/s becomes about 6.8 mph.
  block.radar_speed = packet.radar_velocity * kRadarMphPerFps;
  if (packet.stable != 0) {
    monitor.radar_speeds.add(block.radar_speed, packet.header.time);
  } else {
    // Old speeds must not outlive a stable radar. The averager's empty value is -1, which
    // check_velocity takes as radar not stable.
    monitor.radar_speeds.clear();
  }
  gps_monitor_post_status(monitor);
}

void gps_monitor_on_comm_stats(GpsMonitor& monitor, const ThreadComm::DcBodyHeader& packet) {
  // The body is read by byte offset: a 32-bit utilisation at 16, then one byte for each sentence
  // kind from 20 on.
  monitor.block.port_utilisation = ThreadComm::dc_body_field<int32_t>(packet, kStatsUtilisationOffset);
  for (std::size_t i = 0; i < kGpsSentenceKinds; ++i)
    monitor.block.sentence_rates[i] = ThreadComm::dc_body_field<uint8_t>(packet, kStatsRatesOffset + i);
}

void gps_monitor_on_time_jump(GpsMonitor& monitor) {
  gps_status& block = monitor.block;
  block.state = kGpsStateTimeJump;
  // The state is a fault by now, so only the speed source can keep the indicator acceptable.
  block.indicator = speed_source_overrides(block) ? kGpsIndicatorAcceptable : kGpsIndicatorFault;
  gps_monitor_post_status(monitor);
}

void gps_monitor_post_status(GpsMonitor& monitor) { monitor.outputs.post_status(monitor.block); }
