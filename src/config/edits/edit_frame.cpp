/*
 * Holds the two non-template write paths behind the set_field and set_element_field templates,
 * each ending in a single validation.
 */
#include "config/edits/edit_frame.h"

#include "i18n/language.h"

namespace veltrin::config {

ValidationResult write_field_and_validate(ChangeSet<CTPlanterConfig> handle, const CTField& field,
                                          FieldWrapperPath path, std::shared_ptr<CTFieldValueBase> value) {
  field.set(&path(*handle), std::move(value));
  return handle.validate();
}

ValidationResult write_element_field_and_validate(ChangeSet<CTPlanterConfig> handle, const ListElement& element,
                                                  unsigned index, const CTField& field,
                                                  std::shared_ptr<CTFieldValueBase> value) {
  CTMessage* wrapper = element.reach(*handle, index);
  // The reach function signals a bad index with null, and this test must precede the write because
  // field.set is given the pointer.
  if (wrapper == nullptr) return handle.fail(translate(element.refusal));
  field.set(wrapper, std::move(value));
  return handle.validate();
}

}  // namespace veltrin::config
