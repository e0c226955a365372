// The configuration inputs of the variable-rate mode states.
#include "dataproc/vr_mode/vr_config_inputs.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "dataproc/vr_mode/vr_control_mode.h"

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using Insecticide = veltrin::config::PlanterConfig_Insecticide;

// These limits cap how many entries are looked at. Entries past them are ignored, not reported.
constexpr int kVrConfigDriveSections = 6;
constexpr int kVrConfigSerialDrives = 4;
constexpr int kVrConfigKdoseProducts = 2;
constexpr int kVrConfigRows = 54;

// One match is enough, in the drive sections or, failing that, in the serial drives. With seven
// sections of which only the last is seeding, the loop stops after index 5 and the serial drives
// decide.
int seeding_configured(const PlanterConfig& config) {
  const auto& sections = veltrin::config::active_drive_sections(config);
  for (int i = 0; i < std::min(sections.size(), kVrConfigDriveSections); ++i) {
    if (sections.Get(i).state() == DriveSection::VR_DRIVE_STATE_SEEDING) return 1;
  }
  const auto& serials = veltrin::config::active_serial_drives(config);
  for (int i = 0; i < std::min(serials.size(), kVrConfigSerialDrives); ++i) {
    if (serials.Get(i).state() == SerialDrive::VR_SERIAL_STATE_ENABLED) return 1;
  }
  return 0;
}

// Looks at the same sections as seeding, but serial drives play no part here. One fluid or
// granular section is enough.
int liquid_configured(const PlanterConfig& config) {
  const auto& sections = veltrin::config::active_drive_sections(config);
  for (int i = 0; i < std::min(sections.size(), kVrConfigDriveSections); ++i) {
    const int state = sections.Get(i).state();
    if (state == DriveSection::VR_DRIVE_STATE_FLUID || state == DriveSection::VR_DRIVE_STATE_GRANULAR) return 1;
  }
  return 0;
}

// The size test comes first, so Get is not reached with an index past the end: with one product
// listed, product 1 gives 0. A listed product without sections gives 0 too.
int kdose_configured(const PlanterConfig& config, int product) {
  const auto& products = config.fertility().product();
  return product < products.size() && products.Get(product).section_count() > 0 ? 1 : 0;
}

int insecticide_configured(const PlanterConfig& config) {
  const Insecticide& insecticide = config.insecticide();
  // The system setting outranks the sections: products left in them do not count while it is NONE.
  if (insecticide.insecticide_system() == Insecticide::NONE) return 0;
  for (int i = 0; i < std::min(insecticide.section_size(), kVrInsecticideSections); ++i) {
    const auto& section = insecticide.section(i);
    // An id of 0 counts as no product, even when the product message is present.
    if (section.has_product() && section.product().id() != 0) return 1;
  }
  return 0;
}

// The states take only the modes 2 and 3, and only 0 or 1 as the request.
void apply_saved_modes(const PlanterConfig& config, VrModeStates vr) {
  const auto& rate = config.variable_rate();
  vr.seeding.set_user_mode(rate.saved_seeding_mode());
  vr.liquid.set_user_mode(rate.saved_liquid_mode());
  const auto& products = config.fertility().product();
  for (int k = 0; k < std::min(products.size(), kVrConfigKdoseProducts); ++k) {
    vr.kdose[static_cast<std::size_t>(k)]->set_user_mode(products.Get(k).saved_vr_mode());
  }
  vr.insecticide.set_user_mode(config.insecticide().saved_vr_mode());
  vr.seeding.set_h_request(rate.ksort_hybrid_control_mode());
}

}  // namespace

// Configured flags are refreshed on each call, but the saved modes are applied only when first is
// true, so a later configuration change does not overwrite a mode chosen since. The kdose pointers
// must both be non-null.
void apply_vr_configuration(const PlanterConfig& config, bool first, VrModeStates vr) {
  vr.seeding.set_vr_conf(seeding_configured(config));
  vr.liquid.set_vr_conf(liquid_configured(config));
  // Covers both states even when fewer products are listed, so a product removed from the
  // configuration falls back to 0.
  for (int k = 0; k < kVrConfigKdoseProducts; ++k) {
    vr.kdose[static_cast<std::size_t>(k)]->set_vr_conf(kdose_configured(config, k));
  }
  vr.insecticide.set_vr_conf(insecticide_configured(config));
  if (first) apply_saved_modes(config, vr);
}

// Gives each section the index of the enabled row in the middle of its distinct offsets, or -1
// when it has none.
std::array<int, kVrInsecticideSections> insecticide_section_rows(const PlanterConfig& config) {
  // Each element needs its own -1: if the array grew, the elements left out here would be 0, which
  // is a valid row index.
  std::array<int, kVrInsecticideSections> rows{-1, -1, -1, -1};
  const Insecticide& insecticide = config.insecticide();
  if (insecticide.insecticide_system() == Insecticide::NONE) return rows;
  const auto& offsets = config.planter().row_y_offset();
  // Taking the smallest of the three keeps each row index within the offsets list.
  const int configured =
      std::min({static_cast<int>(config.planter().num_rows()), kVrConfigRows, static_cast<int>(offsets.size())});
  std::vector<std::pair<float, int>> candidates;
  candidates.reserve(static_cast<std::size_t>(std::max(configured, 0)));
  for (int s = 0; s < std::min(insecticide.section_size(), kVrInsecticideSections); ++s) {
    const auto& enabled = insecticide.section(s).rows_enabled();
    candidates.clear();
    for (int r = 0; r < std::min(configured, enabled.size()); ++r) {
      // A NaN offset has no place in the order.
      if (enabled.Get(r) && !std::isnan(offsets.Get(r))) candidates.emplace_back(offsets.Get(r), r);
    }
    // Pairs sort by offset and then by row, so among rows with equal offsets the lowest row comes
    // first and is the one unique keeps.
    std::sort(candidates.begin(), candidates.end());
    const auto distinct = std::unique(candidates.begin(), candidates.end(),
                                      [](const auto& a, const auto& b) { return a.first == b.first; });
    const auto count = distinct - candidates.begin();
    // An even count takes the lower of the two middle offsets. Rows 0 to 4 at 10, 10, 20, 30 and
    // 40 leave four distinct offsets; (4 - 1) / 2 is 1, which picks 20 and so row 2.
    if (count > 0) rows[static_cast<std::size_t>(s)] = candidates[static_cast<std::size_t>((count - 1) / 2)].second;
  }
  return rows;
}
