/*
 * Drains the command inbox of the data communication thread and dispatches each packet by its type
 * number through a fixed handler table. A handler works on the shared DataComm state itself,
 * passes the packet to the GPS units, or forwards it through comm.routes to whatever is registered
 * for that type; some do their own part first and forward afterwards. The drain loop owns the
 * packet, so handlers and routes only borrow it for the length of the call.
 */
#include "comm/link/comm_commands.h"

#include <array>
#include <memory>
#include <string>

#include "comm/link/comm_ui_link.h"
#include "comm/link/data_comm_setup.h"
#include "comm/link/demo_import.h"
#include "comm/link/field_commands.h"
#include "comm/sources/data_source.h"
#include "config_manager/config_manager.h"
#include "debuglog/debug_log.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "packets/comm_in_field_change.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"

namespace Comm {
namespace {

using namespace ThreadComm;

using Handler = void (*)(DataComm& comm, CommInPacket& command);

constexpr int kTkResetCommand = 5;
constexpr int kKvPlanterConfigCommand = 0;

bool command_gps_debug() { return opt::d_gps != 0 || opt::d_detailed_log != 0; }

void command_log_unhandled(DataComm&, CommInPacket& command) {
  debug_printf(DLOG_TS "COMM: warning, unhandled comm_in: %i\n", get_current_time_us(), command.type());
}

// Takes the command without effect or log line, where command_log_unhandled would write a warning.
void command_drop(DataComm&, CommInPacket&) {}

// Hands the command to its route; logs under d_detailed_log when there is none.
void command_route(DataComm& comm, CommInPacket& command) {
  // The index relies on the range check in handle_comm_command; it is not checked again here.
  const CommandRoute& target = comm.routes[static_cast<std::size_t>(command.type())];
  if (target) {
    target(command);
  } else if (opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "COMM: no handler for command %i (%s)\n", get_current_time_us(), command.type(),
                 comm_in_type_name(command.type()));
  }
}

// Families whose driver exists only in some modes: dropped without it.
void command_route_if_present(DataComm& comm, CommInPacket& command) {
  const CommandRoute& target = comm.routes[static_cast<std::size_t>(command.type())];
  if (target) target(command);
}

// comm.gps may be null. The command is then dropped, and only d_detailed_log makes that visible.
void command_to_gps(DataComm& comm, CommInPacket& command) {
  if (comm.gps != nullptr) {
    comm.gps->handle_command(command);
  } else if (opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "COMM: no GPS units for command %i (%s)\n", get_current_time_us(), command.type(),
                 comm_in_type_name(command.type()));
  }
}

void command_reset(DataComm& comm, CommInPacket&) {
  debug_printf(DLOG_TS "COMM: RESET: received COMM_IN_RESET command, resetting all modules\n", get_current_time_us());
  choose_simulation_file(comm);
  // False here, where command_restart_peripherals passes true to have the GPS units restart as
  // well.
  comm_reset(comm, false);
}

// Closes every source that can be closed and opens it again, then starts
// detection over with the GPS units restarting; the operator is told only
// when every source opened again.
void command_restart_peripherals(DataComm& comm, CommInPacket&) {
  debug_printf(DLOG_TS "COMM: restarting peripheral communication\n", get_current_time_us());
  bool reopened = true;
  for (const std::unique_ptr<DataSource>& source : comm.sources) {
    auto* closeable = dynamic_cast<CloseableDataSource*>(source.get());
    // Sources that are not closeable stay as they are and do not count against the result.
    if (closeable == nullptr) continue;
    closeable->close();
    // open() stands left of the && so that it runs for each closeable source. With the operands
    // swapped, the first failure would leave the later sources closed.
    reopened = closeable->open() && reopened;
  }
  comm_reset(comm, true);
  if (!reopened) {
    debug_printf(DLOG_TS "COMM: a data source did not open again\n", get_current_time_us());
    return;
  }
  Gui::Popup popup;
  popup.set_text(TextSpec{0, "Peripheral communication restarted.", nullptr});
  popup.post();
}

void command_sim_mode(DataComm& comm, CommInPacket& command) {
  const int mode = comm_in_word0(command);
  // Worked out before set_simulation_mode replaces the old mode. Only the change from 1 to 0 asks
  // comm_reset for a GPS restart; going from 0 to 1, or sending 0 twice, passes false.
  const bool going_live = comm.modes.simulation_mode == 1 && mode == 0;
  set_simulation_mode(comm, mode);
  debug_printf(DLOG_TS "COMM: set simulation mode = %d\n", get_current_time_us(), mode);
  comm_reset(comm, going_live);
}

// Two receivers get the same packet: first the route of this type, then the GPS units. If one of
// them is absent, the other is still served.
void command_system_mode(DataComm& comm, CommInPacket& command) {
  command_route(comm, command);
  command_to_gps(comm, command);
}

void command_enable_gps_logging(DataComm& comm, CommInPacket&) {
  debug_printf(DLOG_TS "COMM: enabling GPS logging\n", get_current_time_us());
  const auto folder = field_folder_path(comm);
  // Without a field folder there is nowhere to log to, so the command ends here and gps_logging
  // keeps its former value.
  if (!folder) return;
  if (comm.gps != nullptr) comm.gps->gps_enable_logging(*folder);
  // Set even when there are no GPS units, so the flag records the wish to log and not that a unit
  // is logging.
  comm.gps_logging = true;
}

void command_disable_gps_logging(DataComm& comm, CommInPacket&) {
  debug_printf(DLOG_TS "COMM: disabling GPS logging\n", get_current_time_us());
  if (comm.gps != nullptr) comm.gps->gps_disable_logging();
  comm.gps_logging = false;
}

void command_capture_gps_snapshot(DataComm& comm, CommInPacket& command) {
  debug_printf(DLOG_TS "COMM: beginning 1 second GPS snapshot\n", get_current_time_us());
  command_to_gps(comm, command);
}

void command_enable_lnm_logging(DataComm& comm, CommInPacket& command) {
  if (comm.lintrel_logs != nullptr) comm.lintrel_logs->start(comm_in_word0(command));
}

void command_disable_lnm_logging(DataComm& comm, CommInPacket&) {
  debug_printf(DLOG_TS "COMM: disabling LNM logging\n", get_current_time_us());
  if (comm.lintrel_logs != nullptr) comm.lintrel_logs->lnm_logging_stop();
}

void command_enable_fab_gps(DataComm& comm, CommInPacket& command) {
  if (command_gps_debug()) debug_printf(DLOG_TS "COMM: enabling fabricated GPS mode\n", get_current_time_us());
  command_to_gps(comm, command);
}

void command_disable_fab_gps(DataComm& comm, CommInPacket& command) {
  if (command_gps_debug()) debug_printf(DLOG_TS "COMM: disabling fabricated GPS mode\n", get_current_time_us());
  command_to_gps(comm, command);
}

void command_reinitialize_gps(DataComm& comm, CommInPacket& command) {
  debug_printf(DLOG_TS "COMM: re-initializing GPS communications\n", get_current_time_us());
  command_to_gps(comm, command);
}

void command_set_autoload_mode(DataComm& comm, CommInPacket& command) {
  if (command_gps_debug()) debug_printf(DLOG_TS "COMM: setting auto-load mode\n", get_current_time_us());
  command_to_gps(comm, command);
}

void command_enable_can_log(DataComm&, CommInPacket&) {
  debug_printf(DLOG_TS "COMM: enable CAN Logging\n", get_current_time_us());
}

void command_field_change(DataComm& comm, CommInPacket& command) {
  debug_printf(DLOG_TS "COMM: field change\n", get_current_time_us());
  // The type number chose this handler, but the field data is read only when the object really is
  // a comm_in_field_change. Otherwise the command has no effect beyond the log line.
  const auto* change = dynamic_cast<const comm_in_field_change*>(&command);
  if (change != nullptr) handle_field_change(comm, *change);
}

void command_delete_logging(DataComm& comm, CommInPacket&) {
  debug_printf(DLOG_TS "COMM: delete logging files\n", get_current_time_us());
  delete_field_logs(comm);
}

void command_tessik_conn(DataComm& comm, CommInPacket& command) {
  // On the reset subcommand the GPS ports are set up again before the route sees the packet. Other
  // subcommands go straight to the route.
  if (comm_in_word0(command) == kTkResetCommand && comm.gps != nullptr) comm.gps->setup_gps_ports();
  command_route(comm, command);
}

// A planter configuration is handed to the configuration manager first, then the packet goes on to
// its route. Forwarding does not depend on the first part: other subcommands, a packet of another
// class or an absent manager merely skip the hand-over.
void command_nimbrel(DataComm& comm, CommInPacket& command) {
  const auto* config = dynamic_cast<const comm_in_kv_planter_config_data_cmd*>(&command);
  if (comm_in_word0(command) == kKvPlanterConfigCommand && config != nullptr) {
    if (const auto manager = DUConfigManagerImpl::instance()) manager->set_thread_config(config->config);
  }
  command_route(comm, command);
}

void command_import_sim_data(DataComm&, CommInPacket& command) {
  std::string message;
  // The import runs to its end on this thread, so the inbox waits meanwhile and the sender's popup
  // stays up until the result text is there to replace it.
  data_comm_import_demo_files(message);
  const auto* import = dynamic_cast<const comm_in_import_sim_data*>(&command);
  CommUiLink& ui = comm_ui_link();
  // Only the packet knows the popup's id. If the cast fails, no popup is withdrawn, but the result
  // is still shown.
  if (import != nullptr) ui.withdraw_popup(import->popup_id);
  ui.show_message(message);
}

void command_can_test(DataComm& comm, CommInPacket& command) {
  const auto* test = dynamic_cast<const comm_in_can_test*>(&command);
  // Written before forwarding, so the route already finds the new frame length in comm. A packet
  // that is not a comm_in_can_test sets the override back to 0.
  comm.frame_override_ms = test != nullptr ? test->frame_length_ms : 0;
  command_route(comm, command);
}

// Indexed by the packet type, so the entries must stand in the order of the COMM_IN_ numbers. A
// new type needs its entry at the same position: too few entries still compile and leave null
// pointers at the end, which handle_comm_command would call.
constexpr std::array<Handler, kCommInTypeCount> kHandlers = {
    command_log_unhandled,         // COMM_IN_UNDEFINED
    command_reset,                 // COMM_IN_RESET
    command_sim_mode,              // COMM_IN_SIM_MODE
    command_system_mode,           // COMM_IN_SYSTEM_MODE
    command_enable_gps_logging,    // COMM_IN_ENABLE_GPS_LOGGING
    command_disable_gps_logging,   // COMM_IN_DISABLE_GPS_LOGGING
    command_capture_gps_snapshot,  // COMM_IN_CAPTURE_GPS_SNAPSHOT
    command_enable_lnm_logging,    // COMM_IN_ENABLE_LNM_LOGGING
    command_disable_lnm_logging,   // COMM_IN_DISABLE_LNM_LOGGING
    command_enable_fab_gps,        // COMM_IN_ENABLE_FAB_GPS
    command_disable_fab_gps,       // COMM_IN_DISABLE_FAB_GPS
    command_to_gps,                // COMM_IN_CONFIG_GPS_RECEIVER
    command_reinitialize_gps,      // COMM_IN_REINITIALIZE_GPS
    command_to_gps,                // COMM_IN_SET_GPS_DATE
    command_set_autoload_mode,     // COMM_IN_SET_AUTOLOAD_MODE
    command_enable_can_log,        // COMM_IN_ENABLE_CAN_LOG
    command_field_change,          // COMM_IN_FIELD_CHANGE
    command_delete_logging,        // COMM_IN_DELETE_LOGGING
    command_tessik_conn,           // COMM_IN_SUB_TK
    command_log_unhandled,         // COMM_IN_SUB_NBM
    command_route,                 // COMM_IN_SUB_CX
    command_route,                 // COMM_IN_SUB_SV
    command_nimbrel,               // COMM_IN_SUB_KV
    command_route,                 // COMM_IN_SUB_INCAB
    command_route_if_present,      // COMM_IN_SUB_CPM
    command_route_if_present,      // COMM_IN_SUB_SRM
    command_route,                 // COMM_IN_SUB_SIM
    command_import_sim_data,       // COMM_IN_IMPORT_SIM_DATA
    command_restart_peripherals,   // COMM_IN_RESET_PORT
    command_to_gps,                // COMM_IN_ADVANCED_CONFIG
    command_can_test,              // COMM_IN_CAN_TEST
    command_drop,                  // COMM_IN_SET_FTRACE_MODE
};

}  // namespace

void handle_comm_command(DataComm& comm, CommInPacket& command) {
  const int32_t type = command.type();
  if (opt::d_rs485 != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "Received command %i (%s) into data comm\n", get_current_time_us(), type,
                 comm_in_type_name(type));
  }
  // Guards the index into kHandlers and, for the handlers that forward, the one into comm.routes.
  // A type outside the range is logged and goes no further.
  if (type < 0 || type >= kCommInTypeCount) {
    command_log_unhandled(comm, command);
    return;
  }
  kHandlers[static_cast<std::size_t>(type)](comm, command);
}

void data_comm_process_commands(DataComm& comm) {
  while (CommInPacket* command = comm_in_pop()) {
    // Takes ownership before the handler runs, so the packet is deleted on every way out of the
    // loop body. A handler or route that kept a reference to it would be left with a dangling one.
    const std::unique_ptr<CommInPacket> owned(command);
    handle_comm_command(comm, *owned);
  }
  // Checked on each pass, also when the inbox was empty, so that a running log can reach its limit
  // without a command arriving.
  if (comm.lintrel_logs != nullptr) comm.lintrel_logs->check_time_limit();
}

}  // namespace Comm
