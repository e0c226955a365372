// The scaled field accessors of the soil sensor, strain sensor and Lintrel
// control messages: exact float and double results, compared bit for bit.
#include "comm/datasets/scaled_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "comm/drivers/lintrel_control_data.h"
#include "comm/drivers/lintrel_data_logs.h"
#include "support/debug_log_lines.h"

namespace {

using Comm::DU_SRM_RetrovelCalibration;
using Comm::LNM_DU_ControlAndVrData;
using Comm::SRM_DU_RetrovelDiagnostic;
using Comm::SRM_DU_RetrovelStatus;
using Comm::SRM_DU_TessikFirmerData;
using Comm::SRM_DU_TessikFirmerReflectanceNormalized;
using Comm::SRM_DU_TessikFirmerReflectanceRaw;
using Comm::SRM_DU_TessikFirmerVolts;

using ScaledFieldsConversion = float (*)(uint32_t);

// The float whose bits are given, so the expected values are exact.
float scaled_fields_float(uint32_t bits) { return std::bit_cast<float>(bits); }

// The expected values follow float arithmetic step by step: the raw number is scaled, the product
// rounded to float, then the offset taken off and the result rounded again. Doing the sum in
// double and rounding once at the end would change some of them. For height 10 the product rounds
// to the float just below 0.1f, so the subtraction leaves minus one float step, -2^-27, where
// double arithmetic rounded at the end need not.
TEST(ScaledFieldsTest, SoilSensorConversionsRoundEachStepToFloat) {
  // The conversions are static functions of a raw number, so a case needs no message bytes.
  // Extracting the raw numbers from the bytes is tested separately below.
  struct Case {
    const char* name;
    ScaledFieldsConversion conversion;
    uint32_t raw;
    float expected;
  };
  const Case cases[] = {
      {"574 normalized 0", &SRM_DU_TessikFirmerReflectanceNormalized::reflectance_574_nm_normalized, 0, -2.0f},
      {"850 normalized 20", &SRM_DU_TessikFirmerReflectanceNormalized::reflectance_850_nm_normalized, 20, 0.0f},
      // 1023 x 0.1 - 2.0 in floats: 100.30000305.
      {"940 normalized 1023", &SRM_DU_TessikFirmerReflectanceNormalized::reflectance_940_nm_normalized, 1023,
       scaled_fields_float(0x42C8999Au)},
      {"1450 normalized 1023", &SRM_DU_TessikFirmerReflectanceNormalized::reflectance_1450_nm_normalized, 1023,
       scaled_fields_float(0x42C8999Au)},
      {"574 raw 0", &SRM_DU_TessikFirmerReflectanceRaw::reflectance_574_nm_raw, 0, -2.0f},
      {"850 raw 20", &SRM_DU_TessikFirmerReflectanceRaw::reflectance_850_nm_raw, 20, 0.0f},
      {"940 raw 1023", &SRM_DU_TessikFirmerReflectanceRaw::reflectance_940_nm_raw, 1023,
       scaled_fields_float(0x42C8999Au)},
      {"1450 raw 1023", &SRM_DU_TessikFirmerReflectanceRaw::reflectance_1450_nm_raw, 1023,
       scaled_fields_float(0x42C8999Au)},
      // 10 x 0.01 and 0.1 round differently as floats: about -7.45e-9, not 0.
      {"height 10", &SRM_DU_TessikFirmerReflectanceRaw::height_off_target, 10, scaled_fields_float(0xB2000000u)},
      {"height 0", &SRM_DU_TessikFirmerReflectanceRaw::height_off_target, 0, -0.1f},
      {"organic matter 9", &SRM_DU_TessikFirmerData::organic_matter, 9, scaled_fields_float(0x3F666667u)},
      {"moisture 255", &SRM_DU_TessikFirmerData::moisture, 255, 127.5f},
      {"uniform moisture 1", &SRM_DU_TessikFirmerData::uniform_moisture, 1, 0.5f},
      {"signal quality 200", &SRM_DU_TessikFirmerData::signal_quality, 200, 100.0f},
      {"clean furrow 3", &SRM_DU_TessikFirmerData::clean_furrow, 3, 1.5f},
      {"cation exchange 7", &SRM_DU_TessikFirmerData::cation_exchange_capacity, 7, 3.5f},
      {"temperature 150", &SRM_DU_TessikFirmerData::temperature, 150, 75.0f},
      // 3.31500006 and 17.8500004 as floats.
      {"574 volts 255", &SRM_DU_TessikFirmerVolts::volts_574_nm, 255, scaled_fields_float(0x405428F6u)},
      {"850 volts 255", &SRM_DU_TessikFirmerVolts::volts_850_nm, 255, scaled_fields_float(0x405428F6u)},
      {"940 volts 255", &SRM_DU_TessikFirmerVolts::volts_940_nm, 255, scaled_fields_float(0x405428F6u)},
      {"940 z volts 255", &SRM_DU_TessikFirmerVolts::volts_940_nm_z, 255, scaled_fields_float(0x405428F6u)},
      {"1450 volts 255", &SRM_DU_TessikFirmerVolts::volts_1450_nm, 255, scaled_fields_float(0x405428F6u)},
      {"aux volts 255", &SRM_DU_TessikFirmerVolts::aux_volts, 255, scaled_fields_float(0x405428F6u)},
      {"supply volts 255", &SRM_DU_TessikFirmerVolts::supply_volts, 255, scaled_fields_float(0x418ECCCDu)},
  };
  for (const Case& c : cases) {
    // Comparing the bits is stricter than comparing the floats: it tells 0.0 from -0.0 and accepts
    // no rounding difference. Raw 20 must therefore give positive zero, from 2.0 - 2.0.
    EXPECT_EQ(std::bit_cast<uint32_t>(c.conversion(c.raw)), std::bit_cast<uint32_t>(c.expected))
        << c.name << ": " << c.conversion(c.raw);
  }
  // The decimal literal rounds to the float 0x42C8999A, so this states the same result in readable
  // form.
  EXPECT_EQ(SRM_DU_TessikFirmerReflectanceNormalized::reflectance_574_nm_normalized(1023), 100.30000305f);
  EXPECT_NE(SRM_DU_TessikFirmerReflectanceRaw::height_off_target(10), 0.0f);
}

TEST(ScaledFieldsTest, SoilSensorFieldsComeFromTheirBits) {
  SRM_DU_TessikFirmerReflectanceRaw raw;
  // The bytes are chosen so that neighbouring fields differ or have clear bits beside them; a
  // wrong shift or mask then changes at least one value.
  raw.bytes = {0xC0, 0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x34, 0xA9};
  // Bytes 0 and 1 form the little-endian word 0xFFC0, and the field is its upper ten bits: 0xFFC0
  // >> 6 = 1023. The low six bits are zero here and take no part.
  EXPECT_EQ(raw.reflectance_574_nm_raw_field(), 1023u);
  EXPECT_EQ(raw.reflectance_850_nm_raw_field(), 1023u);
  // Bytes 4 and 5 form 0x0201, and here the field is the low ten bits, so it reads 0x201.
  EXPECT_EQ(raw.reflectance_940_nm_raw_field(), 0x201u);
  EXPECT_EQ(raw.reflectance_1450_nm_raw_field(), 0x134u);
  // Bytes 6 and 7 form 0xA934. Its low ten bits, 0x134, belong to the 1450 field above, and the
  // six bits over them give the height: 0xA934 >> 10 = 0x2A.
  EXPECT_EQ(raw.height_off_target_field(), 0x2Au);

  SRM_DU_TessikFirmerReflectanceNormalized normalized;
  // Byte 0 has its low six bits set and the field's two bits clear, the reverse of the raw record
  // above. The word is 0x403F, and 0x403F >> 6 = 0x100, so the six set bits must not leak in.
  normalized.bytes = {0x3F, 0x40, 0x00, 0xFF, 0x40, 0x00, 0xFF, 0xFF};
  EXPECT_EQ(normalized.reflectance_574_nm_normalized_field(), 0x100u);
  EXPECT_EQ(normalized.reflectance_850_nm_normalized_field(), 0x3FCu);
  // Here the field is the upper ten bits of bytes 4 and 5: 0x0040 >> 6 = 1. The raw record takes
  // the low ten bits of the same two bytes, so the two layouts can't share an accessor.
  EXPECT_EQ(normalized.reflectance_940_nm_normalized_field(), 1u);
  EXPECT_EQ(normalized.reflectance_1450_nm_normalized_field(), 1023u);

  SRM_DU_TessikFirmerData soil;
  // Organic matter spans two bytes: 0x027F >> 6 = 9. From byte 2 on, each byte holds its own
  // index, so a field read from the wrong byte shows which one it took.
  soil.bytes = {0x7F, 0x02, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(soil.organic_matter_field(), 9u);
  EXPECT_EQ(std::vector<uint32_t>({soil.moisture_field(), soil.uniform_moisture_field(), soil.signal_quality_field(),
                                   soil.clean_furrow_field(), soil.cation_exchange_capacity_field(),
                                   soil.temperature_field()}),
            std::vector<uint32_t>({2, 3, 4, 5, 6, 7}));

  SRM_DU_TessikFirmerVolts volts;
  // Byte 0 holds 9, which no expected value contains. The supply comes before the auxiliary
  // voltage in the record, in bytes 6 and 7.
  volts.bytes = {9, 1, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(std::vector<uint32_t>({volts.volts_574_nm_field(), volts.volts_850_nm_field(), volts.volts_940_nm_field(),
                                   volts.volts_940_nm_z_field(), volts.volts_1450_nm_field(),
                                   volts.supply_volts_field(), volts.aux_volts_field()}),
            std::vector<uint32_t>({1, 2, 3, 4, 5, 6, 7}));
}

TEST(ScaledFieldsTest, StrainSensorAccessorsComputeInDoubles) {
  SRM_DU_RetrovelStatus status;
  // Strain and tension are little-endian words converted as raw / 1000 - 1: 0x03E8 is 1000 and
  // gives 0.0, while a raw 0 gives -1.0. The last byte is halved, 255 to 127.5.
  status.bytes = {0x05, 0xE8, 0x03, 0x00, 0x00, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(status.strain_top(), 0.0);
  EXPECT_EQ(status.strain_bottom(), -1.0);
  // The same double expression must match exactly. The decimal 64.535 may differ from it in the
  // last bits, so the next check allows a few units there.
  EXPECT_EQ(status.average_tension(), 65535 / 1000.0 - 1.0);
  EXPECT_DOUBLE_EQ(status.average_tension(), 64.535);
  EXPECT_EQ(status.seed_contact(), 127.5);

  SRM_DU_RetrovelDiagnostic diagnostic;
  diagnostic.bytes = {0x05, 0xB0, 0x04};
  EXPECT_EQ(diagnostic.supply_voltage(), 1200 / 100.0);

  DU_SRM_RetrovelCalibration calibration;
  // The gains are unsigned and divided by 5000: 0xFFFF gives 13.107, where a signed reading would
  // give a small negative number, and 0x1388 is 5000, giving 1.0.
  calibration.bytes = {0xFF, 0xFF, 0x88, 0x13, 0x18, 0xFC, 0xE8, 0x03};
  EXPECT_EQ(calibration.strain_top_gain(), 65535 / 5000.0);
  EXPECT_DOUBLE_EQ(calibration.strain_top_gain(), 13.107);
  EXPECT_EQ(calibration.strain_bottom_gain(), 1.0);
  // The offsets are signed: 0xFC18 is -1000.
  EXPECT_EQ(calibration.strain_top_offset(), -1.0);
  EXPECT_EQ(calibration.strain_bottom_offset(), 1.0);
}

TEST(ScaledFieldsTest, LintrelAccessorsAreFloatQuotients) {
  LNM_DU_ControlAndVrData control;
  control.bytes[0] = 9;
  control.bytes[1] = 125;
  control.bytes[2] = 131;
  control.bytes[3] = 1;
  control.bytes[4] = 0xD0;  // 2000: no current
  control.bytes[5] = 0x07;
  control.bytes[6] = 0xFF;
  control.bytes[7] = 0xFF;
  control.bytes[44] = 0xD2;  // 1234
  control.bytes[45] = 0x04;
  control.bytes[47] = 144;
  // 9 / 10 as a float is 0.89999998, where 9 x 0.1f is 0.90000004.
  EXPECT_EQ(std::bit_cast<uint32_t>(control.controller_12v()), 0x3F666666u);
  // The quotient 9 / 10 and the product 9 x 0.1f end one bit apart, 0x3F666666 against 0x3F666667,
  // so neither formula can stand in for the other.
  EXPECT_NE(control.controller_12v(), SRM_DU_TessikFirmerData::organic_matter(9));
  EXPECT_EQ(control.aux_harness_gnd(), 125.0f / 10.0f);
  EXPECT_EQ(control.battery_a_volts(), 131.0f / 10.0f);
  EXPECT_EQ(control.battery_b_volts(), 0.1f);
  // The accessor just divides the word by 100. It takes off no zero point, so 2000 reads as 20.0.
  EXPECT_EQ(control.battery_a_amps(), 20.0f);
  // The word is read as unsigned; signed, 0xFFFF would give -0.01.
  EXPECT_EQ(control.battery_b_amps(), 65535.0f / 100.0f);
  // 1234 and 100 are exact floats, and their quotient is rounded once, to the float nearest 12.34.
  // That is also what the literal means, so plain equality holds.
  EXPECT_EQ(control.height_value(), 12.34f);
  EXPECT_EQ(control.protected_12v(), 14.4f);
}

TEST(ScaledFieldsTest, ShortMessageFillsTheRecordWithZeros) {
  const std::vector<uint8_t> message = {0x05, 0xE8, 0x03};
  const auto status = Comm::record_zero_filled<SRM_DU_RetrovelStatus>(message);
  EXPECT_EQ(status.strain_top(), 0.0);
  // A zero-filled field is not a reading of zero: raw 0 becomes 0 / 1000 - 1 = -1.0. The top
  // strain was inside the three bytes and keeps its value.
  EXPECT_EQ(status.strain_bottom(), -1.0);
  EXPECT_EQ(status.seed_contact(), 0.0);
  // An empty message is accepted as well and gives a record of zeros.
  const auto control = Comm::record_zero_filled<LNM_DU_ControlAndVrData>(std::vector<uint8_t>{});
  EXPECT_EQ(control.height_value(), 0.0f);
}

TEST(ScaledFieldsTest, LintrelControlLogPrintsTheHeightAccessor) {
  // Drops lines left from earlier, so the search below sees just what this call logged.
  take_log_lines();
  std::vector<uint8_t> data(48, 0);
  data[44] = 0xD2;
  data[45] = 0x04;
  Comm::log_lintrel_control_vr(0, "LNM #1", data);
  const std::vector<std::string> lines = take_log_lines();
  // The match covers the whole line, with its leading space and newline, but not its position
  // among the other lines.
  EXPECT_NE(std::find(lines.begin(), lines.end(), " height_value: 12.34\n"), lines.end());
}

}  // namespace
