#include "dataproc/module_blocks/diagnostics_block.h"

#include <cmath>
#include <cstring>

#include "config_manager/change_classes.h"
#include "dataproc/module_blocks/aux_sensor_readings.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "packets/comm_in_kv_packets.h"
#include "packets/dc_firmer_packets.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_krotor_packets.h"
#include "packets/dc_row_status_packets.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/dc_srm_packets.h"
#include "packets/dc_tk_packets.h"
#include "packets/gui_packets.h"
#include "platform/clock_source.h"
#include "syslog/event_posting.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr float kTkLowVolts = 9.0f;
constexpr float kTkNormalVolts = 10.0f;
constexpr int32_t kDiagExpirySeconds = 10;
constexpr uint8_t kRowUnitReports = 0x80;
constexpr uint8_t kRowUnitNoFigure = 255;
constexpr uint8_t kWPrismPresent = 0x40;
constexpr uint32_t kKdosePresent = 0x01;
constexpr int kKdoseFirstReading = 3;
constexpr std::size_t kKdoseGroupByte = 55;  // the kDose pump's slot, after the 55 slot rows
constexpr int kFirmerSupplyByte = 7;
constexpr float kFirmerSupplyScale = 0.07f;

void write_reading(DiagnosticReading& reading, bool present, float a, float b, float c, float d, int32_t time_s) {
  reading = present ? DiagnosticReading{1, a, b, c, d, time_s} : DiagnosticReading{0, 0.0f, 0.0f, 0.0f, 0.0f, time_s};
}

float row_unit_figure(uint8_t value) { return value == kRowUnitNoFigure ? 0.0f : static_cast<float>(value) / 10.0f; }

// The byte of a 32-bit word, lowest first.
uint8_t word_byte(uint32_t word, int index) { return static_cast<uint8_t>(word >> (8 * index)); }

bool expire(DiagnosticReading& reading, int32_t now_s) {
  if (reading.present == 0 || int64_t{now_s} - reading.time_s <= kDiagExpirySeconds) return false;
  reading.present = 0;
  return true;
}

}  // namespace

DiagnosticsBlock::DiagnosticsBlock(ClockSource& clock, EventPoster post_event)
    : clock_(clock), post_event_(std::move(post_event)) {}

void DiagnosticsBlock::post_system_event(int32_t code, int32_t component, bool active) {
  syslog_post_event(code, component, active, 1, "", nullptr);
}

int32_t DiagnosticsBlock::now_s() const { return static_cast<int32_t>(clock_.monotonic_us() / 1'000'000); }

void DiagnosticsBlock::post() const { post_gui_block(GUI_DATA_IN_DIAGNOSTIC_DATA, block_); }

void DiagnosticsBlock::set_low_voltage_event(int connector, bool active) {
  auto& flag = low_voltage_[static_cast<std::size_t>(connector)];
  if (flag == active) return;
  flag = active;
  if (post_event_) post_event_(kTkLowVoltageEvent, connector, active);
}

void DiagnosticsBlock::update_tk_voltage_readings(const ThreadComm::DcTkVoltagePacket& packet,
                                                  const veltrin::config::PlanterConfig& config,
                                                  const system_info_data& info) {
  const int32_t now = now_s();
  const bool demo = info.demo_mode() && info.system_mode == 0;
  for (int i = 0; i < kDiagTkConnectors; ++i) {
    DiagnosticReading& r = block_.tk[i];
    if (demo) {
      r.a = static_cast<float>(11.0 + random_.uniform());
      r.c = static_cast<float>(8.0 + random_.uniform());
      r.present = kDiagTkNormal;
      r.time_s = now;
      continue;
    }
    if (packet.voltage_valid[i] != 0) {
      r.a = static_cast<float>(packet.voltage_x10[i]) / 10.0f;
      if (r.a > 0.0f && r.a <= kTkLowVolts) {
        r.present = kDiagTkLowVoltage;
        set_low_voltage_event(i, true);
      } else {
        r.present = kDiagTkNormal;
        if (r.a >= kTkNormalVolts) set_low_voltage_event(i, false);
      }
      r.time_s = now;
    }
    if (packet.current_valid[i] != 0) {
      r.c = static_cast<float>(packet.current_x10[i]) / 10.0f;
      r.time_s = now;
    }
  }
  if (down_force_hardware_present(info) && !ThreadComm::kalvorn_down_force(config)) {
    auto* command = new ThreadComm::comm_in_kv_tessik_conn_voltage_data_cmd();
    for (int i = 0; i < kDiagTkConnectors; ++i) {
      command->value[static_cast<std::size_t>(i)] = static_cast<int32_t>(std::lround(block_.tk[i].a * 10.0f));
    }
    ThreadComm::post_comm_in(command);
  }
  post();
}

static_assert(kDiagAuxChannels == ThreadComm::kRowUnitSensors);
static_assert(kDiagRows == ThreadComm::kRowUnitRows);

void DiagnosticsBlock::update_row_unit_readings(const ThreadComm::DcRowUnitPacket& packet) {
  const int32_t now = now_s();
  for (int row = 0; row < kDiagRows; ++row) {
    const ThreadComm::DcRowUnitEntryA& entry = packet.entries[row];
    // Row modules mark a reporting row in both bytes, connectors in the flags only.
    const bool reports = (entry.reports & kRowUnitReports) != 0 || (entry.flags & kRowUnitReports) != 0;
    write_reading(block_.row_unit[row], reports, row_unit_figure(entry.velocity_pct),
                  row_unit_figure(entry.sensor_value), static_cast<float>(entry.supply_voltage_x10) / 10.0f,
                  static_cast<float>(entry.supply_voltage_std_dev_x10) / 10.0f, now);
    const ThreadComm::DcRowUnitEntryB& details = packet.details[row];
    for (int k = 0; k < kDiagAuxChannels; ++k) {
      block_.aux_types[row][k] = details.sensor_type[k];
      block_.aux_raw[row][k] = details.sensor_average[k];
    }
  }
  post();
  const GuiAuxSensorBlock aux = aux_sensor_block(packet);
  if (aux_sensors_posted_ && std::memcmp(&aux, &aux_sensors_, sizeof aux) == 0) return;
  aux_sensors_ = aux;
  aux_sensors_posted_ = true;
  post_gui_block(GUI_DATA_IN_AUX_SENSORS, aux_sensors_);
}

void DiagnosticsBlock::update_krotor_readings(const ThreadComm::DcKrotorDiagnosticsPacket& packet) {
  const int32_t now = now_s();
  for (int slot = 0; slot < kDiagDriveGroups; ++slot) {
    for (int drive = 0; drive < kDiagKrotorReadings; ++drive) {
      const ThreadComm::DcKrotorDiagnosticsEntry entry = packet.entries[slot][drive];
      write_reading(block_.drive_groups[slot][drive], entry.present != 0, static_cast<float>(entry.voltage_x10) / 10.0f,
                    0.0f, static_cast<float>(entry.current_x100) / 100.0f, 0.0f, now);
    }
  }
  post();
}

void DiagnosticsBlock::update_kdose_readings(const ThreadComm::DcLiquidDiagnosticsPacket& packet,
                                             const system_info_data& info) {
  const int32_t now = now_s();
  const uint8_t pump_group = info.srm_row[kKdoseGroupByte];
  for (int product = 0; product < ThreadComm::kLiquidPacketProducts; ++product) {
    const int index = kKdoseFirstReading + product;
    for (int slot = 0; slot < kDiagDriveGroups; ++slot) {
      const uint32_t word = packet.modules[slot][product].word0;
      write_reading(block_.drive_groups[slot][index], (word & kKdosePresent) != 0,
                    static_cast<float>(word_byte(word, 1)) / 10.0f, 0.0f, 0.0f, 0.0f, now);
    }
    if (pump_group < kDiagDriveGroups) {
      const uint32_t header = packet.pump[product].word0;
      write_reading(block_.drive_groups[pump_group][index], (header & kKdosePresent) != 0,
                    static_cast<float>(word_byte(header, 1)) / 10.0f, 0.0f, 0.0f, 0.0f, now);
    }
  }
  post();
}

void DiagnosticsBlock::update_vellox_readings(const ThreadComm::DcVelloxDiagnosticsPacket& packet) {
  const int32_t now = now_s();
  for (int row = 0; row < kDiagRows; ++row) {
    const ThreadComm::VelloxRowDiagnostics d = packet.rows[row];
    const bool reported =
        d.stability != 0 || d.voltage != 0 || d.current != 0 || d.duty_cycle != 0 || d.flight_height != 0;
    write_reading(block_.vellox[row], reported, static_cast<float>(d.voltage) / 40.0f, 0.0f,
                  static_cast<float>(d.current) / 100.0f, 0.0f, now);
  }
  post();
}

void DiagnosticsBlock::update_tessikfirmer_voltages(const ThreadComm::DcFirmerTablePacket& packet) {
  for (int row = 0; row < kDiagRows; ++row) {
    block_.tessikfirmer_volts[row].a = static_cast<float>(packet.rows[row][kFirmerSupplyByte]) * kFirmerSupplyScale;
  }
  post();
}

void DiagnosticsBlock::update_wprism_readings(const ThreadComm::DcWPrismDataPacket& packet) {
  const int32_t now = now_s();
  for (int row = 0; row < kDiagRows; ++row) {
    const uint8_t* bytes = packet.rows[row];
    write_reading(block_.wprism[row], (bytes[1] & kWPrismPresent) != 0, static_cast<float>(bytes[2]) / 10.0f, 0.0f,
                  0.0f, 0.0f, now);
  }
  post();
}

void DiagnosticsBlock::update_flow_reducer_reading(const ThreadComm::DcSrmFlowReducerPacket& packet) {
  const uint16_t volts_x100 = packet.voltage_supply_x100;
  write_reading(block_.flow_reducer, true, static_cast<float>(volts_x100) / 100.0f, 0.0f, 0.0f, 0.0f, now_s());
  post();
}

void DiagnosticsBlock::update_blower_reading(const ThreadComm::DcSrmBlowerControlPacket& packet) {
  const uint16_t volts_x100 = packet.voltage_supply_x100;
  write_reading(block_.blower, true, static_cast<float>(volts_x100) / 100.0f, 0.0f, 0.0f, 0.0f, now_s());
  post();
}

void DiagnosticsBlock::expire_diagnostic_readings() {
  const int32_t now = now_s();
  bool cleared = false;
  for (DiagnosticReading& r : block_.tk) cleared |= expire(r, now);
  for (DiagnosticReading& r : block_.row_unit) cleared |= expire(r, now);
  for (auto& group : block_.drive_groups) {
    // The third kRotor drive's reading does not age.
    for (int index : {0, 1, 3, 4}) cleared |= expire(group[index], now);
  }
  for (DiagnosticReading& r : block_.vellox) cleared |= expire(r, now);
  if (cleared) post();
}
