// The Connect gateway driver.
#include "comm/gateways/connect_driver.h"

#include <algorithm>
#include <array>
#include <string>

#include "comm/datasets/planter_control_post.h"
#include "comm/framing/incab_packet.h"
#include "comm/framing/message_names.h"
#include "comm/gateways/gateway_reports.h"
#include "comm/link/dc_post.h"
#include "comm/module_record.h"
#include "comm/periph/periph_notification.h"
#include "comm/periph/periph_stats.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"

namespace Comm {

namespace {

// CAN keys of the Connect's messages.
constexpr uint32_t kConnectFirmwareVersionsKey = 0xB4;
constexpr uint32_t kConnectRequestFirmwareKey = 0xB5;
constexpr uint32_t kConnectLocalBusResponseKey = 0xB7;
constexpr uint32_t kConnectDeviceResetKey = 0xBE;
constexpr uint32_t kConnectIc2RestartKey = 0x93;
constexpr uint32_t kConnectIdentifyKey = 0xE0;
constexpr uint32_t kConnectGpsVelocityKey = 0x1C0;
constexpr uint32_t kConnectRadarScalingKey = 0x1C1;
constexpr uint32_t kConnectDataKey = 0x1C2;
constexpr uint32_t kConnectCanStatsKey = 0x1C3;
constexpr uint32_t kConnectDebugMessageKey = 0x1D0;

// The module types of the programmer and their images.
constexpr int kConnectDeviceType = 218;
constexpr int kConnectRecoveryDeviceType = 219;
constexpr int kConnectIc2DeviceType = 112;
constexpr FirmwareDescriptor kConnectImage = {"./firmware/connect.hex",
                                              kFirmwareKindPic32,
                                              0x1D000000,
                                              0x1D080000,
                                              524280,
                                              524281,
                                              524282,
                                              524284,
                                              524285,
                                              524286};
constexpr FirmwareDescriptor kConnectRecoveryImage = {"./firmware/connect_recovery.hex",
                                                      kFirmwareKindPic32,
                                                      0x1D000000,
                                                      0x1D080000,
                                                      524280,
                                                      524281,
                                                      524282,
                                                      524284,
                                                      524285,
                                                      524286};
constexpr FirmwareDescriptor kConnectIc2Image = {
    "./firmware/ic2.hex", kFirmwareKindPic32, 0x4000, 0x15800, 71669, 71672, 71673, 71676, 71677, 71678};

// Measured against two times in build_next: the last readable report decides whether the Connect
// is lost, the last one with a valid switch status decides its status.
constexpr int64_t kConnectLostAfterUs = 5'000'000;
constexpr int64_t kConnectReadyAfterUs = 400'000;
constexpr int kConnectLostCode = 17;
// Eight 32-bit counters, the last of them at byte 28.
constexpr std::size_t kConnectCanStatsLength = 32;
constexpr std::size_t kConnectDebugTextLength = 63;

// Statistics state of each state and of each periph status.
constexpr std::array<int, 5> kConnectStatsStates = {PERIPH_STATS_STATE_OFF, PERIPH_STATS_STATE_RESET,
                                                    PERIPH_STATS_STATE_RESET, PERIPH_STATS_STATE_RUNNING,
                                                    PERIPH_STATS_STATE_RUNNING};
// Indexed by the state number, as is kConnectStatsStates, so both must keep the order of the State
// values.
constexpr std::array<const char*, 5> kConnectStateNames = {"CONNECT_STATE_OFF", "CONNECT_STATE_RESET",
                                                           "CONNECT_STATE_LOST_RESET", "CONNECT_STATE_BOOTING",
                                                           "CONNECT_STATE_RUNNING"};

// Gives a view of the packet's own memory without copying it. A packet built inside the call that
// uses the view lives until that full expression ends, so the view must not be kept beyond it.
template <typename Packet>
std::span<const uint8_t> connect_body(const Packet& packet) {
  return {reinterpret_cast<const uint8_t*>(&packet), sizeof packet};
}

}  // namespace

Connect::Connect(ClockSource& clock, DcPoster& poster)
    : Periph(PERIPH_TYPE_INCAB, 0, 3, translate("Connect"), kAddress),
      clock_(clock),
      poster_(poster),
      reset_timer_(clock.monotonic_us()) {
  // One programmer for each module type. build_next reads the versions back by these same type
  // numbers, so a type reported there must be registered here.
  programmer_.add_programmer(true, kConnectDeviceType, Firmware::create(kConnectImage));
  programmer_.add_programmer(true, kConnectRecoveryDeviceType, Firmware::create(kConnectRecoveryImage));
  programmer_.add_programmer(true, kConnectIc2DeviceType, Firmware::create(kConnectIc2Image));
  const FirmwareVersion version = programmer_.get_version(kConnectDeviceType);
  debug_printf(DLOG_TS "Connect hexfile version = %i.%i.%i\n", clock_.wall_us(), version.major, version.minor,
               version.build);
}

void Connect::enable(int on) {
  if (opt::d_connect) debug_printf(DLOG_TS "Connect enable(%i)\n", clock_.wall_us(), on);
  // The reset runs while the driver is still off, so switching it on starts from the RESET state.
  // Calling enable(1) again leaves a running link alone, and switching off keeps the state but
  // stops get_write_data from sending.
  if (!enabled_) reset();
  enabled_ = on != 0;
}

// Drops a pending radar message and the loss count but keeps the stored scaling and radar_valid_,
// so a request from the restarted Connect can still be answered.
void Connect::reset() {
  if (opt::d_connect) debug_printf(DLOG_TS "Connect reset\n", clock_.wall_us());
  const int64_t now = clock_.monotonic_us();
  radar_send_ = false;
  lost_count_ = 0;
  programmer_.reset(now);
  change_state(CONNECT_STATE_RESET, now);
}

bool Connect::is_ready() const {
  // The wait counts from the latest entry into RUNNING, so each loss starts it again; at exactly
  // 400 ms the answer is still false.
  return state_ == CONNECT_STATE_RUNNING && clock_.monotonic_us() - running_since_us_ > kConnectReadyAfterUs;
}

void Connect::change_state(State to, int64_t now_us) {
  // A repeated state has no effect, so a loss is counted and notified once and the running times
  // are not restarted.
  if (to == state_) return;
  if (opt::d_connect || opt::d_detailed_log) {
    debug_printf(DLOG_TS "Connect state transition: %s -> %s\n", clock_.wall_us(), kConnectStateNames[state_],
                 kConnectStateNames[to]);
  }
  // Assigned after the log line, which needs the old state for its text.
  state_ = to;
  if (to == CONNECT_STATE_LOST_RESET) {
    ++lost_count_;
    post_periph_notification(poster_, clock_, index, kConnectLostCode, 0);
  }
  if (to == CONNECT_STATE_RUNNING) {
    // The data times start together with the run. Left at their values from before a loss, they
    // could exceed the five seconds at once and make build_next declare the Connect lost again.
    running_since_us_ = now_us;
    last_data_us_ = now_us;
    last_valid_data_us_ = now_us;
    // The Connect and the modules it relays to are all programmed at its own
    // address.
    programmer_.add_device(kAddress, 0);
  } else {
    // Outside RUNNING the status follows the state. On entry to RUNNING it keeps its earlier value
    // until build_next works out 2 or 4.
    status_ = to;
  }
}

int Connect::get_write_data(std::span<uint8_t> packet) {
  if (!enabled_) return 0;
  if (packet.size() < kIncabMaxPacketLength) {
    debug_printf(DLOG_TS "Connect::get_write_data max_count is too small\n", clock_.wall_us());
  }
  // The message is built in a buffer of full packet length, so build_next does not depend on the
  // size the caller offers. Only the bytes built are handed to put_packet.
  std::array<uint8_t, kIncabMaxPacketLength> out{};
  const int length = build_next(out, clock_.monotonic_us());
  if (length < 1) return 0;
  // Forces the CAN group into the top four bits whatever the builder left there, and bus 0. With
  // group 15, an id 0x1ABCDE20 becomes 0xFABCDE20 before with_can_bus gets it.
  set_incab_id(out, with_can_bus((incab_id(out) & 0x0FFFFFFFu) | (uint32_t{kIdGroupCan} << 28), 0));
  return put_packet(packet, std::span<const uint8_t>(out).first(static_cast<std::size_t>(length)));
}

// Builds at most one message a call and returns its length. The order is the priority: reset
// request, radar scaling, GPS velocity, firmware versions, then the programmer. A flag further
// down stays set until a later call reaches it.
int Connect::build_next(std::span<uint8_t> out, int64_t now_us) {
  // Between two due times a Connect in reset falls through to the versions and the programmer; the
  // radar and GPS messages wait for RUNNING.
  if ((state_ == CONNECT_STATE_RESET || state_ == CONNECT_STATE_LOST_RESET) && reset_timer_.due(now_us)) {
    if (opt::d_connect) debug_printf(DLOG_TS "Connect: requesting reset\n", clock_.wall_us());
    const std::array<uint8_t, 1> reset_data = {1};
    return write_can_message(out, kConnectDeviceResetKey, reset_data);
  }
  if (state_ == CONNECT_STATE_RUNNING) {
    // Any readable report renews last_data_us_, even one without a valid switch status, so only
    // silence leads to a loss.
    if (now_us - last_data_us_ > kConnectLostAfterUs) {
      debug_printf(DLOG_TS "%s has disappeared\n", clock_.wall_us(), name.c_str());
      change_state(CONNECT_STATE_LOST_RESET, now_us);
    } else {
      // Reports that keep coming without a valid switch status give 2: with the last report 1 s
      // old and the last valid one 6 s old, the Connect stays in RUNNING but the status drops from
      // 4 to 2.
      status_ = now_us - last_valid_data_us_ >= kConnectLostAfterUs ? 2 : 4;
    }
  }
  // The state is tested again because the check above may just have left RUNNING. The flag then
  // survives and the scaling goes out after the recovery.
  if (state_ == CONNECT_STATE_RUNNING && radar_send_) {
    radar_send_ = false;
    if (opt::d_connect || opt::d_detailed_log) {
      debug_printf(DLOG_TS "RESET: INCAB_PGN_SET_INCAB_RADAR_SCALING\n", clock_.wall_us());
    }
    return write_can_message(out, kConnectRadarScalingKey, radar_scaling_data(radar_pulses_, radar_speed_));
  }
  // Only the newest speed is stored, so several GPS commands between two sends end in one message.
  if (state_ == CONNECT_STATE_RUNNING && gps_send_) {
    gps_send_ = false;
    return write_can_message(out, kConnectGpsVelocityKey, gps_velocity_data(gps_speed_mph_, gps_flag_, 0));
  }
  if (versions_requested_) {
    versions_requested_ = false;
    if (opt::d_connect || opt::d_detailed_log) {
      debug_printf(DLOG_TS "Sending Connect firmware versions\n", clock_.wall_us());
    }
    // The three versions lie back to back in the order of the loop, and next carries the write
    // position from one to the next. The buffer fits exactly three, so a further type needs a
    // larger one.
    std::array<uint8_t, 3 * FirmwareVersion::kSize> versions{};
    auto next = versions.begin();
    for (const int device_type : {kConnectDeviceType, kConnectRecoveryDeviceType, kConnectIc2DeviceType}) {
      const auto bytes = programmer_.get_version(device_type).bytes();
      next = std::copy(bytes.begin(), bytes.end(), next);
    }
    return write_can_message(out, kConnectFirmwareVersionsKey, versions);
  }
  // The programmer gets its turn only when nothing above returned a message.
  return programmer_.run(out, now_us);
}

void Connect::process_read_data(std::span<const uint8_t> packet) {
  // The id is read from the header, so a shorter packet is dropped before that.
  if (packet.size() < kIncabHeaderLength) return;
  const uint32_t id = incab_id(packet);
  // The bus hands every driver of CAN messages the J1939 requests of any
  // source.
  if (incab_group(id) != kIdGroupCan || incab_src_addr(id) != kAddress) return;
  handle_packet(can_key(id), packet, incab_data(packet), clock_.monotonic_us());
}

// Dispatches by state first and by key second. Requests only set flags for build_next; nothing is
// sent from here.
void Connect::handle_packet(uint32_t key, std::span<const uint8_t> packet, std::span<const uint8_t> data,
                            int64_t now_us) {
  // During a reset only the identify message counts. Everything else is dropped, so a data report
  // sent before the restart cannot end the reset.
  if (state_ == CONNECT_STATE_RESET || state_ == CONNECT_STATE_LOST_RESET) {
    if (key == kConnectIdentifyKey) change_state(CONNECT_STATE_RUNNING, now_us);
    return;
  }
  if (state_ != CONNECT_STATE_BOOTING && state_ != CONNECT_STATE_RUNNING) return;
  switch (key) {
    case kJ1939RequestFormat:
      handle_request(data);
      break;
    case kConnectIc2RestartKey:
      debug_printf(DLOG_TS "IC2: Unexpected reset\n", clock_.wall_us());
      ++ic2_restart_count_;
      break;
    case kConnectRequestFirmwareKey:
    // The programmer takes the whole packet with its id, unlike the other handlers, which take the
    // data bytes.
    case kConnectLocalBusResponseKey:
      programmer_.process_packet(packet, now_us);
      break;
    case kConnectIdentifyKey:
      debug_printf(DLOG_TS "Connect: Unexpected reset\n", clock_.wall_us());
      // An identify message outside a reset means the Connect restarted by itself. Going through
      // LOST_RESET counts and notifies the loss; the same packet is then handled again and leads
      // straight back to RUNNING, without a reset request. The recursion ends there, because the
      // reset branch returns.
      change_state(CONNECT_STATE_LOST_RESET, now_us);
      handle_packet(key, packet, data, now_us);
      break;
    case kConnectDataKey:
      handle_data(data, now_us);
      break;
    case kConnectCanStatsKey:
      log_can_stats(data);
      break;
    case kConnectDebugMessageKey:
      log_debug_message(data);
      break;
    default:
      break;
  }
}

void Connect::handle_request(std::span<const uint8_t> data) {
  const std::optional<uint32_t> requested = requested_number(data);
  // Data that holds no requested number is ignored.
  if (!requested) return;
  if (opt::d_connect) debug_printf(DLOG_TS "Connect: request 0x%x\n", clock_.wall_us(), *requested);
  switch (*requested) {
    case kConnectFirmwareVersionsKey:
      versions_requested_ = true;
      break;
    case kConnectGpsVelocityKey:
      gps_send_ = true;
      break;
    case kConnectRadarScalingKey:
      // Without values from the GUI the request is dropped, not remembered: the radar command sets
      // radar_send_ itself once it arrives.
      if (radar_valid_) {
        radar_send_ = true;
      } else if (opt::d_connect) {
        debug_printf(DLOG_TS
                     "Connect: Warning, radar scaling requested, but "
                     "don't have valid radar cal data\n",
                     clock_.wall_us());
      }
      break;
    default:
      if (opt::d_unhandled_packets) {
        debug_printf(DLOG_TS "J1939 request ignored by Connect, PDU Format = 0x%x\n", clock_.wall_us(),
                     static_cast<unsigned>(data[1]));
      }
      break;
  }
}

void Connect::handle_data(std::span<const uint8_t> data, int64_t now_us) {
  const std::optional<RadarSwitchReport> report = read_radar_switch_report(data);
  // An unreadable report does not count as a sign of life, since it returns before the times are
  // renewed.
  if (!report) return;
  // A readable report also proves that a booting Connect is up.
  if (state_ == CONNECT_STATE_BOOTING) change_state(CONNECT_STATE_RUNNING, now_us);
  if (opt::d_incab_incab_data || opt::d_detailed_log) {
    debug_printf(DLOG_TS
                 "Connect: voltage = %.1f, switch_status = 0x%02x, radar "
                 "velocity = %.2f, stable = %u, pulses = %u, "
                 "period = %.3f, present = %u, switch_status_valid = %u\n",
                 clock_.wall_us(), static_cast<double>(report->voltage), static_cast<unsigned>(report->switch_status),
                 static_cast<double>(report->radar_velocity), static_cast<unsigned>(report->stable),
                 static_cast<unsigned>(report->pulses), static_cast<double>(report->period_s),
                 static_cast<unsigned>(report->radar_present), static_cast<unsigned>(report->switch_status_valid));
  }
  last_data_us_ = now_us;
  // The order matters: the report has already kept the link alive, but without a valid switch
  // status it neither renews the valid time nor is passed on.
  if (!report->switch_status_valid) return;
  last_valid_data_us_ = now_us;
  // One report goes out in two forms, the measured data to the poster and the status to the
  // planter control.
  poster_.post(connect_body(incab_data_packet(*report, now_us)));
  post_to_planter_control(connect_body(incab_status_packet(*report, now_us)));
}

void Connect::log_can_stats(std::span<const uint8_t> data) const {
  const ModuleRecord counters(data);
  // All 32 bytes must be held, because the line below reads eight words as pairs of total and
  // dropped; bytes 8 and 12, for instance, are the CAN_B to DU pair.
  if (!(opt::d_connect || opt::d_detailed_log) || !counters.held(kConnectCanStatsLength)) return;
  debug_printf(DLOG_TS
               "Connect: (total/dropped) CAN_A->DU = %u/%u  CAN_B->DU "
               "%u/%u  DU->CAN_A %u/%u  DU->CAN_B %u/%u\n",
               clock_.wall_us(), counters.word32(0), counters.word32(4), counters.word32(8), counters.word32(12),
               counters.word32(16), counters.word32(20), counters.word32(24), counters.word32(28));
}

void Connect::log_debug_message(std::span<const uint8_t> data) const {
  // The text need not end in a zero byte. It is cut at the first zero or after 63 bytes, then
  // copied into a string that supplies the terminator for %s.
  const std::span<const uint8_t> text = data.first(std::min(data.size(), kConnectDebugTextLength));
  const auto end = std::find(text.begin(), text.end(), uint8_t{0});
  const std::string message(text.begin(), end);
  debug_printf(DLOG_TS "Connect DEBUG: %s\n", clock_.wall_us(), message.c_str());
}

// Stores the values of a GUI command and marks them for sending. build_next sends them once the
// state is RUNNING, so a command that arrives during a reset is held, unless reset() clears the
// radar flag.
void Connect::handle_command(ThreadComm::CommInPacket& command) {
  if (command.type() != ThreadComm::COMM_IN_SUB_INCAB) return;
  if (const auto* radar = dynamic_cast<const ThreadComm::comm_in_incab_radar_cal*>(&command)) {
    if (opt::d_connect || opt::d_detailed_log) {
      debug_printf(DLOG_TS "Connect: received radar scaling from GUI, pulses = %f, speed = %f\n", clock_.wall_us(),
                   static_cast<double>(radar->pulses_per_foot), static_cast<double>(radar->min_speed));
    }
    radar_pulses_ = radar->pulses_per_foot;
    radar_speed_ = radar->min_speed;
    // Stays set from the first radar command on, which lets handle_request answer later requests
    // from the stored values.
    radar_valid_ = true;
    radar_send_ = true;
  } else if (const auto* gps = dynamic_cast<const ThreadComm::comm_in_incab_gps*>(&command)) {
    gps_speed_mph_ = gps->speed_mph;
    gps_flag_ = gps->flag0;
    gps_send_ = true;
  } else {
    debug_printf(DLOG_TS "Warning, unknown LNM command in comm_in: %i\n", clock_.wall_us(),
                 ThreadComm::comm_in_word0(command));
  }
}

void Connect::append_status_entries(PeriphStats& stats) {
  // Worked out before any record is appended, so present is up to date even when there is no room
  // for one. It is 1 in BOOTING and RUNNING.
  present = state_ != CONNECT_STATE_OFF && state_ != CONNECT_STATE_RESET && state_ != CONNECT_STATE_LOST_RESET ? 1 : 0;
  const std::span<uint8_t> connect_record = stats.append_basic();
  // An empty span means there is no record to fill; the second record is tried all the same.
  if (!connect_record.empty()) {
    write_basic_record(connect_record, {.active = present != 0,
                                        .update_percent = programmer_.get_progress(kAddress),
                                        .bus = bus,
                                        .type = type,
                                        .index = index,
                                        .state = kConnectStatsStates[state_],
                                        .reset_count = lost_count_});
  }
  const std::span<uint8_t> ic2_record = stats.append_basic();
  if (ic2_record.empty()) return;
  const bool programming = programmer_.is_device_in_programming(kAddress);
  // This record goes by status_, the first by state_. A running Connect whose switch status has
  // been invalid for five seconds has status 2, so it shows as running above while this record is
  // inactive and in reset. Programming overrides that state with an update, and the progress is
  // the same in both records because they share one address.
  write_basic_record(ic2_record, {.active = status_ > 2,
                                  .update_percent = programmer_.get_progress(kAddress),
                                  .bus = 2,
                                  .type = PERIPH_TYPE_IC2,
                                  .index = 0,
                                  .state = programming ? PERIPH_STATS_STATE_UPDATE : kConnectStatsStates[status_],
                                  .reset_count = ic2_restart_count_});
}

}  // namespace Comm
