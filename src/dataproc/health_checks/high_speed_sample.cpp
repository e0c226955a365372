#include "dataproc/health_checks/high_speed_sample.h"

namespace {

uint16_t bits12(uint64_t word, int shift) { return static_cast<uint16_t>((word >> shift) & 0xFFFu); }

}  // namespace

bool decode_high_speed_sample(const uint8_t* bytes, std::size_t size, HighSpeedSample& sample) {
  if (bytes == nullptr || size < kHighSpeedPayloadSize) return false;
  sample.count = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
  sample.module = static_cast<uint16_t>(bytes[2] | (bytes[3] << 8));
  uint64_t word = 0;
  for (int i = 7; i >= 0; --i) word = (word << 8) | bytes[4 + i];
  sample.device = static_cast<uint8_t>(word & 0xFFu);
  sample.measurements[0] = {static_cast<uint8_t>((word >> 8) & 0xFu), bits12(word, 16), bits12(word, 28)};
  sample.measurements[1] = {static_cast<uint8_t>((word >> 12) & 0xFu), bits12(word, 40), bits12(word, 52)};
  return true;
}
