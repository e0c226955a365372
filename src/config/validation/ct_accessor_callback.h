// The recorder of one change-tracking tree: every read of a field through a
// wrapper calls on_access once, before it reads, with the wrapper and the
// field's descriptor (writes, copies and white-outs report nothing). While a
// field's check runs (between push_field and pop_field) each read becomes a
// dependency of that field in the recorder's list; with recording on, the
// fields read since the last push_field are kept as well.
#pragma once

#include <deque>
#include <memory>
#include <set>

#include "config/validation/ct_dependency_list.h"
#include "config/validation/field_key.h"

namespace veltrin::config {

class CTField;
class CTMessage;

class CTAccessorCallback {
 public:
  // Learns nothing and keeps no reads: an observer of reads only.
  CTAccessorCallback() = default;
  CTAccessorCallback(std::shared_ptr<CTDependencyList> dependencies, bool recording)
      : dependencies_(std::move(dependencies)), recording_(recording) {}
  CTAccessorCallback(const CTAccessorCallback&) = delete;
  CTAccessorCallback& operator=(const CTAccessorCallback&) = delete;
  // Virtual so that a test may observe the reads in order.
  virtual ~CTAccessorCallback() = default;

  virtual void on_access(const CTMessage* wrapper, const CTField* field);

  // A field's check starts: the reads kept so far are forgotten.
  void push_field(const CTField* field);
  // The current check ends; the argument is not compared with the top.
  void pop_field(const CTField* field);

  std::set<FieldKey> accessed_fields() const { return accessed_; }

 private:
  std::deque<const CTField*> field_stack_;
  std::shared_ptr<CTDependencyList> dependencies_;
  std::set<FieldKey> accessed_;
  bool recording_ = false;
};

}  // namespace veltrin::config
