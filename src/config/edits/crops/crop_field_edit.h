// The frame of an editing operation on one field of a crop named by its
// catalogue type and name (crop_lookup.h): a crop that is not found fails
// the change set, writing nothing; otherwise the field is written and the
// change set validated. The operations are listed as tables of
// (operation, argument type, path from the crop to the wrapper, wrapper,
// field) that ORV_DEFINE_CROP_FIELD_EDITS turns into functions taking
// (handle, crop type, crop name, value), each declared by name in its
// area's header.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "RyzelConfig.pb.h"
#include "config/edits/edit_frame.h"

namespace veltrin::config {

// Reaches, from the crop, the wrapper that holds a field.
using CropFieldPath = CTMessage& (*)(PlanterConfig_CTCrop& crop);

// Reaches element `index` of one of the crop's lists, growing the list
// (each new element with every field written at its default).
using CropElementPath = CTMessage& (*)(PlanterConfig_CTCrop& crop, unsigned index);

// The crop a crop-field operation names, with the text (translated when
// used) for a crop that is not found.
struct NamedCrop {
  RyzelCrop_Type type;
  const std::string& name;
  const char* missing = "Invalid crop";
};

// Writes the value into the crop's field and validates.
ValidationResult write_crop_field_and_validate(ChangeSet<CTPlanterConfig> handle, const NamedCrop& crop,
                                               const CTField& field, CropFieldPath path,
                                               std::shared_ptr<CTFieldValueBase> value);

// Writes the value into the field of element `index`, `refusal` failing an
// index above `last_index` before the crop is looked up.
ValidationResult write_crop_element_field_and_validate(ChangeSet<CTPlanterConfig> handle, const NamedCrop& crop,
                                                       CropElementPath path, unsigned index, unsigned last_index,
                                                       const char* refusal, const CTField& field,
                                                       std::shared_ptr<CTFieldValueBase> value);

template <class T>
requires(!std::is_enum_v<T>) ValidationResult set_crop_field(ChangeSet<CTPlanterConfig> handle, const NamedCrop& crop,
                                                             const CTField& field, CropFieldPath path, const T& value) {
  return write_crop_field_and_validate(std::move(handle), crop, field, path, make_field_value(value));
}

// An enum field: a number the enumeration does not declare fails with the
// field's limits verdict, storing nothing.
template <class E, class Limits>
requires std::is_enum_v<E> ValidationResult set_crop_field(ChangeSet<CTPlanterConfig> handle, const NamedCrop& crop,
                                                           const CTField& field, CropFieldPath path, E value,
                                                           Limits limits) {
  if (!is_declared_option(value)) return handle.fail(undeclared_option_text<E>(limits()));
  return write_crop_field_and_validate(std::move(handle), crop, field, path, make_field_value(static_cast<int>(value)));
}

}  // namespace veltrin::config

// `path` is an expression over `crop`, the crop's wrapper, giving a pointer
// to the field's wrapper, e.g. &crop or crop.mutable_serial_drive().
#define ORV_CROP_FIELD_PATH(path) [](PlanterConfig_CTCrop& crop) -> CTMessage& { return *path; }
#define ORV_DEFINE_CROP_SCALAR_EDIT(op, T, path, W, f)                                                           \
  ORV_EDIT_DECLARED(op, RyzelCrop_Type, const std::string&, T)                                                   \
  ValidationResult op(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type, const std::string& crop_name, \
                      T value) {                                                                                 \
    return set_crop_field(std::move(handle), NamedCrop{crop_type, crop_name}, *W##_##f##_fd::instance(),         \
                          ORV_CROP_FIELD_PATH(path), static_cast<ORV_FIELD_EDIT_VALUE(W, f)>(value));            \
  }
#define ORV_DEFINE_CROP_CHOICE_EDIT(op, T, path, W, f)                                                           \
  ORV_EDIT_DECLARED(op, RyzelCrop_Type, const std::string&, T)                                                   \
  ValidationResult op(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type, const std::string& crop_name, \
                      T value) {                                                                                 \
    return set_crop_field(std::move(handle), NamedCrop{crop_type, crop_name}, *W##_##f##_fd::instance(),         \
                          ORV_CROP_FIELD_PATH(path), value, &W##_##f##_limits);                                  \
  }
#define ORV_DEFINE_CROP_FIELD_EDITS(TABLE) TABLE(ORV_DEFINE_CROP_SCALAR_EDIT, ORV_DEFINE_CROP_CHOICE_EDIT)
