#include "config/upgrade/hybrid_upgrade.h"

#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/catalogues/ryzel_catalogue.h"
#include "config/upgrade/version_order.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "util/config_text_check.h"

namespace veltrin::config {

namespace {

constexpr std::size_t kHybridNameMaxLength = 30;
constexpr std::size_t kCompanyNameMaxLength = 48;

// Selects the catalogue crop of crop_id; clears the selection when the
// catalogue has none, so no other crop's hybrids are searched.
void select_crop_by_id(int32_t crop_id) {
  const uint32_t count = hybrid_database_crop_count();
  uint32_t position = 0;
  for (; position < count; ++position) {
    const std::optional<HydbCrop> crop = hybrid_database_crop(position);
    if (!crop || crop->id == crop_id) break;
  }
  select_catalogue_crop(position);
}

// The name and first company of the catalogue hybrid at position, when it
// has a company and both are texts a configuration can hold.
bool qualifies(uint32_t position, HydbHybrid* hybrid, CatalogueCompanyRecord* company) {
  const std::optional<HydbHybrid> found = hybrid_database_hybrid(position);
  if (!found || found->company_count == 0) return false;
  const std::optional<CatalogueCompanyRecord> first = hybrid_database_hybrid_company(position, 0);
  if (!first || !is_checked_config_text(std::string(found->name).c_str(), kHybridNameMaxLength) ||
      !is_checked_config_text(std::string(first->name).c_str(), kCompanyNameMaxLength)) {
    return false;
  }
  *hybrid = *found;
  *company = *first;
  return true;
}

void remove_unmatched_hybrids(PlanterConfig* config, int* removed) {
  for (PlanterConfig_Crop& crop : *config->mutable_crop()) {
    auto* hybrids = crop.mutable_seed_hybrid();
    for (int i = 0; i < hybrids->size();) {
      if (hybrids->Get(i).ryzel().id() >= 0 || upgrade_hybrid(hybrids->Mutable(i), crop.ryzel())) {
        ++i;
        continue;
      }
      for (int j = i; j + 1 < hybrids->size(); ++j) hybrids->SwapElements(j, j + 1);
      hybrids->RemoveLast();
      if (removed != nullptr) ++*removed;
    }
  }
}

}  // namespace

bool upgrade_hybrid(PlanterConfig_Crop_SeedHybrid* hybrid, const RyzelCrop& crop) {
  const std::string& name = hybrid->ryzel().name();
  if (crop.id() < 0) {
    debug_printf(DLOG_TS "Hybrid: Skipping hybrid \"%s\" because the crop could not be located\n",
                 get_current_time_us(), name.c_str());
    return false;
  }
  select_crop_by_id(crop.id());
  set_hybrid_search_text(name.c_str());
  std::vector<uint32_t> found;
  bool too_many = false;
  matching_catalogue_hybrids(&found, &too_many);
  HydbHybrid match{};
  CatalogueCompanyRecord company{};
  if (found.empty() || !qualifies(found.front(), &match, &company)) {
    debug_printf(DLOG_TS "Hybrid: Removing unknown hybrid \"%s\" (%u matches)\n", get_current_time_us(), name.c_str(),
                 static_cast<unsigned>(found.size()));
    return false;
  }
  const std::string match_name(match.name);
  debug_printf(DLOG_TS "Hybrid: Converting hybrid \"%s\" to Ryzel hybrid \"%s\" [%u]\n", get_current_time_us(),
               name.c_str(), match_name.c_str(), static_cast<unsigned>(match.id));
  RyzelHybrid* ryzel = hybrid->mutable_ryzel();
  ryzel->set_id(match.id);
  ryzel->set_name(match_name);
  ryzel->mutable_company()->set_id(company.id);
  ryzel->mutable_company()->set_name(std::string(company.name));
  return true;
}

// The normalisation of the hybrids' slots and rows before the conversion and
// the refresh of the active hybrids' records after it belong to the section
// rules, which are not part of this code yet.
void upgrade_hybrids(PlanterConfig* config, int major, int minor, int build, int* removed) {
  if (removed != nullptr) *removed = 0;
  if (version_below(major, minor, build, 7, 73, 12)) {
    if (hybrid_database_is_open()) {
      debug_printf(DLOG_TS "Hybrid: Performing hybrid upgrade...\n", get_current_time_us());
      remove_unmatched_hybrids(config, removed);
      debug_printf(DLOG_TS "Hybrid: Hybrid upgrade complete\n", get_current_time_us());
    } else {
      debug_printf(DLOG_TS "Hybrid: No hybrid catalogue, hybrids kept as they are\n", get_current_time_us());
    }
  }
  if (major <= 6 && minor < 10) {
    for (PlanterConfig_Crop& crop : *config->mutable_crop()) {
      for (PlanterConfig_Crop_SeedHybrid& hybrid : *crop.mutable_seed_hybrid()) {
        if (hybrid.ryzel().id() == 0) hybrid.mutable_ryzel()->set_id(-1);
      }
    }
  }
}

}  // namespace veltrin::config
