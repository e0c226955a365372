/*
 * Turns the raw integer fields of the soil and strain sensor messages into values in units. The
 * soil conversions are static: a caller takes a field from the matching accessor in the header and
 * passes it in, and firmer_scaled does the arithmetic in float. The strain sensor accessors read
 * words from their own record and compute in double. Nothing here keeps state or clamps a result.
 */
#include "comm/datasets/scaled_fields.h"

namespace Comm {

namespace {

// Each operation rounds to float on its own statement, so no build may fuse
// the product and the difference.
float firmer_scaled(uint32_t raw, float factor) {
  // The header's fields are at most 10 bits wide, so this conversion is exact and the first
  // rounding comes with the product.
  float value = static_cast<float>(raw);
  value = value * factor;
  return value;
}

float firmer_scaled(uint32_t raw, float factor, float offset) {
  float value = firmer_scaled(raw, factor);
  // The offset is in output units, so it comes off after scaling: a reflectance of 500 gives 50 -
  // 2 = 48, and a raw 0 gives -2.
  value = value - offset;
  return value;
}

constexpr float kFirmerTenth = 0.1f;
// Exact in float; a full byte of 255 gives 127.5, so percentages above 100 are possible.
constexpr float kFirmerHalf = 0.5f;
constexpr float kFirmerReflectanceOffset = 2.0f;
constexpr float kFirmerHundredth = 0.01f;
// In inches: the 6-bit height runs from -0.1 at raw 0 through 0 at raw 10 to 0.53 at raw 63.
constexpr float kFirmerHeightOffset = 0.1f;
constexpr float kFirmerChannelVoltStep = 0.013f;
constexpr float kFirmerSupplyVoltStep = 0.07f;

// The Retrovel constants named Steps are divisors, counts per unit, unlike the Firmer factors
// above: a gain word of 5000 is 1.0.
constexpr double kRetrovelGainSteps = 5000.0;
constexpr double kRetrovelOffsetSteps = 1000.0;
constexpr double kRetrovelStrainSteps = 1000.0;
constexpr double kRetrovelStrainOffset = 1.0;
constexpr double kRetrovelVoltageSteps = 100.0;
constexpr double kRetrovelSeedContactStep = 0.5;

double retrovel_unsigned_word(const ModuleRecord& record, std::size_t at) { return record.word16(at); }
double retrovel_signed_word(const ModuleRecord& record, std::size_t at) {
  // The cast restores the sign: 0xFFFF becomes -1, or -0.001 lb as an offset, where the unsigned
  // word would give 65.535.
  return static_cast<int16_t>(record.word16(at));
}
double retrovel_strain(const ModuleRecord& record, std::size_t at) {
  double value = retrovel_unsigned_word(record, at) / kRetrovelStrainSteps;
  // Subtracted in pounds, after the division: a word of 1500 gives 0.5, and a word of 0 gives -1.
  value = value - kRetrovelStrainOffset;
  return value;
}

}  // namespace

float SRM_DU_TessikFirmerData::organic_matter(uint32_t raw) { return firmer_scaled(raw, kFirmerTenth); }
float SRM_DU_TessikFirmerData::moisture(uint32_t raw) { return firmer_scaled(raw, kFirmerHalf); }
float SRM_DU_TessikFirmerData::uniform_moisture(uint32_t raw) { return firmer_scaled(raw, kFirmerHalf); }
float SRM_DU_TessikFirmerData::signal_quality(uint32_t raw) { return firmer_scaled(raw, kFirmerHalf); }
float SRM_DU_TessikFirmerData::clean_furrow(uint32_t raw) { return firmer_scaled(raw, kFirmerHalf); }
float SRM_DU_TessikFirmerData::cation_exchange_capacity(uint32_t raw) { return firmer_scaled(raw, kFirmerHalf); }
float SRM_DU_TessikFirmerData::temperature(uint32_t raw) { return firmer_scaled(raw, kFirmerHalf); }

float SRM_DU_TessikFirmerReflectanceNormalized::reflectance_574_nm_normalized(uint32_t raw) {
  return firmer_scaled(raw, kFirmerTenth, kFirmerReflectanceOffset);
}
float SRM_DU_TessikFirmerReflectanceNormalized::reflectance_850_nm_normalized(uint32_t raw) {
  return firmer_scaled(raw, kFirmerTenth, kFirmerReflectanceOffset);
}
float SRM_DU_TessikFirmerReflectanceNormalized::reflectance_940_nm_normalized(uint32_t raw) {
  return firmer_scaled(raw, kFirmerTenth, kFirmerReflectanceOffset);
}
float SRM_DU_TessikFirmerReflectanceNormalized::reflectance_1450_nm_normalized(uint32_t raw) {
  return firmer_scaled(raw, kFirmerTenth, kFirmerReflectanceOffset);
}

// The 574 nm field sits in bits 6-15 of its word and the other three in bits 0-9, so raw must come
// from its own accessor although the scaling is the same.
float SRM_DU_TessikFirmerReflectanceRaw::reflectance_574_nm_raw(uint32_t raw) {
  return firmer_scaled(raw, kFirmerTenth, kFirmerReflectanceOffset);
}
float SRM_DU_TessikFirmerReflectanceRaw::reflectance_850_nm_raw(uint32_t raw) {
  return firmer_scaled(raw, kFirmerTenth, kFirmerReflectanceOffset);
}
float SRM_DU_TessikFirmerReflectanceRaw::reflectance_940_nm_raw(uint32_t raw) {
  return firmer_scaled(raw, kFirmerTenth, kFirmerReflectanceOffset);
}
float SRM_DU_TessikFirmerReflectanceRaw::reflectance_1450_nm_raw(uint32_t raw) {
  return firmer_scaled(raw, kFirmerTenth, kFirmerReflectanceOffset);
}
float SRM_DU_TessikFirmerReflectanceRaw::height_off_target(uint32_t raw) {
  return firmer_scaled(raw, kFirmerHundredth, kFirmerHeightOffset);
}

float SRM_DU_TessikFirmerVolts::volts_574_nm(uint32_t raw) { return firmer_scaled(raw, kFirmerChannelVoltStep); }
float SRM_DU_TessikFirmerVolts::volts_850_nm(uint32_t raw) { return firmer_scaled(raw, kFirmerChannelVoltStep); }
float SRM_DU_TessikFirmerVolts::volts_940_nm(uint32_t raw) { return firmer_scaled(raw, kFirmerChannelVoltStep); }
float SRM_DU_TessikFirmerVolts::volts_940_nm_z(uint32_t raw) { return firmer_scaled(raw, kFirmerChannelVoltStep); }
float SRM_DU_TessikFirmerVolts::volts_1450_nm(uint32_t raw) { return firmer_scaled(raw, kFirmerChannelVoltStep); }
float SRM_DU_TessikFirmerVolts::supply_volts(uint32_t raw) { return firmer_scaled(raw, kFirmerSupplyVoltStep); }
float SRM_DU_TessikFirmerVolts::aux_volts(uint32_t raw) { return firmer_scaled(raw, kFirmerChannelVoltStep); }

double DU_SRM_RetrovelCalibration::strain_top_gain() const {
  return retrovel_unsigned_word(view(), 0) / kRetrovelGainSteps;
}
double DU_SRM_RetrovelCalibration::strain_bottom_gain() const {
  return retrovel_unsigned_word(view(), 2) / kRetrovelGainSteps;
}
double DU_SRM_RetrovelCalibration::strain_top_offset() const {
  return retrovel_signed_word(view(), 4) / kRetrovelOffsetSteps;
}
double DU_SRM_RetrovelCalibration::strain_bottom_offset() const {
  return retrovel_signed_word(view(), 6) / kRetrovelOffsetSteps;
}

double SRM_DU_RetrovelStatus::strain_top() const { return retrovel_strain(view(), 1); }
double SRM_DU_RetrovelStatus::strain_bottom() const { return retrovel_strain(view(), 3); }
double SRM_DU_RetrovelStatus::average_tension() const { return retrovel_strain(view(), 5); }
// A byte of 200 is 100 percent.
double SRM_DU_RetrovelStatus::seed_contact() const { return bytes[7] * kRetrovelSeedContactStep; }

double SRM_DU_RetrovelDiagnostic::supply_voltage() const {
  return retrovel_unsigned_word(view(), 1) / kRetrovelVoltageSteps;
}

}  // namespace Comm
