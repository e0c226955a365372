// The liquid products of a field (the live field with the uuid, or the
// selected field for a null uuid): setters of a product and of its
// ingredients, and the removal of an ingredient. The product list (and a
// product's ingredient list) grows with empty entries up to the index
// given. Results: the save's result, 0 after a refusal, with one
// translated message in *error when error is given.
#pragma once

#include <cstdint>
#include <string>

#include "LiquidConfig.pb.h"

namespace FieldConfig {

// The product takes blend name, total quantity and units and, in order,
// each ingredient's Ryzel product, company, quantity and units of the
// given product; its ingredient list takes the given list's length.
int32_t set_field_liquid_product(const std::string* uuid, int32_t product, const veltrin::config::LiquidProduct& value,
                                 std::string* error);
int32_t set_field_liquid_blend_name(const std::string* uuid, int32_t product, const std::string& name,
                                    std::string* error);
int32_t set_field_liquid_total_quantity(const std::string* uuid, int32_t product, double quantity, std::string* error);
int32_t set_field_liquid_total_units(const std::string* uuid, int32_t product,
                                     veltrin::config::LiquidProduct::Units units, std::string* error);

// The ingredient becomes a custom product of that name (ids -1, no company).
int32_t set_field_liquid_ingredient_name(const std::string* uuid, int32_t product, int32_t ingredient,
                                         const std::string& name, std::string* error);
int32_t set_field_liquid_ingredient_quantity(const std::string* uuid, int32_t product, int32_t ingredient,
                                             double quantity, std::string* error);
int32_t set_field_liquid_ingredient_units(const std::string* uuid, int32_t product, int32_t ingredient,
                                          veltrin::config::LiquidProduct::Units units, std::string* error);

// Ingredient 0 (the carrier) is emptied in place; a later one is removed,
// the others keeping their order. Saves whenever the field exists.
int32_t remove_field_liquid_ingredient(const std::string* uuid, int32_t product, int32_t ingredient,
                                       std::string* error);

}  // namespace FieldConfig
