// RowUnitData of one SRM data sequence of the row-unit data set, and the
// load-sensor conversions it shares with the Tessik Connector driver.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace veltrin::protobuf {
class RowUnitData;
class RowUnitData_RowUnitDataDetails;
}  // namespace veltrin::protobuf

inline constexpr uint8_t kNoSpeedByte = 255;
inline constexpr uint8_t kNoCommandByte = 255;

// Per-row load-sensor calibration and flags that a producer holds.
struct RowLoadConfig {
  bool calibrated = false;
  int32_t zero_offset = 0;
  float scale = 0.0f;
  bool disabled_by_user = false;
  bool ignored = false;
  bool net_force_invalid = false;
};

struct AuxChannelSample {
  bool held = false;
  uint32_t type = 0;
  uint16_t raw = 0;
};

// The row's down-force monitor sample of the sequence.
struct DownForceMonitorSample {
  bool held = false;
  bool has_minimum = false;
  uint8_t minimum_byte = 0;
  uint8_t too_low_nibble = 0;
  bool has_net = false;
  uint8_t net_byte = 0;
  uint8_t command_byte = kNoCommandByte;
};

struct RowUnitRowInput {
  uint8_t speed_byte = kNoSpeedByte;
  std::array<AuxChannelSample, 3> aux{};
  DownForceMonitorSample monitor;
  // The latest load-sensor readings not yet reported.
  bool has_average = false;
  uint16_t average_bits = 0;
  bool has_std_dev = false;
  uint16_t std_dev_bits = 0;
  RowLoadConfig config;
};

struct RowUnitSequenceInput {
  uint64_t time_usec = 0;
  uint32_t sequence = 0;
  std::span<const RowUnitRowInput> rows;  // element r for planter row r, at most 54 are taken
};

// Auxiliary sensor types whose value is a count or code, passed on as it
// is; the other types are 12-bit readings.
bool aux_value_is_raw(uint32_t type);

// Minimum force of the monitor's byte in pounds: linear in five ranges, -250 to 4358.
int32_t decode_minimum_force_lbs(uint8_t b);

// The module's net-force byte in pounds: byte x 10 - 1000.
inline int32_t net_force_lbs(uint8_t b) { return int32_t{b} * 10 - 1000; }

// A row module's fixed-point load-pin gain for a row's configured gain (lb
// per count): lbs per raw bit, in steps of 1/10000; 0 for a gain that is
// not a number.
float row_unit_module_gain(float configured);
// A row's configured zero offset (counts) in the module's raw bits, 0 to 65535.
int32_t row_unit_module_zero_offset(int32_t configured);

// (raw - zero offset) x scale; only meaningful for a calibrated row.
double calibrated_lbs(const RowLoadConfig& config, double raw);

// False (nothing built) when the stamp is 0. A row gets an element when it
// has a monitor sample, a speed byte other than 255 or an auxiliary sample
// of a type other than 0. The load-pin readings and the flags are reported
// only with a monitor sample; the caller marks the readings of those rows
// as reported.
bool build_row_unit_data(const RowUnitSequenceInput& in, veltrin::protobuf::RowUnitData& out);

// Sets the three flags of a row element that the configuration marks.
void set_load_flags(const RowLoadConfig& config, veltrin::protobuf::RowUnitData_RowUnitDataDetails& details);
