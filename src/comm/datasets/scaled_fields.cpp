#include "comm/datasets/scaled_fields.h"

namespace Comm {

namespace {

// Each operation rounds to float on its own statement, so no build may fuse
// the product and the difference.
float scaled(uint32_t raw, float factor) {
  float value = static_cast<float>(raw);
  value = value * factor;
  return value;
}

float scaled(uint32_t raw, float factor, float offset) {
  float value = scaled(raw, factor);
  value = value - offset;
  return value;
}

constexpr float kTenth = 0.1f;
constexpr float kHalf = 0.5f;
constexpr float kReflectanceOffset = 2.0f;
constexpr float kHundredth = 0.01f;
constexpr float kHeightOffset = 0.1f;
constexpr float kChannelVoltStep = 0.013f;
constexpr float kSupplyVoltStep = 0.07f;

constexpr double kGainSteps = 5000.0;
constexpr double kOffsetSteps = 1000.0;
constexpr double kStrainSteps = 1000.0;
constexpr double kStrainOffset = 1.0;
constexpr double kVoltageSteps = 100.0;
constexpr double kSeedContactStep = 0.5;

double unsigned_word(const ModuleRecord& record, std::size_t at) { return record.word16(at); }
double signed_word(const ModuleRecord& record, std::size_t at) { return static_cast<int16_t>(record.word16(at)); }
double strain(const ModuleRecord& record, std::size_t at) {
  double value = unsigned_word(record, at) / kStrainSteps;
  value = value - kStrainOffset;
  return value;
}

}  // namespace

float SRM_DU_TessikFirmerData::organic_matter(uint32_t raw) { return scaled(raw, kTenth); }
float SRM_DU_TessikFirmerData::moisture(uint32_t raw) { return scaled(raw, kHalf); }
float SRM_DU_TessikFirmerData::uniform_moisture(uint32_t raw) { return scaled(raw, kHalf); }
float SRM_DU_TessikFirmerData::signal_quality(uint32_t raw) { return scaled(raw, kHalf); }
float SRM_DU_TessikFirmerData::clean_furrow(uint32_t raw) { return scaled(raw, kHalf); }
float SRM_DU_TessikFirmerData::cation_exchange_capacity(uint32_t raw) { return scaled(raw, kHalf); }
float SRM_DU_TessikFirmerData::temperature(uint32_t raw) { return scaled(raw, kHalf); }

float SRM_DU_TessikFirmerReflectanceNormalized::reflectance_574_nm_normalized(uint32_t raw) {
  return scaled(raw, kTenth, kReflectanceOffset);
}
float SRM_DU_TessikFirmerReflectanceNormalized::reflectance_850_nm_normalized(uint32_t raw) {
  return scaled(raw, kTenth, kReflectanceOffset);
}
float SRM_DU_TessikFirmerReflectanceNormalized::reflectance_940_nm_normalized(uint32_t raw) {
  return scaled(raw, kTenth, kReflectanceOffset);
}
float SRM_DU_TessikFirmerReflectanceNormalized::reflectance_1450_nm_normalized(uint32_t raw) {
  return scaled(raw, kTenth, kReflectanceOffset);
}

float SRM_DU_TessikFirmerReflectanceRaw::reflectance_574_nm_raw(uint32_t raw) {
  return scaled(raw, kTenth, kReflectanceOffset);
}
float SRM_DU_TessikFirmerReflectanceRaw::reflectance_850_nm_raw(uint32_t raw) {
  return scaled(raw, kTenth, kReflectanceOffset);
}
float SRM_DU_TessikFirmerReflectanceRaw::reflectance_940_nm_raw(uint32_t raw) {
  return scaled(raw, kTenth, kReflectanceOffset);
}
float SRM_DU_TessikFirmerReflectanceRaw::reflectance_1450_nm_raw(uint32_t raw) {
  return scaled(raw, kTenth, kReflectanceOffset);
}
float SRM_DU_TessikFirmerReflectanceRaw::height_off_target(uint32_t raw) {
  return scaled(raw, kHundredth, kHeightOffset);
}

float SRM_DU_TessikFirmerVolts::volts_574_nm(uint32_t raw) { return scaled(raw, kChannelVoltStep); }
float SRM_DU_TessikFirmerVolts::volts_850_nm(uint32_t raw) { return scaled(raw, kChannelVoltStep); }
float SRM_DU_TessikFirmerVolts::volts_940_nm(uint32_t raw) { return scaled(raw, kChannelVoltStep); }
float SRM_DU_TessikFirmerVolts::volts_940_nm_z(uint32_t raw) { return scaled(raw, kChannelVoltStep); }
float SRM_DU_TessikFirmerVolts::volts_1450_nm(uint32_t raw) { return scaled(raw, kChannelVoltStep); }
float SRM_DU_TessikFirmerVolts::supply_volts(uint32_t raw) { return scaled(raw, kSupplyVoltStep); }
float SRM_DU_TessikFirmerVolts::aux_volts(uint32_t raw) { return scaled(raw, kChannelVoltStep); }

double DU_SRM_RetrovelCalibration::strain_top_gain() const { return unsigned_word(view(), 0) / kGainSteps; }
double DU_SRM_RetrovelCalibration::strain_bottom_gain() const { return unsigned_word(view(), 2) / kGainSteps; }
double DU_SRM_RetrovelCalibration::strain_top_offset() const { return signed_word(view(), 4) / kOffsetSteps; }
double DU_SRM_RetrovelCalibration::strain_bottom_offset() const { return signed_word(view(), 6) / kOffsetSteps; }

double SRM_DU_RetrovelStatus::strain_top() const { return strain(view(), 1); }
double SRM_DU_RetrovelStatus::strain_bottom() const { return strain(view(), 3); }
double SRM_DU_RetrovelStatus::average_tension() const { return strain(view(), 5); }
double SRM_DU_RetrovelStatus::seed_contact() const { return bytes[7] * kSeedContactStep; }

double SRM_DU_RetrovelDiagnostic::supply_voltage() const { return unsigned_word(view(), 1) / kVoltageSteps; }

}  // namespace Comm
