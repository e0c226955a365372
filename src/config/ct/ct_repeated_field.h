// The change-tracking view of one repeated scalar field: it reads the stored
// list until the first change, then copies it into the overlay's list
// (materialises it) and works there. A materialised, empty overlay list is a
// white-out: the change empties the list. It reports nothing itself.
#pragma once

#include <google/protobuf/repeated_field.h>

#include <functional>
#include <utility>

namespace veltrin::config {

// A list wrapper's overlay list for a change: fetched through the accessor
// each time (the fetch marks the path to it present again), else the one it
// was given; throws std::bad_function_call when it has neither.
template <class List, class Accessor>
List* ct_fetch_overlay_list(const Accessor& accessor, List* overlay) {
  if (accessor) return accessor();
  if (overlay == nullptr) throw std::bad_function_call();
  return overlay;
}

template <class T>
class CTRepeatedField {
 public:
  using List = google::protobuf::RepeatedField<T>;
  using Accessor = std::function<List*()>;

  CTRepeatedField(const List* base, List* overlay, Accessor accessor)
      : base_(base), overlay_(overlay), accessor_(std::move(accessor)) {}
  CTRepeatedField(const CTRepeatedField&) = delete;
  CTRepeatedField& operator=(const CTRepeatedField&) = delete;

  int size() const { return reading().size(); }
  const T& get(int index) const { return reading().Get(index); }
  const T* begin() const { return reading().data(); }
  const T* end() const { return begin() + size(); }

  void set(int index, T value) { written().Set(index, value); }
  void add(T value) { written().Add(value); }
  // Drops the last element; an empty list stays as it is.
  void remove_last() {
    List& list = written();
    if (!list.empty()) list.RemoveLast();
  }
  void reserve(int count) { written().Reserve(count); }
  T* mutable_begin() { return written().mutable_data(); }
  T* mutable_end() { return mutable_begin() + overlay_->size(); }
  // Empties the list in the change (a white-out) and returns it for rewriting.
  List* mutable_cleared() {
    written().Clear();
    return overlay_;
  }
  // Reverts to the stored list.
  void clear() {
    if (overlay_ != nullptr) overlay_->Clear();
    materialized_ = false;
  }
  void copy_base_to_overlay(bool force) {
    if (force || !base_->empty()) materialize();
  }

  // Fetches the overlay list and, the first time, copies the stored list into it.
  void materialize() {
    overlay_ = ct_fetch_overlay_list(accessor_, overlay_);
    if (materialized_) return;
    if (overlay_->empty() && overlay_ != base_) *overlay_ = *base_;
    materialized_ = true;
  }
  bool reads_overlay() const { return materialized_ || (overlay_ != nullptr && !overlay_->empty()); }
  bool is_whited_out() const { return materialized_ && overlay_->empty(); }

 private:
  const List& reading() const { return reads_overlay() ? *overlay_ : *base_; }
  List& written() {
    materialize();
    return *overlay_;
  }

  const List* base_;
  List* overlay_;
  Accessor accessor_;
  bool materialized_ = false;
};

}  // namespace veltrin::config
