// GUI_DATA_IN_SRM_EVENTS: the row event flags, one byte per event code,
// planter row (0 to 54) and, for two groups of codes, instance; non-zero
// means the event is active there. Posted whole, the record at offset 4.
// The data processing thread fills it as srm_event_status_t: per module
// slot the active bytes of every family, then the severity bytes of each
// family's indicators (1 when none).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kSrmEventSlots = 55;
inline constexpr int kSrmEventDrives = 2;
inline constexpr int kSrmEventProducts = 2;

// The codes of each family: first code and count.
inline constexpr int32_t kSrmFirstCode = 900;
inline constexpr int kSrmCodes = 38;
inline constexpr int32_t kKRotorModuleFirstCode = 1000;
inline constexpr int kKRotorModuleCodes = 32;
inline constexpr int32_t kKRotorDriveFirstCode = 1032;
inline constexpr int kKRotorDriveCodes = 16;
inline constexpr int32_t kKRotorHealthFirstCode = 1064;
inline constexpr int kKRotorHealthCodes = 36;
inline constexpr int32_t kVelloxFirstCode = 1200;
inline constexpr int kVelloxCodes = 54;
inline constexpr int32_t kVelloxHealthFirstCode = 1264;
inline constexpr int kVelloxHealthCodes = 3;
inline constexpr int32_t kKDoseProductFirstCode = 1300;
inline constexpr int kKDoseProductCodes = 64;
inline constexpr int32_t kKDoseHealthFirstCode = 1364;
inline constexpr int kKDoseHealthCodes = 10;

// Severity indicators of each family.
inline constexpr int kSrmSeverities = 11;
inline constexpr int kKRotorSeverities = 5;
inline constexpr int kVelloxSeverities = 4;
inline constexpr int kKDoseSeverities = 2;

template <int N>
using SrmSlotBytes = std::array<std::array<uint8_t, N>, kSrmEventSlots>;
template <int Kinds, int N>
using SrmSlotKindBytes = std::array<std::array<std::array<uint8_t, N>, Kinds>, kSrmEventSlots>;

struct srm_event_status_t {
  SrmSlotBytes<kSrmCodes> srm_active;
  SrmSlotBytes<kKRotorModuleCodes> krotor_module_active;
  SrmSlotKindBytes<kSrmEventDrives, kKRotorDriveCodes> krotor_drive_active;
  SrmSlotBytes<kKRotorDriveCodes> krotor_insecticide_active;
  SrmSlotBytes<kKRotorHealthCodes> krotor_health_active;
  SrmSlotBytes<kVelloxCodes> vellox_active;
  SrmSlotBytes<kVelloxHealthCodes> vellox_health_active;
  SrmSlotKindBytes<kSrmEventProducts, kKDoseProductCodes> kdose_product_active;
  SrmSlotBytes<kKDoseHealthCodes> kdose_health_active;
  SrmSlotBytes<kSrmSeverities> srm_severity;
  SrmSlotBytes<kKRotorSeverities> krotor_module_severity;
  SrmSlotKindBytes<kSrmEventDrives, kKRotorSeverities> krotor_drive_severity;
  SrmSlotBytes<kKRotorSeverities> krotor_insecticide_severity;
  SrmSlotBytes<kVelloxSeverities> vellox_severity;
  SrmSlotBytes<kKDoseSeverities> kdose_health_severity;
  SrmSlotKindBytes<kSrmEventProducts, kKDoseSeverities> kdose_product_severity;
};
static_assert(offsetof(srm_event_status_t, krotor_module_active) == 2090);
static_assert(offsetof(srm_event_status_t, srm_severity) == 19195);
static_assert(offsetof(srm_event_status_t, kdose_product_severity) == 21230);
static_assert(sizeof(srm_event_status_t) == 21450);


inline constexpr int kRowEventFlagsSize = 21'450;
inline constexpr int kRowEventRows = 55;

struct RowEventFlags {
  std::array<int8_t, kRowEventFlagsSize> bytes;
};
static_assert(sizeof(RowEventFlags) == kRowEventFlagsSize);
static_assert(sizeof(srm_event_status_t) == kRowEventFlagsSize);
static_assert(offsetof(srm_event_status_t, krotor_drive_active) == 3850);
static_assert(offsetof(srm_event_status_t, krotor_insecticide_active) == 5610);
static_assert(offsetof(srm_event_status_t, krotor_health_active) == 6490);
static_assert(offsetof(srm_event_status_t, vellox_active) == 8470);
static_assert(offsetof(srm_event_status_t, vellox_health_active) == 11440);
static_assert(offsetof(srm_event_status_t, kdose_product_active) == 11605);
static_assert(offsetof(srm_event_status_t, kdose_health_active) == 18645);

// The flag of (code, row, instance). A row outside 0..54 or a code of no
// block gives 0. The two groups with instances give that instance's byte
// for instance 0 or 1 (and 2 for codes 1032..1047), else 1 when any of the
// row's instance bytes is set (callers pass -1 for "any").
inline int row_event_flag(const RowEventFlags& flags, int32_t code, int32_t row, int32_t instance) {
  if (row < 0 || row >= kRowEventRows) return 0;
  struct Block {
    int32_t first_code;
    int32_t last_code;
    int32_t first_byte;
    int32_t bytes_per_row;
  };
  static constexpr std::array<Block, 6> kSingle{{{900, 937, 0, 38},
                                                 {1000, 1031, 2090, 32},
                                                 {1064, 1099, 6490, 36},
                                                 {1200, 1253, 8470, 54},
                                                 {1264, 1266, 11440, 3},
                                                 {1364, 1373, 18645, 10}}};
  const auto at = [&flags](int32_t offset) { return static_cast<int>(flags.bytes[static_cast<std::size_t>(offset)]); };
  for (const Block& block : kSingle) {
    if (code < block.first_code || code > block.last_code) continue;
    return at(block.first_byte + row * block.bytes_per_row + (code - block.first_code));
  }
  if (code >= 1032 && code <= 1047) {
    const int32_t c = code - 1032;
    const int first = at(3850 + row * 32 + c);
    const int second = at(3850 + row * 32 + 16 + c);
    const int third = at(5610 + row * 16 + c);
    if (instance == 0) return first;
    if (instance == 1) return second;
    if (instance == 2) return third;
    return first != 0 || second != 0 || third != 0 ? 1 : 0;
  }
  if (code >= 1300 && code <= 1363) {
    const int32_t c = code - 1300;
    const int first = at(11605 + row * 128 + c);
    const int second = at(11605 + row * 128 + 64 + c);
    if (instance == 0) return first;
    if (instance == 1) return second;
    return first != 0 || second != 0 ? 1 : 0;
  }
  return 0;
}

// Whether the event is active for the module slot and tank or product
// (-1: any).
inline bool row_event_active(const RowEventFlags& flags, int32_t code, int32_t module, int32_t instance) {
  return row_event_flag(flags, code, module, instance) != 0;
}
