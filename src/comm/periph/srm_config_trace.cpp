/*
 * Turns raw configuration and motor command payloads into readable log text. Each formatter reads
 * little-endian fields with srm_field, directly or through the small helpers, scales them and
 * appends them to a fresh string that it returns, so the calls share no state and need no order.
 * The fixed span extents state each payload's length, and the constant offsets rely on it.
 * Offsets, bit ranges and divisors mirror the code that fills the payload, for the kRotor
 * fill_krotor, so a layout change there must be repeated here.
 */
#include "comm/periph/srm_config_trace.h"

#include "comm/periph/srm_payload_bits.h"
#include "util/string_printf.h"

namespace Comm {
namespace {

// The cast reads the two bytes as two's complement: FF FF prints as -1, not 65535.
int16_t srm_trace_s16(std::span<const uint8_t> payload, std::size_t offset) {
  return static_cast<int16_t>(srm_field(payload, offset, 2));
}

int8_t srm_trace_s8(std::span<const uint8_t> payload, std::size_t offset) {
  return static_cast<int8_t>(payload[offset]);
}

// For unsigned fields. The double divisor forces a floating-point division, so raw 1234 with
// 1000.0 gives 1.234.
double srm_trace_scaled(std::span<const uint8_t> payload, std::size_t offset, std::size_t width, double divisor) {
  return srm_field(payload, offset, width) / divisor;
}

}  // namespace

std::string srm_general_config_trace(int index, std::span<const uint8_t, 10> p) {
  std::string line;
  // Arguments follow the format, not the byte order: the word at byte 6 is split into bits 10-15,
  // 0-5 and 6-8 and printed before byte 5. Byte 9 is not printed.
  string_printf(&line, "SRM: GeneralConfig[%d]:  %d %.1f %u %u %u %u %u %u %.3f %.3f", index, srm_trace_s16(p, 0),
                srm_trace_scaled(p, 2, 2, 10.0), srm_field(p, 4, 1, 0, 1), srm_field(p, 4, 1, 1, 2),
                srm_field(p, 4, 1, 3, 3), srm_field(p, 6, 2, 10, 6), srm_field(p, 6, 2, 0, 6), srm_field(p, 6, 2, 6, 3),
                srm_trace_scaled(p, 5, 1, 200.0), srm_trace_scaled(p, 8, 1, 1000.0));
  return line;
}

std::string srm_kalvorn_port_config_trace(int index, std::span<const uint8_t, 8> p) {
  std::string line;
  // Byte 7 counts steps of 5, so raw 3 prints as 15.000. The factor is a double because %.3f needs
  // one. Bit 1 of byte 0 is not printed.
  string_printf(&line, "SRM: KvPortConfig[%d]:  %u %u %u %u  %.4f %u %u %.3f  %u %u", index, srm_field(p, 0, 1, 0, 1),
                srm_field(p, 0, 1, 2, 1), srm_field(p, 0, 1, 3, 1), srm_field(p, 0, 1, 4, 4),
                srm_trace_scaled(p, 2, 2, 10000.0), srm_field(p, 4, 2), srm_field(p, 6, 1), srm_field(p, 7, 1) * 5.0,
                srm_field(p, 1, 1, 0, 1), srm_field(p, 1, 1, 1, 1));
  return line;
}

std::string srm_krotor_config_trace(int index, std::span<const uint8_t, 38> p) {
  std::string line;
  // Paired values are the two drive blocks that fill_krotor_drive writes 10 bytes apart, such as
  // the ratios at bytes 2 and 12. The first gyro number is the stored code, so turning rate mode 0
  // shows as 1. Bytes 23 and 24 are read signed: 0xFB prints as -5. The insecticide bytes from 26
  // on are not printed.
  string_printf(&line,
                "SRM: kRotorConfig[%d][%c]:  ratio = %.2f %.2f  seeds = %u %u  delay = %.3f %.3f %.3f %.3f %.3f %.3f  "
                "load rev = %.1f  gyro = %u %u  offsets = %d %d  %u  %u  flow = %d %d %d",
                index, 'A', srm_trace_scaled(p, 2, 2, 100.0), srm_trace_scaled(p, 12, 2, 100.0), srm_field(p, 1, 1),
                srm_field(p, 11, 1), srm_trace_scaled(p, 4, 2, 1000.0), srm_trace_scaled(p, 6, 2, 1000.0),
                srm_trace_scaled(p, 8, 2, 1000.0), srm_trace_scaled(p, 14, 2, 1000.0),
                srm_trace_scaled(p, 16, 2, 1000.0), srm_trace_scaled(p, 18, 2, 1000.0), srm_trace_scaled(p, 0, 1, 10.0),
                srm_field(p, 20, 2, 0, 2), srm_field(p, 20, 2, 11, 2), srm_trace_s8(p, 23), srm_trace_s8(p, 24),
                srm_field(p, 25, 1, 0, 6), srm_field(p, 25, 1, 6, 2), static_cast<int>(srm_field(p, 20, 2, 13, 1)),
                static_cast<int>(srm_field(p, 20, 2, 14, 2)), static_cast<int>(srm_field(p, 22, 1)));
  return line;
}

std::string srm_seed_sensor_config_trace(int index, std::span<const uint8_t, 2> p) {
  std::string line;
  string_printf(&line, "SRM: SeedSensorConfig[%d]:  misp = %.1f %.1f", index, srm_trace_scaled(p, 0, 1, 10.0),
                srm_trace_scaled(p, 1, 1, 10.0));
  return line;
}

std::string srm_ravelt_config_trace(int index, std::span<const uint8_t, 8> p) {
  std::string line;
  // Speed, offset and gain are stored in thousandths but printed with one decimal, so raw 1260
  // shows as 1.3. Only the offset can be negative.
  string_printf(&line,
                "SRM: JCConfig[%d]:  ground speed min = %.1f  offset = %.1f  gain = %.1f  min flights/seed = %.2f  "
                "stop when lifted = %u",
                index, srm_trace_scaled(p, 2, 2, 1000.0), srm_trace_s16(p, 4) / 1000.0,
                srm_trace_scaled(p, 6, 2, 1000.0), srm_trace_scaled(p, 1, 1, 100.0), srm_field(p, 0, 1, 0, 1));
  return line;
}

std::string srm_ravelt_sensor_config_trace(int index, std::span<const uint8_t, 2> p) {
  std::string line;
  string_printf(&line, "SRM: JCSensorConfig[%d]:  soy seeds/lb = %u", index, srm_field(p, 0, 2));
  return line;
}

std::string srm_firmer_calibration_trace(int index, std::span<const uint8_t, 12> p) {
  std::string line;
  // Only the first 8 of the 12 bytes are printed. The casts match %d, and the values stay within 0
  // to 65535.
  string_printf(&line, "SRM: FirmerCal[%d]:  %d %d %d %d", index, static_cast<int>(srm_field(p, 0, 2)),
                static_cast<int>(srm_field(p, 2, 2)), static_cast<int>(srm_field(p, 4, 2)),
                static_cast<int>(srm_field(p, 6, 2)));
  return line;
}

std::string srm_retrovel_calibration_trace(int index, std::span<const uint8_t, 8> p) {
  std::string line;
  // The first pair is unsigned in steps of 1/5000, so 5000 prints as 1.000. The second pair is
  // signed thousandths, so 0xFC18 prints as -1.000.
  string_printf(&line, "SRM: RetrovelCalibration[%d]: %6.3f %6.3f %7.3f %7.3f", index,
                srm_trace_scaled(p, 0, 2, 5000.0), srm_trace_scaled(p, 2, 2, 5000.0), srm_trace_s16(p, 4) / 1000.0,
                srm_trace_s16(p, 6) / 1000.0);
  return line;
}

std::string srm_wprism_config_trace(int index, std::span<const uint8_t, 6> p) {
  std::string line;
  string_printf(&line, "SRM: wPrismConfig[%d]:  %0.2f %0.2f %d", index, srm_trace_scaled(p, 0, 2, 100.0),
                srm_trace_scaled(p, 2, 2, 100.0), static_cast<int>(srm_field(p, 4, 1)));
  return line;
}

std::string srm_motor_command_trace(uint32_t address, std::span<const uint8_t, 8> c) {
  std::string line;
  // The command is two 32-bit words. The first holds the motor in bits 0-2, the mode in bits 3-5
  // and a speed in bits 14-31; the second holds a speed in bits 0-17 and the distance in bits
  // 18-31. A second word of 0x01900005 prints DTE 1.00 and FS 5.
  string_printf(&line, "SRM[%.02x]: motor[%d]: DTE: %0.2f, CS: %u, FS: %u, mode: 0x%x", address,
                static_cast<int>(srm_field(c, 0, 4, 0, 3)), srm_field(c, 4, 4, 18, 14) / 100.0,
                srm_field(c, 0, 4, 14, 18), srm_field(c, 4, 4, 0, 18), srm_field(c, 0, 4, 3, 3));
  return line;
}

}  // namespace Comm
