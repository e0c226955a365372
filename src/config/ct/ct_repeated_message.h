// The change-tracking view of one repeated message field: one child wrapper
// per element. Materialising gives the overlay list one empty element per
// stored element; each child reads its stored element where its overlay
// element lacks a field. Growing the overlay list re-seats every element, so
// the children are taken down (keeping their white-outs) and built again
// around each growth: fetch children by index after add and reserve.
#pragma once

#include <google/protobuf/repeated_field.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "WhiteOuts.pb.h"
#include "config/validation/ct_accessor_callback.h"
#include "config/ct/ct_repeated_field.h"

namespace veltrin::config {

// What a child needs to be built again at its index: everything but its two
// messages, which the rebuild takes afresh.
template <class W>
struct CTDetachedChild {
  const typename W::Message* base;
  typename W::TypedOverlayAccessor overlay_function;
  std::shared_ptr<CTAccessorCallback> callback;
  WhiteOutList white_outs;
};

template <class W>
class CTRepeatedMessage {
 public:
  using Message = typename W::Message;
  using List = google::protobuf::RepeatedPtrField<Message>;
  using Accessor = std::function<List*()>;
  // The most children a list holds.
  static constexpr int kMaxChildren = 1073741823;

  CTRepeatedMessage(const List* base, List* overlay, Accessor accessor, std::shared_ptr<CTAccessorCallback> callback)
      : base_(base), overlay_(overlay), accessor_(std::move(accessor)), callback_(std::move(callback)) {
    build_children();
  }
  CTRepeatedMessage(const CTRepeatedMessage&) = delete;
  CTRepeatedMessage& operator=(const CTRepeatedMessage&) = delete;

  int size() const { return static_cast<int>(children_.size()); }
  const W& get(int index) const { return *children_[static_cast<size_t>(index)]; }
  W* mutable_get(int index) { return children_[static_cast<size_t>(index)].get(); }
  auto begin() const { return children_.begin(); }
  auto end() const { return children_.end(); }

  // Appends an element holding every field at its default.
  W* add() {
    materialize();
    {
      const Rebuild rebuild(*this);
      overlay_->Add();
    }
    W* child = add_child(false);
    child->copy_base_to_overlay(true);
    return child;
  }
  // Makes room for count elements; throws std::length_error above
  // kMaxChildren. The children are built again in any case.
  void reserve(int count) {
    materialize();
    const Rebuild rebuild(*this);
    if (count > kMaxChildren) throw std::length_error("vector<T> too long");
    overlay_->Reserve(count);
    children_.reserve(static_cast<size_t>(count));
  }
  // Empties the list in the change (a white-out); the element objects stay
  // allocated for reuse.
  void mutable_cleared() {
    materialize();
    children_.clear();
    overlay_->Clear();
  }
  // Drops the last element (its object stays allocated for reuse); an empty
  // list stays as it is.
  void remove_last() {
    materialize();
    if (children_.empty()) return;
    children_.pop_back();
    overlay_->RemoveLast();
  }
  // Exchanges elements i and j, each with all its values and emptied lists;
  // the stored elements stay where they are. Equal indices, or one at or
  // past the end, change nothing.
  void swap_elements(int i, int j) {
    if (i == j || i < 0 || j < 0 || i >= size() || j >= size()) return;
    materialize();
    children_[static_cast<size_t>(i)]->copy_base_to_overlay(true);
    children_[static_cast<size_t>(j)]->copy_base_to_overlay(true);
    CTDetachedChild<W> first = detach(i);
    CTDetachedChild<W> second = detach(j);
    std::swap(first.white_outs, second.white_outs);
    overlay_->SwapElements(i, j);
    rebuild(j, std::move(second));
    rebuild(i, std::move(first));
  }
  // Removes element index, the others keeping their order: it moves to the
  // end by exchanges and is dropped there. An index at or past the end
  // changes nothing.
  void erase(int index) {
    if (index < 0 || index >= size()) return;
    for (int k = index; k + 1 < size(); ++k) swap_elements(k, k + 1);
    remove_last();
  }
  // The list becomes exactly these elements, each child over its element
  // with its pair's white-outs applied; every earlier child is destroyed.
  // A pair's message is the element's whole content: every list of the
  // element, of its sub-messages and of their list elements at any depth is
  // materialised, so a list
  // the message leaves empty stays emptied (a white-out) and the base's
  // element at that index does not show through.
  void assign(const std::vector<std::pair<Message, WhiteOutList>>& values) {
    mutable_cleared();
    reserve(values.size() > static_cast<size_t>(kMaxChildren) ? kMaxChildren + 1 : static_cast<int>(values.size()));
    for (const auto& [message, white_outs] : values) {
      overlay_->Add()->CopyFrom(message);
      W* child = add_child(false);
      child->materialize_lists();
      for (WhiteOut white_out : white_outs.white_out()) child->apply_white_out(white_out);
    }
  }
  // Reverts to the stored list. The overlay list is not fetched again, so
  // the path to it is not marked present again.
  void clear() {
    if (overlay_ == nullptr) return;
    children_.clear();
    overlay_->Clear();
    materialized_ = false;
    build_children();
  }
  void copy_base_to_overlay(bool force) {
    if (!force && children_.empty()) return;
    materialize();
    for (const auto& child : children_) child->copy_base_to_overlay(force);
  }

  // Fetches the overlay list and, the first time, gives it one empty element
  // per stored one.
  void materialize() {
    overlay_ = ct_fetch_overlay_list(accessor_, overlay_);
    if (materialized_) return;
    if (overlay_->empty()) {
      for (int i = 0; i < base_->size(); ++i) overlay_->Add();
    }
    materialized_ = true;
  }
  // Materialises the list and every list below each of its elements.
  void materialize_lists() {
    materialize();
    for (const auto& child : children_) child->materialize_lists();
  }
  bool reads_overlay() const { return materialized_ || (overlay_ != nullptr && !overlay_->empty()); }
  bool is_whited_out() const { return materialized_ && overlay_->empty(); }

 private:
  // Takes every child down at construction and builds each again, in index
  // order, over the overlay element of its index when destroyed.
  class Rebuild {
   public:
    explicit Rebuild(CTRepeatedMessage& list) : list_(list) {
      detached_.reserve(list.children_.size());
      for (int i = 0; i < list.size(); ++i) detached_.push_back(list.detach(i));
      list.children_.clear();
    }
    Rebuild(const Rebuild&) = delete;
    Rebuild& operator=(const Rebuild&) = delete;
    ~Rebuild() {
      for (CTDetachedChild<W>& record : detached_) {
        list_.children_.emplace_back();
        list_.rebuild(list_.size() - 1, std::move(record));
      }
    }

   private:
    CTRepeatedMessage& list_;
    std::vector<CTDetachedChild<W>> detached_;
  };

  // Takes child index down, keeping what builds it again.
  CTDetachedChild<W> detach(int index) {
    std::unique_ptr<W>& child = children_[static_cast<size_t>(index)];
    CTDetachedChild<W> record{&child->base(), child->typed_overlay_function(), child->accessor_callback(), {}};
    child->collect_white_outs(record.white_outs);
    child.reset();
    return record;
  }
  // Builds child index again over the overlay element now at its index.
  void rebuild(int index, CTDetachedChild<W> record) {
    auto child = std::make_unique<W>(record.base, overlay_->Mutable(index), std::move(record.overlay_function),
                                     std::move(record.callback));
    for (WhiteOut& white_out : *record.white_outs.mutable_white_out()) child->apply_white_out(white_out);
    children_[static_cast<size_t>(index)] = std::move(child);
  }

  void build_children() {
    const int count = reads_overlay() ? overlay_->size() : base_->size();
    for (int i = 0; i < count; ++i) add_child(true);
  }
  W* add_child(bool from_base) {
    const int index = size();
    const Message* base = from_base && index < base_->size() ? &base_->Get(index) : &Message::default_instance();
    Message* overlay = reads_overlay() ? overlay_->Mutable(index) : nullptr;
    children_.push_back(std::make_unique<W>(
        base, overlay,
        [this, index]() -> Message* {
          materialize();
          return overlay_->Mutable(index);
        },
        callback_));
    return children_.back().get();
  }

  const List* base_;
  List* overlay_;
  Accessor accessor_;
  bool materialized_ = false;
  std::vector<std::unique_ptr<W>> children_;
  std::shared_ptr<CTAccessorCallback> callback_;
};

}  // namespace veltrin::config
