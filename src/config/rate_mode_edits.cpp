#include "config/rate_mode_edits.h"

#include "PlanterConfig.pb.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

using VRMode = PlanterConfig_VariableRate_VRMode;

const char kInvalidMode[] = "Invalid variable rate mode.";
const char kMissingProduct[] = "The specified fertility product does not exist.";
const char kMissingSection[] = "The specified insecticide section does not exist.";

// Fails the change set unless mode is a variable-rate mode.
bool check_mode(const ChangeSet<CTPlanterConfig>& change_set, int32_t mode) {
  if (PlanterConfig_VariableRate_VRMode_IsValid(mode)) return true;
  change_set.fail(kInvalidMode);
  return false;
}

}  // namespace

std::string set_variable_rate_saved_seeding_mode(ChangeSet<CTPlanterConfig> change_set, int32_t mode) {
  if (!check_mode(change_set, mode)) return change_set.error_text();
  change_set->mutable_variable_rate()->set_saved_seeding_mode(static_cast<VRMode>(mode));
  return change_set.validate().message;
}

std::string set_variable_rate_saved_liquid_mode(ChangeSet<CTPlanterConfig> change_set, int32_t mode) {
  if (!check_mode(change_set, mode)) return change_set.error_text();
  change_set->mutable_variable_rate()->set_saved_liquid_mode(static_cast<VRMode>(mode));
  return change_set.validate().message;
}

std::string set_variable_rate_saved_liquid_manual_rate(ChangeSet<CTPlanterConfig> change_set, double rate) {
  change_set->mutable_variable_rate()->set_saved_liquid_manual_rate(rate);
  return change_set.validate().message;
}

std::string set_insecticide_saved_vr_mode(ChangeSet<CTPlanterConfig> change_set, int32_t mode) {
  if (!check_mode(change_set, mode)) return change_set.error_text();
  change_set->mutable_insecticide()->set_saved_vr_mode(static_cast<VRMode>(mode));
  return change_set.validate().message;
}

namespace {

// The change tree's fertility product `product`, or null (the change set
// failed) when the configuration lacks the product.
PlanterConfig_Fertility_CTProduct* edited_fertility_product(const ChangeSet<CTPlanterConfig>& change_set,
                                                            int32_t product) {
  if (product < 0 || product >= change_set->fertility().product_size()) {
    change_set.fail(kMissingProduct);
    return nullptr;
  }
  return change_set->mutable_fertility()->mutable_product(product);
}

}  // namespace

std::string set_fertility_product_saved_vr_mode(ChangeSet<CTPlanterConfig> change_set, int32_t product, int32_t mode) {
  if (!check_mode(change_set, mode)) return change_set.error_text();
  auto* entry = edited_fertility_product(change_set, product);
  if (entry == nullptr) return change_set.error_text();
  entry->set_saved_vr_mode(static_cast<VRMode>(mode));
  return change_set.validate().message;
}

std::string set_fertility_product_section_count_and_rates(ChangeSet<CTPlanterConfig> change_set, int32_t product,
                                                          std::span<const float> rates) {
  auto* entry = edited_fertility_product(change_set, product);
  if (entry == nullptr) return change_set.error_text();
  entry->set_section_count(static_cast<uint32_t>(rates.size()));
  if (!rates.empty()) {
    CTRepeatedField<float>& list = *entry->mutable_section_manual_rate();
    list.mutable_cleared();
    for (float rate : rates) list.add(rate);
  }
  return change_set.validate().message;
}

std::string set_insecticide_section_application_rate(ChangeSet<CTPlanterConfig> change_set, int32_t section,
                                                     double rate) {
  if (section < 0 || section >= change_set->insecticide().section_size())
    return change_set.fail(kMissingSection).message;
  change_set->mutable_insecticide()->mutable_section(section)->set_application_rate(rate);
  return change_set.validate().message;
}

std::string set_down_force_log_kv_only(ChangeSet<CTPlanterConfig> change_set, bool log_kv_only) {
  change_set->mutable_down_force()->set_log_kv_only(log_kv_only);
  return change_set.validate().message;
}

}  // namespace veltrin::config
