// The sensor messages of the row modules: wPrism tanks, the soil sensor,
// the strain sensor, flow reducers and blowers.
#include "comm/datasets/data_set.h"
#include "comm/datasets/scaled_fields.h"
#include "comm/framing/packet_dumps/packet_dump_fields.h"
#include "util/string_printf.h"

namespace Comm {

namespace {

double sensor_double(float value) { return static_cast<double>(value); }

constexpr double kSensorInchesOfWaterFullScale = 34.6;
constexpr double kSensorWordFullScale = 65535.0;
constexpr double kSensorFlowReducerVoltSteps = 20.0;

double sensor_inches_of_water(uint32_t raw) { return raw * kSensorInchesOfWaterFullScale / kSensorWordFullScale; }

}  // namespace

void dump_wprism_data(const DumpPayload& p, std::string& text) {
  const uint32_t tank = dump_bits(p.d(0), 6, 2);
  const uint32_t level = p.d(1) & 1u;
  const uint32_t control = dump_bits(p.d(1), 1, 3);
  const uint32_t command = dump_bits(p.d(1), 4, 2);
  string_appendf(
      &text,
      " srm=%2d seq=%2u tank_active=%u=%s level_sensor=%u=%s control_state=%u=%s cmd_tank_now=%u=%s "
      "supply=%u=%4.1fV events=%02x orange_pool=%u blue_pool=%u",
      p.srm_from_source(), dump_bits(p.d(0), 0, 6), tank, dump_name({"None  ", "Orange", "Blue  "}, tank, "?     "),
      level, dump_name({"Empty", "Full "}, level, "?"), control,
      dump_name({"Idle      ", "Transition", "Rundown   ", "Homing    ", "Dumping   "}, control, "?     "), command,
      dump_name({"Home  ", "Orange", "Blue  "}, command, "?     "), p.d(2), p.d(2) * 0.1, p.d(3), p.d(4), p.d(5));
}

void dump_firmer_reflectance_normalized(const DumpPayload& p, std::string& text) {
  using Record = SRM_DU_TessikFirmerReflectanceNormalized;
  const auto r = record_zero_filled<Record>(p.data());
  const uint32_t r574 = r.reflectance_574_nm_normalized_field();
  const uint32_t r850 = r.reflectance_850_nm_normalized_field();
  const uint32_t r940 = r.reflectance_940_nm_normalized_field();
  const uint32_t r1450 = r.reflectance_1450_nm_normalized_field();
  string_appendf(&text, " srm=%2d 574nm=%u=%7.3f%% 850nm=%u=%7.3f%% 940nm=%u=%7.3f%% 1450nm=%u=%7.3f%%",
                 p.srm_from_source(), r574, sensor_double(Record::reflectance_574_nm_normalized(r574)), r850,
                 sensor_double(Record::reflectance_850_nm_normalized(r850)), r940,
                 sensor_double(Record::reflectance_940_nm_normalized(r940)), r1450,
                 sensor_double(Record::reflectance_1450_nm_normalized(r1450)));
}

void dump_firmer_volts(const DumpPayload& p, std::string& text) {
  using Record = SRM_DU_TessikFirmerVolts;
  const auto r = record_zero_filled<Record>(p.data());
  string_appendf(&text,
                 " srm=%2d 574=%u=%4.2fV 850=%u=%4.2fV 940=%u=%4.2fV 940_z=%u=%4.2fV 1450=%u=%4.2fV supply=%u=%4.1fv "
                 "aux=%u=%4.2fV",
                 p.srm_from_source(), r.volts_574_nm_field(),
                 sensor_double(Record::volts_574_nm(r.volts_574_nm_field())), r.volts_850_nm_field(),
                 sensor_double(Record::volts_850_nm(r.volts_850_nm_field())), r.volts_940_nm_field(),
                 sensor_double(Record::volts_940_nm(r.volts_940_nm_field())), r.volts_940_nm_z_field(),
                 sensor_double(Record::volts_940_nm_z(r.volts_940_nm_z_field())), r.volts_1450_nm_field(),
                 sensor_double(Record::volts_1450_nm(r.volts_1450_nm_field())), r.supply_volts_field(),
                 sensor_double(Record::supply_volts(r.supply_volts_field())), r.aux_volts_field(),
                 sensor_double(Record::aux_volts(r.aux_volts_field())));
}

void dump_firmer_reflectance_raw(const DumpPayload& p, std::string& text) {
  using Record = SRM_DU_TessikFirmerReflectanceRaw;
  const auto r = record_zero_filled<Record>(p.data());
  const uint32_t r574 = r.reflectance_574_nm_raw_field();
  const uint32_t r850 = r.reflectance_850_nm_raw_field();
  const uint32_t r940 = r.reflectance_940_nm_raw_field();
  const uint32_t r1450 = r.reflectance_1450_nm_raw_field();
  const uint32_t height = r.height_off_target_field();
  string_appendf(
      &text, " srm=%2d 574nm=%u=%4.1f%% 850nm=%u=%4.1f%% 940nm=%u=%4.1f%% 1450nm=%u=%4.1f%% height=%u=%5.2fin",
      p.srm_from_source(), r574, sensor_double(Record::reflectance_574_nm_raw(r574)), r850,
      sensor_double(Record::reflectance_850_nm_raw(r850)), r940, sensor_double(Record::reflectance_940_nm_raw(r940)),
      r1450, sensor_double(Record::reflectance_1450_nm_raw(r1450)), height,
      sensor_double(Record::height_off_target(height)));
}

void dump_firmer_data(const DumpPayload& p, std::string& text) {
  using Record = SRM_DU_TessikFirmerData;
  const auto r = record_zero_filled<Record>(p.data());
  string_appendf(&text,
                 " srm=%2d om=%u=%5.3f%% moist=%u=%5.1f%% un_mst=%u=%5.1f%% signal=%u=%5.1f%% cln_fur=%u=%5.1f%% "
                 "cec=%u=%5.1f%% temp=%u=%5.1fF",
                 p.srm_from_source(), r.organic_matter_field(),
                 sensor_double(Record::organic_matter(r.organic_matter_field())), r.moisture_field(),
                 sensor_double(Record::moisture(r.moisture_field())), r.uniform_moisture_field(),
                 sensor_double(Record::uniform_moisture(r.uniform_moisture_field())), r.signal_quality_field(),
                 sensor_double(Record::signal_quality(r.signal_quality_field())), r.clean_furrow_field(),
                 sensor_double(Record::clean_furrow(r.clean_furrow_field())), r.cation_exchange_capacity_field(),
                 sensor_double(Record::cation_exchange_capacity(r.cation_exchange_capacity_field())),
                 r.temperature_field(), sensor_double(Record::temperature(r.temperature_field())));
}

void dump_firmer_calibration(const DumpPayload& p, std::string& text) {
  string_appendf(&text, " srm=%2d aux1_gain=%u aux1_offset=%u aux2_gain=%u aux2_offset=%u aux3_gain=%u aux2_offset=%u",
                 p.srm_from_source(), p.u16(0), p.u16(2), p.u16(4), p.u16(6), p.u16(8), p.u16(10));
}

void dump_retrovel_status(const DumpPayload& p, std::string& text) {
  const auto r = record_zero_filled<SRM_DU_RetrovelStatus>(p.data());
  string_appendf(&text,
                 " srm=%2d seq=%2u strain_top=%6.3flb strain_bottom=%6.3flb average_tension=%6.3flb "
                 "seed_contact=%5.1f%%",
                 p.srm_from_source(), dump_bits(p.d(0), 0, 6), r.strain_top(), r.strain_bottom(), r.average_tension(),
                 r.seed_contact());
}

void dump_retrovel_diagnostic(const DumpPayload& p, std::string& text) {
  const auto r = record_zero_filled<SRM_DU_RetrovelDiagnostic>(p.data());
  string_appendf(&text, " srm=%2d seq=%2u supply_voltage=%5.2fV", p.srm_from_source(), dump_bits(p.d(0), 0, 6),
                 r.supply_voltage());
}

void dump_retrovel_calibration(const DumpPayload& p, std::string& text) {
  const auto r = record_zero_filled<DU_SRM_RetrovelCalibration>(p.data());
  string_appendf(&text,
                 " srm=%2d strain_top_gain=%6.3flb/V strain_bottom_gain=%6.3flb/V strain_top_offset=%7.3flb "
                 "strain_bottom_offset=%7.3flb",
                 p.srm_from_source(), r.strain_top_gain(), r.strain_bottom_gain(), r.strain_top_offset(),
                 r.strain_bottom_offset());
}

void dump_flow_reducer_status(const DumpPayload& p, std::string& text) {
  const uint32_t volt = p.u16(0) >> 6;
  string_appendf(&text, " srm=%2d volt=%d=%.2fV pos=%d=%.2fdeg press_a=%d=%.1finH2O press_b=%d=%.1finH2O",
                 p.srm_from_source(), static_cast<int>(volt), volt / kSensorFlowReducerVoltSteps,
                 static_cast<int>(p.u16(2)), p.u16(2) * 360.0 / kSensorWordFullScale, static_cast<int>(p.u16(4)),
                 sensor_inches_of_water(p.u16(4)), static_cast<int>(p.u16(6)), sensor_inches_of_water(p.u16(6)));
}

void dump_blower_control_status(const DumpPayload& p, std::string& text) {
  const uint32_t volt = p.u16(0) >> 6;
  const int inhibited = static_cast<int>(p.d(4) & 1u);
  const int faulted = static_cast<int>(dump_bits(p.d(4), 1, 1));
  const int open = static_cast<int>(dump_bits(p.d(4), 2, 1));
  string_appendf(&text, " srm=%2d volt=%d=%.2fV press=%d=%.1finH2O f_inh=%d=%s f_fault=%d=%s f_open=%d=%s",
                 p.srm_from_source(), static_cast<int>(volt), volt / kSensorFlowReducerVoltSteps,
                 static_cast<int>(p.u16(2)), sensor_inches_of_water(p.u16(2)), inhibited,
                 inhibited != 0 ? "inhibited" : "not-inhibited", faulted, faulted != 0 ? "faulted" : "not-faulted",
                 open, open != 0 ? "open" : "not-open");
}

}  // namespace Comm
