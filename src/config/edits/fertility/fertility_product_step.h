// What every operation on a liquid fertility product does first: product 0
// or 1, else "Invalid Fertility product" with nothing written; the product
// list grows to the index, each new product with every field written at its
// default. Operations that change rows or sections then run the fertility
// section rule before validating.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "config/edits/edit_frame.h"
#include "config/drives/fertility_rules.h"

namespace veltrin::config {

// Products 0 and 1.
inline bool is_fertility_product_index(unsigned index) { return index < static_cast<unsigned>(kFertilityProductCount); }

// What an operation runs after its write, before validating.
enum class FertilityFollowUp { none, section_rule };

// Product `index` of the tree, the list grown to hold it; null past 1.
PlanterConfig_Fertility_CTProduct* grown_fertility_product(CTPlanterConfig& root, unsigned index);

// Fails the change set with "Invalid Fertility product".
ValidationResult refuse_fertility_product(const ChangeSet<CTPlanterConfig>& handle);

// The closing steps of a product operation: the follow-up, then validation.
ValidationResult finish_fertility_edit(const ChangeSet<CTPlanterConfig>& handle, FertilityFollowUp follow_up);

// Writes one field of product `index`.
ValidationResult write_fertility_product_field(ChangeSet<CTPlanterConfig> handle, unsigned index, const CTField& field,
                                               std::shared_ptr<CTFieldValueBase> value, FertilityFollowUp follow_up);

// Writes one enum field of product `index`; after the product guard, a
// number the enumeration does not declare fails with `undeclared` (the
// field's limits verdict), writing nothing.
ValidationResult write_fertility_product_option(ChangeSet<CTPlanterConfig> handle, unsigned index, const CTField& field,
                                                int number, bool declared,
                                                std::string (*undeclared)(const CTPlanterConfig&),
                                                FertilityFollowUp follow_up);

}  // namespace veltrin::config

// A product table lists FIELD(op, T, W, f) and CHOICE(op, T, W, f) as the
// frame's element tables do; each operation takes the product index first.
#define ORV_DEFINE_FERTILITY_PRODUCT_FIELD_EDIT(follow_up, op, T, W, f)                                                \
  ORV_EDIT_DECLARED(op, unsigned, T)                                                                                   \
  ValidationResult op(ChangeSet<CTPlanterConfig> handle, unsigned index, T value) {                                    \
    return write_fertility_product_field(std::move(handle), index, *W##_##f##_fd::instance(),                          \
                                         make_field_value(static_cast<ORV_FIELD_EDIT_VALUE(W, f)>(value)), follow_up); \
  }
#define ORV_DEFINE_FERTILITY_PRODUCT_CHOICE_EDIT(follow_up, op, T, W, f)                                         \
  ORV_EDIT_DECLARED(op, unsigned, T)                                                                             \
  ValidationResult op(ChangeSet<CTPlanterConfig> handle, unsigned index, T value) {                              \
    return write_fertility_product_option(                                                                       \
        std::move(handle), index, *W##_##f##_fd::instance(), static_cast<int>(value), is_declared_option(value), \
        [](const CTPlanterConfig& root) {                                                                        \
          return undeclared_option_text(field_limits_over(root, &W##_##f##_limits));                             \
        },                                                                                                       \
        follow_up);                                                                                              \
  }
#define ORV_DEFINE_PLAIN_FERTILITY_PRODUCT_FIELD(...) \
  ORV_DEFINE_FERTILITY_PRODUCT_FIELD_EDIT(FertilityFollowUp::none, __VA_ARGS__)
#define ORV_DEFINE_PLAIN_FERTILITY_PRODUCT_CHOICE(...) \
  ORV_DEFINE_FERTILITY_PRODUCT_CHOICE_EDIT(FertilityFollowUp::none, __VA_ARGS__)
#define ORV_DEFINE_RULED_FERTILITY_PRODUCT_FIELD(...) \
  ORV_DEFINE_FERTILITY_PRODUCT_FIELD_EDIT(FertilityFollowUp::section_rule, __VA_ARGS__)
#define ORV_DEFINE_RULED_FERTILITY_PRODUCT_CHOICE(...) \
  ORV_DEFINE_FERTILITY_PRODUCT_CHOICE_EDIT(FertilityFollowUp::section_rule, __VA_ARGS__)
// Defines a table's operations, validated straight after the write.
#define ORV_DEFINE_FERTILITY_PRODUCT_EDITS(TABLE) \
  TABLE(ORV_DEFINE_PLAIN_FERTILITY_PRODUCT_FIELD, ORV_DEFINE_PLAIN_FERTILITY_PRODUCT_CHOICE)
// Defines a table's operations, each running the fertility section rule
// after its write.
#define ORV_DEFINE_RULED_FERTILITY_PRODUCT_EDITS(TABLE) \
  TABLE(ORV_DEFINE_RULED_FERTILITY_PRODUCT_FIELD, ORV_DEFINE_RULED_FERTILITY_PRODUCT_CHOICE)
