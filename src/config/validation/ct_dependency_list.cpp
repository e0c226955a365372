#include "config/validation/ct_dependency_list.h"

namespace veltrin::config {

const CTFieldSet* CTDependencyList::own_entry(const CTField* read) const {
  const auto found = dependents_.find(read);
  return found == dependents_.end() ? nullptr : &found->second;
}

void CTDependencyList::add_dependency(const CTField* checked, const CTField* read) {
  const CTFieldSet* inherited = parent_ ? parent_->own_entry(read) : nullptr;
  if (inherited != nullptr && inherited->contains(checked)) return;
  auto [entry, created] = dependents_.try_emplace(read);
  if (created && inherited != nullptr) entry->second = *inherited;
  entry->second.insert(checked);
}

void CTDependencyList::add_changed_field(const CTField* field, CTFieldSet& fields) const {
  for (const CTDependencyList* list = this; list != nullptr; list = list->parent_.get()) {
    fields.insert(field);
    if (const CTFieldSet* entry = list->own_entry(field)) {
      fields.insert(entry->begin(), entry->end());
      return;
    }
  }
}

void CTDependencyList::merge_parent() {
  if (parent_) {
    for (const auto& [read, checked] : parent_->dependents_) dependents_.try_emplace(read, checked);
  }
  parent_.reset();
}

}  // namespace veltrin::config
