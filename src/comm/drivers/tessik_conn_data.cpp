// The connectors' calculation cycle: calculation records, calculation
// data 2 and row-unit records of each connector, posted once per cycle;
// and the voltage and peak-spacing readings, posted at most once a second.
#include "comm/drivers/tessik_conn_data.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>

#include "FieldMapData.pb.h"
#include "comm/datasets/planter_control_post.h"
#include "comm/drivers/tk_data_dumps.h"
#include "comm/drivers/tk_records.h"
#include "comm/link/dc_post.h"
#include "comm/periph/command_table.h"
#include "comm/periph/tk_messages.h"
#include "comm/row_bus_events.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "options/options.h"
#include "packets/packet_bytes.h"
#include "packets/planter_control_connector_seeds_packet.h"
#include "packets/planter_control_row_lift_packet.h"

namespace Comm {

namespace {

constexpr int kTkRotationSlots = 25;
constexpr int kTkAnswersPerConnector = 6;
constexpr int64_t kTkRatePeriodUs = 1'000'000;
constexpr int kTkLegacySpacingHardware = 52;
constexpr int kTkLegacyTimeHardware = 50;
constexpr int kTkLegacyRumHardware = 54;
constexpr uint16_t kTkLegacySeedTimeMs = 960;

const char* tk_new_mark(bool on) { return on ? " (new)" : ""; }

template <typename Event>
void tk_publish(std::shared_ptr<Event> event) {
  veltrin::event::EventBus::instance().publish(std::move(event));
}

}  // namespace

std::optional<TkCalcAnswer> tk_calc_answer_of_command(int command) {
  switch (command) {
    case TK_CMD_GET_CALC_DATA: return TkCalcAnswer::Records;
    case TK_CMD_GET_RUM_DATA: return TkCalcAnswer::Rum;
    case TK_CMD_GET_CALC_DATA2: return TkCalcAnswer::Data2;
    default: return std::nullopt;
  }
}

std::optional<TkCalcAnswer> tk_calc_answer_of_message(int message) {
  switch (message) {
    case INCAB_PGN_485_TK_SEND_CALC_DATA_PT1: return TkCalcAnswer::Part1;
    case INCAB_PGN_485_TK_SEND_CALC_DATA_PT2: return TkCalcAnswer::Part2;
    case INCAB_PGN_485_TK_SEND_RUM_DATA: return TkCalcAnswer::Rum;
    case INCAB_PGN_485_TK_SEND_CALC_DATA_2: return TkCalcAnswer::Data2;
    case INCAB_PGN_485_TK_CALC_AND_RUM_DONE: return TkCalcAnswer::Done;
    case INCAB_PGN_485_TK_SEND_CALC_DATA_2B: return TkCalcAnswer::Data2b;
    default: return std::nullopt;
  }
}

TkSeedData::TkSeedData(Services services, DriverView driver) : services_(std::move(services)), driver_(driver) {}

TkSeedData::~TkSeedData() = default;

void TkSeedData::clear() {
  calc_.reset();
  calc_times_ = {};
  rum_.reset();
  answers_ = 0;
  seed_messages_ = std::make_unique<ConnectorSeedMessages>();
  accumulated_ = {};
  new_seed_.reset();
  new_seed_marks_ = {};
  row_status_.reset();
  row_status_marks_ = {};
  singulation_.reset();
  singulation_marks_ = {};
}

bool TkSeedData::events_wanted() const {
  return opt::force_protobuf_field_map != 0 || row_module_source() || opt::send_companion_data != 0;
}

int TkSeedData::row_of(const TkConnector& connector, int channel) const {
  if (channel < 0 || channel >= kTkChannels) return -1;
  const int row = connector.channel_row[static_cast<std::size_t>(channel)];
  return row >= 0 && row < std::min(driver_.map.row_count, kTkMapRows) ? row : -1;
}

bool TkSeedData::all_present_marked(const std::array<bool, kTkConnectors>& marks) const {
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (driver_.connectors[i]->periph.active && !marks[i]) return false;
  }
  return true;
}

void TkSeedData::calc_data(const TkConnector& connector, TkCalcAnswer kind, std::span<const uint8_t> data) {
  if (driver_.mode == kTkModeRowBus && connector.periph.slot >= kTkRotationSlots) {
    debug_printf(DLOG_TS "tessik_conn TK: ERROR, exceeded bounds of cmd_rotation!!!!\n", services_.clock.wall_us());
    return;
  }
  const bool opens_cycle = kind == TkCalcAnswer::Records || kind == TkCalcAnswer::Part1;
  if (opens_cycle && connector.periph.index == 0 && driver_.mode == kTkModeGateway) {
    if (answers_ > 0) post_cycle();
    answers_ = 0;
  }
  open_cycle(connector);
  switch (kind) {
    case TkCalcAnswer::Records:
    case TkCalcAnswer::Part1:
    case TkCalcAnswer::Part2: calc_records(connector, kind, data); break;
    case TkCalcAnswer::Data2:
    case TkCalcAnswer::Data2b: calc_data2(connector, kind, data); break;
    case TkCalcAnswer::Rum: rum_records(connector, data); break;
    case TkCalcAnswer::Done:
      if (events_wanted()) {
        tk_publish(std::make_shared<veltrin::event::RowUnitDataDoneEvent>(
            static_cast<uint64_t>(connector.periph.receive_time_us)));
      }
      break;
  }
  if (kind == TkCalcAnswer::Done) {
    if (driver_.mode == kTkModeGateway) {
      post_cycle();
      answers_ = 0;
    }
    return;
  }
  ++answers_;
  int present = 0;
  for (const auto& c : driver_.connectors) present += c->periph.active ? 1 : 0;
  if (driver_.mode == kTkModeRowBus && answers_ >= kTkAnswersPerConnector * present) {
    post_cycle();
    answers_ = 0;
  }
}

void TkSeedData::open_cycle(const TkConnector& connector) {
  if (!calc_) {
    calc_.emplace();
    calc_->header.type = ThreadComm::DC_PACKET_TYPE_ROW_CALC;
    calc_->header.time = connector.periph.receive_time_us;
    calc_times_ = {};
  }
  if (!rum_ && (driver_.modes.legacy_demo() || !row_module_source())) {
    rum_.emplace();
    rum_->header.type = ThreadComm::DC_PACKET_TYPE_ROW_UNIT_DATA;
    rum_->header.time = connector.periph.receive_time_us;
  }
}

void TkSeedData::calc_records(const TkConnector& connector, TkCalcAnswer kind, std::span<const uint8_t> data) {
  if (data.size() < kTkCalcAnswerMinimum) {
    debug_printf(DLOG_TS "tessik_conn TK: %s: Error, did not receive enough data for row calcs\n",
                 services_.clock.wall_us(), connector.periph.name.c_str());
    return;
  }
  const auto index = static_cast<std::size_t>(connector.periph.index);
  const int64_t stamp = connector.periph.receive_time_us;
  calc_times_.calc[index] = stamp;
  if (kind == TkCalcAnswer::Part1 && index == 0) calc_->header.time = stamp;
  const int first = kind == TkCalcAnswer::Part2 ? 8 : 0;
  const int wanted = kind == TkCalcAnswer::Records ? kTkChannels : 8;
  // Only the whole records the answer holds.
  const int count = std::min(wanted, static_cast<int>(data.size() / kTkCalcRecordSize));
  const bool legacy = driver_.modes.legacy_demo();
  std::array<ConnectorSeedInput, kTkChannels> inputs{};
  std::size_t input_count = 0;
  for (int k = 0; k < count; ++k) {
    const int channel = first + k;
    const int row = row_of(connector, channel);
    if (row < 0) continue;
    const auto r = static_cast<std::size_t>(row);
    uint8_t* entry = calc_->entries[r];
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(k * kTkCalcRecordSize), kTkCalcRecordSize, entry);
    uint8_t& accumulated = accumulated_[index][static_cast<std::size_t>(channel)];
    if (new_seed_source_ == NewSeedSource::NewSeedAnswers) {
      calc_->block_seeds[r] = static_cast<uint8_t>(std::min(255, calc_->block_seeds[r] + accumulated));
      accumulated = 0;
    }
    if (legacy && connector.hardware_version < kTkLegacySpacingHardware) {
      entry[5] = static_cast<uint8_t>(spacing_halves_from_tenths(entry[5]));
    }
    if (legacy && connector.hardware_version < kTkLegacyTimeHardware) calc_->block_duration_ms[r] = kTkLegacySeedTimeMs;
    ConnectorSeedInput input =
        decode_tk_calc_record(std::span<const uint8_t, kTkCalcRecordSize>(entry, kTkCalcRecordSize));
    input.planter_row = row;
    inputs[input_count++] = input;
  }
  if (events_wanted()) {
    const bool opens_message = kind != TkCalcAnswer::Part2;
    seed_messages_->first_report(connector.periph.index, opens_message, static_cast<uint64_t>(stamp),
                                 driver_.map.row_count, std::span(inputs).first(input_count));
  }
}

void TkSeedData::calc_data2(const TkConnector& connector, TkCalcAnswer kind, std::span<const uint8_t> data) {
  const bool is_2b = kind == TkCalcAnswer::Data2b;
  const auto decoded = decode_tk_calc_data2(data, is_2b ? kTkCalcData2bMinimum : kTkCalcData2Minimum);
  if (!decoded) {
    const bool may_send_none =
        data.empty() && driver_.modes.legacy_demo() && connector.hardware_version < kTkLegacyTimeHardware;
    if (!may_send_none) {
      debug_printf(is_2b ? DLOG_TS "tessik_conn TK: %s: Error, did not receive enough data for row calc data2b\n"
                         : DLOG_TS "tessik_conn TK: %s: Error, did not receive enough data for row calc data2\n",
                   services_.clock.wall_us(), connector.periph.name.c_str());
    }
    return;
  }
  const auto index = static_cast<std::size_t>(connector.periph.index);
  calc_times_.data2[index] = connector.periph.receive_time_us;
  std::array<ConnectorCountsInput, kTkChannels> inputs{};
  for (int channel = 0; channel < kTkChannels; ++channel) {
    const auto c = static_cast<std::size_t>(channel);
    const int row = row_of(connector, channel);
    if (row < 0) continue;
    const auto r = static_cast<std::size_t>(row);
    calc_->block_counts[r] = decoded->counts[c];
    if (is_2b) {
      calc_->block_seeds[r] = static_cast<uint8_t>(std::min(255, calc_->block_seeds[r] + decoded->new_seeds[c]));
      calc_->block_duration_ms[r] = 0;
      calc_->tail[0] |= 0x01u;
    } else {
      calc_->block_duration_ms[r] = decoded->new_seed_time_ms(channel);
    }
    inputs[c] = {row, calc_->block_counts[r], calc_->block_duration_ms[r], calc_->block_seeds[r]};
  }
  auto event = std::make_shared<veltrin::event::RowSeedDataEvent>();
  if (!seed_messages_->second_report(connector.periph.index, driver_.map.row_count, inputs, pending_voltage_[index],
                                     pending_current_[index], event->message())) {
    return;
  }
  pending_voltage_[index].reset();
  pending_current_[index].reset();
  tk_publish(std::move(event));
}

void TkSeedData::rum_records(const TkConnector& connector, std::span<const uint8_t> data) {
  if (data.size() % kTkRumRecordSize != 0) {
    debug_printf(DLOG_TS "tessik_conn TK: %s: RUM data is not even multiple of RUM data size\n",
                 services_.clock.wall_us(), connector.periph.name.c_str());
    return;
  }
  const bool legacy_layout = driver_.modes.legacy_demo() && connector.hardware_version < kTkLegacyRumHardware;
  const bool events = events_wanted();
  for (std::size_t at = 0; at + kTkRumRecordSize <= data.size(); at += kTkRumRecordSize) {
    const auto bytes = std::span<const uint8_t, kTkRumRecordSize>(data.data() + at, kTkRumRecordSize);
    std::array<uint8_t, kTkRumRecordSize> record{};
    if (legacy_layout) {
      record = tk_rum_record_from_old(bytes);
    } else {
      std::copy(bytes.begin(), bytes.end(), record.begin());
    }
    if (!tk_rum_record_valid(record)) continue;
    const int row = row_of(connector, tk_rum_record_channel(record));
    if (row < 0) continue;
    const auto r = static_cast<std::size_t>(row);
    ConnectorRowUnitRecord decoded = decode_tk_rum_record(record);
    decoded.planter_row = row;
    if (rum_) {
      record[0] = static_cast<uint8_t>(row);
      record[31] &= 0x7Fu;
      std::memcpy(&rum_->entries[r], record.data(), record.size());
      rum_->average_lbs[r] = decoded.load_present
                                 ? static_cast<float>(calibrated_lbs(driver_.load_configs[r], decoded.average_bits))
                                 : 0.0f;
    }
    if (!events) continue;
    auto event = std::make_shared<veltrin::event::RowUnitDataEvent>();
    if (build_connector_row_unit(static_cast<uint64_t>(connector.periph.receive_time_us), decoded,
                                 connector.hardware_version, driver_.map.row_count, driver_.load_configs,
                                 event->message())) {
      tk_publish(std::move(event));
    }
  }
}

void TkSeedData::post_cycle() {
  if (!calc_) return;
  if (new_seed_source_ == NewSeedSource::CalcData) {
    ThreadComm::PlanterControlConnectorSeedsPacket seeds{};
    seeds.type = PLANTER_CONTROL_IN_NEW_SEEDS;
    std::copy(std::begin(calc_->block_seeds), std::end(calc_->block_seeds), seeds.new_seeds);
    post_to_planter_control(packet_bytes(seeds));
  }
  std::memcpy(calc_->reserved, &calc_times_, sizeof calc_times_);
  const int rows = std::min(driver_.map.row_count, kTkMapRows);
  if (opt::d_calcdata != 0 || opt::d_detailed_log != 0) {
    const int64_t time = services_.clock.wall_us();
    for (const std::string& line : tk_calc_dump_lines(*calc_, rows)) debug_printf(DLOG_TS "%s", time, line.c_str());
    if (rum_) {
      for (const std::string& line : tk_rum_dump_lines(*rum_, rows)) debug_printf(DLOG_TS "%s", time, line.c_str());
    }
  }
  const bool legacy = driver_.modes.legacy_demo();
  if (rum_ && (legacy || !row_module_source())) {
    ThreadComm::PlanterControlRowLiftPacket lift{};
    lift.type = PLANTER_CONTROL_IN_ROW_LIFT_STATUS;
    for (std::size_t r = 0; r < std::size(lift.rows); ++r) {
      lift.rows[r] = {static_cast<uint8_t>(rum_->entries[r].flags & 0x3Fu), rum_->entries[r].sensor_value};
    }
    post_to_planter_control(packet_bytes(lift));
    services_.poster.post(packet_bytes(*rum_));
  }
  rum_.reset();
  const bool electric = services_.electric_drives && services_.electric_drives();
  if (legacy || !electric) services_.poster.post(packet_bytes(*calc_));
  calc_.reset();
}

void TkSeedData::voltage(const TkConnector& connector, std::optional<uint8_t> voltage_x10, uint8_t aux_type,
                         uint8_t aux_value) {
  const auto index = static_cast<std::size_t>(connector.periph.index);
  if (!voltages_) {
    voltages_.emplace();
    voltages_->header.type = ThreadComm::DC_PACKET_TYPE_TK_VOLTAGE;
  }
  voltages_->header.time = connector.periph.receive_time_us;
  if (!voltage_x10 && aux_type == 0) voltage_x10 = aux_value;
  if (voltage_x10) {
    voltages_->voltage_valid[index] = 1;
    voltages_->voltage_x10[index] = *voltage_x10;
    voltage_new_[index] = true;
    pending_voltage_[index] = *voltage_x10;
  }
  if (aux_type == 4) {
    voltages_->current_valid[index] = 1;
    voltages_->current_x10[index] = aux_value;
    current_new_[index] = true;
    pending_current_[index] = aux_value;
  }
  const int64_t now = services_.clock.monotonic_us();
  if (now - voltages_posted_us_ > kTkRatePeriodUs) post_voltages(now);
}

void TkSeedData::post_voltages(int64_t now) {
  const ThreadComm::DcTkVoltagePacket& p = *voltages_;
  if (opt::d_tessikconn != 0) {
    const int64_t time = services_.clock.wall_us();
    debug_printf(DLOG_TS "tessik_conn TK Voltages: %i%s, %i%s, %i%s, %i%s\n", time, p.voltage_x10[0],
                 tk_new_mark(voltage_new_[0]), p.voltage_x10[1], tk_new_mark(voltage_new_[1]), p.voltage_x10[2],
                 tk_new_mark(voltage_new_[2]), p.voltage_x10[3], tk_new_mark(voltage_new_[3]));
    debug_printf(DLOG_TS "tessik_conn TK Current: %i%s, %i%s, %i%s, %i%s\n", time, p.current_x10[0],
                 tk_new_mark(current_new_[0]), p.current_x10[1], tk_new_mark(current_new_[1]), p.current_x10[2],
                 tk_new_mark(current_new_[2]), p.current_x10[3], tk_new_mark(current_new_[3]));
  }
  services_.poster.post(packet_bytes(p));
  voltages_.reset();
  voltage_new_ = {};
  current_new_ = {};
  voltages_posted_us_ = now;
}

void TkSeedData::peak_spacing(const TkConnector& connector, uint8_t aux_type, uint8_t value) {
  if (aux_type < 6 || aux_type > 8) return;
  const auto index = static_cast<std::size_t>(connector.periph.index);
  const auto place = static_cast<std::size_t>(aux_type - 6);
  const int shaft = connector.shaft_list[place];
  if (opt::d_peak_nominal_spacing != 0 && peaks_[index][place].held) {
    const int64_t time = services_.clock.wall_us();
    for (std::size_t c = 0; c < peaks_.size(); ++c) {
      const auto& s = peaks_[c];
      debug_printf(DLOG_TS "tessik_conn TK[%d] Peak Tnominal:  [1(%d) = %d]  [2(%d) = %d]  [3(%d) = %d]\n", time,
                   static_cast<int>(c), s[0].shaft, s[0].value, s[1].shaft, s[1].value, s[2].shaft, s[2].value);
    }
    peaks_ = {};
  }
  peaks_[index][place] = {true, shaft, value};
  if (shaft < 0 || shaft >= kTkMapHexShafts ||
      driver_.map.primary_connector[static_cast<std::size_t>(shaft)] != connector.periph.index) {
    return;
  }
  if (!peak_packet_) {
    peak_packet_.emplace();
    peak_packet_->header.type = ThreadComm::DC_PACKET_TYPE_TK_PEAK_NOMINAL_SPACING;
  }
  peak_packet_->header.time = connector.periph.receive_time_us;
  peak_packet_->value[static_cast<std::size_t>(shaft)] = value;
  const int64_t now = services_.clock.monotonic_us();
  if (now - peak_posted_us_ >= kTkRatePeriodUs) {
    services_.poster.post(packet_bytes(*peak_packet_));
    peak_packet_.reset();
    peak_posted_us_ = now;
  }
}

}  // namespace Comm
