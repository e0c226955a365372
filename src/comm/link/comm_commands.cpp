#include "comm/link/comm_commands.h"

#include <array>
#include <memory>
#include <string>

#include "comm/link/comm_ui_link.h"
#include "comm/link/data_comm_setup.h"
#include "comm/link/demo_import.h"
#include "comm/link/field_commands.h"
#include "config_manager/config_manager.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_field_change.h"
#include "platform/clock.h"

namespace Comm {
namespace {

using namespace ThreadComm;

using Handler = void (*)(DataComm& comm, CommInPacket& command);

constexpr int kTkResetCommand = 5;
constexpr int kKvPlanterConfigCommand = 0;

bool gps_debug() { return opt::d_gps != 0 || opt::d_detailed_log != 0; }

void log_unhandled(DataComm&, CommInPacket& command) {
  debug_printf(DLOG_TS "COMM: warning, unhandled comm_in: %i\n", get_current_time_us(), command.type());
}

void drop(DataComm&, CommInPacket&) {}

// Hands the command to its route; logs under d_detailed_log when there is none.
void route(DataComm& comm, CommInPacket& command) {
  const CommandRoute& target = comm.routes[static_cast<std::size_t>(command.type())];
  if (target) {
    target(command);
  } else if (opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "COMM: no handler for command %i (%s)\n", get_current_time_us(), command.type(),
                 comm_in_type_name(command.type()));
  }
}

// Families whose driver exists only in some modes: dropped without it.
void route_if_present(DataComm& comm, CommInPacket& command) {
  const CommandRoute& target = comm.routes[static_cast<std::size_t>(command.type())];
  if (target) target(command);
}

void to_gps(DataComm& comm, CommInPacket& command) {
  if (comm.gps != nullptr) {
    comm.gps->handle_command(command);
  } else if (opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "COMM: no GPS units for command %i (%s)\n", get_current_time_us(), command.type(),
                 comm_in_type_name(command.type()));
  }
}

int word0(const CommInPacket& command) {
  const auto* with_word = dynamic_cast<const comm_in_cmd*>(&command);
  return with_word != nullptr ? with_word->command : 0;
}

void reset(DataComm& comm, CommInPacket&) {
  debug_printf(DLOG_TS "COMM: RESET: received COMM_IN_RESET command, resetting all modules\n", get_current_time_us());
  choose_simulation_file(comm);
  comm_reset(comm, false);
}

void sim_mode(DataComm& comm, CommInPacket& command) {
  const int mode = word0(command);
  const bool going_live = comm.modes.simulation_mode == 1 && mode == 0;
  comm.modes.simulation_mode = mode;
  debug_printf(DLOG_TS "COMM: set simulation mode = %d\n", get_current_time_us(), mode);
  comm_reset(comm, going_live);
}

void system_mode(DataComm& comm, CommInPacket& command) {
  route(comm, command);
  to_gps(comm, command);
}

void enable_gps_logging(DataComm& comm, CommInPacket&) {
  debug_printf(DLOG_TS "COMM: enabling GPS logging\n", get_current_time_us());
  const auto folder = field_folder_path(comm);
  if (!folder) return;
  if (comm.gps != nullptr) comm.gps->enable_logging(*folder);
  comm.gps_logging = true;
}

void disable_gps_logging(DataComm& comm, CommInPacket&) {
  debug_printf(DLOG_TS "COMM: disabling GPS logging\n", get_current_time_us());
  if (comm.gps != nullptr) comm.gps->disable_logging();
  comm.gps_logging = false;
}

void capture_gps_snapshot(DataComm& comm, CommInPacket& command) {
  debug_printf(DLOG_TS "COMM: beginning 1 second GPS snapshot\n", get_current_time_us());
  to_gps(comm, command);
}

void enable_lnm_logging(DataComm& comm, CommInPacket& command) {
  if (comm.lintrel_logs != nullptr) comm.lintrel_logs->start(word0(command));
}

void disable_lnm_logging(DataComm& comm, CommInPacket&) {
  debug_printf(DLOG_TS "COMM: disabling LNM logging\n", get_current_time_us());
  if (comm.lintrel_logs != nullptr) comm.lintrel_logs->stop();
}

void enable_fab_gps(DataComm& comm, CommInPacket& command) {
  if (gps_debug()) debug_printf(DLOG_TS "COMM: enabling fabricated GPS mode\n", get_current_time_us());
  to_gps(comm, command);
}

void disable_fab_gps(DataComm& comm, CommInPacket& command) {
  if (gps_debug()) debug_printf(DLOG_TS "COMM: disabling fabricated GPS mode\n", get_current_time_us());
  to_gps(comm, command);
}

void reinitialize_gps(DataComm& comm, CommInPacket& command) {
  debug_printf(DLOG_TS "COMM: re-initializing GPS communications\n", get_current_time_us());
  to_gps(comm, command);
}

void set_autoload_mode(DataComm& comm, CommInPacket& command) {
  if (gps_debug()) debug_printf(DLOG_TS "COMM: setting auto-load mode\n", get_current_time_us());
  to_gps(comm, command);
}

void enable_can_log(DataComm&, CommInPacket&) { debug_printf(DLOG_TS "COMM: enable CAN Logging\n", get_current_time_us()); }

void field_change(DataComm& comm, CommInPacket& command) {
  debug_printf(DLOG_TS "COMM: field change\n", get_current_time_us());
  const auto* change = dynamic_cast<const comm_in_field_change*>(&command);
  if (change != nullptr) handle_field_change(comm, *change);
}

void delete_logging(DataComm& comm, CommInPacket&) {
  debug_printf(DLOG_TS "COMM: delete logging files\n", get_current_time_us());
  delete_field_logs(comm);
}

void tessik_conn(DataComm& comm, CommInPacket& command) {
  if (word0(command) == kTkResetCommand && comm.gps != nullptr) comm.gps->setup();
  route(comm, command);
}

void nimbrel(DataComm& comm, CommInPacket& command) {
  const auto* config = dynamic_cast<const comm_in_kv_planter_config_data_cmd*>(&command);
  if (word0(command) == kKvPlanterConfigCommand && config != nullptr) {
    if (const auto manager = DUConfigManagerImpl::instance()) manager->set_thread_config(config->config);
  }
  route(comm, command);
}

void import_sim_data(DataComm&, CommInPacket& command) {
  std::string message;
  data_comm_import_demo_files(message);
  const auto* import = dynamic_cast<const comm_in_import_sim_data*>(&command);
  CommUiLink& ui = comm_ui_link();
  if (import != nullptr) ui.cancel_popup(import->popup_id);
  ui.show_message(message);
}

void can_test(DataComm& comm, CommInPacket& command) {
  const auto* test = dynamic_cast<const comm_in_can_test*>(&command);
  comm.frame_override_ms = test != nullptr ? test->frame_length_ms : 0;
  route(comm, command);
}

constexpr std::array<Handler, kCommInTypeCount> kHandlers = {
    log_unhandled,         // COMM_IN_UNDEFINED
    reset,                 // COMM_IN_RESET
    sim_mode,              // COMM_IN_SIM_MODE
    system_mode,           // COMM_IN_SYSTEM_MODE
    enable_gps_logging,    // COMM_IN_ENABLE_GPS_LOGGING
    disable_gps_logging,   // COMM_IN_DISABLE_GPS_LOGGING
    capture_gps_snapshot,  // COMM_IN_CAPTURE_GPS_SNAPSHOT
    enable_lnm_logging,    // COMM_IN_ENABLE_LNM_LOGGING
    disable_lnm_logging,   // COMM_IN_DISABLE_LNM_LOGGING
    enable_fab_gps,        // COMM_IN_ENABLE_FAB_GPS
    disable_fab_gps,       // COMM_IN_DISABLE_FAB_GPS
    to_gps,                // COMM_IN_CONFIG_GPS_RECEIVER
    reinitialize_gps,      // COMM_IN_REINITIALIZE_GPS
    to_gps,                // COMM_IN_SET_GPS_DATE
    set_autoload_mode,     // COMM_IN_SET_AUTOLOAD_MODE
    enable_can_log,        // COMM_IN_ENABLE_CAN_LOG
    field_change,          // COMM_IN_FIELD_CHANGE
    delete_logging,        // COMM_IN_DELETE_LOGGING
    tessik_conn,           // COMM_IN_SUB_TK
    log_unhandled,         // COMM_IN_SUB_NBM
    route,                 // COMM_IN_SUB_CX
    route,                 // COMM_IN_SUB_SV
    nimbrel,               // COMM_IN_SUB_KV
    route,                 // COMM_IN_SUB_INCAB
    route_if_present,      // COMM_IN_SUB_CPM
    route_if_present,      // COMM_IN_SUB_SRM
    route,                 // COMM_IN_SUB_SIM
    import_sim_data,       // COMM_IN_IMPORT_SIM_DATA
    drop,                  // COMM_IN_RESET_PORT
    to_gps,                // COMM_IN_ADVANCED_CONFIG
    can_test,              // COMM_IN_CAN_TEST
    drop,                  // COMM_IN_SET_FTRACE_MODE
};

}  // namespace

void handle_comm_command(DataComm& comm, CommInPacket& command) {
  const int32_t type = command.type();
  if (opt::d_rs485 != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "Received command %i (%s) into data comm\n", get_current_time_us(), type, comm_in_type_name(type));
  }
  if (type < 0 || type >= kCommInTypeCount) {
    log_unhandled(comm, command);
    return;
  }
  kHandlers[static_cast<std::size_t>(type)](comm, command);
}

void data_comm_process_commands(DataComm& comm) {
  while (CommInPacket* command = comm_in_pop()) {
    const std::unique_ptr<CommInPacket> owned(command);
    handle_comm_command(comm, *owned);
  }
  if (comm.lintrel_logs != nullptr) comm.lintrel_logs->check_time_limit();
}

}  // namespace Comm
