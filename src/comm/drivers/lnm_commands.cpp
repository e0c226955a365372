// The variable-rate and GPS message and the swath message of a Lintrel
// module, built from the planter control's events commands.
#include "comm/drivers/lnm_commands.h"

#include <algorithm>
#include <cstdint>

#include "PlanterConfig.pb.h"
#include "comm/module_record.h"
#include "comm/record_writer.h"
#include "config/drives/drive_sections.h"
#include "config/planter/lift_sensor.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/elapsed_time.h"
#include "util/rounding.h"

namespace Comm {
namespace {

using ThreadComm::comm_in_sv_events;

constexpr int kDrivesPerModule = 3;
constexpr int kSerialsPerModule = 2;
constexpr int kRowsPerModule = 24;
constexpr uint32_t kMaxEventDistance = 16383;  // 0.1 ft
constexpr uint64_t kMaxDistanceTravelled = 32767;
constexpr int64_t kMaxGpsAgeMs = 16383;
constexpr int64_t kGpsStaleUs = 5'000'000;
constexpr double kMphToFtPerSec = 1.4666666;

// Offsets of the variable-rate and GPS message.
constexpr std::size_t kSerialEntriesAt = 18;
// Three 6-byte drive entries fill bytes 0 to 17 and two 4-byte serial entries fill bytes 18 to 25,
// so the single fields start at 26. Changing the size or number of the entries moves every offset
// from here on.
constexpr std::size_t kDistanceTravelledAt = 26;
constexpr std::size_t kGpsAgeAt = 28;
constexpr std::size_t kGpsVelocityAt = kLnmVrGpsVelocity;
constexpr std::size_t kCreepAt = 32;
constexpr std::size_t kModeFlagsAt = 34;
constexpr std::size_t kTestFlagsAt = 35;

// A distance in 0.01 ft as 0.1 ft, rounded and clamped to its field.
uint16_t event_distance(uint32_t hundredths) {
  // 12344 (123.44 ft) becomes 1234.4 and travels as 1234. Distances beyond 1638.3 ft all travel as
  // 16383.
  return static_cast<uint16_t>(std::min(round_to_u32(hundredths / 10.0), kMaxEventDistance));
}

uint8_t bit(bool on, unsigned position) { return static_cast<uint8_t>(on ? 1u << position : 0u); }

// Separate from bit() because the flags at positions 14 and 15 would be lost in its cast to eight
// bits.
uint16_t bit16(bool on, unsigned position) { return static_cast<uint16_t>(on ? 1u << position : 0u); }

// Milliseconds since the newest command's GPS data: 16383 when the last
// GPS fix is over 5 s old and creep is off; capped at 16383 (the field's
// 14 bits), 0 for a time stamp ahead of now. Any stamp a command carries
// is taken without overflow.
uint16_t gps_age_ms(const LnmCommandContext& context, const comm_in_sv_events& newest) {
  // Staleness is judged from the last GPS-fresh command, but the age below from the newest
  // command's own time stamp. The caller must therefore update last_gps_fix_us before calling
  // this.
  const bool fix_stale = elapsed_usec(context.now_us, context.last_gps_fix_us) > kGpsStaleUs;
  if (fix_stale && newest.creep_enabled == 0) return kMaxGpsAgeMs;
  // A newest command stamped 250000 us ago gives 250. The lower clamp catches a negative age,
  // which would otherwise turn into a large unsigned number and spill into the flag bits that
  // share the word.
  const int64_t age_ms = elapsed_usec(context.now_us, newest.time_us) / 1000;
  return static_cast<uint16_t>(std::clamp<int64_t>(age_ms, 0, kMaxGpsAgeMs));
}

bool drive_configured(const veltrin::config::PlanterConfig& config, int drive) {
  // The drive number is checked against both the events command's drive table and the configured
  // list, since the list may be shorter. The size test must stay ahead of Get(), which needs a
  // valid index.
  const auto& sections = veltrin::config::active_drive_sections(config);
  return drive >= 0 && drive < ThreadComm::kSvDrives && drive < sections.size() &&
         sections.Get(drive).state() !=
             veltrin::config::PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_DISABLED;
}

// Copies this module's slice of the planter-wide drive tables into the message: module 1 takes
// drives 3 to 5 and serial drives 2 and 3. Motor distances and rates go out unscaled; only the
// distances to the event are converted.
void write_drive_entries(int index, const comm_in_sv_events& command, RecordWriter& out) {
  for (int j = 0; j < kDrivesPerModule; ++j) {
    const int drive = kDrivesPerModule * index + j;
    // A drive beyond the command's table is skipped, not written. Its entry reads as zero only
    // because the caller clears the whole message first.
    if (drive < 0 || drive >= ThreadComm::kSvDrives) continue;
    const ThreadComm::SvDriveEntry& entry = command.drives[static_cast<std::size_t>(drive)];
    const std::size_t at = 6 * static_cast<std::size_t>(j);
    out.u16(at, event_distance(entry.distance_to_event))
        .u16(at + 2, entry.current_motor_distance)
        .u16(at + 4, entry.event_motor_distance);
  }
  for (int j = 0; j < kSerialsPerModule; ++j) {
    const int serial = kSerialsPerModule * index + j;
    if (serial < 0 || serial >= ThreadComm::kSvSerialDrives) continue;
    const ThreadComm::SvSerialEntry& entry = command.serials[static_cast<std::size_t>(serial)];
    const std::size_t at = kSerialEntriesAt + 4 * static_cast<std::size_t>(j);
    out.u16(at, event_distance(entry.distance_to_event)).u8(at + 2, entry.current_rate).u8(at + 3, entry.event_rate);
  }
}

// Shifted up by one because bit 0 of the test flags byte holds the health check: module drives 0
// to 2 land in bits 1 to 3.
uint8_t max_pwm_bits(int index, const comm_in_sv_events& command) {
  uint8_t bits = 0;
  for (int j = 0; j < kDrivesPerModule; ++j) {
    const int drive = kDrivesPerModule * index + j;
    if (drive >= 0 && drive < ThreadComm::kSvDrives)
      bits |= bit(command.max_pwm[static_cast<std::size_t>(drive)] != 0, 1 + j);
  }
  return bits;
}

uint8_t mode_flags(const LnmCommandContext& context, const comm_in_sv_events& command) {
  uint8_t flags = bit(context.logging != 0, 0) | bit(veltrin::config::lift_sensor_calibrated(context.config), 1);
  for (int j = 0; j < kDrivesPerModule; ++j) {
    // Bits 3 to 5 tell the module which of its three drives are configured; for module 1 they
    // stand for planter drives 3, 4 and 5.
    flags |= bit(drive_configured(context.config, kDrivesPerModule * context.index + j), 3 + j);
  }
  return flags | bit(command.startup_pwm != 0, 6) | bit(context.quick_start != 0, 7);
}

void log_vr_gps_data(const LnmCommandContext& context, std::span<const uint8_t, kLnmVrGpsBytes> data) {
  // The values are decoded from the finished bytes, not from the command, so the log shows what is
  // really sent, after rounding and clamping. A change of the layout or scale in build_vr_gps_data
  // must be repeated here.
  const ModuleRecord message(data);
  const int64_t t = get_current_time_us();
  const uint16_t gps = message.word16(kGpsAgeAt);
  const uint16_t creep = message.word16(kCreepAt);
  const uint8_t modes = message.byte(kModeFlagsAt);
  const uint8_t tests = message.byte(kTestFlagsAt);
  debug_printf(DLOG_TS "%s: Send VR data:\n", t, context.name.c_str());
  debug_printf(DLOG_TS " distanced travelled = %.2lf ft.\n", t, message.word16(kDistanceTravelledAt) * 0.01);
  debug_printf(DLOG_TS " time since gps = %.4lf secs\n", t, bit_field(gps, 0, 14) * 0.001);
  debug_printf(DLOG_TS " radar_is_primary, gps_invalid = %d %d\n", t, bit_field(gps, 15, 1), bit_field(gps, 14, 1));
  debug_printf(DLOG_TS " GPS Velocity = %0.4lf ft/sec\n", t, message.word16(kGpsVelocityAt) * 0.01);
  debug_printf(DLOG_TS " creep enabled, rev/sec = %d %.2f\n", t, bit_field(creep, 15, 1),
               bit_field(creep, 0, 15) / 100.0);
  debug_printf(DLOG_TS " lift, height, VR0, VR1, VR2 configured = %d %d %d %d %d\n", t, bit_field(modes, 1, 1),
               bit_field(modes, 2, 1), bit_field(modes, 3, 1), bit_field(modes, 4, 1), bit_field(modes, 5, 1));
  debug_printf(DLOG_TS " startup pwm, health check, disable sensor = %d %d %d\n", t, bit_field(modes, 6, 1),
               bit_field(tests, 0, 1), bit_field(tests, 4, 1));
  debug_printf(DLOG_TS " VR0, VR1, VR2 max pwm = %d %d %d\n", t, bit_field(tests, 1, 1), bit_field(tests, 2, 1),
               bit_field(tests, 3, 1));
  if (opt::d_lnm_vr) debug_printf(DLOG_TS " vr[x]: dte, current_motor_distance, event_motor_distance\n", t);
  for (unsigned j = 0; j < unsigned{kDrivesPerModule}; ++j) {
    debug_printf(DLOG_TS " vr[%u]: %.2lf, %.2lf, %.2lf\n", t, j, message.word16(6 * j) * 0.1,
                 message.word16(6 * j + 2) * 0.01, message.word16(6 * j + 4) * 0.01);
  }
  if (opt::d_lnm_vr) debug_printf(DLOG_TS " serial[x]: dte, current_rate, event_rate\n", t);
  for (unsigned j = 0; j < unsigned{kSerialsPerModule}; ++j) {
    const std::size_t at = kSerialEntriesAt + 4 * j;
    debug_printf(DLOG_TS " serial[%u]: %.2lf, %i, %i\n", t, j, message.word16(at) * 0.1, message.byte(at + 2),
                 message.byte(at + 3));
  }
}

struct SwathEntry {
  uint16_t distance;  // 0.1 ft, 11 bits
  int event;
  unsigned calibration;
  // Comparing all three fields lets log_swath_data merge neighbouring rows only when their whole
  // entry is the same.
  bool operator==(const SwathEntry&) const = default;
};

SwathEntry swath_entry(const comm_in_sv_events& command, int row) {
  // Rows past the command's table, such as those of the higher modules, yield an all-zero entry,
  // so the swath message keeps its full length.
  if (row < 0 || row >= ThreadComm::kSvRows) return {0, 0, 0};
  const uint16_t entry = command.rows[static_cast<std::size_t>(row)];
  return {static_cast<uint16_t>(bit_field(entry, 0, 11)), static_cast<int>(bit_field(entry, 15, 1)),
          command.swath_calibration != 0 ? 1u : 0u};
}

void log_swath_data(const std::string& name, const std::array<SwathEntry, kRowsPerModule>& entries) {
  const int64_t t = get_current_time_us();
  if (opt::d_lnm_swath) debug_printf(DLOG_TS "%s: swath[x]: dte, event, cal\n", t, name.c_str());
  int first = 0;
  // Prints runs of equal rows as one line: if rows 0 to 11 share one entry and 12 to 23 another,
  // the log has [0-11] and [12-23]. The loop goes one step past the last row so that the final run
  // is printed too, and the bound is tested first so that step reads no entry. Row numbers count
  // within the module.
  for (int i = 1; i <= kRowsPerModule; ++i) {
    if (i < kRowsPerModule && entries[static_cast<std::size_t>(i)] == entries[static_cast<std::size_t>(first)]) {
      continue;
    }
    const SwathEntry& run = entries[static_cast<std::size_t>(first)];
    if (i - 1 == first) {
      debug_printf(DLOG_TS "%s: swath[%d]: %.2lf, %d, %u\n", t, name.c_str(), first, run.distance * 0.1, run.event,
                   run.calibration);
    } else {
      debug_printf(DLOG_TS "%s: swath[%d-%d]: %.2lf, %d, %d\n", t, name.c_str(), first, i - 1, run.distance * 0.1,
                   run.event, static_cast<int>(run.calibration));
    }
    first = i;
  }
}

}  // namespace

// Merges all queued events commands into one message. Distances add up over the whole queue, while
// every other field comes from the newest command, which then moves to pending for
// build_swath_data to use. A pending command still held from before is destroyed by that move.
int build_vr_gps_data(LnmCommandContext& context, SvEventsQueue& queue, std::unique_ptr<comm_in_sv_events>& pending,
                      std::span<uint8_t, kLnmVrGpsBytes> out) {
  if (queue.empty()) return 0;
  std::fill(out.begin(), out.end(), uint8_t{0});
  uint64_t travelled = 0;
  bool fix_taken = false;
  // Newest (the back) first; the newest GPS-fresh command sets the last fix.
  for (auto command = queue.rbegin(); command != queue.rend(); ++command) {
    // Clamped at each step, so the sum stays within 327.67 ft however many commands have queued
    // up.
    travelled = std::min(travelled + (*command)->distance, kMaxDistanceTravelled);
    if ((*command)->gps_fresh != 0 && !fix_taken) {
      context.last_gps_fix_us = (*command)->time_us;
      fix_taken = true;
    }
  }
  // The newest command must be moved out before clear() destroys the rest, and only after the loop
  // above, which still reads every entry. From here on its data is reached through pending.
  pending = std::move(queue.back());
  queue.clear();
  const comm_in_sv_events& newest = *pending;

  RecordWriter writer(out);
  write_drive_entries(context.index, newest, writer);
  // Miles per hour become hundredths of a foot per second: 5 mph gives 5 x 1.4666666 x 100 = 733.
  // Speeds too high for the 16-bit field are held at 65535.
  const uint16_t velocity = static_cast<uint16_t>(
      std::min<uint32_t>(cut_to_u32(static_cast<double>(newest.gps_speed_mph) * kMphToFtPerSec * 100), UINT16_MAX));
  // Two words carry flags above their value: the GPS age keeps to bits 0 to 13 below the invalid
  // and radar flags, and the creep speed is masked to 15 bits so it cannot alter the enable flag
  // in bit 15.
  writer.u16(kDistanceTravelledAt, static_cast<uint16_t>(travelled))
      .u16(kGpsAgeAt, static_cast<uint16_t>(gps_age_ms(context, newest) | bit16(newest.gps_invalid != 0, 14) |
                                            bit16(newest.radar_primary != 0, 15)))
      .u16(kGpsVelocityAt, velocity)
      .u16(kCreepAt, static_cast<uint16_t>((newest.creep_speed & 0x7FFF) | bit16(newest.creep_enabled != 0, 15)))
      .u8(kModeFlagsAt, mode_flags(context, newest))
      .u8(kTestFlagsAt, bit(newest.health_check != 0, 0) | max_pwm_bits(context.index, newest) |
                            bit(newest.disable_sensor != 0, 4) | bit(context.demo_flow, 7));
  if (opt::d_lnm_vr || opt::d_detailed_log) log_vr_gps_data(context, out);
  return static_cast<int>(kLnmVrGpsBytes);
}

// Second half of the pair with build_vr_gps_data: it uses up the command left in pending, so a
// second call without a new command returns 0 and leaves the buffer untouched.
int build_swath_data(int index, const std::string& name, std::unique_ptr<comm_in_sv_events>& pending,
                     std::span<uint8_t, kLnmSwathCommandBytes> out) {
  if (pending == nullptr) return 0;
  std::array<SwathEntry, kRowsPerModule> entries{};
  RecordWriter writer(out);
  for (int i = 0; i < kRowsPerModule; ++i) {
    // Module 1 covers planter rows 24 to 47. Every one of the 24 entries is written, so the buffer
    // needs no clearing beforehand.
    const SwathEntry entry = swath_entry(*pending, kRowsPerModule * index + i);
    entries[static_cast<std::size_t>(i)] = entry;
    // Distance sits in bits 0 to 10, the event in bit 11 and calibration in bit 12: 2.5 ft with
    // event 1 and no calibration is 25 + 2048 = 2073. The event moves down from bit 15 of the
    // command's row entry.
    writer.u16(2 * static_cast<std::size_t>(i),
               static_cast<uint16_t>(entry.distance | entry.event << 11 | entry.calibration << 12));
  }
  // The log below works from the copied entries, so the command can be released here.
  pending.reset();
  if (opt::d_lnm_swath || opt::d_detailed_log) log_swath_data(name, entries);
  return static_cast<int>(kLnmSwathCommandBytes);
}

}  // namespace Comm
