/*
 * Sets the boundary name and attribute of a live field, for either the ordinary or the sidedress
 * pair. Both setters share one routine that finds the field, checks the two texts, stores them and
 * saves; they differ only in the lambda that picks which pair is written.
 */
#include "config/cff/field_setters/cff_boundary_setters.h"

#include "config/cff/field_setters/cff_field_edit.h"
#include "config/cff/operations/cff_operator_text.h"
#include "config/cff/prescriptions/cff_prescriptions.h"

namespace FieldConfig {
namespace {

// Both texts into the live field, stored also when unchanged.
template <typename Store>
int32_t set_boundary(const std::string& uuid, const std::string& name, const std::string& attribute, std::string* error,
                     Store store) {
  FieldEdit edit(&uuid);
  pb::FieldConfig* field = edit.field();
  // A missing field is reported before any text is checked, so this error wins when both are
  // wrong.
  if (field == nullptr) return refuse(error, "Error locating the specified field.");
  if (!is_checked_prescription_text(name, kPrescriptionTextMaxLength)) {
    return refuse_value(error, "boundary, check that the boundary name is less than 63 characters");
  }
  // Both texts are checked before either is stored, so a refusal leaves the old pair whole.
  if (!is_checked_prescription_text(attribute, kPrescriptionTextMaxLength)) {
    return refuse_value(error,
                        "selected boundary attribute,  check that the attribute name is less than 63 characters");
  }
  store(field);
  edit.changed(true);
  edit.announce(true);
  return edit.save();
}

}  // namespace

int32_t set_field_boundary(const std::string& uuid, const std::string& name, const std::string& attribute,
                           std::string* error) {
  // The lambda runs within this call, so capturing the arguments by reference is sound.
  return set_boundary(uuid, name, attribute, error, [&](pb::FieldConfig* field) {
    field->set_boundary_name(name);
    field->set_boundary_attribute(attribute);
  });
}

int32_t set_field_sidedress_boundary(const std::string& uuid, const std::string& name, const std::string& attribute,
                                     std::string* error) {
  return set_boundary(uuid, name, attribute, error, [&](pb::FieldConfig* field) {
    field->set_sidedress_boundary_name(name);
    field->set_sidedress_boundary_attribute(attribute);
  });
}

}  // namespace FieldConfig
