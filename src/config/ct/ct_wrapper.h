// The typed wrapper over one message type and the operations that the
// generated accessors are one-liners over. Reads report once and return the
// overlay's value where the overlay holds the field, else the base's; writes
// create the overlay and report nothing.
#pragma once

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "config/ct/ct_field.h"
#include "config/ct/ct_field_table.h"
#include "config/ct/ct_message.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace veltrin::config {

// What overlay_function hands out: one callable type for every wrapper,
// calling the wrapper's own typed overlay accessor.
class CTOverlayCaller {
 public:
  virtual google::protobuf::Message* call_overlay_function() const = 0;

 protected:
  ~CTOverlayCaller() = default;
};

struct CTOverlayCall {
  const CTOverlayCaller* wrapper;
  google::protobuf::Message* operator()() const { return wrapper->call_overlay_function(); }
};

template <class M>
class CTWrapper : public CTMessage, private CTOverlayCaller {
 public:
  using Message = M;
  using TypedOverlayAccessor = std::function<M*()>;

  CTWrapper(const M* base, M* overlay, TypedOverlayAccessor function, std::shared_ptr<CTAccessorCallback> callback)
      : CTMessage(base, overlay, std::move(callback)), overlay_function_(std::move(function)) {}

  OverlayAccessor overlay_function() const override {
    if (!overlay_function_) return {};
    return CTOverlayCall{this};
  }
  TypedOverlayAccessor typed_overlay_function() const { return overlay_function_; }

  const M& base() const { return static_cast<const M&>(*base_message()); }
  const M* overlay() const { return static_cast<const M*>(overlay_message()); }
  // The overlay for clearing: null when there is none, and none is created.
  M* overlay_if_any() const { return static_cast<M*>(mutable_overlay_message()); }
  // The overlay for writing, created when missing.
  M& mutable_overlay() {
    mutable_message();
    return *overlay_if_any();
  }

 protected:
  google::protobuf::Message* fetch_overlay() override { return overlay_function_ ? overlay_function_() : nullptr; }

 private:
  google::protobuf::Message* call_overlay_function() const override { return overlay_function_(); }

  TypedOverlayAccessor overlay_function_;
};

// Scalar and string fields. The helpers take the field's descriptor as an
// argument, so all fields of one message and type share one instantiation.

template <class W, class Has>
bool ct_has(const W& w, const CTField* field, Has has) {
  w.report(field);
  const auto* overlay = w.overlay();
  return (w.base().*has)() || (overlay != nullptr && (overlay->*has)());
}

template <class W, class Has, class Get>
auto ct_get(const W& w, const CTField* field, Has has, Get get) {
  w.report(field);
  const auto* overlay = w.overlay();
  using Value = std::decay_t<decltype((w.base().*get)())>;
  return Value(overlay != nullptr && (overlay->*has)() ? (overlay->*get)() : (w.base().*get)());
}

// Writes obtain the descriptor (the caller's argument) and report nothing.
template <class W, class M, class V>
void ct_set(W& w, const CTField*, void (M::*set)(V), std::type_identity_t<V> value) {
  (w.mutable_overlay().*set)(value);
}

template <class W, class M>
void ct_set(W& w, const CTField*, std::string* (M::*mutable_text)(), std::string value) {
  *(w.mutable_overlay().*mutable_text)() = std::move(value);
}

// An enum field keeps its value when a write names an undeclared number,
// with a debug line unless the schema notes make the range test the setter's
// own.
inline void ct_keep_undeclared(const CTField* field, bool range_tested, int value) {
  if (!range_tested) {
    debug_printf(DLOG_TS "Change tree: %s field %d keeps its value, %d is not declared\n", get_current_time_us(),
                 field->message_name.c_str(), field->field_number, value);
  }
}

// An enum setter stores only a declared number: protobuf's own setter
// asserts on any other.
template <class W, class M, class E>
void ct_set_enum(W& w, const CTField* field, bool range_tested, void (M::*set)(E), bool (*is_valid)(int),
                 std::type_identity_t<E> value) {
  if (!is_valid(static_cast<int>(value))) {
    ct_keep_undeclared(field, range_tested, static_cast<int>(value));
    return;
  }
  (w.mutable_overlay().*set)(value);
}

template <class W, class Clear>
void ct_clear(W& w, Clear clear) {
  if (auto* overlay = w.overlay_if_any()) (overlay->*clear)();
}

// Builds the wrapper again where it stands, over its own messages, so that
// its lists and children follow the overlay's new content. A failed
// allocation here ends the program rather than leave a destroyed wrapper.
template <class C>
void ct_rebuild_in_place(C& wrapper) noexcept {
  const typename C::Message* base = &wrapper.base();
  typename C::Message* overlay = wrapper.overlay_if_any();
  typename C::TypedOverlayAccessor function = wrapper.typed_overlay_function();
  std::shared_ptr<CTAccessorCallback> callback = wrapper.accessor_callback();
  std::destroy_at(&wrapper);
  std::construct_at(&wrapper, base, overlay, std::move(function), std::move(callback));
}

// Clears a sub-message field in the overlay and builds its wrapper again
// over the cleared message, so that no list below it stays copied or emptied.
template <class W, class Clear, class Child>
void ct_clear_child(W& w, Clear clear, Child& child) {
  if (w.overlay_if_any() == nullptr) return;
  ct_clear(w, clear);
  ct_rebuild_in_place(child);
}

// Writes the schema default where the base's stored value differs from it
// (a NaN always differs), else clears the overlay's field.
template <class W, class Get, class Store, class Clear>
void ct_reset(W& w, const CTField* field, Get get, Store store, Clear clear) {
  const auto value = (W::Message::default_instance().*get)();
  if ((w.base().*get)() != value) {
    ct_set(w, field, store, value);
  } else {
    ct_clear(w, clear);
  }
}

// Copies the base's stored scalar fields into the overlay: each one where
// force is set or the base holds it, unless the overlay holds it already.
void ct_copy_base_scalars(CTMessage& wrapper, const CTMessageTable& table, bool force);

// The overlay accessor of a child or list: the parent's overlay (made when
// missing, the path marked present) and the field in it, through field_of,
// the field's generated mutable_<f> on the parent's message. Its callable
// type depends only on what it returns, so the fields of one type share one
// instantiation, and it fits the function object's own storage.
template <class C>
struct CTOverlayAccessor {
  CTMessage* parent;
  C* (*field_of)(google::protobuf::Message&);
  C* operator()() const {
    parent->mutable_message();
    return field_of(*parent->mutable_overlay_message());
  }
};

template <class C>
std::function<C*()> make_overlay_accessor(CTMessage* parent, C* (*field_of)(google::protobuf::Message&)) {
  return CTOverlayAccessor<C>{parent, field_of};
}

// Singular sub-message fields: the child wrapper over the base's sub-message
// (the default instance when absent), bound to the overlay's sub-message when
// the overlay holds it, and obtaining it through the parent otherwise.
template <class Child, class W>
std::unique_ptr<Child> ct_make_child(W& parent, const typename Child::Message& base, bool held,
                                     typename Child::Message* (*field_of)(google::protobuf::Message&)) {
  auto* overlay = parent.overlay_if_any();
  return std::make_unique<Child>(&base, held ? field_of(*overlay) : nullptr, make_overlay_accessor(&parent, field_of),
                                 parent.accessor_callback());
}

// Reports the read of a sub-message or list field and returns its wrapper.
template <class W, class Node>
const Node& ct_read(const W& w, const CTField* field, const Node& node) {
  w.report(field);
  return node;
}

}  // namespace veltrin::config
