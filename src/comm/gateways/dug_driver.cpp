// The display-unit gateway driver: states, received reports, the send list.
#include "comm/gateways/dug_driver.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "comm/framing/incab_packet.h"
#include "comm/gateways/gateway_reports.h"
#include "comm/datasets/planter_control_post.h"
#include "comm/link/dc_post.h"
#include "comm/periph/periph_notification.h"
#include "comm/periph/periph_stats.h"
#include "debuglog/debug_log.h"
#include "event/event_dispatcher_registry.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/dc_dug_packets.h"
#include "platform/clock_source.h"

namespace Comm {
namespace {

constexpr uint32_t kIc2RestartKey = 0x93;
constexpr uint32_t kFirmwareVersionsKey = 0xB4;
constexpr uint32_t kDeviceResetKey = 0xBE;
constexpr uint32_t kIdentifyKey = 0xE0;
constexpr uint32_t kBootKey = 0xE5;
constexpr uint32_t kRequestKey = 0xEA;
constexpr uint32_t kGpsVelocityKey = 0x1C0;
constexpr uint32_t kRadarScalingKey = 0x1C1;
constexpr uint32_t kDugDataKey = 0x1C2;
constexpr uint32_t kCanStatsKey = 0x1C3;
constexpr uint32_t kEventCodesKey = 0x1C4;
constexpr uint32_t kHexShaftKey = 0x1C6;
constexpr uint32_t kDebugMessageKey = 0x1D0;
constexpr uint32_t kEchoTestKey = 0x1D1;
constexpr uint32_t kBinaryLinesKey = 0x1D2;
constexpr uint32_t kBacklightKey = 0x1D3;
constexpr uint32_t kClmStatsKey = 0x1D4;
constexpr uint32_t kStatusKey = 0x1D8;

constexpr uint32_t kClmStatsEventId = 0x1D400;
constexpr std::size_t kClmStatsSize = 16;
// The three-bus statistics read bytes 0 to 8.
constexpr std::size_t kCanStatsSize = 9;
constexpr std::size_t kStatusSize = 10;
constexpr std::size_t kEchoTestSize = 64;
constexpr std::size_t kDebugTextMax = 63;
constexpr std::size_t kIdentifyHardwareByte = 9;
constexpr uint8_t kUnknownHardware = 255;
constexpr int64_t kEchoIntervalUs = 1000;
constexpr int kDugBus = 3;
constexpr int kIc2Bus = 2;
constexpr int kDugCanBus = 1;

constexpr std::array<int, DUG_STATE_COUNT> kStatsStates = {
    PERIPH_STATS_STATE_OFF,     PERIPH_STATS_STATE_RESET,   PERIPH_STATS_STATE_UPDATE, PERIPH_STATS_STATE_RESET,
    PERIPH_STATS_STATE_RUNNING, PERIPH_STATS_STATE_RUNNING, PERIPH_STATS_STATE_RUNNING};

// Byte i of data, 0 beyond its end.
uint8_t byte_at(std::span<const uint8_t> data, std::size_t i) { return i < data.size() ? data[i] : 0; }

uint16_t u16_at(std::span<const uint8_t> data, std::size_t i) {
  return static_cast<uint16_t>(byte_at(data, i) | (byte_at(data, i + 1) << 8));
}

// A level of 0-255 for 0-100 %, in tenths of a percent, truncated.
uint16_t tenths_of_percent(uint8_t level) { return static_cast<uint16_t>(level * 1000 / 255); }

template <typename Packet>
std::span<const uint8_t> body_of(const Packet& packet) {
  return {reinterpret_cast<const uint8_t*>(&packet), sizeof packet};
}

bool detailed(int option) { return option != 0 || opt::d_detailed_log != 0; }

}  // namespace

const char* dug_state_name(int state) {
  static constexpr std::array<const char*, DUG_STATE_COUNT> kNames = {
      "DUG_STATE_OFF",        "DUG_STATE_RESET",   "DUG_STATE_FIRMWARE_UPDATE", "DUG_STATE_LOST_RESET",
      "DUG_STATE_LOST_FIRMWARE_UPDATE", "DUG_STATE_BOOTING", "DUG_STATE_RUNNING"};
  return state >= 0 && state < DUG_STATE_COUNT ? kNames[static_cast<std::size_t>(state)] : "<Bad>";
}

Dug::Dug(ClockSource& clock, DcPoster& poster, DugProgrammers programmers, CommandRunner* mfg_runner)
    : Periph(PERIPH_TYPE_INCAB, 0, kDugBus, translate("DUG"), kAddress),
      clock_(clock),
      poster_(poster),
      programmers_(std::move(programmers)),
      mfg_(mfg_runner),
      events_(veltrin::event::EventInfo{}, veltrin::event::kDefaultEventDispatcher, false),
      last_reset_request_us_(clock.monotonic_us()) {
  programmers_.dug->add_device(kAddress, 0);
  programmers_.ic2->add_device(kAddress, 0);
  const FirmwareVersion ic2 = programmers_.ic2->get_version(kIc2DeviceType);
  debug_printf(DLOG_TS "IC2 hexfile version = %i.%i.%i\n", log_time(), ic2.major, ic2.minor, ic2.build);
}

Dug::~Dug() = default;

int64_t Dug::log_time() const { return clock_.wall_us(); }

void Dug::post(std::span<const uint8_t> body) { poster_.post(body); }

void Dug::change_state(DugState next, int64_t now_us) {
  if (next == state_) return;
  if (detailed(opt::d_dug)) {
    debug_printf(DLOG_TS "DUG state transition: %s -> %s\n", log_time(), dug_state_name(state_), dug_state_name(next));
  }
  state_ = next;
  switch (next) {
    case DUG_STATE_RUNNING:
      running_since_us_ = now_us;
      last_data_us_ = now_us;
      echo_counter_ = 0;
      echo_expected_ = 0;
      echo_errors_ = 0;
      last_echo_us_ = 0;
      send_backlight_ = true;
      return;
    case DUG_STATE_FIRMWARE_UPDATE:
    case DUG_STATE_LOST_FIRMWARE_UPDATE:
      programmers_.dug->reset(now_us);
      programmers_.dug->add_device(kAddress, 0);
      status_ = 1;
      return;
    default: status_ = next; return;
  }
}

void Dug::enable(int on) {
  if (opt::d_dug) debug_printf(DLOG_TS "DUG enable(%i)\n", log_time(), on);
  if (!enabled_) reset();
  enabled_ = on != 0;
}

void Dug::reset() {
  if (opt::d_dug) debug_printf(DLOG_TS "DUG reset\n", log_time());
  const int64_t now = clock_.monotonic_us();
  send_radar_ = false;
  event_code_ = 0;
  dug_restarts_ = 0;
  change_state(opt::d_dug_no_bl ? DUG_STATE_RUNNING : DUG_STATE_RESET, now);
}

bool Dug::is_ready() const {
  return state_ == DUG_STATE_RUNNING && clock_.monotonic_us() - running_since_us_ > kReadyAfterUs;
}

void Dug::process_read_data(std::span<const uint8_t> packet) { handle_packet(packet, clock_.monotonic_us()); }

void Dug::handle_packet(std::span<const uint8_t> packet, int64_t now_us) {
  const uint32_t key = can_key(incab_id(packet));
  if (key == kIdentifyKey) {
    handle_identify(incab_data(packet));
    if (state_ == DUG_STATE_RESET) change_state(DUG_STATE_FIRMWARE_UPDATE, now_us);
    if (state_ == DUG_STATE_LOST_RESET) change_state(DUG_STATE_LOST_FIRMWARE_UPDATE, now_us);
  }
  switch (state_) {
    case DUG_STATE_FIRMWARE_UPDATE:
    case DUG_STATE_LOST_FIRMWARE_UPDATE: programmers_.dug->process_packet(packet, now_us); return;
    case DUG_STATE_BOOTING:
    case DUG_STATE_RUNNING: handle_running_packet(key, packet, now_us); return;
    default: return;
  }
}

void Dug::handle_running_packet(uint32_t key, std::span<const uint8_t> packet, int64_t now_us) {
  programmers_.ic2->process_packet(packet, now_us);
  mfg_.check_wifi_request(key);
  const std::span<const uint8_t> data = incab_data(packet);
  switch (key) {
    case kIc2RestartKey:
      debug_printf(DLOG_TS "IC2: Unexpected reset\n", log_time());
      ++ic2_restarts_;
      return;
    case kIdentifyKey:
      debug_printf(DLOG_TS "DUG: Unexpected reset\n", log_time());
      change_state(DUG_STATE_LOST_FIRMWARE_UPDATE, now_us);
      ++dug_restarts_;
      programmers_.dug->process_packet(packet, now_us);
      return;
    case kRequestKey: handle_request(data); return;
    case kDugDataKey: handle_dug_data(data, now_us); return;
    case kCanStatsKey: handle_can_stats(data); return;
    case kEventCodesKey: handle_event_codes(data); return;
    case kDebugMessageKey: {
      const std::size_t length = std::min(data.size(), kDebugTextMax);
      const auto* text = reinterpret_cast<const char*>(data.data());
      const std::string message(text, std::find(text, text + length, '\0'));
      debug_printf(DLOG_TS "DUG DEBUG: %s\n", log_time(), message.c_str());
      return;
    }
    case kEchoTestKey: handle_echo(data); return;
    case kBinaryLinesKey:
      // The power mode is the embedded display's own; here it is only logged.
      if (!data.empty()) debug_printf(DLOG_TS "PGN_DUG_DU_BINARY_LINES, data[0] = %i\n", log_time(), int{data[0]});
      return;
    case kClmStatsKey: handle_clm_stats(data); return;
    case kStatusKey: handle_status(data); return;
    default: return;
  }
}

void Dug::handle_identify(std::span<const uint8_t> data) {
  ThreadComm::DcDugVersionsPacket versions{};
  versions.header = {ThreadComm::DC_PACKET_TYPE_DUG_VERSIONS, 0, 0};
  for (std::size_t i = 0; i < 3; ++i) versions.software[i] = byte_at(data, 3 + i);
  for (std::size_t i = 0; i < 2; ++i) versions.bootloader[i] = byte_at(data, 7 + i);
  versions.hardware = data.size() > kIdentifyHardwareByte ? data[kIdentifyHardwareByte] : kUnknownHardware;
  post(body_of(versions));
  debug_printf(DLOG_TS "DUG: PGN_BL_DU_Identify software=%d.%d.%d bootloader=%d.%d hardware=%d\n", log_time(),
               versions.software[0], versions.software[1], versions.software[2], versions.bootloader[0],
               versions.bootloader[1], versions.hardware);
}

void Dug::handle_request(std::span<const uint8_t> data) {
  const std::optional<uint32_t> requested = requested_number(data);
  if (!requested) return;
  if (opt::d_dug) debug_printf(DLOG_TS "DUG: request 0x%x\n", log_time(), *requested);
  switch (*requested) {
    case kFirmwareVersionsKey: send_versions_ = true; return;
    case kGpsVelocityKey: send_gps_ = true; return;
    case kRadarScalingKey:
      if (radar_valid_) {
        send_radar_ = true;
      } else if (opt::d_dug) {
        debug_printf(DLOG_TS "DUG: Warning, radar scaling requested, but don't have valid radar cal data\n",
                     log_time());
      }
      return;
    case kMfgTestPacketKey: {
      const bool running = state_ == DUG_STATE_RUNNING;
      const bool switches_seen = status_ == 6;
      mfg_.run_mfg_test(static_cast<uint8_t>((running ? 0x01 : 0) | (switches_seen ? 0x02 : 0)));
      return;
    }
    default:
      if (opt::d_unhandled_packets) {
        debug_printf(DLOG_TS "J1939 request ignored by DUG, PDU Format = 0x%x\n", log_time(), int{data[1]});
      }
      return;
  }
}

void Dug::handle_dug_data(std::span<const uint8_t> data, int64_t now_us) {
  const std::optional<RadarSwitchReport> report = read_radar_switch_report(data);
  if (!report) {
    if (opt::d_dug) debug_printf(DLOG_TS "DUG: data of %i bytes ignored\n", log_time(), static_cast<int>(data.size()));
    return;
  }
  if (state_ == DUG_STATE_BOOTING) change_state(DUG_STATE_RUNNING, now_us);
  if (detailed(opt::d_incab_incab_data)) {
    debug_printf(DLOG_TS
                 "DUG: voltage = %.1f, switch_status = 0x%02x, radar velocity = %.2f, stable = %d, pulses = %d, "
                 "period = %.3f, present = %d, switch_status_valid = %d\n",
                 log_time(), static_cast<double>(report->voltage), report->switch_status,
                 static_cast<double>(report->radar_velocity), report->stable ? 1 : 0, report->pulses,
                 static_cast<double>(report->period_s), report->radar_present ? 1 : 0,
                 report->switch_status_valid ? 1 : 0);
  }
  last_data_us_ = now_us;
  if (!report->switch_status_valid) return;
  last_valid_data_us_ = now_us;
  post(body_of(incab_data_packet(*report, now_us)));
  const ThreadComm::PlanterControlIncabStatusPacket status = incab_status_packet(*report, now_us);
  post_to_planter_control(body_of(status));
}

void Dug::handle_can_stats(std::span<const uint8_t> data) {
  if (data.size() < kCanStatsSize) {
    debug_printf(DLOG_TS "DUG: CAN stats of %i bytes ignored\n", log_time(), static_cast<int>(data.size()));
    return;
  }
  ThreadComm::DcCanStatsPacket stats{};
  stats.header = {ThreadComm::DC_PACKET_TYPE_CAN_STATS, 0, 0};
  static constexpr std::array<char, ThreadComm::kDcCanStatsBuses> kLetters = {'A', 'B', 'C'};
  for (std::size_t k = 0; k < kLetters.size(); ++k) {
    ThreadComm::DcCanStatsRecord& record = stats.buses[k];
    record.error_tx_x10 = tenths_of_percent(data[2 * k]);
    record.error_rx_x10 = tenths_of_percent(data[2 * k + 1]);
    record.utilisation_x2 = data[6 + k];
    if (opt::d_can_stats) {
      debug_printf(DLOG_TS "CAN stats: %c: error tx %.1f rx %.1f bus util %.1f\n", log_time(), kLetters[k],
                   record.error_tx_x10 / 10.0, record.error_rx_x10 / 10.0, record.utilisation_x2 / 2.0);
    }
  }
  post(body_of(stats));
}

void Dug::handle_event_codes(std::span<const uint8_t> data) {
  if (data.empty()) return;
  if (detailed(opt::d_incab_incab_data)) debug_printf(DLOG_TS "DUG: Event codes = 0x%02x\n", log_time(), data[0]);
  event_code_ = data[0];
  post(body_of(incab_event_packet(event_code_, 0)));
}

void Dug::handle_echo(std::span<const uint8_t> data) {
  if (data.size() < sizeof(uint64_t)) return;
  uint64_t counter = 0;
  std::memcpy(&counter, data.data(), sizeof counter);
  if (counter != echo_expected_) {
    echo_errors_ += counter - echo_expected_;
    debug_printf(DLOG_TS "Echo packet error, expected %llu, got %llu, count = %i\n", log_time(),
                 static_cast<unsigned long long>(echo_expected_), static_cast<unsigned long long>(counter),
                 static_cast<int>(echo_errors_));
  }
  echo_expected_ = counter + 1;
}

void Dug::handle_clm_stats(std::span<const uint8_t> data) {
  if (data.size() != kClmStatsSize) {
    debug_printf(DLOG_TS "DU_CLM_STATS size error:  %d %d\n", log_time(), static_cast<int>(data.size()),
                 static_cast<int>(kClmStatsSize));
    return;
  }
  if (detailed(opt::d_dug_packet)) {
    std::array<uint32_t, 4> values{};
    std::memcpy(values.data(), data.data(), kClmStatsSize);
    debug_printf(DLOG_TS "DU_CLM_STATS:  %u %u %u %u\n", log_time(), values[0], values[1], values[2], values[3]);
  }
  events_.publish(kClmStatsEventId, data.data(), static_cast<uint32_t>(kClmStatsSize));
}

void Dug::handle_status(std::span<const uint8_t> data) {
  if (data.size() < kStatusSize) return;
  ThreadComm::DcDugStatusPacket status{};
  status.header = {ThreadComm::DC_PACKET_TYPE_DUG_STATUS, 0, 0};
  status.byte0 = data[0];
  status.byte1 = data[1];
  for (std::size_t i = 0; i < ThreadComm::kDcDugStatusValues; ++i) {
    status.values[i] = static_cast<float>(u16_at(data, 2 + 2 * i)) / 1000.0f;
  }
  if (detailed(opt::d_dug_packet)) {
    debug_printf(DLOG_TS "DU_DUG_STATUS:  %d %d %f %f %f %f\n", log_time(), status.byte0, status.byte1,
                 static_cast<double>(status.values[0]), static_cast<double>(status.values[1]),
                 static_cast<double>(status.values[2]), static_cast<double>(status.values[3]));
  }
  post(body_of(status));
}

void Dug::check_lost(int64_t now_us) {
  if (now_us - last_data_us_ > kLostAfterUs) {
    debug_printf(DLOG_TS "%s has disappeared\n", log_time(), name.c_str());
    change_state(DUG_STATE_LOST_RESET, now_us);
    ++dug_restarts_;
    post_periph_notification(poster_, clock_, index, kLostNotificationCode, 0);
    return;
  }
  status_ = now_us - last_valid_data_us_ >= kLostAfterUs ? 3 : 6;
}

int Dug::get_write_data(std::span<uint8_t> packet) {
  if (!enabled_) return 0;
  if (packet.size() < kIncabMaxPacketLength) {
    debug_printf(DLOG_TS "DUG::get_write_data max_count is too small\n", log_time());
  }
  const int64_t now = clock_.monotonic_us();
  int length = 0;
  switch (state_) {
    case DUG_STATE_RESET:
    case DUG_STATE_LOST_RESET:
      if (now - last_reset_request_us_ >= kResetRequestPeriodUs) {
        static constexpr std::array<uint8_t, 1> kResetData = {1};
        length = write_can_message(packet, kDeviceResetKey, kResetData);
        // A buffer too short for the request leaves it due.
        if (length > 0) last_reset_request_us_ = now;
      }
      break;
    case DUG_STATE_FIRMWARE_UPDATE:
    case DUG_STATE_LOST_FIRMWARE_UPDATE: length = programmers_.dug->run(packet, now); break;
    case DUG_STATE_RUNNING: check_lost(now); break;
    default: break;
  }
  if (length <= 0) length = build_next(packet, now);
  if (length <= 0 || packet.size() < kIncabHeaderLength) return 0;
  uint32_t id = incab_id(packet);
  id = (id & 0x0FFFFFFFu) | (static_cast<uint32_t>(kIdGroupCan) << 28);
  set_incab_id(packet, with_can_bus(id, kDugCanBus));
  set_j1939_destination(packet, kAddress);
  return length;
}

int Dug::build_next(std::span<uint8_t> packet, int64_t now_us) {
  const bool running = state_ == DUG_STATE_RUNNING;
  if (running) {
    if (const int length = mfg_.build_mfg_result(packet); length > 0) return length;
  }
  if (state_ == DUG_STATE_FIRMWARE_UPDATE || state_ == DUG_STATE_LOST_FIRMWARE_UPDATE) {
    if (programmers_.dug->is_device_current(kAddress)) {
      change_state(DUG_STATE_BOOTING, now_us);
      return write_can_message(packet, kBootKey, {});
    }
  }
  if (running && opt::d_dug_echo_test && now_us - last_echo_us_ > kEchoIntervalUs) {
    std::array<uint8_t, kEchoTestSize> echo{};
    std::memcpy(echo.data(), &echo_counter_, sizeof echo_counter_);
    const int length = write_can_message(packet, kEchoTestKey, echo);
    if (length > 0) {
      ++echo_counter_;
      last_echo_us_ = now_us;
      return length;
    }
  }
  if (running && send_radar_) {
    send_radar_ = false;
    if (detailed(opt::d_dug)) debug_printf(DLOG_TS "RESET: INCAB_PGN_SET_INCAB_RADAR_SCALING\n", log_time());
    return write_can_message(packet, kRadarScalingKey, radar_scaling_data(radar_pulses_, radar_speed_));
  }
  if (running && send_gps_) {
    send_gps_ = false;
    return write_can_message(packet, kGpsVelocityKey, gps_velocity_data(gps_speed_mph_, gps_flag0_, gps_flag1_));
  }
  if (running && send_hex_shaft_) {
    send_hex_shaft_ = false;
    return write_can_message(packet, kHexShaftKey, hex_shaft_);
  }
  if (running && backlight_configured_ && send_backlight_) {
    send_backlight_ = false;
    const std::array<uint8_t, 5> backlight = {backlight_mode_, static_cast<uint8_t>(backlight_value_),
                                              static_cast<uint8_t>(backlight_value_ >> 8),
                                              static_cast<uint8_t>(backlight_level_ * 10),
                                              static_cast<uint8_t>((backlight_level_ * 10) >> 8)};
    return write_can_message(packet, kBacklightKey, backlight);
  }
  if (send_versions_) {
    if (detailed(opt::d_dug)) debug_printf(DLOG_TS "Sending IC2 firmware versions\n", log_time());
    send_versions_ = false;
    const FirmwareVersion ic2 = programmers_.ic2->get_version(kIc2DeviceType);
    const std::array<uint8_t, FirmwareVersion::kSize> versions = {
        static_cast<uint8_t>(ic2.crc), static_cast<uint8_t>(ic2.crc >> 8), ic2.major, ic2.minor, ic2.build};
    return write_can_message(packet, kFirmwareVersionsKey, versions);
  }
  if (running) return programmers_.ic2->run(packet, now_us);
  return 0;
}

void Dug::handle_command(ThreadComm::CommInPacket& command) {
  if (command.type() != ThreadComm::COMM_IN_SUB_INCAB) return;
  if (const auto* radar = dynamic_cast<const ThreadComm::comm_in_incab_radar_cal*>(&command)) {
    if (detailed(opt::d_dug)) {
      debug_printf(DLOG_TS "INCAB: received radar scaling from GUI, pulses = %f, speed = %f\n", log_time(),
                   static_cast<double>(radar->pulses_per_foot), static_cast<double>(radar->min_speed));
    }
    radar_pulses_ = radar->pulses_per_foot;
    radar_speed_ = radar->min_speed;
    radar_valid_ = true;
    send_radar_ = true;
  } else if (const auto* gps = dynamic_cast<const ThreadComm::comm_in_incab_gps*>(&command)) {
    gps_speed_mph_ = gps->speed_mph;
    gps_flag0_ = gps->flag0;
    gps_flag1_ = gps->flag1;
    send_gps_ = true;
  } else if (const auto* hex = dynamic_cast<const ThreadComm::comm_in_incab_hex_shaft_mapping*>(&command)) {
    hex_shaft_ = hex_shaft_bytes(hex->nibbles);
    send_hex_shaft_ = true;
  } else if (const auto* backlight = dynamic_cast<const ThreadComm::comm_in_dug_backlight*>(&command)) {
    backlight_mode_ = backlight->mode;
    backlight_value_ = backlight->value;
    backlight_level_ = backlight->level;
    backlight_configured_ = true;
    send_backlight_ = true;
  } else {
    debug_printf(DLOG_TS "Warning, unknown LNM command in comm_in: %i\n", log_time(),
                 ThreadComm::comm_in_word0(command));
  }
}

void Dug::append_status_entries(PeriphStats& stats) {
  present = state_ == DUG_STATE_OFF || state_ == DUG_STATE_RESET || state_ == DUG_STATE_LOST_RESET ? 0 : 1;
  if (std::span<uint8_t> record = stats.append_basic(); !record.empty()) {
    write_basic_record(record, {present != 0, programmers_.dug->get_progress(kAddress), bus, type, index,
                                kStatsStates[static_cast<std::size_t>(state_)], dug_restarts_});
  }
  if (std::span<uint8_t> record = stats.append_basic(); !record.empty()) {
    const bool ic2_active = status_ != 0 && status_ != 1 && status_ != 3;
    const int ic2_state = programmers_.ic2->is_device_in_programming(kAddress)
                              ? PERIPH_STATS_STATE_UPDATE
                              : kStatsStates[static_cast<std::size_t>(std::clamp(status_, 0, DUG_STATE_COUNT - 1))];
    write_basic_record(record, {ic2_active, programmers_.ic2->get_progress(kAddress), kIc2Bus, PERIPH_TYPE_IC2, 0,
                                ic2_state, ic2_restarts_});
  }
}

}  // namespace Comm
