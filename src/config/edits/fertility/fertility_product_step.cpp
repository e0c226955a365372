/*
 * Holds the steps that the fertility product setters share: find or create the product, write one
 * field through its CTField descriptor, optionally run the section rule, then validate. Option
 * writes add a check for declared values and then go through the same field write.
 */
#include "config/edits/fertility/fertility_product_step.h"

#include "config/drives/fertility_rules.h"
#include "i18n/language.h"

namespace veltrin::config {

// Returns null for a refused index before touching the config. Otherwise it grows the list: with
// one product stored, index 3 adds three.
PlanterConfig_Fertility_CTProduct* grown_fertility_product(CTPlanterConfig& root, unsigned index) {
  if (!is_fertility_product_index(index)) return nullptr;
  CTRepeatedMessage<PlanterConfig_Fertility_CTProduct>& products = *root.mutable_fertility()->mutable_product();
  while (static_cast<unsigned>(root.fertility().product_size()) <= index) products.add();
  return products.mutable_get(static_cast<int>(index));
}

ValidationResult refuse_fertility_product(const ChangeSet<CTPlanterConfig>& handle) {
  return handle.fail(translate("Invalid Fertility product"));
}

ValidationResult finish_fertility_edit(const ChangeSet<CTPlanterConfig>& handle, FertilityFollowUp follow_up) {
  // Runs before validate() so that the validation covers the updated sections too.
  if (follow_up == FertilityFollowUp::section_rule) update_fertility_sections(*handle);
  return handle.validate();
}

ValidationResult write_fertility_product_field(ChangeSet<CTPlanterConfig> handle, unsigned index, const CTField& field,
                                               std::shared_ptr<CTFieldValueBase> value, FertilityFollowUp follow_up) {
  PlanterConfig_Fertility_CTProduct* product = grown_fertility_product(*handle, index);
  if (product == nullptr) return refuse_fertility_product(handle);
  field.set(product, std::move(value));
  return finish_fertility_edit(handle, follow_up);
}

ValidationResult write_fertility_product_option(ChangeSet<CTPlanterConfig> handle, unsigned index, const CTField& field,
                                                int number, bool declared,
                                                std::string (*undeclared)(const CTPlanterConfig&),
                                                FertilityFollowUp follow_up) {
  // Checked here as well as in the field write, so a bad index is reported ahead of an undeclared
  // option.
  if (!is_fertility_product_index(index)) return refuse_fertility_product(handle);
  // The text is built just on this path, from the current config.
  if (!declared) return handle.fail(undeclared(*handle));
  return write_fertility_product_field(std::move(handle), index, field, make_field_value(number), follow_up);
}

}  // namespace veltrin::config
