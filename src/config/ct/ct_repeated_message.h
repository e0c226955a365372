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
  typename W::TypedOverlayFunction overlay_function;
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
      for (const auto& child : list.children_) {
        CTDetachedChild<W> record{&child->base(), child->typed_overlay_function(), child->accessor_callback(), {}};
        child->collect_white_outs(record.white_outs);
        detached_.push_back(std::move(record));
      }
      list.children_.clear();
    }
    Rebuild(const Rebuild&) = delete;
    Rebuild& operator=(const Rebuild&) = delete;
    ~Rebuild() {
      for (CTDetachedChild<W>& record : detached_) {
        const int index = static_cast<int>(list_.children_.size());
        auto child = std::make_unique<W>(record.base, list_.overlay_->Mutable(index),
                                         std::move(record.overlay_function), std::move(record.callback));
        for (WhiteOut& white_out : *record.white_outs.mutable_white_out()) child->apply_white_out(white_out);
        list_.children_.push_back(std::move(child));
      }
    }

   private:
    CTRepeatedMessage& list_;
    std::vector<CTDetachedChild<W>> detached_;
  };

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
