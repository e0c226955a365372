// What the Tessik Connector driver asks its connectors on the row bus: the
// commands of each request by the connector's state, the running request
// with its time beacon, the command rotation over the time slots and the
// low-priority queue; and the row bus's time-out and status callbacks.
#include <algorithm>

#include "comm/drivers/tessik_conn.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/command_slots.h"
#include "comm/periph/command_table.h"
#include "debuglog/debug_log.h"
#include "options/options.h"

namespace Comm {

namespace {

// One step of the rotation, picked by the connector's current slot in running_request. An entry
// with PERIPH_CMD_NO_COMMAND adds nothing to the request, leaving room for queued commands and
// snapshot fetches.
struct TkRotationEntry {
  uint8_t command;
  // For TK_CMD_GET_RUM_DATA: the first of the four channels asked for.
  uint8_t first_channel;
};

// By the time slot being served.
constexpr std::array<TkRotationEntry, 25> kTkRotation = {{
    {TK_CMD_GET_CALC_DATA, 0},  {TK_CMD_GET_CALC_DATA, 0},   {PERIPH_CMD_NO_COMMAND, 0},
    {TK_CMD_GET_RUM_DATA, 0},   {TK_CMD_GET_RUM_DATA, 0},    {PERIPH_CMD_NO_COMMAND, 0},
    {TK_CMD_GET_RUM_DATA, 4},   {TK_CMD_GET_RUM_DATA, 4},    {PERIPH_CMD_NO_COMMAND, 0},
    {TK_CMD_GET_RUM_DATA, 8},   {TK_CMD_GET_RUM_DATA, 8},    {PERIPH_CMD_NO_COMMAND, 0},
    {TK_CMD_GET_RUM_DATA, 12},  {TK_CMD_GET_RUM_DATA, 12},   {PERIPH_CMD_NO_COMMAND, 0},
    {TK_CMD_GET_CALC_DATA2, 0}, {TK_CMD_GET_CALC_DATA2, 0},  {PERIPH_CMD_NO_COMMAND, 0},
    {PERIPH_CMD_NO_COMMAND, 0}, {PERIPH_CMD_NO_COMMAND, 0},  {PERIPH_CMD_NO_COMMAND, 0},
    {PERIPH_CMD_NO_COMMAND, 0}, {PERIPH_CMD_NO_COMMAND, 0},  {PERIPH_CMD_NO_COMMAND, 0},
    {PERIPH_CMD_NO_COMMAND, 0},
}};

// Ids 0 to 26 are the connectors' commands.
constexpr int kTkLastCommand = TK_CMD_GET_CALC_DATA2;
// Keeps the beacon within 0 to 4095, so it fits two bytes: 5000 ms gives 904.
constexpr int kTkBeaconModulo = 4096;
// The parts combine to 0x0C00D50D.
constexpr uint32_t kTkBeaconId = (1u << 26) | (1u << 27) | (0xD5u << 8) | 0x0Du;
// How long after the start of detection on_error still keeps a connector that times out.
constexpr int64_t kTkDetectionGraceUs = 500'000;

// Drops the result of tk_add_command, so a command that was not added is not tried again. Queued
// commands go through take_queued_commands, which does look at it.
void place(rs485_periph& periph, const TkCommand& command) { tk_add_command(periph, command); }

// The window goes out low byte first: 300 becomes 0x2C, 0x01.
TkCommand averaging_window_command(const TkConnector& connector) {
  const auto window = static_cast<uint16_t>(connector.averaging_window);
  return {TK_CMD_SET_AVERAGING_WINDOW_SIZE, static_cast<uint8_t>(window & 0xFF), static_cast<uint8_t>(window >> 8),
          0, 0};
}

}  // namespace

// Fills the next request by the connector's state. Bring-up states place their own commands and
// return; the states that leave the switch by break go on to the running request.
bool TessikConn::get_request(rs485_periph& periph) {
  // Runs ahead of the switch because it can move all connectors to the simulated configuration
  // state, which this same request must then serve.
  legacy_demo_step();
  TkConnector& connector = connector_of(periph);
  switch (connector.state) {
    case TK_STATE_POWERUP: return false;
    // The reset is repeated through all these states: reset_answer needs one answer to start
    // detection and another to finish it.
    case TK_STATE_RESET:
    case TK_STATE_DETECTION:
    case TK_STATE_DETECTION_DONE: place(periph, {PERIPH_CMD_RESET, 1, 0, 0, 0}); return true;
    case TK_STATE_TK_UPDATE:
    case TK_STATE_RUM_UPDATE:
    case TK_STATE_GM_UPDATE: return firmware_request(connector);
    case TK_STATE_GET_SYS_CONFIG:
      place(periph, {TK_CMD_GET_SYSTEM_CONFIG2, 0, 0, 0, 0});
      place(periph, averaging_window_command(connector));
      place(periph, {TK_CMD_GET_SYSTEM_CONFIG, 0, 0, 0, 0});
      return true;
    case TK_STATE_GET_SYS_CONFIG_SIM:
      place(periph, averaging_window_command(connector));
      place(periph, {TK_CMD_GET_SYSTEM_CONFIG, 0, 0, 0, 0});
      return true;
    case TK_STATE_SET_ACTIVE_ROWS: {
      const std::array<uint8_t, 4> codes = active_row_codes(connector);
      place(periph, {TK_CMD_SET_ACTIVE_ROWS, codes[0], codes[1], codes[2], codes[3]});
      return true;
    }
    // Leaves the switch instead of returning, so seed requests go on while the configuration is
    // read again.
    case TK_STATE_RUNNING_GET_SYS_CONFIG: place(periph, {TK_CMD_GET_SYSTEM_CONFIG, 0, 0, 0, 0}); break;
    default: break;
  }
  running_request(connector);
  return true;
}

// Packs two bits per channel, four channels to a byte with the lowest channel in the lowest bits;
// 0 means not active. Channel 5 with shaft code 3 sets 0x0C in the second byte.
std::array<uint8_t, 4> TessikConn::active_row_codes(const TkConnector& connector) const {
  std::array<uint8_t, 4> codes{};
  for (int channel = 0; channel < kTkChannels; ++channel) {
    const auto ch = static_cast<std::size_t>(channel);
    if (connector.channel_row[ch] < 0 || connector.channel_active[ch] == 0) continue;
    const int shaft = connector.hex_shaft_code[ch];
    // A shaft code outside 1 to 3 is sent as 1, since 0 would turn the active row off and a larger
    // one would spill into the next channel's bits.
    const int code = shaft >= 1 && shaft <= 3 ? shaft : 1;
    codes[ch / 4] = static_cast<uint8_t>(codes[ch / 4] | (code << (2 * (channel % 4))));
  }
  return codes;
}

// Places commands by priority: new seeds, the rotation entry, live seed or transitions, then the
// queue, and a snapshot fetch only if room is left.
void TessikConn::running_request(TkConnector& connector) {
  rs485_periph& periph = connector.periph;
  // At 5,000,123 µs the beacon is 904, sent as 0x88, 0x03. Outside omap mode it is 0.
  const int beacon = s_.modes.omap ? static_cast<int>((now_us() / 1000) % kTkBeaconModulo) : 0;
  place(periph, {TK_CMD_GET_NEW_SEED, static_cast<uint8_t>(beacon & 0xFF), static_cast<uint8_t>(beacon >> 8), 0, 0});
  // The gateway gets the same value as the seed request just placed, so the two can be matched.
  if (s_.modes.omap && s_.send_gateway_packet) send_time_beacon(beacon);
  // Before the driver is running, connectors are asked for new seeds only; rotation, queue and
  // snapshots wait.
  if (driver_state_ < TK_DRIVER_STATE_RUNNING) return;
  // The slot indexes the table directly, so one outside it ends the request here, ahead of the
  // queue and the snapshot as well.
  if (periph.slot < 0 || periph.slot >= static_cast<int>(kTkRotation.size())) {
    debug_printf(DLOG_TS "tessik_conn TK: ERROR, exceeded cmd_rotation array bounds\n", log_time());
    return;
  }
  const TkRotationEntry& entry = kTkRotation[static_cast<std::size_t>(periph.slot)];
  if (entry.command == TK_CMD_GET_RUM_DATA) {
    const uint8_t c = entry.first_channel;
    place(periph, {entry.command, c, static_cast<uint8_t>(c + 1), static_cast<uint8_t>(c + 2),
                   static_cast<uint8_t>(c + 3)});
  } else if (entry.command != PERIPH_CMD_NO_COMMAND) {
    place(periph, {entry.command, 0, 0, 0, 0});
  }
  // Only one of the two goes into a request, and live seed wins. In transition state 2 the
  // transitions are asked for only when live seed is off; in state 3 live seed is held back.
  if (seed_transition_state_ != 3 && connector.live.on) {
    place(periph, {TK_CMD_GET_LIVE_SEED, static_cast<uint8_t>(connector.live.channel),
                   static_cast<uint8_t>(connector.live.sequence & 0xFF), 0, 0});
  } else if (s_.modes.omap && (seed_transition_state_ == 2 || seed_transition_state_ == 3)) {
    place(periph, {TK_CMD_REPORT_SEED_TRANSITIONS, 0, 0, 0, 0});
  }
  const bool queue_gave = take_queued_commands(connector);
  // A fetch waits for a request in which the queue gave nothing, so a queued take-snapshot command
  // goes out ahead of the fetches. Fullness is tested first because snapshot_command already
  // clears the chunk marks.
  if (queue_gave || connector.snapshot.state <= TK_SNAPSHOT_DONE || tk_command_slots_full(periph)) return;
  if (const std::optional<TkCommand> fetch = snapshot_command(connector)) {
    if ((*fetch)[0] > kTkLastCommand) {
      debug_printf(DLOG_TS "tessik_conn Error, invalid tk command %i out of range returned by get_snapshot_command\n",
                   log_time(), (*fetch)[0]);
    }
    place(periph, *fetch);
  }
}

// Sends the beacon as a two-byte body, low byte first. The caller must have checked that
// send_gateway_packet is set.
void TessikConn::send_time_beacon(int beacon) {
  std::array<uint8_t, kIncabMaxPacketLength> packet{};
  packet[1] = 2;
  set_incab_id(packet, kTkBeaconId);
  packet[kIncabHeaderLength] = static_cast<uint8_t>(beacon & 0xFF);
  packet[kIncabHeaderLength + 1] = static_cast<uint8_t>(beacon >> 8);
  // Done once the id and body are in place; packet_length then picks the part of the full-size
  // buffer that is sent.
  complete_incab_packet(packet);
  if (opt::d_dump != 0) debug_printf(DLOG_TS "Sending time beacon %d to DUG\n", log_time(), beacon);
  s_.send_gateway_packet(std::span<const uint8_t>(packet.data(), packet_length(packet)));
}

// Moves queued commands into the request while slots are free. Returns true once a valid command
// was taken from the queue, even if the request then refused it.
bool TessikConn::take_queued_commands(TkConnector& connector) {
  rs485_periph& periph = connector.periph;
  bool took = false;
  while (!tk_command_slots_full(periph) && !connector.commands.empty()) {
    const TkCommand command = connector.commands.front();
    // Removed before the range check, so an invalid command is dropped and the loop goes on to the
    // next.
    connector.commands.pop_front();
    if (command[0] > kTkLastCommand) {
      debug_printf(DLOG_TS "tessik_conn TK: WARNING, command from low_priority_command_queue out of range %i\n",
                   log_time(), command[0]);
      continue;
    }
    took = true;
    if (tk_add_command(periph, command) != 0) {
      // A refused command goes behind those still waiting, and the loop ends so that it is not
      // tried again in this request.
      connector.commands.push_back(command);
      return took;
    }
    if (tk_debug_log()) debug_printf(DLOG_TS "tessik_conn TK: Low priority command %i sent\n", log_time(), command[0]);
  }
  return took;
}

// Acts on time-outs only. One during normal operation resets all connectors; one on a reset
// request is expected while looking for connectors that may not be there.
void TessikConn::on_error(rs485_periph& periph, int reason) {
  if (reason != RS485_ERROR_TIMEOUT) return;
  TkConnector& connector = connector_of(periph);
  if (periph.request[kRs485CommandOffset] != PERIPH_CMD_RESET) {
    debug_printf(DLOG_TS "tessik_conn TK: ERROR, RS485_ERROR_TIMEOUT on %s\n", log_time(), periph.name.c_str());
    debug_printf(DLOG_TS "tessik_conn TK: RESET: Resetting all Tessik connectors\n", log_time());
    ++connector.unexpected_resets;
    reset_all();
  }
  // If no connector is left counted as present during a reset, all are enabled again so that the
  // search can go on.
  if (driver_state_ == TK_DRIVER_STATE_RESET && count_present() == 0) {
    for (int i = 0; i < kTkConnectors; ++i) set_periph_value(1, i);
  }
  // A connector silent 300 ms after detection began is kept; after 500 ms this no longer applies.
  if (connector.state == TK_STATE_DETECTION && now_us() - detection_start_us_ < kTkDetectionGraceUs) {
    set_periph_value(1, periph.index);
  }
}

// Merges the driver's fields into a record that already holds other bits. A record under five
// bytes is left as it is, since byte 4 is written.
void TessikConn::fill_status(rs485_periph& periph, std::span<uint8_t> record) {
  if (record.size() < 5) return;
  const TkConnector& connector = connector_of(periph);
  // Replaces the low three bits and keeps the upper five, so the status code has to stay within 0
  // to 7.
  record[3] = static_cast<uint8_t>((record[3] & ~0x07) | tk_status_code(connector.state, driver_state_));
  record[4] = static_cast<uint8_t>(std::clamp(connector.unexpected_resets, 0, 255));
  // Progress goes into bits 1 to 7 and bit 0 is kept: 50 with bit 0 set gives 101.
  record[0] = static_cast<uint8_t>((record[0] & 0x01) | ((connector.update_progress & 0x7F) << 1));
}

}  // namespace Comm
