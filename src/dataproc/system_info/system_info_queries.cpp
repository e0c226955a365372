// Read-only questions about a system information record.
#include "dataproc/system_info/system_info_queries.h"

#include <algorithm>

#include "options/options.h"

namespace {

// Answers questions from the record passed in, without changing it, locking or keeping state, so
// the caller chooses between the live record on its own thread and a shared copy elsewhere.
// Feature questions test the configured and detected bits of one byte per feature, read through a
// bounds check. Module questions look at the peripheral states, and row questions translate SRM
// slots to rows first. In a few answers the omap option decides which entry or flag counts.
constexpr uint8_t kSrmStatesCounted = 6;
constexpr int kTestStandMode = 4;
constexpr size_t kTestStandSrmByte = 7;
constexpr uint8_t kSrmExpectedBit = 0x01;

// The feature bytes that count as "any feature".
constexpr std::array<int, 7> kAnyFeatureIndexes = {0, 1, 2, 4, 12, 13, 14};

// An index outside the table reads as 0, so such a feature counts as neither configured nor
// detected.
uint8_t feature_byte(const system_info_data& info, int index) {
  if (index < 0 || index >= kFeatureStatusCount) return 0;
  return info.feature_status[static_cast<size_t>(index)];
}

// One matching bit is enough: asked for configured and detected together, a feature with either
// counts. Features 3 and 5 to 11 are not looked at.
bool any_feature_with(const system_info_data& info, uint8_t bits) {
  return std::any_of(kAnyFeatureIndexes.begin(), kAnyFeatureIndexes.end(),
                     [&](int index) { return (feature_byte(info, index) & bits) != 0; });
}

// The row an SRM slot maps to, or -1.
int srm_slot_row(const system_info_data& info, size_t slot) {
  // Values from 54 up mean no row, while a slot left at the default 0 maps to row 0. The slot is
  // not checked here; callers stay within the 55 SRM slots, and the map has 56 entries.
  const uint8_t row = info.srm_row[slot];
  return row < kSystemInfoRows ? row : -1;
}

}  // namespace

bool is_ready(const system_info_data& info) { return info.system_status == 2; }
bool is_updating(const system_info_data& info) { return info.system_status == 1; }
bool is_second_config_mode(const system_info_data& info) { return info.system_mode == 1 || info.system_mode == 2; }
bool is_sidedress_mode(const system_info_data& info) { return info.system_mode == 2; }

bool demo_with_second_switch(const system_info_data& info) {
  return info.demo_mode() && (info.flags & kInfoFlagSecondDemoSwitch) != 0;
}

// A lost module is not present, and neither are the two states kept for connector slots.
bool periph_present(const PeriphEntry& entry) {
  return entry.periph_state == PERIPH_ACTIVE || entry.periph_state == PERIPH_UPDATING;
}

bool periph_updating(const PeriphEntry& entry) { return entry.periph_state == PERIPH_UPDATING; }

// An empty span gives false.
bool any_updating(std::span<const PeriphEntry> entries) {
  return std::any_of(entries.begin(), entries.end(), [](const PeriphEntry& entry) { return periph_updating(entry); });
}

// Gives the serial itself, or 0 when it lies outside the range, both ends of which are valid.
uint32_t kv_serial_valid(const system_info_data& info) {
  const uint32_t serial = info.kv_serial_number;
  return serial >= kKvSerialFirst && serial <= kKvSerialLast ? serial : 0;
}

bool feature_in_use(const system_info_data& info, int index) {
  return (feature_byte(info, index) & (kFeatureConfigured | kFeatureDetected)) != 0;
}

bool any_feature_detected(const system_info_data& info) { return any_feature_with(info, kFeatureDetected); }
bool any_feature_configured(const system_info_data& info) { return any_feature_with(info, kFeatureConfigured); }
bool any_feature_in_use(const system_info_data& info) {
  return any_feature_with(info, kFeatureConfigured | kFeatureDetected);
}

bool incab_present_or_expected(const system_info_data& info) {
  // With the omap option the ic2 entry stands in for the incab one.
  const PeriphEntry& entry = opt::omap ? info.ic2 : info.incab.entry;
  // A lost module still counts here, unlike in periph_present(); states 4 and 5 do not.
  return (entry.periph_state >= PERIPH_ACTIVE && entry.periph_state <= PERIPH_LOST) || entry.expected == 1;
}

bool incab_detected(const system_info_data& info) {
  return info.incab.entry.seen != 0 || info.incab.entry.periph_state != PERIPH_INACTIVE;
}

bool incab_active(const system_info_data& info, int srm_slot) {
  // An active module is present, so with or without omap its state decides.
  const bool active = info.incab.entry.periph_state == PERIPH_ACTIVE;
  // A negative slot asks about the incab module alone. Otherwise that SRM must be active too, and
  // a slot past the table gives false.
  if (!active || srm_slot < 0) return active;
  return srm_slot < kSystemInfoSrms && info.srm[static_cast<size_t>(srm_slot)].periph_state == PERIPH_ACTIVE;
}

bool lintrel_present(const system_info_data& info) {
  constexpr uint8_t kOverrides = 0x03;
  constexpr uint8_t kOverridePresent = 0x02;
  // Overrides 1 force absent even with an active module, 2 and 3 force present, and 0 leaves the
  // answer to the module's state. Higher bits are ignored.
  if ((info.lintrel_overrides & kOverrides) != 0) return (info.lintrel_overrides & kOverridePresent) != 0;
  return info.lnm[0].periph_state == PERIPH_ACTIVE;
}

// Asks for hardware that is really there: a configured or expected flag alone is not enough, as it
// is in down_force_in_use().
bool down_force_hardware_present(const system_info_data& info) {
  return info.nbm.entry.periph_state == PERIPH_ACTIVE ||
         (feature_byte(info, kFeatureKalvornDownForce) & kFeatureDetected) != 0;
}

bool down_force_in_use(const system_info_data& info) {
  // In demo mode the module's expected flag is left out, but an active module or a configured or
  // detected feature still counts.
  return info.nbm.entry.periph_state == PERIPH_ACTIVE || (!info.demo_mode() && info.nbm.entry.expected != 0) ||
         feature_in_use(info, kFeatureKalvornDownForce);
}

// Any state but inactive is enough, so a lost slot counts as seen.
bool any_tk_seen(const system_info_data& info) {
  return std::any_of(info.tk_slots.begin(), info.tk_slots.end(),
                     [](const TkSlotEntry& slot) { return slot.periph_state != 0 || slot.seen != 0; });
}

bool gateway_versions_known(const system_info_data& info) {
  return opt::omap || (info.flags & kInfoFlagGatewayVersions) != 0;
}

bool test_stand_srm_check(const system_info_data& info) {
  // Looks at the first SRM slot only, and outside mode 4 the answer is false whatever that byte
  // holds.
  return info.system_mode == kTestStandMode && (info.srm_features[0][kTestStandSrmByte] & 0x02) != 0;
}

int32_t srm_summary(const system_info_data& info) {
  bool any_set = false;
  bool updating = false;
  bool active = false;
  bool lost = false;
  for (const PeriphEntry& srm : info.srm) {
    // States beyond the known ones, 0 to 5, are skipped and do not even count as set.
    if (srm.periph_state >= kSrmStatesCounted) continue;
    any_set = any_set || srm.periph_state != PERIPH_INACTIVE;
    updating = updating || srm.periph_state == PERIPH_UPDATING;
    active = active || srm.periph_state == PERIPH_ACTIVE;
    lost = lost || srm.periph_state == PERIPH_LOST;
  }
  if (!any_set) return 0;
  // The order of these checks is the priority: updating, active, then lost. One active and one
  // lost SRM give 1. The results 0 to 3 match the PeriphState numbers.
  if (updating) return 2;
  if (active) return 1;
  if (lost) return 3;
  // Reached only when every set entry is in state 4 or 5.
  return 5;
}

int32_t krotor_drive_state(const system_info_data& info) {
  if (feature_in_use(info, kFeatureKrotorDrives)) {
    // Once the feature is in use its detected bit alone decides: configured but not detected gives
    // 0 even while lnm1_active is set.
    return (feature_byte(info, kFeatureKrotorDrives) & kFeatureDetected) != 0 ? 1 : 0;
  }
  return info.lnm1_active != 0 ? 1 : 0;
}

bool krotor_feature_or_lnm_liquid(const system_info_data& info) {
  return feature_in_use(info, kFeatureKrotorDrives) || info.lnm_any == 1;
}

std::array<uint8_t, kSystemInfoRows> active_rows(const system_info_data& info) {
  std::array<uint8_t, kSystemInfoRows> rows{};
  // Two sources that are never mixed: with a feature in use, a row is active through an active SRM
  // mapped to it.
  if (any_feature_in_use(info)) {
    for (size_t slot = 0; slot < info.srm.size(); ++slot) {
      const int row = srm_slot_row(info, slot);
      if (info.srm[slot].periph_state == PERIPH_ACTIVE && row >= 0) rows[static_cast<size_t>(row)] = 1;
    }
  } else {
    // Any rum_state but 0 counts, so rows whose state is lost or error are marked as well.
    for (size_t row = 0; row < rows.size(); ++row) rows[row] = info.rows[row].rum_state != 0 ? 1 : 0;
  }
  return rows;
}

int system_info_srm_count(const system_info_data& info) {
  int count = 0;
  for (const std::array<uint8_t, 14>& bytes : info.srm_features) {
    // The bytes are joined before the test, so a slot with the bit in both still counts once. Byte
    // 2 plays no part here, though srm_expected_counts() reads it.
    if (((bytes[0] | bytes[1]) & kSrmExpectedBit) != 0) ++count;
  }
  return count;
}

SrmExpectedCounts srm_expected_counts(const system_info_data& info) {
  SrmExpectedCounts counts;
  // Without the configured bit the counts stay at their defaults; a detected feature is not
  // enough.
  if ((feature_byte(info, kFeatureKalvornDownForce) & kFeatureConfigured) == 0) return counts;
  for (size_t slot = 0; slot < info.srm_features.size(); ++slot) {
    const std::array<uint8_t, 14>& bytes = info.srm_features[slot];
    const bool first = (bytes[0] & kSrmExpectedBit) != 0;
    const bool other = ((bytes[1] | bytes[2]) & kSrmExpectedBit) != 0;
    // One slot can raise both counts, so their sum may exceed the number of slots.
    if (first) ++counts.first_byte_count;
    if (other) ++counts.other_byte_count;
    const int row = srm_slot_row(info, slot);
    // A slot without a row has been counted above but does not widen the row range.
    if ((first || other) && row >= 0) {
      // A negative first_row means none yet. Slots need not come in row order: once both ends are
      // at row 12, a slot on row 3 moves only first_row.
      if (counts.first_row < 0 || row < counts.first_row) counts.first_row = row;
      counts.last_row = std::max(counts.last_row, row);
    }
  }
  return counts;
}

bool row_sensor_code_seen(const system_info_data& info, int row, int code) {
  if (row < 0 || row >= kSystemInfoRows) return false;
  const RowInfo& entry = info.rows[static_cast<size_t>(row)];
  // Only the first three recent entries are sensor codes; the other three are different values and
  // could match by chance. Code 0 is found in a row still at its defaults.
  return entry.current_code == code || entry.recent[0] == code || entry.recent[1] == code || entry.recent[2] == code;
}
