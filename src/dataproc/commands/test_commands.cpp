/*
 * Starts and stops tests and calibrations by command type. Calibrations and the down-force health
 * check have their own branches; the other types are looked up in kTestCommands, whose entry names
 * the check, tells start from stop, gives the number of parameters and holds the trace lines. For
 * a start, the packet is decoded into a CheckStart before the trace lines and the service use it.
 * A stop needs nothing from the packet but its type.
 */
#include "dataproc/commands/test_commands.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/change_set/config_data_snapshot.h"
#include "config_manager/change_classes.h"
#include "dataproc/commands/command_services.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// A trace line: written when its option is on, or with d_detailed_log too
// when or_detailed is set.
struct TraceLine {
  // Null stands for no line, which is how an empty {} in the table leaves one out.
  const char* text = nullptr;
  // A pointer, so the option's value is read when the line is written and not when the table is
  // built.
  const int* option = nullptr;
  // Lets d_detailed_log write the line even though its own option is off.
  bool or_detailed = false;

  void write() const {
    // The text is tested first because an empty line also has a null option, which must not be
    // dereferenced.
    if (text == nullptr || !(*option || (or_detailed && opt::d_detailed_log))) return;
    debug_printf(DLOG_TS "%s\n", get_current_time_us(), text);
  }
};

// One entry stands for one command type, and a start and its stop are separate entries that name
// the same check. A new test of this kind needs a pair of entries and, unless its packet holds
// more than int32 values, no further code here.
struct TestCommand {
  int32_t type;
  CheckObject object;
  bool start;
  // Must agree with the packet's struct: start_of reads this many values behind the type and has
  // no other knowledge of the length.
  int value_count;  // int32 parameters after the type
  TraceLine first;
  TraceLine second;
};

using CO = CheckObject;

// 23 and 27 write their first line with their parameters (below).
const TestCommand kTestCommands[] = {
    {PROC_CMD_START_KALVORN_AIR_PURGE_TEST,
     CO::KalvornAirPurgeTest,
     true,
     4,
     {"KalvornAirPurgeTest data_proc received PROC_CMD_START_KALVORN_AIR_PURGE_TEST", &opt::d_kv_air_purge_test},
     {"Start Air Purge Test", &opt::d_kv_health_check, true}},
    {PROC_CMD_STOP_KALVORN_AIR_PURGE_TEST,
     CO::KalvornAirPurgeTest,
     false,
     0,
     {"KalvornAirPurgeTest data_proc received PROC_CMD_STOP_KALVORN_AIR_PURGE_TEST", &opt::d_kv_air_purge_test},
     {"Stop Air Purge Test", &opt::d_kv_health_check, true}},
    {PROC_CMD_START_KALVORN_APPLIED_FORCE_TEST,
     CO::KalvornAppliedForceTest,
     true,
     4,
     {"KalvornAppliedForceTest data_proc received PROC_CMD_START_KALVORN_APPLIED_FORCE_TEST",
      &opt::d_kv_applied_force_test},
     {"Start Applied Force Test", &opt::d_kv_applied_force_test, true}},
    {PROC_CMD_STOP_KALVORN_APPLIED_FORCE_TEST,
     CO::KalvornAppliedForceTest,
     false,
     0,
     {"KalvornAppliedForceTest data_proc received PROC_CMD_STOP_KALVORN_APPLIED_FORCE_TEST",
      &opt::d_kv_applied_force_test},
     {"Stop Applied Force Test", &opt::d_kv_applied_force_test, true}},
    {PROC_CMD_START_KALVORN_VOLTAGE_CURRENT_TEST,
     CO::KalvornVoltageCurrentTest,
     true,
     3,
     {},
     {"Start Voltage Test", &opt::d_kv_health_check, true}},
    {PROC_CMD_STOP_KALVORN_VOLTAGE_CURRENT_TEST,
     CO::KalvornVoltageCurrentTest,
     false,
     0,
     {"KalvornVoltageCurrentTest data_proc received PROC_CMD_STOP_KALVORN_VOLTAGE_CURRENT_TEST",
      &opt::d_kv_voltage_current_test},
     {"Stop Voltage Test", &opt::d_kv_health_check, true}},
    {PROC_CMD_START_KALVORN_ADVANCED_APPLIED_FORCE_TEST,
     CO::KalvornAdvancedAppliedForceTest,
     true,
     2,
     {"KalvornAdvancedAppliedForceTest data_proc received PROC_CMD_START_KALVORN_ADVANCED_APPLIED_FORCE_TEST",
      &opt::d_kv_applied_force_test},
     {"Start Advanced Applied Force Test", &opt::d_kv_applied_force_test, true}},
    {PROC_CMD_STOP_KALVORN_ADVANCED_APPLIED_FORCE_TEST,
     CO::KalvornAdvancedAppliedForceTest,
     false,
     0,
     {"KalvornAdvancedAppliedForceTest data_proc received PROC_CMD_STOP_KALVORN_ADVANCED_APPLIED_FORCE_TEST",
      &opt::d_kv_applied_force_test},
     {"Stop Advanced Applied Force Test", &opt::d_kv_applied_force_test, true}},
    {PROC_CMD_START_KROTOR_VOLTAGE_CURRENT_TEST,
     CO::KRotorVoltageCurrentTest,
     true,
     1,
     {},
     {"Start kRotor Voltage Test", &opt::d_krotor_health_check, true}},
    {PROC_CMD_STOP_KROTOR_VOLTAGE_CURRENT_TEST,
     CO::KRotorVoltageCurrentTest,
     false,
     0,
     {"KRotorVoltageCurrentTest data_proc received PROC_CMD_STOP_KROTOR_VOLTAGE_CURRENT_TEST",
      &opt::d_krotor_health_check, true},
     {"Stop kRotor Voltage Test", &opt::d_krotor_health_check, true}},
    {PROC_CMD_START_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST,
     CO::KRotorInsecticideVoltageCurrentTest,
     true,
     0,
     {"KRotorVoltageCurrentTest data_proc received PROC_CMD_START_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST",
      &opt::d_krotor_health_check, true},
     {}},
    {PROC_CMD_STOP_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST,
     CO::KRotorInsecticideVoltageCurrentTest,
     false,
     0,
     {"KRotorVoltageCurrentTest data_proc received PROC_CMD_STOP_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST",
      &opt::d_krotor_health_check, true},
     {}},
    {PROC_CMD_START_KROTOR_INSECTICIDE_CALIBRATION_TEST,
     CO::KRotorInsecticideCalibrationTest,
     true,
     0,
     {"KRotorVoltageCurrentTest data_proc received PROC_CMD_START_KROTOR_INSECTICIDE_CALIBRATION_TEST",
      &opt::d_krotor_health_check, true},
     {}},
    {PROC_CMD_STOP_KROTOR_INSECTICIDE_CALIBRATION_TEST,
     CO::KRotorInsecticideCalibrationTest,
     false,
     0,
     {"KRotorVoltageCurrentTest data_proc received PROC_CMD_STOP_KROTOR_INSECTICIDE_CALIBRATION_TEST",
      &opt::d_krotor_health_check, true},
     {}},
    {PROC_CMD_START_VELLOX_VOLTAGE_CURRENT_TEST,
     CO::VelloxVoltageCurrentTest,
     true,
     0,
     {"VelloxVoltageCurrentTest data_proc received PROC_CMD_START_VELLOX_VOLTAGE_CURRENT_TEST",
      &opt::d_vellox_health_check},
     {"Start Voltage Test", &opt::d_vellox_health_check, true}},
    {PROC_CMD_STOP_VELLOX_VOLTAGE_CURRENT_TEST,
     CO::VelloxVoltageCurrentTest,
     false,
     0,
     {"VelloxVoltageCurrentTest data_proc received PROC_CMD_STOP_VELLOX_VOLTAGE_CURRENT_TEST",
      &opt::d_vellox_health_check},
     {"Stop Voltage Test", &opt::d_vellox_health_check, true}},
    {PROC_CMD_START_SYSTEM_VOLTAGE_CURRENT_TEST,
     CO::SystemVoltageCurrentTest,
     true,
     0,
     {"SystemVoltageCurrentTest data_proc received PROC_CMD_START_SYSTEM_VOLTAGE_CURRENT_TEST",
      &opt::d_system_health_check},
     {"Start Voltage Test", &opt::d_system_health_check, true}},
    {PROC_CMD_STOP_SYSTEM_VOLTAGE_CURRENT_TEST,
     CO::SystemVoltageCurrentTest,
     false,
     0,
     {"SystemVoltageCurrentTest data_proc received PROC_CMD_STOP_SYSTEM_VOLTAGE_CURRENT_TEST",
      &opt::d_system_health_check},
     {"Stop Voltage Test", &opt::d_system_health_check, true}},
    {PROC_CMD_START_KDOSE_QUICK_TEST,
     CO::KDoseQuickTest,
     true,
     1,
     {"KDoseQuickTest data_proc received PROC_CMD_START_KDOSE_QUICK_TEST", &opt::d_kdose_health_check},
     {"Start Voltage Test", &opt::d_kdose_health_check, true}},
    {PROC_CMD_STOP_KDOSE_QUICK_TEST,
     CO::KDoseQuickTest,
     false,
     0,
     {"KDoseQuickTest data_proc received PROC_CMD_STOP_KDOSE_QUICK_TEST", &opt::d_kdose_health_check},
     {"Stop Voltage Test", &opt::d_kdose_health_check, true}},
    {PROC_CMD_START_KDOSE_PUMP_CALIBRATION,
     CO::KDosePumpCalibration,
     true,
     2,
     {"KDoseQuickTest data_proc received PROC_CMD_START_KDOSE_PUMP_CALIBRATION", &opt::d_kdose_health_check},
     {}},
    {PROC_CMD_STOP_KDOSE_PUMP_CALIBRATION,
     CO::KDosePumpCalibration,
     false,
     0,
     {"KDoseQuickTest data_proc received PROC_CMD_STOP_KDOSE_PUMP_CALIBRATION", &opt::d_kdose_health_check},
     {"Stop Voltage Test", &opt::d_kdose_health_check, true}},
};

// The parameters' fixed timings of the kRotor voltage and current test.
constexpr unsigned kKRotorSettle = 15;
// These timings are printed in the start line and are not among the values start_of passes to the
// check.
constexpr unsigned kKRotorData = 60;
constexpr unsigned kKRotorStep1 = 30;
constexpr unsigned kKRotorStep2 = 80;

// Collects a start command's parameters. The plain int32 values are read by count from the table,
// and two types with other contents are then read through their own structs.
CheckStart start_of(const TestCommand& command, const void* packet) {
  CheckStart start;
  // The parameters follow directly behind the int32 type, from byte 4 on.
  const auto* bytes = static_cast<const char*>(packet) + sizeof(int32_t);
  for (int i = 0; i < command.value_count; ++i) {
    int32_t value = 0;
    // Copied by memcpy because the bytes are reached through a char pointer, which promises no
    // int32 alignment. Value i lies at byte 4 + 4 * i, so the third one (i = 2) takes bytes 12 to
    // 15.
    std::memcpy(&value, bytes + i * sizeof(int32_t), sizeof(value));
    start.values.push_back(value);
  }
  // This type has a value count of 0 in the table, so its row flags are the only parameters it
  // passes on.
  if (command.type == PROC_CMD_START_KROTOR_INSECTICIDE_CALIBRATION_TEST) {
    const auto* rows = static_cast<const DataProcRowFlagsPacket*>(packet);
    std::copy(std::begin(rows->rows), std::end(rows->rows), start.rows.begin());
  }
  // The four floats come in addition to the two int32 values read above. They are kept by
  // position, minimum rate and speed before maximum rate and speed, so the order is part of what
  // the check relies on.
  if (command.type == PROC_CMD_START_KDOSE_PUMP_CALIBRATION) {
    const auto* points = static_cast<const DataProcPumpCalibrationPacket*>(packet);
    start.floats = {points->min_rate, points->min_speed, points->max_rate, points->max_speed};
  }
  return start;
}

// Covers the two start commands whose first line prints parameters; their table entries leave that
// line empty, so it is not written twice. Indexing the values relies on the table's counts of 3
// and 1 for these types.
void write_first_line_with_values(const TestCommand& command, const CheckStart& start) {
  if (command.type == PROC_CMD_START_KALVORN_VOLTAGE_CURRENT_TEST && opt::d_kv_voltage_current_test) {
    debug_printf(DLOG_TS
                 "KalvornVoltageCurrentTest data_proc received PROC_CMD_START_KALVORN_VOLTAGE_CURRENT_TEST "
                 "pres=%d hold=%d ramp=%d\n",
                 get_current_time_us(), start.values[0], start.values[1], start.values[2]);
  }
  // Detailed logging also brings out this line, while the Kalvorn line above depends on its own
  // option alone.
  if (command.type == PROC_CMD_START_KROTOR_VOLTAGE_CURRENT_TEST &&
      (opt::d_krotor_health_check || opt::d_detailed_log)) {
    debug_printf(DLOG_TS
                 "KRotorVoltageCurrentTest data_proc received PROC_CMD_START_KROTOR_VOLTAGE_CURRENT_TEST "
                 "type=%d with settle=%u data=%u s1=%u s2=%u\n",
                 get_current_time_us(), start.values[0], kKRotorSettle, kKRotorData, kKRotorStep1, kKRotorStep2);
  }
}

// The Lintrel health check that a calibration kind of 5 to 10 names.
CheckObject lintrel_check_of_kind(int32_t kind) {
  // Listed in the order of the kinds, which is not the order of check_object_name's list: wiring
  // comes second here and stability fourth.
  static constexpr CheckObject kByKind[] = {CO::LintrelPowerTest,       CO::LintrelWiringTest,
                                            CO::LintrelManualSwathTest, CO::LintrelStabilityTest,
                                            CO::LintrelOrientationTest, CO::LintrelHydraulicMotorPurge};
  // Kind 5 gives index 0, the power test, and kind 10 gives index 5, the hydraulic motor purge.
  // There is no range check here, so callers must pass 5 to 10, as the case labels in
  // handle_calibration do.
  return kByKind[kind - 5];
}

// Hands the start over to planter control, which runs these kinds, instead of calling a service
// for the test itself.
void post_start_cal_or_test(const DataProcCalibrationPacket& command, CommandServices& services) {
  // The packet is built in memory from planter control's own allocator and is not freed here once
  // posted.
  auto* packet =
      new (ThreadComm::planter_control_in_alloc(sizeof(PlanterControlStartCalPacket))) PlanterControlStartCalPacket{};
  packet->type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  packet->id = command.kind;
  packet->speed = -1.0f;
  // For the other kind sent this way, the second value keeps what the empty braces gave it.
  if (command.kind == 23) packet->second_value = command.second;
  services.post_planter_control(packet);
}

// A stop needs no more than the kind, so it has a smaller packet than the start.
void post_stop_cal_or_test(int32_t kind, CommandServices& services) {
  auto* packet = new (ThreadComm::planter_control_in_alloc(sizeof(PlanterControlStopCalPacket)))
      PlanterControlStopCalPacket{PLANTER_CONTROL_IN_STOP_CAL_OR_TEST, kind};
  services.post_planter_control(packet);
}

// Routes a calibration by its kind: some have services of their own, six are checks, and two go to
// planter control as packets.
void handle_calibration(int32_t type, const DataProcCalibrationPacket& command, CommandServices& services) {
  // Only the start and cancel types are sent here, so whatever is not a start is a cancel.
  const bool start = type == PROC_CMD_START_CALIBRATION;
  const int32_t kind = command.kind;
  // Written before the kind is looked at, so a kind that the switch ignores still leaves a line in
  // the log.
  if (opt::d_lnm_health_check || opt::d_detailed_log) {
    if (start) {
      debug_printf(DLOG_TS "Start calibration %d\n", get_current_time_us(), kind);
    } else {
      debug_printf(DLOG_TS "Cancel calibration %d\n", get_current_time_us(), kind);
    }
  }
  switch (kind) {
    case 1:
      start ? services.vr_gear_ratio_cal_start() : services.vr_gear_ratio_cal_cancel();
      break;
    case 4:
      if (start) {
        // The crop is looked up at the start, so the calibration runs with the seeds per
        // revolution of the crop active now; a cancel has no use for it.
        const auto& crop = veltrin::config::active_crop(services.thread_config().config.config());
        services.swath_clutch_cal_start(crop.vr_drive().seeds_per_revolution());
      } else {
        services.swath_clutch_cal_cancel();
      }
      break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
      // These kinds share the generic check services, and their start passes an empty CheckStart
      // because the command has no parameters for them.
      start ? services.start_check(lintrel_check_of_kind(kind), {}) : services.stop_check(lintrel_check_of_kind(kind));
      break;
    case 12:
      start ? services.liquid_motor_cal_start() : services.liquid_motor_cal_cancel();
      break;
    case 11:
    case 23:
      // Start passes the whole command because kind 23 also needs its second value; stop needs the
      // kind alone.
      start ? post_start_cal_or_test(command, services) : post_stop_cal_or_test(kind, services);
      break;
    default:
      break;
  }
}

}  // namespace

// The enum value is the index into the list, so a new CheckObject needs its name at the same
// position.
const char* check_object_name(CheckObject object) {
  static constexpr const char* kNames[] = {"LintrelPowerTest",
                                           "LintrelStabilityTest",
                                           "LintrelWiringTest",
                                           "LintrelManualSwathTest",
                                           "LintrelOrientationTest",
                                           "LintrelHydraulicMotorPurge",
                                           "KalvornAirPurgeTest",
                                           "KalvornAppliedForceTest",
                                           "KalvornVoltageCurrentTest",
                                           "KalvornAdvancedAppliedForceTest",
                                           "KRotorVoltageCurrentTest",
                                           "VelloxVoltageCurrentTest",
                                           "KDoseQuickTest",
                                           "KDosePumpCalibration",
                                           "SystemVoltageCurrentTest",
                                           "KRotorInsecticideVoltageCurrentTest",
                                           "KRotorInsecticideCalibrationTest"};
  // Stops the build when the list's length no longer reaches the last-named check. It compares the
  // count alone, so two names in the wrong order would still compile.
  static_assert(std::size(kNames) == static_cast<std::size_t>(CheckObject::KRotorInsecticideCalibrationTest) + 1);
  return kNames[static_cast<std::size_t>(object)];
}

// Takes the types with their own packet handling first and looks up the rest in the table. It
// returns nothing, so a caller cannot tell an unknown type from a handled one.
void handle_test_command(int32_t type, const void* packet, CommandServices& services) {
  switch (type) {
    case PROC_CMD_START_CALIBRATION:
    case PROC_CMD_CANCEL_CALIBRATION:
      handle_calibration(type, *static_cast<const DataProcCalibrationPacket*>(packet), services);
      return;
    case PROC_CMD_START_DOWN_FORCE_HEALTH_CHECK:
      // The current configuration decides the second argument, so it is read when the check starts
      // and not stored beforehand.
      services.down_force_health_check_start(static_cast<const DataProcValuesPacket<1>*>(packet)->values[0],
                                             ThreadComm::kalvorn_down_force(services.thread_config().config.config()));
      return;
    case PROC_CMD_STOP_DOWN_FORCE_HEALTH_CHECK:
      services.down_force_health_check_stop();
      return;
    default:
      break;
  }
  // A linear search, so the table's order is free; with two entries of one type, only the first
  // would be used.
  const auto* command = std::find_if(std::begin(kTestCommands), std::end(kTestCommands),
                                     [type](const TestCommand& entry) { return entry.type == type; });
  // An unknown type ends here without a trace or a service call.
  if (command == std::end(kTestCommands)) return;
  // A stop is finished here and its packet is not decoded, which is why the stop entries have a
  // value count of 0.
  if (!command->start) {
    command->first.write();
    command->second.write();
    services.stop_check(command->object);
    return;
  }
  // Decoded before the trace lines, because the first line of two commands prints the values.
  const CheckStart start = start_of(*command, packet);
  // Comes before the table's lines so that the parameter line takes the place of the empty first
  // one and the log keeps its order.
  write_first_line_with_values(*command, start);
  command->first.write();
  command->second.write();
  services.start_check(command->object, start);
}
