// The row-module messages whose readings travel as small integers, with one
// accessor per field that turns the raw field into its value in units. The
// soil sensor conversions take the raw field and compute in floats (a
// product, then a difference, each rounded to float); the strain sensor
// accessors read their record and compute in doubles.
#pragma once

#include <cstdint>

#include "comm/datasets/data_set.h"

inline constexpr std::size_t kFirmerSampleBytes = 8;
inline constexpr std::size_t kRetrovelStatusBytes = 8;
inline constexpr std::size_t kRetrovelDiagnosticsBytes = 3;
inline constexpr std::size_t kRetrovelCalibrationBytes = 8;

namespace Comm {

// "PGN_SRM_DU_TessikFirmerData": soil figures.
struct SRM_DU_TessikFirmerData : FixedRecord<kFirmerSampleBytes> {
  uint32_t organic_matter_field() const { return view().word16(0) >> 6; }
  uint32_t moisture_field() const { return bytes[2]; }
  uint32_t uniform_moisture_field() const { return bytes[3]; }
  uint32_t signal_quality_field() const { return bytes[4]; }
  uint32_t clean_furrow_field() const { return bytes[5]; }
  uint32_t cation_exchange_capacity_field() const { return bytes[6]; }
  uint32_t temperature_field() const { return bytes[7]; }

  // Percent, except temperature in degrees Fahrenheit.
  static float organic_matter(uint32_t raw);
  static float moisture(uint32_t raw);
  static float uniform_moisture(uint32_t raw);
  static float signal_quality(uint32_t raw);
  static float clean_furrow(uint32_t raw);
  static float cation_exchange_capacity(uint32_t raw);
  static float temperature(uint32_t raw);
};

// "PGN_SRM_DU_TessikFirmerReflectanceNormalized": four 10-bit reflectances
// in bits 6-15 of the words at bytes 0, 2, 4 and 6.
struct SRM_DU_TessikFirmerReflectanceNormalized : FixedRecord<kFirmerSampleBytes> {
  uint32_t reflectance_574_nm_normalized_field() const { return view().word16(0) >> 6; }
  uint32_t reflectance_850_nm_normalized_field() const { return view().word16(2) >> 6; }
  uint32_t reflectance_940_nm_normalized_field() const { return view().word16(4) >> 6; }
  uint32_t reflectance_1450_nm_normalized_field() const { return view().word16(6) >> 6; }

  // Percent.
  static float reflectance_574_nm_normalized(uint32_t raw);
  static float reflectance_850_nm_normalized(uint32_t raw);
  static float reflectance_940_nm_normalized(uint32_t raw);
  static float reflectance_1450_nm_normalized(uint32_t raw);
};

// "PGN_SRM_DU_TessikFirmerReflectanceRaw": four 10-bit reflectances and
// the 6-bit height off target in the top of the last word.
struct SRM_DU_TessikFirmerReflectanceRaw : FixedRecord<kFirmerSampleBytes> {
  uint32_t reflectance_574_nm_raw_field() const { return view().word16(0) >> 6; }
  uint32_t reflectance_850_nm_raw_field() const { return view().word16(2) & 0x3FFu; }
  uint32_t reflectance_940_nm_raw_field() const { return view().word16(4) & 0x3FFu; }
  uint32_t reflectance_1450_nm_raw_field() const { return view().word16(6) & 0x3FFu; }
  uint32_t height_off_target_field() const { return view().word16(6) >> 10; }

  // Percent; the height in inches.
  static float reflectance_574_nm_raw(uint32_t raw);
  static float reflectance_850_nm_raw(uint32_t raw);
  static float reflectance_940_nm_raw(uint32_t raw);
  static float reflectance_1450_nm_raw(uint32_t raw);
  static float height_off_target(uint32_t raw);
};

// "PGN_SRM_DU_TessikFirmerVolts": channel, supply and auxiliary voltages.
struct SRM_DU_TessikFirmerVolts : FixedRecord<kFirmerSampleBytes> {
  uint32_t volts_574_nm_field() const { return bytes[1]; }
  uint32_t volts_850_nm_field() const { return bytes[2]; }
  uint32_t volts_940_nm_field() const { return bytes[3]; }
  uint32_t volts_940_nm_z_field() const { return bytes[4]; }
  uint32_t volts_1450_nm_field() const { return bytes[5]; }
  uint32_t supply_volts_field() const { return bytes[6]; }
  uint32_t aux_volts_field() const { return bytes[7]; }

  // Volts.
  static float volts_574_nm(uint32_t raw);
  static float volts_850_nm(uint32_t raw);
  static float volts_940_nm(uint32_t raw);
  static float volts_940_nm_z(uint32_t raw);
  static float volts_1450_nm(uint32_t raw);
  static float supply_volts(uint32_t raw);
  static float aux_volts(uint32_t raw);
};

// "PGN_DU_SRM_RetrovelCalibration", sent by the display: unsigned gains in
// 1/5000 lb/V at bytes 0-1 and 2-3, signed offsets in 1/1000 lb at 4-5 and 6-7.
struct DU_SRM_RetrovelCalibration : FixedRecord<kRetrovelCalibrationBytes> {
  double strain_top_gain() const;
  double strain_bottom_gain() const;
  double strain_top_offset() const;
  double strain_bottom_offset() const;
};

// "PGN_SRM_DU_RetrovelStatus": byte 0 bits 0-5 the sequence; bytes 1-2, 3-4
// and 5-6 the top strain, bottom strain and average tension as 1000 +
// pounds x 1000; byte 7 the seed contact in half percent.
struct SRM_DU_RetrovelStatus : FixedRecord<kRetrovelStatusBytes> {
  // Pounds.
  double strain_top() const;
  double strain_bottom() const;
  double average_tension() const;
  // Percent.
  double seed_contact() const;
};

// "PGN_SRM_DU_RetrovelDiagnostic": byte 0 as in the status; bytes 1-2 the
// supply voltage in hundredths of a volt.
struct SRM_DU_RetrovelDiagnostic : FixedRecord<kRetrovelDiagnosticsBytes> {
  // Volts.
  double supply_voltage() const;
};

}  // namespace Comm
