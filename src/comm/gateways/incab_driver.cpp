// The in-cab module driver: construction, state, commands, statistics and
// what it sends. What it receives is in incab_read.cpp.
#include "comm/gateways/incab_driver.h"

#include <iterator>
#include <utility>

#include "comm/firmware/block_packer.h"
#include "comm/firmware/image_layout.h"
#include "comm/framing/incab_packet.h"
#include "comm/gateways/gateway_reports.h"
#include "comm/gateways/incab_messages.h"
#include "comm/gateways/incab_packets.h"
#include "comm/link/dc_post.h"
#include "comm/periph/periph_stats.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/dc_gateway_packets.h"
#include "platform/clock.h"

namespace Comm {

namespace {

constexpr int kInCabBus = 3;
constexpr int64_t kInCabReadyAfterUs = 400'000;
// Least time between two reset requests while in RESET.
constexpr int64_t kInCabResetAskUs = 100'000;
constexpr int64_t kInCabLostAfterUs = 5'000'000;
// A changed power-up pair waits until nothing has been sent for this long; unchanged pairs are
// repeated at the slower interval below.
constexpr int64_t kInCabPowerupChangeGapUs = 50'000;
constexpr int64_t kInCabPowerupRepeatUs = 500'000;

bool incab_verbose() { return opt::d_incab != 0 || opt::d_detailed_log != 0; }

// There is no default label, so a compiler can warn when a new state is not mapped. POWERON and
// values outside the enum both come out as OFF.
PeriphStatsState incab_stats_state(InCabState state) {
  switch (state) {
    case INCAB_STATE_RESET: return PERIPH_STATS_STATE_RESET;
    case INCAB_STATE_UPDATE: return PERIPH_STATS_STATE_UPDATE;
    case INCAB_STATE_WAIT_FOR_FIRMWARE: return PERIPH_STATS_STATE_DETECTED;
    case INCAB_STATE_LOST_RESET: return PERIPH_STATS_STATE_ERROR;
    case INCAB_STATE_RUNNING: return PERIPH_STATS_STATE_RUNNING;
    case INCAB_STATE_POWERON: break;
  }
  return PERIPH_STATS_STATE_OFF;
}

}  // namespace

const char* incab_state_name(int state) {
  // Indexed by the state's number, so the order must follow InCabState exactly.
  static constexpr const char* kNames[] = {"INCAB_STATE_POWERON",           "INCAB_STATE_RESET",
                                           "INCAB_STATE_UPDATE",            "INCAB_STATE_WAIT_FOR_FIRMWARE",
                                           "INCAB_STATE_LOST_RESET",        "INCAB_STATE_RUNNING"};
  return state >= 0 && state < static_cast<int>(std::size(kNames)) ? kNames[state] : "<Bad>";
}

// The clock and poster are kept as references and must outlive the driver. created_us_ is the
// start of the period in which on_unexpected_reset does not count resets.
InCab::InCab(ClockSource& clock, DcPoster& poster, LinkReady link_ready)
    : Periph(PERIPH_TYPE_INCAB, 0, kInCabBus, translate("InCab")),
      clock_(clock),
      poster_(poster),
      link_ready_(std::move(link_ready)),
      created_us_(clock.monotonic_us()) {
  load_firmware(kInCabImageFile, kIncabImageLayout, kInCabImageSize, "incab");
}

void InCab::set_state(InCabState next) {
  // Setting the current state again changes nothing. In particular it does not move
  // running_since_us_, so is_ready does not drop back to false.
  if (next == state_) return;
  if (incab_verbose()) {
    debug_printf(DLOG_TS "InCab state transition: %s -> %s\n", get_current_time_us(), incab_state_name(state_),
                 incab_state_name(next));
  }
  state_ = next;
  if (next == INCAB_STATE_RUNNING) running_since_us_ = clock_.monotonic_us();
}

void InCab::enable(int on) {
  // The reset happens on a call made while disabled. Enabling twice therefore does not disturb a
  // running module, and disabling only stops get_write_data; the state is reset by the next
  // enable.
  if (!enabled_) reset();
  enabled_ = on != 0;
}

void InCab::reset() {
  set_state(INCAB_STATE_RESET);
  send_radar_ = false;
  // The module answers a reset with a notice. Marking it as requested keeps on_special_response
  // from treating that notice as an unexpected reset.
  reset_requested_ = true;
  event_code_ = 0;
  // Zero is harmless here because both ways into RUNNING stamp this time again before the
  // five-second check can look at it.
  last_powerup_status_us_ = 0;
  last_powerup_state_us_ = 0;
  free_firmware_image();
}

bool InCab::is_ready() const {
  return state_ == INCAB_STATE_RUNNING && clock_.monotonic_us() - running_since_us_ > kInCabReadyAfterUs;
}

// Port p uses bytes 2p and 2p + 1, so port 4 uses 8 and 9. Nothing is sent from here:
// powerup_state_packet finds the difference from the reported pairs on a later write.
void InCab::set_powerup_state(int port, uint8_t first, uint8_t second) {
  if (port < 0 || port >= kInCabPorts) return;
  powerup_wanted_[static_cast<std::size_t>(2 * port)] = first;
  powerup_wanted_[static_cast<std::size_t>(2 * port + 1)] = second;
}

// Commands only store their values and raise a flag; next_running_packet sends them once the
// module is RUNNING. A second command of the same kind before that replaces the first, so only the
// latest values go out.
void InCab::handle_command(ThreadComm::CommInPacket& command) {
  if (auto* radar = dynamic_cast<ThreadComm::comm_in_incab_radar_cal*>(&command)) {
    if (incab_verbose()) {
      debug_printf(DLOG_TS "INCAB: received radar scaling from GUI, pulses = %f, speed = %f\n", get_current_time_us(),
                   double{radar->pulses_per_foot}, double{radar->min_speed});
    }
    radar_pulses_ = radar->pulses_per_foot;
    radar_speed_ = radar->min_speed;
    send_radar_ = true;
  } else if (auto* gps = dynamic_cast<ThreadComm::comm_in_incab_gps*>(&command)) {
    gps_speed_mph_ = gps->speed_mph;
    gps_flag0_ = gps->flag0;
    gps_flag1_ = gps->flag1;
    send_gps_ = true;
  } else if (auto* mapping = dynamic_cast<ThreadComm::comm_in_incab_hex_shaft_mapping*>(&command)) {
    hex_shaft_ = hex_shaft_bytes(mapping->nibbles);
    send_hex_shaft_ = true;
  } else {
    debug_printf(DLOG_TS "Warning, unknown LNM command in comm_in: %i\n", get_current_time_us(),
                 ThreadComm::comm_in_word0(command));
  }
}

void InCab::append_status_entries(PeriphStats& stats) {
  // Refreshed even when append_basic has no room for the record and the function returns early.
  present = state_ != INCAB_STATE_POWERON ? 1 : 0;
  const std::span<uint8_t> record = stats.append_basic();
  if (record.empty()) return;
  write_basic_record(record, {present != 0, update_.progress(), bus, type, index, incab_stats_state(state_),
                              unexpected_resets_});
}

// Gives at most one packet per call. The state's own packet goes first, and the power-up state
// takes the turn only when there is none.
int InCab::get_write_data(std::span<uint8_t> packet) {
  if (!enabled_) return 0;
  // This only logs. The packet writers check the size for themselves and return 0 when their
  // packet does not fit.
  if (packet.size() < kIncabMaxPacketLength) {
    debug_printf(DLOG_TS "InCab::get_write_data max_count is too small\n", get_current_time_us());
  }
  const int64_t now = clock_.monotonic_us();
  int length = 0;
  // The asks are timed by themselves: the power-up state packets that go
  // out between them while the module reports no pairs do not hold them back.
  if (state_ == INCAB_STATE_RESET && now - last_reset_ask_us_ > kInCabResetAskUs) {
    length = put_incab_message(packet, INCAB_PGN_422_RESET_INCAB, {});
    // Stamped only when the request was written, so one that did not fit is tried again on the
    // next call.
    if (length > 0) last_reset_ask_us_ = now;
  } else if (state_ == INCAB_STATE_UPDATE) {
    length = next_update_packet(packet);
  } else if (state_ == INCAB_STATE_RUNNING) {
    length = next_running_packet(packet);
  }
  if (length == 0) length = powerup_state_packet(packet);
  // Counts packets of every kind, since the change gap in powerup_state_packet is measured from
  // the last one sent.
  if (length > 0) last_sent_us_ = now;
  return length;
}

int InCab::next_update_packet(std::span<uint8_t> packet) {
  // Checked first, so that a packet that cannot go out leaves the update where it was.
  if (packet.size() < kIncabHeaderLength + kFirmwareSubBlockPacketBytes + 2) return 0;
  std::array<uint8_t, kFirmwareSubBlockPacketBytes> data{};
  switch (update_.next_packet(clock_.monotonic_us(), firmware_image(), data)) {
    case InCabUpdateOutcome::kPacket:
      return put_incab_message(packet, INCAB_PGN_422_UPDATE_INCAB, data);
    case InCabUpdateOutcome::kAbandoned:
      // Too many failures can show up here, through timeouts or missing image data, as well as in
      // on_update_answer. Both paths end in abandon_update.
      abandon_update();
      break;
    case InCabUpdateOutcome::kNothing:
    // next_packet does not return kFinished; that outcome comes from answer, on the read side.
    case InCabUpdateOutcome::kFinished:
      break;
  }
  return 0;
}

int InCab::next_running_packet(std::span<uint8_t> packet) {
  // The time comes from on_powerup_status, or from on_incab_data on entering RUNNING. A packet
  // already waiting may still go out in this call, but after that the flags stay raised until the
  // module is RUNNING again.
  if (clock_.monotonic_us() - last_powerup_status_us_ > kInCabLostAfterUs) {
    debug_printf(DLOG_TS "RESET: it has been 5 second since last SEND_POWERUP_STATUS, setting INCAB lost\n",
                 get_current_time_us());
    set_state(INCAB_STATE_LOST_RESET);
  }
  int length = 0;
  // One message per call, in the order radar, GPS, hex shaft. Each flag is cleared only once its
  // packet was written, so a packet that did not fit is kept for the next call.
  if (send_radar_) {
    if (incab_verbose()) debug_printf(DLOG_TS "RESET: INCAB_PGN_SET_INCAB_RADAR_SCALING\n", get_current_time_us());
    length = put_incab_message(packet, INCAB_PGN_SET_INCAB_RADAR_SCALING,
                               radar_scaling_data(radar_pulses_, radar_speed_));
    if (length > 0) send_radar_ = false;
  } else if (send_gps_) {
    length = put_incab_message(packet, INCAB_PGN_SET_INCAB_GPS_VELOCITY,
                               gps_velocity_data(gps_speed_mph_, gps_flag0_, gps_flag1_));
    if (length > 0) send_gps_ = false;
  } else if (send_hex_shaft_) {
    length = put_incab_message(packet, INCAB_PGN_SET_HEX_SHAFT_MAPPING, hex_shaft_);
    if (length > 0) send_hex_shaft_ = false;
  }
  return length;
}

int InCab::powerup_state_packet(std::span<uint8_t> packet) {
  const int64_t now = clock_.monotonic_us();
  // The reported pairs lag behind what was sent, so the gap also keeps a change from being sent
  // again on each call. With 40 ms since the last packet a change waits; with 51 ms it goes out.
  const bool changed = powerup_wanted_ != powerup_reported_ && now - last_sent_us_ > kInCabPowerupChangeGapUs;
  if (!changed && now - last_powerup_state_us_ <= kInCabPowerupRepeatUs) return 0;
  if (incab_verbose()) {
    const PortPairs& p = powerup_wanted_;
    debug_printf(DLOG_TS "INCAB_PGN_SET_POWERUP_STATE, TK0:%i,%i TK1:%i,%i TK2:%i,%i TK3:%i,%i NBM:%i,%i LS:%i,%i\n",
                 get_current_time_us(), p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11]);
  }
  // All twelve bytes go out even when a single port changed.
  const int length = put_incab_message(packet, INCAB_PGN_SET_POWERUP_STATE, powerup_wanted_);
  if (length > 0) last_powerup_state_us_ = now;
  return length;
}

void InCab::start_update() {
  debug_printf(DLOG_TS "updating firmware for InCab\n", get_current_time_us());
  // Started before the image is read, so progress shows 0 rather than the value of an earlier
  // update even if the read fails.
  update_.start();
  // Only a complete, checked read of the image starts an update; a failed
  // read leaves the version zero, so later resets do not try again.
  if (!read_firmware_image()) {
    debug_printf(DLOG_TS "Failed to load firmware file: incab.hex\n", get_current_time_us());
    set_state(INCAB_STATE_WAIT_FOR_FIRMWARE);
    // Takes effect once the module is RUNNING, as only next_running_packet looks at it.
    send_radar_ = true;
    return;
  }
  set_state(INCAB_STATE_UPDATE);
}

// Reports the failure and carries on without an update. The module is not asked to reset; its next
// radar report or power-up status makes the driver RUNNING.
void InCab::abandon_update() {
  ThreadComm::DcPeriphUpdateFailurePacket failure{};
  failure.header = {ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE, 0, 0};
  failure.code = kInCabUpdateFailureCode;
  failure.index = index;
  poster_.post(packet_body_bytes(failure));
  set_state(INCAB_STATE_WAIT_FOR_FIRMWARE);
  send_radar_ = true;
  free_firmware_image();
}

}  // namespace Comm
