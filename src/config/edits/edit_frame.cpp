#include "config/edits/edit_frame.h"

namespace veltrin::config {

ValidationResult write_field_and_validate(ChangeSet<CTPlanterConfig> handle, const CTField& field,
                                          FieldWrapperPath path, std::shared_ptr<CTFieldValueBase> value) {
  field.set(&path(*handle), std::move(value));
  return handle.validate();
}

}  // namespace veltrin::config
