/*
 * Unpacks a row module's high-speed packet, finds the planter row it belongs to and logs it.
 * Decoding comes first, since the other two functions work on the filled sample. The row lookup
 * also needs the current module-to-row table from the system information.
 */
#include "dataproc/health_checks/high_speed_sample.h"

#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "util/byte_buffer.h"

namespace {

uint16_t bits12(uint64_t word, int shift) { return static_cast<uint16_t>((word >> shift) & 0xFFFu); }
uint8_t bits4(uint64_t word, int shift) { return static_cast<uint8_t>((word >> shift) & 0xFu); }

}  // namespace

int high_speed_sample_row(const HighSpeedSample& sample, const system_info_data& info) {
  constexpr uint16_t kLastModule = 54;
  constexpr uint8_t kRows = 54;
  if (sample.module > kLastModule) return -1;
  // The module number was checked before it is used as an index. A table entry of 54 or more means
  // no row and gives -1.
  const uint8_t row = info.srm_row[sample.module];
  return row < kRows ? row : -1;
}

bool decode_high_speed_sample(const uint8_t* bytes, std::size_t size, HighSpeedSample& sample) {
  // Returns before sample is touched. Longer input is accepted, but only its first 12 bytes are
  // read.
  if (bytes == nullptr || size < kHighSpeedPayloadSize) return false;
  // A read-only view: the buffer is only read from.
  ByteBuffer input(const_cast<uint8_t*>(bytes), static_cast<uint32_t>(kHighSpeedPayloadSize), ByteBuffer::LittleEndian);
  uint32_t low = 0;
  uint32_t high = 0;
  input >> sample.count >> sample.module >> low >> high;
  // high must be widened before the shift, because shifting a 32-bit value by 32 is undefined.
  const uint64_t word = low | (uint64_t{high} << 32);
  sample.device = static_cast<uint8_t>(word & 0xFFu);
  // The first b value lies in bits 28 to 39, across both halves, which is why they are joined
  // first. A low half of 0x10641203 gives device 3, first kind 2, second kind 1 and first a 0x064
  // = 100.
  sample.measurements[0] = {bits4(word, 8), bits12(word, 16), bits12(word, 28)};
  sample.measurements[1] = {bits4(word, 12), bits12(word, 40), bits12(word, 52)};
  return true;
}

void trace_high_speed_sample(const char* prefix, const char* state, const char* stage, const HighSpeedSample& sample,
                             int row) {
  const HighSpeedMeasurement& first = sample.measurements[0];
  const HighSpeedMeasurement& second = sample.measurements[1];
  debug_printf(DLOG_TS "%sstate=%s stage=%s process_srm_high_speed_data fields=%u srm=%d row=%d device=%u f1t=%u "
                       "f1va=%u f1vb=%u f2t=%u f2va=%u f2vb=%u\n",
               get_current_time_us(), prefix, state, stage, sample.count, sample.module, row, sample.device, first.kind,
               first.a, first.b, second.kind, second.a, second.b);
}
