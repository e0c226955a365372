// The down-force module driver's records and states: construction, enable
// and reset, the reset of one or all records, the periph side's report, the
// row-bus registration and the low-priority queues.
#include "comm/drivers/nbm.h"

#include <algorithm>
#include <utility>

#include "comm/periph/periph_stats.h"
#include "comm/periph/rs485_registry.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/options.h"

namespace Comm {
namespace {

constexpr int kNbmResetLogCycles = 6;
constexpr int kNbmGatewayBus = 3;
constexpr std::array<int, 2> kNbmSlotsA = {2, 11};
constexpr std::array<int, 8> kNbmSlotsB = {2, 5, 8, 11, 14, 17, 20, 23};
// Link counters that count as errors: wrong, crc1, crc2, crc3, over, timeout,
// retry, delay.
constexpr std::array<std::size_t, 8> kNbmErrorCounters = {2, 3, 4, 5, 6, 8, 9, 10};
constexpr std::size_t kNbmNoResponseCounter = 7;

constexpr std::array<const char*, 6> kNbmStateNames = {
    "NBM_STATE_POWERUP",           "NBM_STATE_RESET",  "NBM_STATE_UPDATE", "NBM_STATE_WAIT_FOR_FIRMWARE",
    "NBM_STATE_GET_SERIAL_NUMBER", "NBM_STATE_RUNNING"};
constexpr std::array<int, 6> kNbmStatusCodes = {0, 3, 5, 4, 4, 7};

bool nbm_log_on() { return opt::d_nbm != 0 || opt::d_detailed_log != 0; }

}  // namespace

const char* nbm_state_name(int state) {
  return state >= 0 && state < static_cast<int>(kNbmStateNames.size()) ? kNbmStateNames[static_cast<std::size_t>(state)]
                                                                       : "<Bad>";
}

int nbm_status_code(int state) {
  return state >= 0 && state < static_cast<int>(kNbmStatusCodes.size())
             ? kNbmStatusCodes[static_cast<std::size_t>(state)]
             : 0;
}

Nbm::Nbm(int bus_path, Services services)
    : Periph(PERIPH_TYPE_NBM, 0, bus_path == kBusKindGateway ? kNbmGatewayBus : 0, translate("NBM")),
      s_(std::move(services)),
      records_{NbmRecord(*this, "NBM Bus A", kNbmRecordA), NbmRecord(*this, "NBM Bus B", kNbmRecordB)} {
  set_bus_kind(bus_path);
  if (!load_firmware(s_.firmware_file, kTkImageLayout, kNbmImageCapacity, "Downforce")) {
    debug_printf(DLOG_TS "Failed to load firmware file: kv.hex\n", log_time());
  }
  sim_.set_base_name(s_.sim_base_name ? s_.sim_base_name() : std::string(), s_.sim_folder);
  last_send_us_ = now_us();
  for (NbmRecord& record : records_) record.periph.frame_length_ms = opt::frame_len_ms;
  reset_all_records();
}

void Nbm::set_bus_kind(int kind) {
  Driver::set_bus_kind(kind);
  bus = kind == kBusKindGateway ? kNbmGatewayBus : 0;
}

void Nbm::set_periph_value(int value, int record) {
  if (record < 0 || record >= kNbmRecordCount) return;
  records_[static_cast<std::size_t>(record)].periph.active = value != 0;
}

bool Nbm::is_ready() const {
  return records_[kNbmRecordA].periph.state == NBM_STATE_RUNNING ||
         records_[kNbmRecordB].periph.state == NBM_STATE_RUNNING;
}

NbmRecord& Nbm::record_of(const rs485_periph& periph) {
  // The hooks are only ever given the records this driver registered.
  return records_.at(static_cast<std::size_t>(periph.index));
}

void Nbm::enable(int on) {
  enabled_ = on != 0;
  if (!enabled_) {
    reset();
    return;
  }
  for (NbmRecord& record : records_) {
    if (record.periph.state != NBM_STATE_RESET) set_state(record, NBM_STATE_RESET);
  }
  if (s_.set_powerup) s_.set_powerup(NBM_STATE_RESET, 1);
  periph_state_ = NBM_STATE_RESET;
}

void Nbm::reset() {
  last_send_us_ = now_us();
  reset_all_records();
  counters_ = {};
  progress_ = 0;
  last_data_us_.reset();
}

void Nbm::reset_sim() {
  sim_.set_base_name(s_.sim_base_name ? s_.sim_base_name() : std::string(), s_.sim_folder);
  reset_all_records();
}

void Nbm::reset_all_records() {
  if (s_.modes.legacy_demo() && sim_.available()) {
    if (nbm_log_on()) debug_printf(DLOG_TS "Resetting NBM for SIM mode\n", log_time());
    NbmRecord& a = records_[kNbmRecordA];
    records_[kNbmRecordB].periph.active = false;
    a.periph.active = true;
    a.periph.awaiting_response = false;
    set_state(a, NBM_STATE_RUNNING);
    return;
  }
  reset_record(records_[kNbmRecordA]);
  reset_record(records_[kNbmRecordB]);
}

void Nbm::reset_record(NbmRecord& record) {
  if ((opt::d_reset != 0 && record.reset_cycles < kNbmResetLogCycles) || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "RESET: %s: resetting (cycles=%d)\n", log_time(), record.periph.name.c_str(),
                 record.reset_cycles);
  }
  ++record.reset_cycles;
  record.periph.active = true;
  record.periph.awaiting_response = false;
  record.periph.partial_len = 0;
  record.periph.frame_length_ms = opt::frame_len_ms;
  record.error_resets = 0;
  record.expect_reset = true;
  set_state(record, enabled_ ? NBM_STATE_RESET : NBM_STATE_POWERUP);
  if (gateway()) {
    record.packets.clear();
  } else {
    record.commands.clear();
  }
}

void Nbm::set_state(NbmRecord& record, int state) {
  if (record.periph.state == state) return;
  if (nbm_log_on()) {
    debug_printf(DLOG_TS "%s NBM state transistion: %s -> %s\n", log_time(), record.periph.name.c_str(),
                 nbm_state_name(record.periph.state), nbm_state_name(state));
  }
  record.periph.state = state;
  if (s_.set_powerup) s_.set_powerup(static_cast<uint8_t>(state), 1);
  periph_state_ = state;
}

void Nbm::fill_status(rs485_periph& periph, std::span<uint8_t> status) {
  if (status.size() < kBasicPeriphRecordSize) return;
  const NbmRecord& record = record_of(periph);
  status[3] = static_cast<uint8_t>((status[3] & ~0x07) | nbm_status_code(periph.state));
  status[4] = static_cast<uint8_t>(std::clamp(record.unexpected_resets, 0, 255));
  status[0] = static_cast<uint8_t>((status[0] & 0x01) | ((record.progress & 0x7F) << 1));
}

void Nbm::append_status_entries(PeriphStats& stats) {
  present = periph_state_ != NBM_STATE_POWERUP ? 1 : 0;
  const std::span<uint8_t> status = stats.append_rs485();
  if (status.empty()) return;
  const int shown_bus = gateway() ? kNbmGatewayBus : records_[kNbmRecordB].periph.active ? 1 : 0;
  write_basic_record(status, {.active = present != 0,
                              .update_percent = progress_,
                              .bus = shown_bus,
                              .type = type,
                              .index = index,
                              .state = nbm_status_code(periph_state_),
                              .reset_count = std::min(unexpected_resets_, 255)});
  uint32_t errors = 0;
  for (const std::size_t counter : kNbmErrorCounters) errors += counters_[counter];
  write_rs485_counters(status, {.tx = counters_[0],
                                .rx = counters_[1],
                                .error = errors,
                                .multislot = 0,
                                .noresponse = counters_[kNbmNoResponseCounter]});
}

bool Nbm::nbm_init(Rs485Registry& registry) {
  registry.add_rs485_periph(records_[kNbmRecordB].periph, 1, kNbmSlotsB);
  registry.add_rs485_periph(records_[kNbmRecordA].periph, 0, kNbmSlotsA);
  for (NbmRecord& record : records_) record.periph.frame_length_ms = opt::frame_len_ms;
  if (!initialized_) {
    initialized_ = true;
    debug_printf(DLOG_TS "Downforce modules initialized\n\n", log_time());
  }
  reset_all_records();
  return true;
}

NbmRecord* Nbm::queue_record() {
  for (NbmRecord& record : records_) {
    if (record.periph.state == NBM_STATE_RUNNING) return &record;
  }
  debug_printf(DLOG_TS "Warning, could not find running NBM, discarding low priority command\n", log_time());
  return nullptr;
}

void Nbm::queue_command(const NbmCommand& command) {
  if (NbmRecord* record = queue_record()) record->commands.push_back(command);
}

void Nbm::queue_gateway(uint16_t message, std::span<const uint8_t> data) {
  NbmRecord* record = queue_record();
  if (record == nullptr) return;
  NbmGatewayPacket packet{};
  const std::size_t length = std::min<std::size_t>(data.size(), kIncabMaxDataLength);
  packet[1] = static_cast<uint8_t>(length);
  set_incab_id(packet, message);
  std::copy_n(data.begin(), length, packet.begin() + kIncabHeaderLength);
  record->packets.push_back(packet);
}

}  // namespace Comm
