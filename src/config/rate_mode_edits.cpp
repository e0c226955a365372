/*
 * Edits saved rate modes and application rates on a change set and ends each edit by validating
 * that set. The change set is taken by value, the field is written through its change-tracking
 * tree, and the caller gets the validation outcome, in one case only its message. Fertility edits
 * refuse a bad product index before anything is written.
 */
#include "config/rate_mode_edits.h"

#include <utility>

#include "PlanterConfig.pb.h"
#include "config/limits/limit_tables.h"
#include "ct_generated/ct_wrappers.h"
#include "i18n/language.h"

namespace veltrin::config {
namespace {

constexpr unsigned kRateModeFertilityProducts = 2;
constexpr unsigned kRateModeInsecticideSections = 4;

// Element `index` of a list that holds `count` elements, appending
// elements at their defaults up to it.
template <class W>
W* grown_to(CTRepeatedMessage<W>& list, int count, unsigned index) {
  for (unsigned k = static_cast<unsigned>(count); k <= index; ++k) list.add();
  return list.mutable_get(static_cast<int>(index));
}

const char kMissingFertilityProduct[] = "The specified fertility product does not exist.";

}  // namespace

ORV_DEFINE_FIELD_EDITS(ORV_RATE_MODE_FIELD_EDITS)

ValidationResult set_insecticide_saved_vr_mode(ChangeSet<CTPlanterConfig> handle,
                                               PlanterConfig_VariableRate_VRMode mode) {
  return set_field(std::move(handle), *PlanterConfig_CTInsecticide_saved_vr_mode_fd::instance(),
                   ORV_FIELD_EDIT_PATH(mutable_insecticide()), mode,
                   [](const CTPlanterConfig&) { return ValueLimits<PlanterConfig_VariableRate_VRMode>(); });
}

ValidationResult set_fertility_product_saved_vr_mode(ChangeSet<CTPlanterConfig> handle, unsigned product,
                                                     PlanterConfig_VariableRate_VRMode mode) {
  if (product >= kRateModeFertilityProducts) return handle.fail(translate("Invalid Fertility product"));
  // An undeclared mode is refused before the product list is grown, so a failed call appends no
  // products.
  if (!is_declared_option(mode))
    return handle.fail(undeclared_option_text(PlanterConfig_Fertility_CTProduct_saved_vr_mode_limits()));
  const int products = std::as_const(*handle).fertility().product_size();
  grown_to(*handle->mutable_fertility()->mutable_product(), products, product)->set_saved_vr_mode(mode);
  return handle.validate();
}

std::string set_fertility_product_section_count_and_rates(ChangeSet<CTPlanterConfig> change_set, int32_t product,
                                                          std::span<const float> rates) {
  // Unlike the saved mode edit above, this one does not append a missing product.
  if (product < 0 || product >= change_set->fertility().product_size())
    return change_set.fail(kMissingFertilityProduct).message;
  auto* entry = change_set->mutable_fertility()->mutable_product(product);
  // The count follows the number of rates, so three rates mean three sections. An empty span sets
  // the count to 0 but leaves the stored manual rates as they are.
  entry->set_section_count(static_cast<uint32_t>(rates.size()));
  if (!rates.empty()) {
    CTRepeatedField<float>& list = *entry->mutable_section_manual_rate();
    list.mutable_cleared();
    for (float rate : rates) list.add(rate);
  }
  return change_set.validate().message;
}

ValidationResult set_insecticide_section_application_rate(ChangeSet<CTPlanterConfig> handle, unsigned section,
                                                          double rate) {
  // Sections 0 to 3 can be written. Writing section 2 of an empty list appends three, and sections
  // 0 and 1 stay at their defaults.
  if (section < kRateModeInsecticideSections) {
    CTRepeatedMessage<PlanterConfig_Insecticide_CTInsecticideSection>& sections =
        *handle->mutable_insecticide()->mutable_section();
    grown_to(sections, sections.size(), section)->set_application_rate(rate);
  }
  return handle.validate();
}

}  // namespace veltrin::config
