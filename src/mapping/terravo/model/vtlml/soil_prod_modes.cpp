/*
 * Computes what one component adds to a map unit's weighted sum under each mode: a figure times
 * its pct_r, with the division left to the caller. The crop modes share one lookup by crop name
 * and differ only in the figure they take and in their label.
 */
#include "mapping/terravo/model/vtlml/soil_prod_modes.h"

#include "i18n/language.h"

namespace terravo::model::vtlml {

std::string CompCPIProdMode::get_label() const { return translate("CPI"); }

float CompCPIProdMode::productivity(const Component* component) const {
  return static_cast<float>(component->get_cpi()) * static_cast<float>(component->get_pct_r());
}

float CropProdMode::productivity(const Component* component) const {
  // The lookup needs the untranslated crop name; only labels translate it.
  const CropYield* yield = component->find_yield(crop_name_);
  return yield == nullptr ? 0.0f : crop_productivity(yield, component->get_pct_r());
}

// The crop name is put in place of "%s" by hand: a translated text is
// never used as a printf format.
std::string CropProdMode::crop_label(const char* format) const {
  std::string label = translate(format);
  const std::size_t slot = label.find("%s");
  // A translation without the slot is returned unchanged, with no crop name in it.
  if (slot != std::string::npos) label.replace(slot, 2, translate(crop_name_.c_str()));
  return label;
}

float CropCPIProdMode::crop_productivity(const CropYield* yield, int32_t pct) const {
  return static_cast<float>(yield->get_prod_index()) * static_cast<float>(pct);
}

float CropYieldProdMode::crop_productivity(const CropYield* yield, int32_t pct) const {
  return static_cast<float>(pct) * yield->get_non_irr_yield();
}

}  // namespace terravo::model::vtlml
