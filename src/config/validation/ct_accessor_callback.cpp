#include "config/validation/ct_accessor_callback.h"

namespace veltrin::config {

void CTAccessorCallback::on_access(const CTMessage* wrapper, const CTField* field) {
  if (recording_) accessed_.insert(FieldKey{wrapper, field});
  if (field_stack_.empty() || !dependencies_) return;
  dependencies_->add_dependency(field_stack_.back(), field);
}

void CTAccessorCallback::push_field(const CTField* field) {
  accessed_.clear();
  field_stack_.push_back(field);
}

void CTAccessorCallback::pop_field(const CTField*) {
  if (!field_stack_.empty()) field_stack_.pop_back();
}

}  // namespace veltrin::config
