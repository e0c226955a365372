// The row modules' high-speed data packet read into its parts: the number
// of measurements, the sending module, the device and per measurement its
// kind and the 12-bit values a and b.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

enum HighSpeedKind : uint8_t {
  kHighSpeedVoltage = 1,
  kHighSpeedCurrent = 2,
  kHighSpeedDutyCycle = 3,
  kHighSpeedSpeed = 4,
};

struct HighSpeedMeasurement {
  uint8_t kind = 0;
  uint16_t a = 0;
  uint16_t b = 0;
};

struct HighSpeedSample {
  uint16_t count = 0;  // as sent; at most the two below hold data
  uint16_t module = 0;
  uint8_t device = 0;
  std::array<HighSpeedMeasurement, 2> measurements{};
};

// The DC_PACKET_TYPE_SRM_HIGH_SPEED_DATA body's bytes after its header:
// count (16 bits), module (16 bits) and the little-endian 64-bit word.
inline constexpr std::size_t kHighSpeedPayloadSize = 12;

// False when fewer than kHighSpeedPayloadSize bytes are given.
bool decode_high_speed_sample(const uint8_t* bytes, std::size_t size, HighSpeedSample& sample);

struct system_info_data;

// The planter row (0 to 53) the sending module serves; -1 for none or for
// a module number above 54.
int high_speed_sample_row(const HighSpeedSample& sample, const system_info_data& info);

// The debug-log line of a packet as a test takes it: prefix is the test's
// name with its trailing space.
void trace_high_speed_sample(const char* prefix, const char* state, const char* stage, const HighSpeedSample& sample,
                             int row);
