/*
 * Turns raw row-module payloads into protobuf messages. The functions that take a payload wrap it
 * in a ModuleRecord and check its length before they read a value or write a field, so a refused
 * payload leaves the output untouched. They then copy words, bytes or bit fields into the message
 * the caller owns. Nothing is kept between calls. The gyro yaw takes two steps: one function
 * decodes it from the payload and another puts a yaw into a message.
 */
#include "comm/drivers/row_module_messages.h"

#include "FieldMapData.pb.h"
#include "comm/module_record.h"

namespace {

constexpr unsigned kSeedTimeBits[3] = {0, 10, 20};
constexpr unsigned kSeedClassBits[3] = {32, 36, 40};
// Five readings of 12 bits start right after the 4-bit sensor type and fill the word exactly: 4 +
// 5 * 12 = 64.
constexpr unsigned kAuxReadingBits[5] = {4, 16, 28, 40, 52};

// The division comes first and drops the low six bits, so 1000 gives 15 * 5 = 75, where
// multiplying first would give 78. The largest result is 1023 * 5 = 5115.
uint32_t supply_x100(uint16_t word) { return (word / 64u) * 5u; }

bool central(int module_index, bool central_present) {
  return central_present && module_index == kCentralModuleIndex;
}

}  // namespace

bool build_live_seed(uint64_t time_usec, uint32_t planter_row, std::span<const uint8_t> payload,
                     veltrin::protobuf::LiveSeedData& out) {
  const ModuleRecord message(payload);
  if (!message.held(kRowModulePayloadBytes)) return false;
  const uint64_t v = message.word64();
  out.set_monotonic_time_usec(time_usec);
  out.set_planter_row(planter_row);
  out.set_nominal_seed_time_ms(bit_field(v, 44, 10));
  out.set_nominal_seed_distance_inches_x4(bit_field(v, 54, 8));
  for (int seed = 0; seed < 3; ++seed) {
    const uint32_t seed_class = bit_field(v, kSeedClassBits[seed], 4);
    // A class of 0 adds no entry, so the message gets zero to three seeds and an entry's position
    // does not tell which of the three fields it came from. Class 1 adds the time but leaves the
    // characterization unset.
    if (seed_class == 0) continue;
    auto* entry = out.add_seed();
    entry->set_time_since_last_seed(bit_field(v, kSeedTimeBits[seed], 10));
    if (seed_class != 1) entry->set_characterization(seed_class);
  }
  return true;
}

bool build_flow_reducer(int module_index, bool central_present, uint64_t time_usec, std::span<const uint8_t> payload,
                        veltrin::protobuf::FlowReducerData& out) {
  const ModuleRecord message(payload);
  if (!central(module_index, central_present) || !message.held(kRowModulePayloadBytes)) return false;
  out.set_monotonic_time_usec(time_usec);
  out.set_voltage_supply_x100(supply_x100(message.word16(0)));
  out.set_position(message.word16(2));
  out.set_pressure_a(message.word16(4));
  out.set_pressure_b(message.word16(6));
  return true;
}

bool build_blower_control(int module_index, bool central_present, uint64_t time_usec,
                          std::span<const uint8_t> payload, veltrin::protobuf::BlowerControlData& out) {
  const ModuleRecord message(payload);
  if (!central(module_index, central_present) || !message.held(kBlowerStatusBytes)) return false;
  out.set_monotonic_time_usec(time_usec);
  out.set_voltage_supply_x100(supply_x100(message.word16(0)));
  out.set_pressure(message.word16(2));
  const uint8_t flags = message.byte(4);
  // A clear bit writes nothing, so the field keeps what out held before the call. Flags of 0x05
  // set inhibit and open but not fault.
  if ((flags & 0x01) != 0) out.set_fan_inhibit(true);
  if ((flags & 0x02) != 0) out.set_fan_fault(true);
  if ((flags & 0x04) != 0) out.set_fan_open(true);
  return true;
}

bool gyro_yaw_of_aux_data(std::span<const uint8_t> payload, int16_t* yaw) {
  const ModuleRecord message(payload);
  if (!message.held(kGyroAuxBytes)) return false;
  // The high four bits are ignored: 0x34 passes as 4, while 0x13 gives 3 and is refused.
  const uint32_t kind = message.byte(2) & 0x0Fu;
  if (kind != 0 && kind != 4) return false;
  // A null yaw makes the call a pure test of the message kind. The cast reads the word as signed,
  // so 0xFF9C becomes -100.
  if (yaw != nullptr) *yaw = static_cast<int16_t>(message.word16(0));
  return true;
}

void build_srm_gyro_sample(uint64_t time_usec, int16_t yaw, veltrin::protobuf::AccelAndGyroData& out) {
  out.set_monotonic_time_usec(time_usec);
  out.set_srm_gyro_yaw_x100(yaw);
}

bool build_high_speed_aux(uint64_t time_usec, uint32_t module_index, std::span<const uint8_t> payload,
                          veltrin::protobuf::HighSpeedAuxData& out) {
  const ModuleRecord message(payload);
  if (!message.held(kRowModulePayloadBytes)) return false;
  const uint64_t v = message.word64();
  out.set_monotonic_time_usec(time_usec);
  out.set_srm_index(module_index);
  out.set_sensor_type(bit_field(v, 0, 4));
  for (unsigned shift : kAuxReadingBits) out.add_sensor_reading(bit_field(v, shift, 12));
  return true;
}
