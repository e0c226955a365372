// Names, status codes and readiness bytes of the Tessik Connector states,
// and the connector record's construction.
#include "comm/drivers/tessik_conn_types.h"

#include <utility>

#include "options/options.h"

namespace Comm {

namespace {

// tk_state_name indexes this table with the state's number, so the entries must stand in TkState's
// order. An entry too few still compiles and leaves a null pointer at the end.
constexpr std::array<const char*, TK_STATE_COUNT> kTkStateNames = {
    "TK_STATE_POWERUP",
    "TK_STATE_RAM_TEST_FAILED",
    "TK_STATE_RESET",
    "TK_STATE_DETECTION",
    "TK_STATE_TK_UPDATE",
    "TK_STATE_DETECTION_DONE",
    "TK_STATE_GET_SYS_CONFIG",
    "TK_STATE_RUM_UPDATE",
    "TK_STATE_GM_UPDATE",
    "TK_STATE_SET_ACTIVE_ROWS",
    "TK_STATE_GET_SYS_CONFIG_DONE",
    "TK_STATE_GET_SYS_CONFIG_SIM",
    "TK_STATE_RUNNING",
    "TK_STATE_RUNNING_GET_SYS_CONFIG",
    "TK_STATE_RUNNING_GET_SYS_CONFIG_DONE",
};

constexpr std::array<const char*, TK_DRIVER_STATE_COUNT> kTkDriverStateNames = {
    "TK_DRIVER_STATE_RESET",
    "TK_DRIVER_STATE_TK_UPDATE",
    "TK_DRIVER_STATE_GET_SYS_CONFIG",
    "TK_DRIVER_STATE_RUM_UPDATE",
    "TK_DRIVER_STATE_GM_UPDATE",
    "TK_DRIVER_STATE_SET_ACTIVE_ROWS",
    "TK_DRIVER_STATE_RUNNING",
    "TK_DRIVER_STATE_RUNNING_GET_SYS_CONFIG",
};

// Indexed by TkState, so a state added in the enum's middle needs its code at the same place here.
// RUM_UPDATE (7) and GM_UPDATE (8) give 6, the three running states (12 to 14) give 7.
constexpr std::array<int, TK_STATE_COUNT> kTkStatusCodes = {0, 2, 3, 3, 5, 4, 4, 6, 6, 4, 4, 4, 7, 7, 7};

constexpr int kTkStatusUpdating = 6;

}  // namespace

const char* tk_state_name(int state) {
  return state >= 0 && state < TK_STATE_COUNT ? kTkStateNames[static_cast<std::size_t>(state)] : "<Bad>";
}

const char* tk_driver_state_name(int state) {
  return state >= 0 && state < TK_DRIVER_STATE_COUNT ? kTkDriverStateNames[static_cast<std::size_t>(state)]
                                                     : "<Bad>";
}

bool tk_debug_log() { return opt::d_tessikconn != 0 || opt::d_detailed_log != 0; }

bool tk_state_running(int state) {
  return state == TK_STATE_RUNNING || state == TK_STATE_RUNNING_GET_SYS_CONFIG ||
         state == TK_STATE_RUNNING_GET_SYS_CONFIG_DONE;
}

uint8_t tk_sensor_channel_byte(int code) {
  switch (code) {
    case 1:
    case 7: return 0xFE;
    case 2:
    case 3:
    case 4: return 0xFD;
    case 5:
    case 6:
    case 8: return 0xFC;
    default: return 0xFF;
  }
}

int tk_status_code(int state, int driver_state) {
  // A connector done with its own configuration reports updating (6) instead of the table's 4
  // while the driver is still in a RUM or GM update.
  if (state == TK_STATE_GET_SYS_CONFIG_DONE &&
      (driver_state == TK_DRIVER_STATE_RUM_UPDATE || driver_state == TK_DRIVER_STATE_GM_UPDATE)) {
    return kTkStatusUpdating;
  }
  return state >= 0 && state < TK_STATE_COUNT ? kTkStatusCodes[static_cast<std::size_t>(state)] : 0;
}

TkConnector::TkConnector(Rs485PeriphHooks& hooks, int connector_index, std::string connector_name)
    : periph(hooks, std::move(connector_name), connector_index % 2, 0, connector_index) {
  // Row 0 and shaft index 0 are valid, so unused places need -1; shaft codes start at 1.
  channel_row.fill(-1);
  hex_shaft_code.fill(1);
  shaft_list.fill(-1);
  // The view points into this same object. A copied connector's view would still point at the
  // source's periph, hence the deleted copy operations.
  view.periph = &periph;
}

}  // namespace Comm
