// The frame the editing operations share: an operation takes a change-set
// handle by value, writes through the change tree, validates once and
// returns the verdict. set_field is the whole body of an operation that
// writes one field; the operations themselves are listed as tables of
// (operation, path to the field's wrapper, wrapper, field) entries that
// ORV_DEFINE_FIELD_EDITS turns into functions. Each area's header declares
// every operation of its tables by name, and each definition a table makes
// checks that declaration (ORV_EDIT_DECLARED), so the two cannot drift.
#pragma once

#include <google/protobuf/generated_enum_reflection.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "config/change_set/change_set.h"
#include "config/ct/ct_field.h"
#include "config/ct/ct_field_value.h"
#include "config/limits/value_limits.h"
#include "config/change_set/validation_result.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

// 54 row flags, one per row position; non-zero selects the row.
using PlanterRowFlags = std::array<uint8_t, 54>;

// Reaches the wrapper that holds a field from the root of the change tree.
using FieldWrapperPath = CTMessage& (*)(CTPlanterConfig& root);

// Writes the value into the change and validates the change set.
ValidationResult write_field_and_validate(ChangeSet<CTPlanterConfig> handle, const CTField& field,
                                          FieldWrapperPath path, std::shared_ptr<CTFieldValueBase> value);

// Reaches the wrapper of element `index` of a list from the root, growing
// the list to hold it; null when the index is past the list's bound.
using ElementWrapperPath = CTMessage* (*)(CTPlanterConfig& root, unsigned index);

// Element `index` of a list, the list first grown with default elements to
// hold it; null, nothing added, when index is not below bound.
template <class List>
CTMessage* grown_list_element(List& list, unsigned index, unsigned bound) {
  if (index >= bound) return nullptr;
  while (static_cast<unsigned>(list.size()) <= index) list.add();
  return list.mutable_get(static_cast<int>(index));
}

// An element path with the guard text for an index past its bound.
struct ListElement {
  ElementWrapperPath reach;
  const char* refusal;  // translated when used
};

// Writes the value into element `index` and validates; an index past the
// bound fails the change set with the element's refusal, writing nothing.
ValidationResult write_element_field_and_validate(ChangeSet<CTPlanterConfig> handle, const ListElement& element,
                                                  unsigned index, const CTField& field,
                                                  std::shared_ptr<CTFieldValueBase> value);

// Writes one scalar field of a list element.
template <class T>
requires(!std::is_enum_v<T>) ValidationResult
    set_element_field(ChangeSet<CTPlanterConfig> handle, const ListElement& element, unsigned index,
                      const CTField& field, const T& value) {
  return write_element_field_and_validate(std::move(handle), element, index, field, make_field_value(value));
}

// The limits' sentence for a number the enumeration does not declare.
template <class E>
std::string undeclared_option_text(ValueLimits<E> limits) {
  if (limits.options.empty()) limits.add_enum_options();
  std::string text;
  limits.option_failure_text(text);
  return text;
}

// Writes one scalar field (bool, int, unsigned, float, double or text).
template <class T>
requires(!std::is_enum_v<T>) ValidationResult
    set_field(ChangeSet<CTPlanterConfig> handle, const CTField& field, FieldWrapperPath path, const T& value) {
  return write_field_and_validate(std::move(handle), field, path, make_field_value(value));
}

// Whether the enumeration declares the value's number.
template <class E>
requires std::is_enum_v<E>
bool is_declared_option(E value) {
  return google::protobuf::GetEnumDescriptor<E>()->FindValueByNumber(static_cast<int>(value)) != nullptr;
}

// Writes one enum field. A number the enumeration does not declare is not
// stored: the change set fails with the field's limits verdict, the limits
// built (over the tree) only then.
template <class E, class Limits>
requires std::is_enum_v<E> ValidationResult set_field(ChangeSet<CTPlanterConfig> handle, const CTField& field,
                                                      FieldWrapperPath path, E value, Limits limits) {
  if (!is_declared_option(value)) return handle.fail(undeclared_option_text<E>(limits(*handle)));
  return write_field_and_validate(std::move(handle), field, path, make_field_value(static_cast<int>(value)));
}

// A field's limits, whether their builder reads the tree or not.
template <class E>
ValueLimits<E> field_limits_over(const CTPlanterConfig&, ValueLimits<E> (*build)()) {
  return build();
}
template <class E>
ValueLimits<E> field_limits_over(const CTPlanterConfig& root, ValueLimits<E> (*build)(const CTPlanterConfig&)) {
  return build(root);
}

// The value type of W's field f, as the descriptor carries it.
#define ORV_FIELD_EDIT_VALUE(W, f) std::remove_cvref_t<decltype(std::declval<const W&>().f())>

}  // namespace veltrin::config

// A table lists FIELD(op, T, path, W, f) for scalar fields and CHOICE(op, T,
// path, W, f) for enum fields, whose verdict comes from W_f_limits() or,
// for limits that read other settings, W_f_limits(root). T is
// the operation's argument type, converted to the field's (a 16-bit value
// sign-extends into a 32-bit field); `path` continues `root.` to a pointer
// to the wrapper, e.g. mutable_planter().
// Stops the build unless `op` is declared, once, with the parameters after
// the handle: a table's definitions follow its header's declarations.
#define ORV_EDIT_DECLARED(op, ...)                                                                            \
  static_assert(std::is_same_v<decltype(&op), ValidationResult (*)(ChangeSet<CTPlanterConfig>, __VA_ARGS__)>, \
                #op " is declared with other parameters");

#define ORV_FIELD_EDIT_PATH(path) [](CTPlanterConfig& root) -> CTMessage& { return *root.path; }
#define ORV_DEFINE_SCALAR_EDIT(op, T, path, W, f)                                             \
  ORV_EDIT_DECLARED(op, T)                                                                    \
  ValidationResult op(ChangeSet<CTPlanterConfig> handle, T value) {                           \
    return set_field(std::move(handle), *W##_##f##_fd::instance(), ORV_FIELD_EDIT_PATH(path), \
                     static_cast<ORV_FIELD_EDIT_VALUE(W, f)>(value));                         \
  }
#define ORV_DEFINE_CHOICE_EDIT(op, T, path, W, f)                                                             \
  ORV_EDIT_DECLARED(op, T)                                                                                    \
  ValidationResult op(ChangeSet<CTPlanterConfig> handle, T value) {                                           \
    return set_field(std::move(handle), *W##_##f##_fd::instance(), ORV_FIELD_EDIT_PATH(path), value,          \
                     [](const CTPlanterConfig& root) { return field_limits_over(root, &W##_##f##_limits); }); \
  }
#define ORV_DEFINE_FIELD_EDITS(TABLE) TABLE(ORV_DEFINE_SCALAR_EDIT, ORV_DEFINE_CHOICE_EDIT)

// A table of list-element operations lists ELEMENT(op, T, W, f) for scalar
// fields of the elements `element` (a ListElement) reaches; each operation
// takes the element's index before the value.
#define ORV_DEFINE_ELEMENT_EDIT(element, op, T, W, f)                                      \
  ORV_EDIT_DECLARED(op, unsigned, T)                                                       \
  ValidationResult op(ChangeSet<CTPlanterConfig> handle, unsigned index, T value) {        \
    return set_element_field(std::move(handle), element, index, *W##_##f##_fd::instance(), \
                             static_cast<ORV_FIELD_EDIT_VALUE(W, f)>(value));              \
  }
