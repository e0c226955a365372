// The Tessik Connector driver's vocabulary: the per-connector and driver
// states with their log names, the status and readiness bytes they give,
// and the record the driver keeps for each of its four connectors.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "comm/framing/incab_packet.h"
#include "comm/periph/periph_tessik_conn.h"
#include "comm/periph/rs485_periph.h"

namespace Comm {

inline constexpr int kTkConnectors = 4;
inline constexpr int kTkChannels = 16;
inline constexpr int kTkShaftPlaces = 3;
// The driver's modes: connectors on the row bus, or behind the gateway.
inline constexpr int kTkModeRowBus = 0;
inline constexpr int kTkModeGateway = 1;

enum TkState : int {
  TK_STATE_POWERUP = 0,
  TK_STATE_RAM_TEST_FAILED,
  TK_STATE_RESET,
  TK_STATE_DETECTION,
  TK_STATE_TK_UPDATE,
  TK_STATE_DETECTION_DONE,
  TK_STATE_GET_SYS_CONFIG,
  TK_STATE_RUM_UPDATE,
  TK_STATE_GM_UPDATE,
  TK_STATE_SET_ACTIVE_ROWS,
  TK_STATE_GET_SYS_CONFIG_DONE,
  TK_STATE_GET_SYS_CONFIG_SIM,
  TK_STATE_RUNNING,
  TK_STATE_RUNNING_GET_SYS_CONFIG,
  TK_STATE_RUNNING_GET_SYS_CONFIG_DONE,
  TK_STATE_COUNT
};

enum TkDriverState : int {
  TK_DRIVER_STATE_RESET = 0,
  TK_DRIVER_STATE_TK_UPDATE,
  TK_DRIVER_STATE_GET_SYS_CONFIG,
  TK_DRIVER_STATE_RUM_UPDATE,
  TK_DRIVER_STATE_GM_UPDATE,
  // Named for the logs; the driver never enters it.
  TK_DRIVER_STATE_SET_ACTIVE_ROWS,
  TK_DRIVER_STATE_RUNNING,
  TK_DRIVER_STATE_RUNNING_GET_SYS_CONFIG,
  TK_DRIVER_STATE_COUNT
};

// The state's name as the logs give it; "<Bad>" outside the enum.
const char* tk_state_name(int state);
const char* tk_driver_state_name(int state);

// The driver's debug lines are on (d_tessikconn or d_detailed_log).
bool tk_debug_log();

// True in RUNNING and the two running system-configuration states.
bool tk_state_running(int state);

// The readiness byte of a channel without a planter row, by its sensor
// code: 0xFF none, 0xFE seed sensor or row error, 0xFD RUM, 0xFC Glimora.
uint8_t tk_sensor_channel_byte(int code);

// The 3-bit status code of a connector in the peripheral statistics.
int tk_status_code(int state, int driver_state);

using TkCommand = std::array<uint8_t, kRs485CommandSize>;

// A gateway packet waiting in a connector's low-priority queue, addressed
// but without the id's top bits and CRCs, which are set when it is sent.
using TkPacket = std::array<uint8_t, kIncabMaxPacketLength>;

enum TkSeedTransitionState : int {
  TK_SEED_TRANSITIONS_NONE = 0,
  TK_LIVE_SEED_RUNNING = 1,
  TK_SEED_TRANSITIONS_REPORTED = 2,
  // Asked for by the GUI; live seed commands are ignored meanwhile.
  TK_SEED_TRANSITIONS_FROM_GUI = 3
};

enum TkSnapshotState : int { TK_SNAPSHOT_INACTIVE = 0, TK_SNAPSHOT_DONE = 1, TK_SNAPSHOT_ACTIVE = 2 };

// A connector's part of the snapshot being fetched: the trace of channel
// is read in chunks of 32 samples from offset on.
struct TkSnapshot {
  int state = TK_SNAPSHOT_INACTIVE;
  int section = 0;
  int length = 0;
  int channel = 0;
  int offset = 0;
  // Gateway mode: a fetch was sent at fetch_us, and which halves came back.
  bool fetch_outstanding = false;
  int64_t fetch_us = 0;
  bool chunk_a = false;
  bool chunk_b = false;
};

// Gateway mode: what the service passes keep of a connector.
struct TkGatewayVisit {
  // The last packet sent to the connector.
  int64_t last_send_us = 0;
  // The bring-up cycle: 0 reset, 1 averaging window, 2 RUM version.
  int cycle_step = 0;
  // When the connector entered SET_ACTIVE_ROWS.
  int64_t active_rows_us = 0;
  // The first reset answer in DETECTION has been taken.
  bool detection_reported = false;
};

struct TkLiveSeed {
  bool on = false;
  int channel = 0;
  int sequence = 0;
};

// One connector: its row-bus record first, then what the driver knows of it.
struct TkConnector {
  TkConnector(Rs485PeriphHooks& hooks, int connector_index, std::string connector_name);
  TkConnector(const TkConnector&) = delete;
  TkConnector& operator=(const TkConnector&) = delete;

  // The row-bus record; its active flag is the connector's present flag.
  rs485_periph periph;
  int state = TK_STATE_POWERUP;
  // Byte 16 of the system-configuration answer.
  int hardware_version = 0;
  // Per channel the sensor code the connector reported.
  std::array<uint8_t, kTkChannels> sensor_codes{};
  // Per channel the planter row (0-based, -1 none), its active flag and its
  // hex-shaft code (1 to 3).
  std::array<int32_t, kTkChannels> channel_row{};
  std::array<int32_t, kTkChannels> channel_active{};
  std::array<int32_t, kTkChannels> hex_shaft_code{};
  // Hex shaft indices of the connector's bus pair, -1 for unused places.
  std::array<int32_t, kTkShaftPlaces> shaft_list{};
  int16_t averaging_window = 0;
  TkLiveSeed live;
  TkSnapshot snapshot;
  // Firmware update: block number, errors counted, progress in percent.
  int update_block = 0;
  int update_errors = 0;
  int update_progress = 0;
  // Set when the driver reset the connector; the first reset notice clears it.
  bool expected_reset = false;
  int unexpected_resets = 0;
  std::optional<int64_t> last_new_seed_us;
  // Row-bus commands from outside the request cycle, oldest first.
  std::deque<TkCommand> commands;
  // Gateway packets from outside the service pass, oldest first.
  std::deque<TkPacket> packets;
  TkGatewayVisit gateway;
  // What the connector's gateway-side periph record reports.
  TkConnectorView view;
};

}  // namespace Comm
