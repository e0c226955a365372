/*
 * Packs the parts an event concerns into one 32-bit word, unpacks them and compares two such
 * words. Each part has a value field and a flag telling whether that field is filled, so value 0
 * stays distinct from absent. The readers return -1 for an absent part, and the comparison is
 * built on them.
 */
#include "syslog/component_index.h"

#include "config/drives/two_tank_drive.h"

namespace {

// Leaves out kComponentTwoTankDrive, so that bit alone does not make two flagged words differ.
constexpr uint32_t kFlagBits = kComponentPdm | kComponentHasRow | kComponentHasTank | kComponentHasSrm |
                               kComponentHasProduct;
constexpr int32_t kModules = 54;

// Works on the unsigned word so that the shift brings in zeros even when the sign bit is set.
int32_t field(int32_t index, uint32_t flag, int shift, uint32_t mask) {
  const auto word = static_cast<uint32_t>(index);
  return (word & flag) == 0 ? -1 : static_cast<int32_t>((word >> shift) & mask);
}

// The row that module number 1 to 54 serves, or -1.
int32_t row_of_module(int32_t module) { return module >= 1 && module <= kModules ? module - 1 : -1; }

}  // namespace

int32_t syslog_component_row(int32_t index) { return field(index, kComponentHasRow, 8, 0xFF); }
int32_t syslog_component_tank(int32_t index) { return field(index, kComponentHasTank, 16, 0x7); }
int32_t syslog_component_product(int32_t index) { return field(index, kComponentHasProduct, 19, 0x3); }
int32_t syslog_component_srm(int32_t index) { return field(index, kComponentHasSrm, 0, 0xFF); }

// For srm 5, tank 1 and product 0 the row is 4, and the value bits are 5 | 4 << 8 | 1 << 16 =
// 0x10405, with the flags added. A tank or product out of range is left out, without an error.
int32_t syslog_event_code_flags(const veltrin::config::ConfigRef& config, uint8_t srm, int32_t tank,
                                int32_t product) {
  uint32_t word = srm | kComponentHasSrm;
  if (srm == 0) word |= kComponentPdm;
  const int32_t row = row_of_module(srm);
  if (row >= 0 && row <= kComponentLastRow) word |= kComponentHasRow | static_cast<uint32_t>(row) << 8;
  if (tank >= 0 && tank <= 2) word |= kComponentHasTank | static_cast<uint32_t>(tank) << 16;
  if (veltrin::config::is_two_tank_drive(config)) word |= kComponentTwoTankDrive;
  if (product == 0 || product == 1) word |= kComponentHasProduct | static_cast<uint32_t>(product) << 19;
  return static_cast<int32_t>(word);
}

bool syslog_component_index_matches(int32_t a, int32_t b) {
  // -1 has every bit set and would otherwise read as having every part, so it matches only itself.
  if (a == -1 || b == -1) return a == b;
  const uint32_t flags = (static_cast<uint32_t>(a) | static_cast<uint32_t>(b)) & kFlagBits;
  // Without flags in either word both are plain numbers.
  if (flags == 0) return a == b;
  struct Part {
    uint32_t flag;
    int32_t (*value)(int32_t index);
  };
  const Part parts[] = {{kComponentHasSrm, syslog_component_srm},
                        {kComponentHasRow, syslog_component_row},
                        {kComponentHasTank, syslog_component_tank},
                        {kComponentHasProduct, syslog_component_product}};
  for (const Part& part : parts) {
    if ((flags & part.flag) == 0) continue;
    // A part flagged in only one of the words is a mismatch, not a wildcard.
    const uint32_t both = static_cast<uint32_t>(a) & static_cast<uint32_t>(b) & part.flag;
    if (both == 0 || part.value(a) != part.value(b)) return false;
  }
  // Both negative, as the PDM flag is the sign.
  return (flags & kComponentPdm) == 0 || (a < 0 && b < 0);
}
