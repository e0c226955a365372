/*
 * Builds the stand's command packets from the wanted values in its status, record and inputs and
 * queues them with post_comm_in. The change-tracked senders compare the new values with
 * stand.sent, skip the post when nothing differs and no force is given, and otherwise store what
 * they posted as the next baseline. The baseline records what was queued, not what the stand took
 * up, so a caller that sees a mismatch has to force the command. Turning live seeds on or off has
 * no baseline and posts on each call.
 */
#include "dataproc/test_stand/stand_commands.h"

#include <cmath>

#include "debuglog/debug_log.h"
#include "dataproc/test_stand/test_stand_debug.h"
#include "options/options.h"
#include "packets/comm_in_cx_packets.h"
#include "platform/clock.h"
#include "thread_comm/queue_packet.h"

namespace {


// Keeps bits 0-7, so 0x0123 becomes 0x23; a value that needs two bytes is shifted by the caller
// for the second one, as the vacuum command does.
uint8_t low_byte(int32_t value) { return static_cast<uint8_t>(value & 0xFF); }

}  // namespace

float nominal_spacing_ft(double population_set_point, float row_spacing_in) {
  if (population_set_point <= 0 || row_spacing_in <= 0) return 0.0F;
  // One acre is 43560 square feet: a population of 34848 leaves 1.25 square feet per seed, and 30
  // inch rows (2.5 ft) turn that into 0.5 ft along the row.
  return static_cast<float>(43560.0 / population_set_point / (static_cast<double>(row_spacing_in) / 12.0));
}

void send_meter_motor_commands(CalvexUltraTestStand& stand, bool force) {
  CalvexUltraTestStatus& status = stand.status;
  TestStandCommandsSent& sent = stand.sent;
  const float target = status.meter_speed_target;
  // A negative target means no new speed: the last one sent stays in force, and the max keeps a
  // negative baseline from going out as a speed.
  const int32_t speed = target >= 0 ? static_cast<int32_t>(std::lround(target)) : std::max(sent.meter_speed, 0);
  const int32_t mode = status.pulse_data_mode >= 0 && status.pulse_data_mode <= 3 ? status.pulse_data_mode : 1;
  const int32_t enabled = status.meter_motor_enabled != 0 ? 1 : 0;
  const int32_t counter_clockwise = status.counter_clockwise != 0 ? 1 : 0;
  if (force || enabled != sent.meter_enabled || counter_clockwise != sent.counter_clockwise ||
      speed != sent.meter_speed || mode != sent.data_mode) {
    // Bit 0 carries the enable and bits 3-4 the data mode, so enabled with mode 2 gives 1 + 16 =
    // 17.
    const auto flags = static_cast<uint8_t>(enabled | ((mode & 3) << 3));
    ThreadComm::post_comm_in(new ThreadComm::comm_in_cx_meter_motor_commands_cmd(
        {flags, static_cast<uint8_t>(counter_clockwise), low_byte(speed), 0}));
    if (test_stand_logs_detail()) {
      debug_printf(DLOG_TS "Set CX motor to %d %d %d %d\n", get_current_time_us(), enabled, counter_clockwise, speed,
                   mode);
    }
    sent.meter_enabled = enabled;
    sent.counter_clockwise = counter_clockwise;
    sent.meter_speed = speed;
    sent.data_mode = mode;
  }
  const CalvexUltraTestRecord& record = stand.record;
  const int32_t cells = record.cells_per_revolution;
  const float nominal = record.set_nominal_spacing_distance;
  const float ground_speed = status.ground_speed_target;
  const int32_t tank = status.tank;
  // The drive command has its own baseline, so a new tank or spacing goes out without repeating
  // the meter command above, while force sends both.
  if (force || enabled != sent.drive_enabled || cells != sent.drive_cells || nominal != sent.drive_nominal_spacing ||
      ground_speed != sent.drive_ground_speed || tank != sent.drive_tank) {
    // With 40 cells at 0.5 ft this is 20 / 82.8 * 10000 = 2415.46, sent as 2415. The packet field
    // has 16 bits, which limits cells times spacing to about 542 ft.
    const double distance = cells * static_cast<double>(nominal) / 82.8 * 10000.0;
    const auto rounded = static_cast<int32_t>(std::lround(distance));
    ThreadComm::post_comm_in(new ThreadComm::comm_in_cx_srm_motor_cmd(
        ground_speed, low_byte(cells), static_cast<uint16_t>(rounded), enabled, tank));
    if (test_stand_logs_detail()) {
      debug_printf(DLOG_TS "CXUltraSrm: ground speed=%.1f cells=%d enabled=%d tnom=%f motor distance=%f (%d) tank=%d\n",
                   get_current_time_us(), static_cast<double>(ground_speed), cells, enabled,
                   static_cast<double>(nominal), distance, rounded, tank);
    }
    sent.drive_enabled = enabled;
    sent.drive_cells = cells;
    sent.drive_nominal_spacing = nominal;
    sent.drive_ground_speed = ground_speed;
    sent.drive_tank = tank;
  }
}

void send_vacuum_motor_commands(CalvexUltraTestStand& stand, bool enabled, bool force, float target,
                                int32_t manual_output) {
  TestStandCommandsSent& sent = stand.sent;
  const int32_t on = enabled ? 1 : 0;
  const int32_t manual = target < 0 ? 1 : 0;
  // Manual output runs backwards on the wire: 0 percent is 255, 50 percent 160 and 100 percent 64.
  // An automatic target is sent in tenths, 12.3 as 123.
  const int32_t value = manual != 0 ? 255 - manual_output * 191 / 100
                                    : static_cast<int32_t>(std::lround(static_cast<double>(target) * 10.0));
  // The encoded value is compared, so a target change too small to alter the rounded tenths sends
  // nothing.
  if (!force && on == sent.blower_enabled && manual == sent.blower_manual && value == sent.blower_value) return;
  ThreadComm::post_comm_in(new ThreadComm::comm_in_cx_vacuum_motor_commands_cmd(
      {static_cast<uint8_t>(on | (manual << 1)), low_byte(value), low_byte(value >> 8), 0}));
  if (test_stand_logs_detail()) debug_printf(DLOG_TS "Set CX vacuum to %d %d %d\n", get_current_time_us(), on, manual, value);
  sent.blower_enabled = on;
  sent.blower_manual = manual;
  sent.blower_value = value;
}

void send_test_commands(CalvexUltraTestStand& stand, int32_t cells, int32_t seeds_per_drop, bool force) {
  TestStandCommandsSent& sent = stand.sent;
  // Passing -1 for both values together with force repeats the last parameters, which is how the
  // ready handler restores them.
  const int32_t new_cells = cells >= 0 ? cells : std::max(sent.test_cells, 0);
  const int32_t new_seeds = seeds_per_drop >= 0 ? seeds_per_drop : std::max(sent.test_seeds_per_drop, 0);
  if (!force && new_cells == sent.test_cells && new_seeds == sent.test_seeds_per_drop) return;
  ThreadComm::post_comm_in(
      new ThreadComm::comm_in_cx_test_commands_cmd({1, low_byte(new_cells), low_byte(new_seeds), 0}));
  if (test_stand_logs_detail()) {
    debug_printf(DLOG_TS "Set CX test parameters to %d %d %d\n", get_current_time_us(), 1, new_cells, new_seeds);
  }
  sent.test_cells = new_cells;
  sent.test_seeds_per_drop = new_seeds;
}

void send_mp_thresholds(CalvexUltraTestStand& stand, const TestStandInputs& in, bool force) {
  TestStandCommandsSent& sent = stand.sent;
  const double population = in.settings.population_set_point;
  const float row_spacing = in.settings.row_spacing;
  const float moderate_in = in.crop.moderate_misplacement_threshold;
  const float severe_in = in.crop.severe_misplacement_threshold;
  // Exact floating point comparison works here because the baseline holds unmodified copies of
  // these same inputs, not computed results.
  if (!force && population == sent.threshold_population && row_spacing == sent.threshold_row_spacing &&
      moderate_in == sent.threshold_moderate && severe_in == sent.threshold_severe) {
    return;
  }
  const double spacing_in = static_cast<double>(nominal_spacing_ft(population, row_spacing)) * 12.0;
  // Thresholds go out as a percentage of the nominal spacing: at 6 inches, 1.5 inches becomes 25
  // and 3 inches 50. An unknown spacing of 0 gives 0 and avoids the division.
  const int32_t moderate = spacing_in > 0 ? static_cast<int32_t>(std::lround(moderate_in * 100.0 / spacing_in)) : 0;
  const int32_t severe = spacing_in > 0 ? static_cast<int32_t>(std::lround(severe_in * 100.0 / spacing_in)) : 0;
  // Set when the severe threshold is longer than one nominal spacing, that is above 100 percent.
  const int32_t beyond = severe_in > spacing_in ? 1 : 0;
  ThreadComm::post_comm_in(new ThreadComm::comm_in_cx_set_mp_thresholds_cmd(moderate, severe, beyond));
  if (test_stand_logs_detail()) {
    debug_printf(DLOG_TS "CX Ultra misplaced seed thresholds::  %.0lf, %.3f, %d, %d, %d\n", get_current_time_us(),
                 population, static_cast<double>(row_spacing), moderate, severe, beyond);
  }
  sent.threshold_population = population;
  sent.threshold_row_spacing = row_spacing;
  sent.threshold_moderate = moderate_in;
  sent.threshold_severe = severe_in;
}

void set_live_seed_data(bool on) {
  if (on) {
    ThreadComm::post_comm_in(new ThreadComm::comm_in_cx_start_live_seed_data_cmd());
  } else {
    ThreadComm::post_comm_in(new ThreadComm::comm_in_cx_stop_live_seed_data_cmd());
  }
  if (!test_stand_logs_detail()) return;
  if (on) {
    debug_printf(DLOG_TS "Enabled CX live seeds\n", get_current_time_us());
  } else {
    debug_printf(DLOG_TS "Disabled CX live seeds\n", get_current_time_us());
  }
}
