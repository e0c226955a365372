/*
 * Acts on one command packet per call, then releases it. The seven configuration types enter a
 * shared chain at their own link and run on through the later links, so a wide change also brings
 * the check setup, resets and field map restart of the narrower ones; a system command that asks
 * for no module reset stops at its first link. A configuration packet is installed before the
 * links read thread_config(), and the links leave requests as flags in CommandState. Other known
 * types go through one switch, which passes what it has no case for to the test stand handler and
 * then to the test commands.
 */
#include "dataproc/commands/data_proc_commands.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/change_set/config_data_snapshot.h"
#include "config/change_set/config_events.h"
#include "config/display/display_config.h"
#include "config_manager/change_classes.h"
#include "dataproc/commands/command_bounds.h"
#include "dataproc/commands/gyro_offset.h"
#include "dataproc/commands/swath_and_down_force_commands.h"
#include "dataproc/commands/test_commands.h"
#include "dataproc/commands/test_stand_commands.h"
#include "dataproc/commands/variable_rate_command.h"
#include "dataproc/events/data_proc_events.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "platform/clock.h"

namespace {

using veltrin::protobuf::SystemCommand;

// The kRotor event whose popup a new PDM mounting orientation shows again.
constexpr int32_t kMountingOrientationEvent = 1007;

// The links of the configuration chain in the order they run.
constexpr int32_t kChainLinks[] = {
    PROC_CMD_SYSTEM_COMMAND,           PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET, PROC_CMD_CHANGE_FIELD,
    PROC_CMD_CHANGE_CONFIG_WITH_TESTS, PROC_CMD_CHANGE_CONFIG_WITH_TK_RESET,   PROC_CMD_CHANGE_CONFIG,
    PROC_CMD_RESTART_FIELD_MAP};

// The tests and calibrations that take every configuration of type 4, in order.
constexpr CheckObject kChecksBeforeLiquidMotorCal[] = {CheckObject::LintrelPowerTest, CheckObject::LintrelStabilityTest,
                                                       CheckObject::LintrelWiringTest,
                                                       CheckObject::LintrelManualSwathTest};
// The checks are split in two lists because the liquid motor calibration is no CheckObject: it has
// its own configure call, which runs between them.
constexpr CheckObject kChecksAfterLiquidMotorCal[] = {
    CheckObject::KRotorVoltageCurrentTest, CheckObject::VelloxVoltageCurrentTest,
    CheckObject::KDoseQuickTest,           CheckObject::KDosePumpCalibration,
    CheckObject::SystemVoltageCurrentTest, CheckObject::KRotorInsecticideVoltageCurrentTest};
// The tests that take every configuration of type 5.
constexpr CheckObject kKalvornChecks[] = {CheckObject::KalvornAdvancedAppliedForceTest,
                                          CheckObject::KalvornAppliedForceTest, CheckObject::KalvornVoltageCurrentTest};

// Either option is enough, so a detailed log shows the resets even with d_reset off.
bool reset_lines_on() { return opt::d_reset || opt::d_detailed_log; }

// Makes the packet's configuration the thread's and reloads its copy.
void install_config(void* packet, CommandServices& services) {
  // The set comes before the reload, because the later links read the reloaded copy through
  // thread_config(). The cast is unchecked, so call this only for a packet whose own type carries
  // a configuration.
  services.set_thread_config(static_cast<const DataProcConfigPacket*>(packet)->config);
  services.reload_thread_config();
}

// The fields are independent of one another: an absent or out-of-range one is skipped and the rest
// still take effect.
void handle_system_command(const SystemCommand& command, CommandServices& services) {
  // The mode is range-checked as sent, before the narrowing cast below could change its value.
  if (command.has_system_mode() &&
      command_entry_in_range(PROC_CMD_SYSTEM_COMMAND, "system_mode", command.system_mode(), kCommandSystemModeMax)) {
    services.system_info_set_system_mode(static_cast<int32_t>(command.system_mode()));
  }
  // The presence test tells "switch demo mode off" from "not mentioned"; without it, a command
  // that only resets a counter would also end demo mode.
  if (command.has_demo_mode_enabled()) services.system_info_set_demo_mode(command.demo_mode_enabled() ? 1 : 0);
  // Counters are reset in the order sent, and a value without a case here is ignored.
  for (const int counter : command.reset_counter()) {
    switch (counter) {
      case SystemCommand::COUNTER_A:
        services.counters_reset(0);
        break;
      case SystemCommand::COUNTER_B:
        services.counters_reset(1);
        break;
      case SystemCommand::UNARCHIVED_DATA_COUNTER:
        services.counters_reset_unarchived();
        break;
      case SystemCommand::SEED_COUNTER:
        services.counters_reset_seed();
        break;
      case SystemCommand::INCAB_SWITCH_COUNTER:
        services.population_reset_incab_switch_counter();
        break;
      case SystemCommand::NBM_WATER_SEPARATOR:
        services.nimbrel_log_reset_service_counter(1);
        break;
      case SystemCommand::NBM_COMPRESSOR_SERVICE:
        services.nimbrel_log_reset_service_counter(2);
        break;
      default:
        break;
    }
  }
  // The tank level is the one counter that can be set; entries for other counters are passed over.
  for (const SystemCommand::CounterValue& entry : command.set_counter()) {
    if (entry.counter() != SystemCommand::LIQUID_PRODUCT_TANK_LEVEL) continue;
    // A bad index drops just its own entry, and the loop goes on with the next one.
    if (!command_entry_in_range(PROC_CMD_SYSTEM_COMMAND, "set_counter index", entry.index(),
                                kCommandTankLevelIndexMax)) {
      continue;
    }
    services.counters_set_tank_level(static_cast<int32_t>(entry.index()), entry.value());
  }
}

// Starts from a copy of the current selection, so a client or farm whose keep flag is nonzero
// carries over unchanged. With keep_current_client 1 and keep_current_farm 0, the client stays and
// the farm takes the packet's name.
void create_field(const DataProcNewFieldPacket& packet, CommandServices& services) {
  veltrin::protobuf::ClientFarmFieldSingleConfig selection = services.thread_config().selected_field;
  selection.mutable_field()->set_name(packet.field_name);
  // The copy still holds the current field's uuid and number; left in place, they would give the
  // new field the identity of the old one.
  selection.mutable_field()->clear_uuid();
  selection.mutable_field()->clear_number();
  if (packet.keep_current_client == 0) selection.mutable_client()->set_name(packet.client_name);
  if (packet.keep_current_farm == 0) selection.mutable_farm()->set_name(packet.farm_name);
  // A failure is logged and goes no further: the sender gets no answer from here.
  if (!services.create_and_select_field(selection)) {
    debug_printf(DLOG_TS "Unable to create and select new field, %s\n", get_current_time_us(),
                 packet.field_name.c_str());
  }
}

// The field link's work on the reloaded configuration; a change of field
// also tells the field-map writer and the cycle.
void follow_field(bool changed, CommandState& state, CommandServices& services) {
  // The caller must have reloaded the configuration first, since the uuid and the number below
  // both come from this copy.
  const ThreadComm::ConfigData& data = services.thread_config();
  // When the chain was entered further up, changed is false: the demo and summary work below still
  // runs, but no field change is announced.
  if (changed) {
    services.publish(std::make_shared<veltrin::event::FieldMapFieldChangeEvent>(data.selected_field.field().uuid()));
    state.field_changed = 1;
  }
  const std::string number = data.selected_field.field().number();
  const int32_t demo = services.demo_mode() ? 1 : 0;
  // A flip of demo mode loads the demo configuration in either direction; while it stays on, a new
  // field number loads it again. Going from off to on loads with true, then number "3" becoming
  // "4" loads with true again, and switching off loads with false. With demo mode off and
  // unchanged, nothing is loaded.
  if (demo != state.demo_mode_copy) {
    state.demo_mode_copy = demo;
    services.load_demo_config(demo != 0);
  } else if (demo != 0 && number != state.current_field_number) {
    services.load_demo_config(true);
  }
  // Stored after the comparison above; stored earlier, the number would always match and a field
  // change in demo mode would go unnoticed.
  state.current_field_number = number;
  services.field_summary_refresh_config();
}

// Read from the active crop's drive, so the value follows a change of crop. The chain and the
// planter configuration command both use it to configure the swath clutch calibration.
uint32_t seeds_per_revolution(const ThreadComm::ConfigData& data) {
  return veltrin::config::active_crop(data.config.config()).vr_drive().seeds_per_revolution();
}

}  // namespace

// The packet is released after whichever branch ran, so handlers must neither free it nor keep a
// pointer into it.
void DataProcCommands::handle(void* packet, CommandState& state, CommandServices& services) {
  // A packet begins with its type as an int32, which is what lets it be read before the concrete
  // struct is known.
  const int32_t type = *static_cast<const int32_t*>(packet);
  // The chain types are looked up first, so handle_other does not see them. Type 12 is excluded
  // from the range below and ends in the unknown-command line.
  if (std::find(std::begin(kChainLinks), std::end(kChainLinks), type) != std::end(kChainLinks)) {
    run_chain(type, packet, state, services);
  } else if (type >= 1 && type <= kDataProcCommandLast && type != 12) {
    handle_other(type, packet, state, services);
  } else {
    debug_printf(DLOG_TS "Unknown data processing thread command %i\n", get_current_time_us(), type);
  }
  release_data_proc_packet(packet);
}

// Walks the links from the command's own one to the end. The type stays fixed while link moves on,
// so comparing the two tells a link whether the packet is its own and may be cast to its struct.
// Type 3, for example, runs links 3, 5 and 7, and only the first of these installs the packet's
// configuration.
void DataProcCommands::run_chain(int32_t type, void* packet, CommandState& state, CommandServices& services) {
  const auto* entry = std::find(std::begin(kChainLinks), std::end(kChainLinks), type);
  for (const int32_t* link = entry; link != std::end(kChainLinks); ++link) {
    switch (*link) {
      case PROC_CMD_SYSTEM_COMMAND: {
        // This cast needs no comparison of types: the first link is reached only by the system
        // command itself.
        const SystemCommand& command = static_cast<SystemCommandPacket*>(packet)->command;
        handle_system_command(command, services);
        // Return, not break: a break would leave just the switch and send a plain mode or counter
        // command through the whole chain.
        if (!command.has_reset_modules()) return;
        if (reset_lines_on()) {
          debug_printf(DLOG_TS "RESET: COMM_IN_RESET initiated due to PROC_CMD_SYSTEM_COMMAND\n",
                       get_current_time_us());
        }
        state.comm_reset_pending = 1;
        break;
      }
      case PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET:
        // A system command also arrives here, but its packet holds no configuration to install.
        if (type == PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET) {
          if (reset_lines_on()) {
            debug_printf(DLOG_TS "RESET: COMM_IN_RESET initiated due to PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET\n",
                         get_current_time_us());
          }
          install_config(packet, services);
          state.comm_reset_pending = 1;
        }
        // Both ways into this link have set the flag by now, the system command in the link before
        // and the user reset just above.
        if (state.comm_reset_pending == 1) services.srm_events_reset();
        break;
      case PROC_CMD_CHANGE_FIELD:
        // The field command installs nothing from its packet, so this reload is what brings the
        // new selection into the thread's copy.
        services.reload_thread_config();
        follow_field(type == PROC_CMD_CHANGE_FIELD, state, services);
        break;
      case PROC_CMD_CHANGE_CONFIG_WITH_TESTS:
        if (type == PROC_CMD_CHANGE_CONFIG_WITH_TESTS) install_config(packet, services);
        for (const CheckObject object : kChecksBeforeLiquidMotorCal) services.configure_check(object);
        services.liquid_motor_cal_configure();
        for (const CheckObject object : kChecksAfterLiquidMotorCal) services.configure_check(object);
        break;
      case PROC_CMD_CHANGE_CONFIG_WITH_TK_RESET:
        if (type == PROC_CMD_CHANGE_CONFIG_WITH_TK_RESET) install_config(packet, services);
        // In system mode 1 the full reset is not requested, while the TK reset below is requested
        // in whatever mode.
        if (state.system_mode != 1) state.reset_all_pending = 1;
        if (reset_lines_on())
          debug_printf(DLOG_TS "RESET: TK reset triggered due to PROC_CMD\n", get_current_time_us());
        state.tk_reset_pending = 1;
        break;
      case PROC_CMD_CHANGE_CONFIG:
        if (type == PROC_CMD_CHANGE_CONFIG) install_config(packet, services);
        // The entry type goes along so that the configuration link can tell whether the field link
        // has already announced a change.
        handle_config_link(type, state, services);
        break;
      default:  // PROC_CMD_RESTART_FIELD_MAP
        // As the last link, this runs for every command that gets through the chain; entering by
        // its own type does nothing but this.
        state.field_map_restart_request = 1;
        break;
    }
  }
}

// Runs for each chain entry that gets this far except the field map restart, and hands the current
// configuration to the services that depend on it.
void DataProcCommands::handle_config_link(int32_t type, CommandState& state, CommandServices& services) {
  const ThreadComm::ConfigData& data = services.thread_config();
  state.config_received = 1;
  // The field command has been through follow_field in its own link; a second pass here would
  // publish the same change twice.
  if (type != PROC_CMD_CHANGE_FIELD) {
    // A configuration that selects another field than the summary's is a
    // field change, whether the field command came before it or comes later.
    if (services.field_summary_uuid() != data.selected_field.field().uuid()) {
      follow_field(true, state, services);
    } else {
      // Same field as before, so the summary just takes the new configuration and no event is
      // sent.
      services.field_summary_set_config();
    }
  }
  services.swath_clutch_cal_configure(seeds_per_revolution(data));
  services.srm_row_tracker_configure();
  services.population_update_set_point(false);
  services.population_send_population(false);
  services.down_force_apply_config();
  for (const CheckObject object : kKalvornChecks) services.configure_check(object);
  services.kdose_flow_configure();
  const int32_t orientation = data.config.config().pdm().pdm_mounting_orientation();
  // The member starts at -1, so a first orientation of 0 already counts as a change. After that, 0
  // to 0 leaves the popup as it is and 0 to 2 lets it show again.
  if (orientation != mounting_orientation_) {
    mounting_orientation_ = orientation;
    services.srm_events_clear_popup_once(kMountingOrientationEvent);
  }
}

// The type alone decides which struct the packet is cast to, so a case and the struct its sender
// fills must change together.
void DataProcCommands::handle_other(int32_t type, void* packet, CommandState& state, CommandServices& services) {
  switch (type) {
    case PROC_CMD_DISPLAY_CONFIG_CHANGED:
      services.memory_stats_log_set_enabled(services.copy_display_settings().log_memory_stats == 1);
      break;
    case PROC_CMD_START_LIVE_SEED_DATA: {
      const auto* start = static_cast<const DataProcLiveSeedStartPacket*>(packet);
      services.live_seed_data_start(start->row, start->option, start->kind, start->queue);
      break;
    }
    case PROC_CMD_STOP_LIVE_SEED_DATA:
      services.live_seed_data_stop(static_cast<const DataProcLiveSeedStopPacket*>(packet)->queue);
      break;
    case PROC_CMD_RESEND_DOWN_FORCE_STATE:
      state.config_received = 1;
      // The flag above is set either way; the state is sent out only while a remote display is
      // being served.
      if (services.remote_display_serving()) services.down_force_notify_state(true);
      break;
    case PROC_CMD_AMBIENT_LIGHT:
      services.backlight_add_reading(static_cast<const DataProcLightPacket*>(packet)->volts);
      break;
    case PROC_CMD_VARIABLE_RATE_COMMAND:
      handle_variable_rate_command(static_cast<const VariableRateCommandPacket*>(packet)->command, services);
      break;
    case PROC_CMD_SWATH_COMMAND:
      handle_swath_command(static_cast<const SwathCommandPacket*>(packet)->command, services);
      break;
    case PROC_CMD_DOWN_FORCE_COMMAND:
      // The row count comes from the thread's current configuration, so the rows a command may
      // address follow the planter that is set up now.
      handle_down_force_command(static_cast<const DownForceCommandPacket*>(packet)->command,
                                services.thread_config().config.config().planter().num_rows(), services);
      break;
    case PROC_CMD_SET_SERIAL_NUMBER:
      services.system_info_set_serial_number(static_cast<const DataProcSerialNumberPacket*>(packet)->serial_number);
      break;
    case PROC_CMD_ACKNOWLEDGE_ROW_ALARM:
      services.population_acknowledge_alarm_row();
      break;
    case PROC_CMD_TAKE_SNAPSHOT: {
      const std::string text = services.snapshot_take_text();
      // An empty text means there is nothing to show, so no popup is posted.
      if (!text.empty()) services.post_popup(text);
      break;
    }
    case PROC_CMD_SET_KV_SERIAL_NUMBER:
      // The number is dropped while the configuration has Kalvorn down force.
      if (!ThreadComm::kalvorn_down_force(services.thread_config().config.config())) {
        services.system_info_set_kv_serial_number(
            static_cast<const DataProcSerialNumberPacket*>(packet)->serial_number);
      }
      break;
    case PROC_CMD_GYRO_OFFSET:
      handle_gyro_offset_command(*static_cast<const DataProcGyroOffsetPacket*>(packet), state.gyro_offset, services);
      break;
    case PROC_CMD_SET_DOWN_FORCE_SETUP_VALUE:
      services.down_force_set_setup_byte(static_cast<const DataProcSetupValuePacket*>(packet)->value);
      break;
    case PROC_CMD_CPM_EXECUTE:
      // Any nonzero value counts as true.
      services.send_cpm_exec_command(static_cast<const DataProcValuesPacket<1>*>(packet)->values[0] != 0);
      break;
    case PROC_CMD_HOLD_NEARBY_FIELD_PROMPT:
      services.hold_nearby_field_prompt(static_cast<const DataProcValuesPacket<1>*>(packet)->values[0] != 0);
      break;
    case PROC_CMD_ANSWER_NEARBY_FIELD:
      services.answer_nearby_field(static_cast<const DataProcValuesPacket<1>*>(packet)->values[0]);
      break;
    case PROC_CMD_PUBLISH_SETTINGS:
      services.publish_display_config();
      services.system_info_publish_event();
      break;
    case PROC_CMD_PUBLISH_PLANTER_CONFIG: {
      const ThreadComm::ConfigData& data = services.thread_config();
      services.publish(std::make_shared<veltrin::event::PlanterCfgEvent>(data.config));
      // The calibration is configured with the current seeds per revolution before it is
      // initialized.
      services.swath_clutch_cal_configure(seeds_per_revolution(data));
      services.swath_clutch_cal_initialize();
      break;
    }
    case PROC_CMD_GYRO_ACCEL_TEST_WRITE_CSV:
      if (opt::d_gyro_offset) {
        debug_printf(DLOG_TS "SystemVoltageCurrentTest data_proc received PROC_CMD_GYRO_ACCEL_TEST_WRITE_CSV\n",
                     get_current_time_us());
      }
      services.write_gyro_accel_csv(static_cast<const DataProcGyroAccelPacket*>(packet)->row);
      break;
    case PROC_CMD_CREATE_FIELD:
      create_field(*static_cast<const DataProcNewFieldPacket*>(packet), services);
      break;
    case PROC_CMD_EXPORT_TEST_LOGS:
      services.export_test_logs(static_cast<const DataProcSerialNumberPacket*>(packet)->serial_number);
      break;
    default:
      // The test stand handler goes first and reports whether it took the command. A type that the
      // test commands do not know either ends there without a log line.
      if (!handle_test_stand_command(type, packet, services)) handle_test_command(type, packet, services);
      break;
  }
}
