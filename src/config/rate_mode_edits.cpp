#include "config/rate_mode_edits.h"

#include "PlanterConfig.pb.h"
#include "config/config_ref.h"

namespace veltrin::config {
namespace {

using VRMode = PlanterConfig_VariableRate_VRMode;

const char kInvalidMode[] = "Invalid variable rate mode.";
const char kMissingProduct[] = "The specified fertility product does not exist.";
const char kMissingSection[] = "The specified insecticide section does not exist.";

// Fails the change set unless mode is a variable-rate mode.
bool check_mode(ChangeSet& change_set, int32_t mode) {
  if (PlanterConfig_VariableRate_VRMode_IsValid(mode)) return true;
  return change_set.validate(ValidationResult::failure(kInvalidMode));
}

}  // namespace

std::string set_variable_rate_saved_seeding_mode(std::shared_ptr<ChangeSet> change_set, int32_t mode) {
  if (check_mode(*change_set, mode)) {
    change_set->overlay().mutable_variable_rate()->set_saved_seeding_mode(static_cast<VRMode>(mode));
  }
  return change_set->message();
}

std::string set_variable_rate_saved_liquid_mode(std::shared_ptr<ChangeSet> change_set, int32_t mode) {
  if (check_mode(*change_set, mode)) {
    change_set->overlay().mutable_variable_rate()->set_saved_liquid_mode(static_cast<VRMode>(mode));
  }
  return change_set->message();
}

std::string set_variable_rate_saved_liquid_manual_rate(std::shared_ptr<ChangeSet> change_set, double rate) {
  change_set->overlay().mutable_variable_rate()->set_saved_liquid_manual_rate(rate);
  return change_set->message();
}

std::string set_insecticide_saved_vr_mode(std::shared_ptr<ChangeSet> change_set, int32_t mode) {
  if (check_mode(*change_set, mode)) {
    change_set->overlay().mutable_insecticide()->set_saved_vr_mode(static_cast<VRMode>(mode));
  }
  return change_set->message();
}

namespace {

// The overlay's entry of fertility product `product`, or null (the change
// set failed) when the current configuration lacks the product.
PlanterConfig_Fertility_Product* overlay_fertility_product(ChangeSet& change_set, int32_t product) {
  const int products = ConfigRef::current().config().fertility().product_size();
  if (product < 0 || product >= products) {
    change_set.validate(ValidationResult::failure(kMissingProduct));
    return nullptr;
  }
  auto* list = change_set.overlay().mutable_fertility()->mutable_product();
  while (list->size() < products) list->Add();
  return list->Mutable(product);
}

}  // namespace

std::string set_fertility_product_saved_vr_mode(std::shared_ptr<ChangeSet> change_set, int32_t product, int32_t mode) {
  if (!check_mode(*change_set, mode)) return change_set->message();
  if (auto* entry = overlay_fertility_product(*change_set, product))
    entry->set_saved_vr_mode(static_cast<VRMode>(mode));
  return change_set->message();
}

std::string set_fertility_product_section_count_and_rates(std::shared_ptr<ChangeSet> change_set, int32_t product,
                                                          std::span<const float> rates) {
  if (auto* entry = overlay_fertility_product(*change_set, product)) {
    entry->set_section_count(static_cast<uint32_t>(rates.size()));
    entry->clear_section_manual_rate();
    for (float rate : rates) entry->add_section_manual_rate(rate);
  }
  return change_set->message();
}

std::string set_insecticide_section_application_rate(std::shared_ptr<ChangeSet> change_set, int32_t section,
                                                     double rate) {
  const int sections = ConfigRef::current().config().insecticide().section_size();
  if (section < 0 || section >= sections) {
    change_set->validate(ValidationResult::failure(kMissingSection));
    return change_set->message();
  }
  auto* list = change_set->overlay().mutable_insecticide()->mutable_section();
  while (list->size() < sections) list->Add();
  list->Mutable(section)->set_application_rate(rate);
  return change_set->message();
}

std::string set_down_force_log_kv_only(std::shared_ptr<ChangeSet> change_set, bool log_kv_only) {
  change_set->overlay().mutable_down_force()->set_log_kv_only(log_kv_only);
  return change_set->message();
}

}  // namespace veltrin::config
