/*
 * Edits the tree behind a change set, one liquid fertility product at a time: the product index is
 * checked, the product list grown, the value written and the result of validation returned. Row
 * sections, row enables and the options that affect them pass through finish_fertility_edit, so
 * the section rule sees the new values before validation does. Rate adjustments and plain swath
 * fields skip that rule. Refusals come before the write they guard.
 */
#include "config/edits/fertility/fertility_row_edits.h"

#include "PlanterConfig.pb.h"
#include "config/limits/limit_tables.h"
#include "i18n/language.h"

namespace veltrin::config {

namespace {

constexpr int32_t kNoFertilitySection = -1;

ValidationResult refuse_fertility_row(const ChangeSet<CTPlanterConfig>& handle) {
  return handle.fail(translate("Invalid Fertility section"));
}

}  // namespace

ORV_DEFINE_FERTILITY_PRODUCT_EDITS(ORV_FERTILITY_SWATH_FIELD_EDITS)
ORV_DEFINE_RULED_FERTILITY_PRODUCT_EDITS(ORV_FERTILITY_SWATH_SECTION_EDITS)

ValidationResult set_fertility_product_row_section(ChangeSet<CTPlanterConfig> handle, unsigned index, unsigned row,
                                                   int section) {
  // Both indexes are checked before the product list grows, so a bad row leaves the tree as it
  // was. With product 2 and row 60 the product refusal wins.
  if (!is_fertility_product_index(index)) return refuse_fertility_product(handle);
  if (row >= static_cast<unsigned>(kRowListSize)) return refuse_fertility_row(handle);
  // Dereferenced without a null check because the guard above has already limited the index to 0
  // or 1.
  PlanterConfig_Fertility_CTProduct& product = *grown_fertility_product(*handle, index);
  // Writing row 5 into a list of two entries first fills rows 2 to 4 with -1, then stores the
  // section.
  set_row_value(product.mutable_row_section(), static_cast<int>(row), section, kNoFertilitySection);
  return finish_fertility_edit(handle, FertilityFollowUp::section_rule);
}

ValidationResult set_fertility_product_row_sections(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                    const FertilityRowSections& sections) {
  PlanterConfig_Fertility_CTProduct* product = grown_fertility_product(*handle, index);
  // Null stands for a refused index here, so no separate index guard is needed.
  if (product == nullptr) return refuse_fertility_product(handle);
  for (int row = 0; row < kRowListSize; ++row)
    set_row_value(product->mutable_row_section(), row, sections[static_cast<std::size_t>(row)], kNoFertilitySection);
  return finish_fertility_edit(handle, FertilityFollowUp::section_rule);
}

ValidationResult set_fertility_product_enabled_rows_option(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                           PlanterConfig_ActiveRows option) {
  PlanterConfig_Fertility_CTProduct* product = grown_fertility_product(*handle, index);
  if (product == nullptr) return refuse_fertility_product(handle);
  product->set_enabled_rows(option);
  // The flags come from the row count at the time of this call, and must be filled before the
  // section rule runs.
  fill_row_flags(option, handle->planter().num_rows(), product->mutable_row_enabled());
  return finish_fertility_edit(handle, FertilityFollowUp::section_rule);
}

ValidationResult set_fertility_product_custom_rows(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                   const FertilityRowFlags& rows) {
  PlanterConfig_Fertility_CTProduct* product = grown_fertility_product(*handle, index);
  if (product == nullptr) return refuse_fertility_product(handle);
  // The option turns custom together with the flags, so it doesn't go on naming a pattern that the
  // caller's rows may not follow.
  product->set_enabled_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  for (int row = 0; row < kRowListSize; ++row)
    set_row_flag(product->mutable_row_enabled(), row, rows[static_cast<std::size_t>(row)] != 0);
  return finish_fertility_edit(handle, FertilityFollowUp::section_rule);
}

ValidationResult set_fertility_product_row_adjustment(ChangeSet<CTPlanterConfig> handle, unsigned index, unsigned row,
                                                      float adjustment) {
  if (!is_fertility_product_index(index)) return refuse_fertility_product(handle);
  if (row >= static_cast<unsigned>(kRowListSize)) return refuse_fertility_row(handle);
  PlanterConfig_Fertility_CTProduct& product = *grown_fertility_product(*handle, index);
  set_row_value(product.mutable_row_adjustment(), static_cast<int>(row), adjustment, 0.0f);
  // An adjustment changes neither a section nor a row enable, so the section rule is not run.
  return handle.validate();
}

}  // namespace veltrin::config
