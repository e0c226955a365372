// The electric drive messages of a row module and their fields. Byte 0
// of each holds the sequence (bits 0-5) and the drive group (bits 6-7).
#pragma once

#include <cstdint>

#include "comm/datasets/data_set.h"
#include "comm/datasets/row_records.h"

namespace Comm {

// "PGN_SRM_DU_kRotorDiagnostics": stability, current, supply voltage, duty
// cycle and two event-flag bytes.
struct SRM_DU_kRotorDiagnostics : FixedRecord<8> {};
// "PGN_SRM_DU_kRotorPerformance": five small event counters.
struct SRM_DU_kRotorPerformance : FixedRecord<6> {};

inline constexpr uint8_t kDriveStateNoSample = 15;
inline constexpr uint8_t kDriveStateSilent = 14;

inline uint8_t drive_state(const SRM_DU_kRotorStatus& status) { return status.bytes[1] & 0x0F; }
inline uint16_t actual_speed(const SRM_DU_kRotorStatus& status) { return status.view().word16(2); }
inline uint16_t commanded_speed(const SRM_DU_kRotorStatus& status) { return status.view().word16(4); }

inline uint32_t stability(const SRM_DU_kRotorDiagnostics& d) { return bit_field(d.view().word32(0), 12, 10); }
inline uint32_t motor_current(const SRM_DU_kRotorDiagnostics& d) { return bit_field(d.view().word32(0), 22, 10); }
inline uint8_t supply_voltage(const SRM_DU_kRotorDiagnostics& d) { return d.bytes[4]; }
inline uint8_t duty_halves(const SRM_DU_kRotorDiagnostics& d) { return d.bytes[5]; }

inline uint32_t perf1(const SRM_DU_kRotorPerformance& p) { return bit_field(p.view().word16(0), 12, 2); }
inline uint32_t perf2(const SRM_DU_kRotorPerformance& p) { return bit_field(p.view().word16(0), 14, 2); }
inline uint32_t perf3(const SRM_DU_kRotorPerformance& p) { return bit_field(p.view().word32(2), 24, 1); }
inline uint32_t perf4(const SRM_DU_kRotorPerformance& p) { return bit_field(p.view().word32(2), 0, 12); }
inline uint32_t perf5(const SRM_DU_kRotorPerformance& p) { return bit_field(p.view().word32(2), 12, 12); }

// Clears the five counters: word 0 keeps bits 0-11, word 1 bits 25-31.
inline void clear_performance(SRM_DU_kRotorPerformance& p) {
  p.bytes[1] &= 0x0F;
  p.bytes[2] = p.bytes[3] = p.bytes[4] = 0;
  p.bytes[5] &= 0xFE;
}

}  // namespace Comm
