/*
 * Runs one field edit as a fixed sequence: look up the crop in the change tree, write through the
 * field descriptor, then validate; a failed step ends it at once. The scalar and choice setters of
 * the header and the product edits end in these two functions, which differ in how the wrapper is
 * reached.
 */
#include "config/edits/crops/crop_field_edit.h"

#include "config/edits/crops/crop_lookup.h"
#include "i18n/language.h"

namespace veltrin::config {

ValidationResult write_crop_field_and_validate(ChangeSet<CTPlanterConfig> handle, const NamedCrop& crop,
                                               const CTField& field, CropFieldPath path,
                                               std::shared_ptr<CTFieldValueBase> value) {
  PlanterConfig_CTCrop* found = find_crop(*handle, crop.type, crop.name);
  if (found == nullptr) return handle.fail(translate(crop.missing));
  field.set(&path(*found), std::move(value));
  return handle.validate();
}

ValidationResult write_crop_element_field_and_validate(ChangeSet<CTPlanterConfig> handle, const NamedCrop& crop,
                                                       CropElementPath path, unsigned index, unsigned last_index,
                                                       const char* refusal, const CTField& field,
                                                       std::shared_ptr<CTFieldValueBase> value) {
  // Refused before path can run, because path grows the list: index 3 with last_index 2 would
  // otherwise add elements.
  if (index > last_index) return handle.fail(translate(refusal));
  PlanterConfig_CTCrop* found = find_crop(*handle, crop.type, crop.name);
  if (found == nullptr) return handle.fail(translate(crop.missing));
  field.set(&path(*found, index), std::move(value));
  return handle.validate();
}

}  // namespace veltrin::config
