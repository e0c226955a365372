// The field dependencies validation learns: for each field that a check
// read, the fields whose checks read it, so that a change to it checks them
// again. A list under construction sits on the list in force (its parent);
// an entry of the upper list always includes the parent's entry for the same
// field. A list is changed only while one apply run owns it; once in force
// it never changes. Fields are their descriptor singletons, by address.
#pragma once

#include <map>
#include <memory>
#include <set>

#include "config/ct/ct_field.h"

namespace veltrin::config {

// The fields a validation checks; each descriptor once.
using CTFieldSet = std::set<const CTField*>;

class CTDependencyList {
 public:
  CTDependencyList() = default;
  explicit CTDependencyList(std::shared_ptr<const CTDependencyList> parent) : parent_(std::move(parent)) {}

  // The check of `checked` read `read`. Nothing is copied up when the
  // parent's entry for `read` already holds `checked`.
  void add_dependency(const CTField* checked, const CTField* read);
  // Adds the field and the dependents of the nearest list that has an entry
  // for it (one level deep) to the fields to check.
  void add_changed_field(const CTField* field, CTFieldSet& fields) const;
  // Takes in the parent's entries for the fields this list lacks, then
  // drops the parent.
  void merge_parent();
  // Whether this list holds entries of its own; the parent is not asked.
  bool has_entries() const { return !dependents_.empty(); }

  const std::shared_ptr<const CTDependencyList>& parent() const { return parent_; }
  // The fields whose checks read `read`, as this list alone holds them; null
  // without an entry.
  const CTFieldSet* own_entry(const CTField* read) const;

 private:
  std::shared_ptr<const CTDependencyList> parent_;
  std::map<const CTField*, CTFieldSet> dependents_;
};

}  // namespace veltrin::config
