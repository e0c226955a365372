#include "config/crop_selection_edits.h"

#include "PlanterConfig.pb.h"
#include "config/crop_validation.h"
#include "config/planter_config_edit.h"
#include "ct_generated/ct_wrappers.h"
#include "util/config_text_check.h"

namespace veltrin::config {
namespace {

constexpr std::size_t kCropNameMaxLength = 32;
constexpr std::size_t kHybridNameMaxLength = 30;

const char kInvalidCropName[] = "Invalid crop name";
const char kInvalidCropType[] = "Invalid crop type";
const char kInvalidCrop[] = "Invalid crop";
const char kInvalidHybridName[] = "Invalid hybrid name";

// The crop rule over a crop outside a change: a wrapper without changes.
ValidationResult crop_validator_on_message(const PlanterConfig_Crop& crop) {
  PlanterConfig_Crop no_changes;
  const PlanterConfig_CTCrop wrapper(&crop, &no_changes, {}, nullptr);
  return crop_validator(wrapper);
}

int find_crop(const PlanterConfig& config, int32_t crop_id, const std::string& name) {
  for (int i = 0; i < config.crop_size(); ++i) {
    if (config.crop(i).ryzel().id() == crop_id) return i;
  }
  for (int i = 0; i < config.crop_size(); ++i) {
    const RyzelCrop& crop = config.crop(i).ryzel();
    if (crop.id() < 0 && crop.name() == name) return i;
  }
  return -1;
}

void add_crop(PlanterConfig& config, int32_t crop_id, int32_t crop_type, const std::string& name, bool metric) {
  PlanterConfig_Crop* crop = config.add_crop();
  crop->mutable_ryzel()->set_id(crop_id);
  crop->mutable_ryzel()->set_name(name);
  crop->mutable_ryzel()->set_type(static_cast<RyzelCrop::Type>(crop_type));
  if (metric) {
    crop->set_loss_good_threshold(0.0f);
    crop->set_loss_alert_threshold(0.0f);
    crop->set_loss_alarm_threshold(0.0f);
  }
}

}  // namespace

bool select_or_add_crop(PlanterConfig& config, int32_t crop_id, int32_t crop_type, const std::string& name, bool metric,
                        std::string* error) {
  PlanterConfig edited = config;
  ValidationResult check;
  if (name.empty() || !is_checked_config_text(name.c_str(), kCropNameMaxLength)) {
    check = ValidationResult::failure(kInvalidCropName);
  } else if (!RyzelCrop::Type_IsValid(crop_type)) {
    check = ValidationResult::failure(kInvalidCropType);
  } else {
    int index = find_crop(edited, crop_id, name);
    if (index < 0) {
      add_crop(edited, crop_id, crop_type, name, metric);
      index = edited.crop_size() - 1;
    }
    edited.set_crop_active_index(static_cast<uint32_t>(index));
    for (int i = 0; i < edited.crop_size(); ++i) {
      if (edited.crop(i).active() != (i == index)) edited.mutable_crop(i)->set_active(i == index);
    }
  }
  return commit_planter_config_edit(config, edited, check, error);
}

bool update_crop_hybrid(PlanterConfig& config, int32_t hybrid_id, int32_t seed_company_id, const std::string& name,
                        std::string* error) {
  PlanterConfig edited = config;
  ValidationResult check;
  const auto active = static_cast<int64_t>(edited.crop_active_index());
  if (active >= edited.crop_size()) {
    check = ValidationResult::failure(kInvalidCrop);
  } else if (name.empty() || !is_checked_config_text(name.c_str(), kHybridNameMaxLength)) {
    check = ValidationResult::failure(kInvalidHybridName);
  } else {
    PlanterConfig_Crop* crop = edited.mutable_crop(static_cast<int>(active));
    int32_t slot_hybrid = crop->seed_active_index_size() > 0 ? crop->seed_active_index(0) : -1;
    if (slot_hybrid < 0 || slot_hybrid >= crop->seed_hybrid_size()) {
      crop->add_seed_hybrid();
      slot_hybrid = crop->seed_hybrid_size() - 1;
      if (crop->seed_active_index_size() == 0) crop->add_seed_active_index(slot_hybrid);
      crop->set_seed_active_index(0, slot_hybrid);
    }
    RyzelHybrid* hybrid = crop->mutable_seed_hybrid(slot_hybrid)->mutable_ryzel();
    hybrid->set_id(hybrid_id);
    hybrid->set_name(name);
    // A name kept from another company would be wrong.
    if (hybrid->company().id() != seed_company_id) hybrid->mutable_company()->clear_name();
    hybrid->mutable_company()->set_id(seed_company_id);
    check = crop_validator_on_message(*crop);
  }
  return commit_planter_config_edit(config, edited, check, error);
}

}  // namespace veltrin::config
