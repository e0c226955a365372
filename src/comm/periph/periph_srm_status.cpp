// The status entries of a row module and of the modules it carries.
#include <algorithm>
#include <array>

#include "comm/features/planter_feature_status.h"
#include "comm/periph/periph_srm.h"
#include "comm/periph/periph_stats.h"
#include "comm/periph/srm_device_host.h"

namespace Comm {
namespace {

// Appends the status records of a row module and of the modules it carries to a PeriphStats. The
// row module's own record follows from state_. For a carried module, a firmware update in progress
// comes before the feature table, which otherwise tells whether it is off, running or in reset.
// The order of the calls in append_status_entries fixes the order of the records.
constexpr int kSrmStatusFullProgress = 100;

// The feature rows that tell whether a carried module is there; the SDRM
// has only the planter-wide entry.
const FeatureEntry& srm_status_feature(const PlanterFeatures& features, SrmSubDevice kind, int side, int index) {
  // The index is not checked here; append_status_entries calls this only when in_table holds.
  const auto row = static_cast<std::size_t>(index);
  const auto s = static_cast<std::size_t>(side);
  switch (kind) {
    case SrmSubDevice::kKRotor:
      return features.ed_srms[s][row];
    case SrmSubDevice::kInsecticide:
      return features.insct_rows[row];
    case SrmSubDevice::kVellox:
      return features.ss_rows[row];
    case SrmSubDevice::kKDoseA:
    case SrmSubDevice::kKDoseB:
      return features.kdose_rows[s][row];
    case SrmSubDevice::kTessikFirmer:
      return features.firmer_rows[row];
    case SrmSubDevice::kRetrovel:
      return features.retrovel_rows[row];
    default:
      return features.sdrm;
  }
}

int srm_status_from_feature(const FeatureEntry& entry) {
  // A module that is not expected shows as off even when present, and one expected but absent
  // shows as reset.
  if (!entry.expected) return PERIPH_STATS_STATE_OFF;
  return entry.present ? PERIPH_STATS_STATE_RUNNING : PERIPH_STATS_STATE_RESET;
}

void srm_status_append(PeriphStats& stats, const BasicPeriphRecord& fields) {
  const std::span<uint8_t> record = stats.append_basic();
  // An empty span means that no record was given, and the entry is left out.
  if (!record.empty()) write_basic_record(record, fields);
}

}  // namespace

void PeriphSrm::append_status_entries(PeriphStats& stats) {
  int progress = 0;
  int stats_state = srm_stats_state(state_);
  // The host is asked only in the update state, and fills in progress. When it knows of no update
  // for this address, the module shows as reset.
  if (stats_state == PERIPH_STATS_STATE_UPDATE && !host_.sub_device_update(SrmSubDevice::kSrm, address, progress)) {
    stats_state = PERIPH_STATS_STATE_RESET;
  }
  // Every state but reset counts as present, firmware update and error included.
  present = state_ != SRM_STATE_RESET ? 1 : 0;
  srm_status_append(stats, {present == 1, progress, bus, type, index, stats_state, static_cast<int>(resets_)});

  // Outside the table there is no feature entry to read, so a carried module shows as off unless
  // it is being updated.
  const bool in_table = index >= 0 && index < kFeatureRowEntries;
  const PlanterFeatures& features = host_.features().features();
  auto carried = [&](SrmSubDevice kind, int periph_type, int side, int entry_index, uint32_t count) {
    int sub_progress = 0;
    int sub_state = PERIPH_STATS_STATE_OFF;
    if (host_.sub_device_update(kind, address, sub_progress)) {
      sub_state = PERIPH_STATS_STATE_UPDATE;
    } else if (in_table) {
      sub_state = srm_status_from_feature(srm_status_feature(features, kind, side, index));
    }
    // An SDRM update shows in the state, but its progress is always reported as 0.
    if (kind == SrmSubDevice::kSdrm) sub_progress = 0;
    srm_status_append(stats, {true, sub_progress, bus, periph_type, entry_index, sub_state, static_cast<int>(count)});
  };
  // Each module owns two entry numbers, so index 3 fills 6 and 7. Both sides report the same reset
  // count, and the insecticide entry below uses it as well.
  for (int side = 0; side < 2; ++side) carried(SrmSubDevice::kKRotor, PERIPH_TYPE_KROTOR, side, index * 2 + side, local_resets_.krotor);
  carried(SrmSubDevice::kInsecticide, PERIPH_TYPE_INSECTICIDE, 0, index, local_resets_.krotor);
  carried(SrmSubDevice::kVellox, PERIPH_TYPE_VELLOX, 0, index, local_resets_.vellox);
  carried(SrmSubDevice::kSdrm, PERIPH_TYPE_SDRM, 0, index, 0);

  std::array<int, 2> dose_progress{};
  const bool dose_a = host_.sub_device_update(SrmSubDevice::kKDoseA, address, dose_progress[0]);
  const bool dose_b = host_.sub_device_update(SrmSubDevice::kKDoseB, address, dose_progress[1]);
  // The slower of the two updates sets the progress, and an idle one counts as 100 so that it does
  // not hold the value down: A at 40 with B idle gives 40. With neither running the result is 100.
  const int dose_min = std::min(dose_a ? dose_progress[0] : kSrmStatusFullProgress,
                                dose_b ? dose_progress[1] : kSrmStatusFullProgress);
  for (int side = 0; side < 2; ++side) {
    int dose_state = PERIPH_STATS_STATE_OFF;
    // An update on either one shows on both entries.
    if (dose_a || dose_b) {
      dose_state = PERIPH_STATS_STATE_UPDATE;
    } else if (in_table) {
      // kKDoseA serves for both sides, because the lookup picks the entry by side.
      dose_state = srm_status_from_feature(srm_status_feature(features, SrmSubDevice::kKDoseA, side, index));
    }
    srm_status_append(stats, {true, dose_min, bus, PERIPH_TYPE_KDOSE, index * 2 + side, dose_state,
                              static_cast<int>(local_resets_.kdose)});
  }
  carried(SrmSubDevice::kTessikFirmer, PERIPH_TYPE_TESSIK_FIRMER, 0, index, local_resets_.firmer);
  carried(SrmSubDevice::kRetrovel, PERIPH_TYPE_RETROVEL, 0, index, local_resets_.retrovel);
}

}  // namespace Comm
