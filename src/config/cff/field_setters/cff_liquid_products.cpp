// Setters of a field's liquid products and their ingredients.
#include "config/cff/field_setters/cff_liquid_products.h"

#include "config/cff/field_setters/cff_field_edit.h"
#include "config/cff/operations/cff_operator_text.h"

namespace FieldConfig {
namespace {

using veltrin::config::LiquidProduct;
using Ingredient = LiquidProduct::Ingredient;

// Runs change(product entry, whether the entry is new) on the product at
// that index of the field, the list grown up to it; change returns
// whether it changed anything. Saves after a found field.
template <typename Change>
int32_t edit_product(const std::string* uuid, int32_t product, std::string* error, Change change) {
  if (product < 0) return refuse(error, "Invalid product index.");
  FieldEdit edit(uuid);
  pb::FieldConfig* field = edit.field();
  if (field == nullptr) return refuse(error, "Error locating the specified field.");
  const bool is_new = field->liquid_product_size() <= product;
  while (field->liquid_product_size() <= product) field->add_liquid_product();
  if (change(field->mutable_liquid_product(product), is_new)) {
    edit.changed(true);
    edit.announce(false);
  }
  return edit.save();
}

// The same for an ingredient of the product, both lists grown.
template <typename Change>
int32_t edit_ingredient(const std::string* uuid, int32_t product, int32_t ingredient, std::string* error,
                        Change change) {
  if (ingredient < 0 && product >= 0) return refuse(error, "Invalid ingredient index.");
  return edit_product(uuid, product, error, [&](LiquidProduct* entry, bool) {
    const bool is_new = entry->ingredient_size() <= ingredient;
    while (entry->ingredient_size() <= ingredient) entry->add_ingredient();
    return change(entry->mutable_ingredient(ingredient), is_new);
  });
}

}  // namespace

int32_t set_field_liquid_product(const std::string* uuid, int32_t product, const LiquidProduct& value,
                                 std::string* error) {
  return edit_product(uuid, product, error, [&](LiquidProduct* entry, bool) {
    entry->set_blend_name(value.blend_name());
    entry->set_total_quantity(value.total_quantity());
    entry->set_total_units(value.total_units());
    const int count = value.ingredient_size();
    while (entry->ingredient_size() > count) entry->mutable_ingredient()->RemoveLast();
    while (entry->ingredient_size() < count) entry->add_ingredient();
    for (int i = 0; i < count; ++i) {
      const Ingredient& given = value.ingredient(i);
      Ingredient* ingredient = entry->mutable_ingredient(i);
      veltrin::config::RyzelLiquidProduct* ryzel = ingredient->mutable_ryzel();
      ryzel->set_id(given.ryzel().id());
      ryzel->set_name(given.ryzel().name());
      ryzel->mutable_company()->set_id(given.ryzel().company().id());
      ryzel->mutable_company()->set_name(given.ryzel().company().name());
      ingredient->set_quantity(given.quantity());
      ingredient->set_units(given.units());
    }
    return true;
  });
}

int32_t set_field_liquid_blend_name(const std::string* uuid, int32_t product, const std::string& name,
                                    std::string* error) {
  return edit_product(uuid, product, error, [&](LiquidProduct* entry, bool is_new) {
    if (!is_new && entry->blend_name() == name) return false;
    entry->set_blend_name(name);
    return true;
  });
}

int32_t set_field_liquid_total_quantity(const std::string* uuid, int32_t product, double quantity, std::string* error) {
  return edit_product(uuid, product, error, [&](LiquidProduct* entry, bool is_new) {
    if (!is_new && entry->total_quantity() == quantity) return false;
    entry->set_total_quantity(quantity);
    return true;
  });
}

int32_t set_field_liquid_total_units(const std::string* uuid, int32_t product, LiquidProduct::Units units,
                                     std::string* error) {
  if (!LiquidProduct::Units_IsValid(units)) return 0;
  return edit_product(uuid, product, error, [&](LiquidProduct* entry, bool is_new) {
    if (!is_new && entry->total_units() == units) return false;
    entry->set_total_units(units);
    return true;
  });
}

int32_t set_field_liquid_ingredient_name(const std::string* uuid, int32_t product, int32_t ingredient,
                                         const std::string& name, std::string* error) {
  return edit_ingredient(uuid, product, ingredient, error, [&](Ingredient* entry, bool) {
    const veltrin::config::RyzelLiquidProduct& ryzel = entry->ryzel();
    if (ryzel.id() == -1 && ryzel.name() == name && ryzel.company().id() == -1 && ryzel.company().name().empty()) {
      return false;
    }
    veltrin::config::RyzelLiquidProduct* custom = entry->mutable_ryzel();
    custom->set_id(-1);
    custom->set_name(name);
    custom->mutable_company()->set_id(-1);
    custom->mutable_company()->set_name("");
    return true;
  });
}

int32_t set_field_liquid_ingredient_quantity(const std::string* uuid, int32_t product, int32_t ingredient,
                                             double quantity, std::string* error) {
  return edit_ingredient(uuid, product, ingredient, error, [&](Ingredient* entry, bool is_new) {
    if (!is_new && entry->quantity() == quantity) return false;
    entry->set_quantity(quantity);
    return true;
  });
}

int32_t set_field_liquid_ingredient_units(const std::string* uuid, int32_t product, int32_t ingredient,
                                          LiquidProduct::Units units, std::string* error) {
  if (!LiquidProduct::Units_IsValid(units)) return 0;
  return edit_ingredient(uuid, product, ingredient, error, [&](Ingredient* entry, bool is_new) {
    if (!is_new && entry->units() == units) return false;
    entry->set_units(units);
    return true;
  });
}

int32_t remove_field_liquid_ingredient(const std::string* uuid, int32_t product, int32_t ingredient,
                                       std::string* error) {
  if (product < 0) return refuse(error, "Invalid product index.");
  if (ingredient < 0) return refuse(error, "Invalid ingredient index.");
  FieldEdit edit(uuid);
  pb::FieldConfig* field = edit.field();
  if (field == nullptr) return refuse(error, "Error locating the specified field.");
  if (product < field->liquid_product_size() && ingredient < field->liquid_product(product).ingredient_size()) {
    LiquidProduct* entry = field->mutable_liquid_product(product);
    if (ingredient == 0) {
      entry->mutable_ingredient(0)->Clear();
    } else {
      for (int i = ingredient; i + 1 < entry->ingredient_size(); ++i)
        entry->mutable_ingredient()->SwapElements(i, i + 1);
      entry->mutable_ingredient()->RemoveLast();
    }
    edit.changed(true);
    edit.announce(false);
  }
  return edit.save();
}

}  // namespace FieldConfig
