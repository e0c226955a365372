// The typed wrapper over one message type and the operations that the
// generated accessors are one-liners over. Reads report once and return the
// overlay's value where the overlay holds the field, else the base's; writes
// create the overlay and report nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "config/ct/ct_message.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace veltrin::config {

template <class M>
class CTWrapper : public CTMessage {
 public:
  using Message = M;
  using TypedOverlayFunction = std::function<M*()>;

  CTWrapper(const M* base, M* overlay, TypedOverlayFunction function, std::shared_ptr<CTAccessorCallback> callback)
      : CTMessage(base, overlay, std::move(callback)), overlay_function_(std::move(function)) {}

  OverlayFunction overlay_function() const override {
    if (!overlay_function_) return {};
    return [this]() -> google::protobuf::Message* { return overlay_function_(); };
  }
  TypedOverlayFunction typed_overlay_function() const { return overlay_function_; }

  const M& base() const { return static_cast<const M&>(*base_message()); }
  const M* overlay() const { return static_cast<const M*>(overlay_message()); }
  // The overlay for clearing: null when there is none, and none is created.
  M* overlay_if_any() const { return static_cast<M*>(existing_overlay()); }
  // The overlay for writing, created when missing.
  M& written() {
    mutable_message();
    return *overlay_if_any();
  }

 private:
  TypedOverlayFunction overlay_function_;
};

// Scalar and string fields.

template <class Fd, class W, class Has>
bool ct_has(const W& w, Has has) {
  w.report(Fd::instance());
  const auto* overlay = w.overlay();
  return (w.base().*has)() || (overlay != nullptr && (overlay->*has)());
}

template <class Fd, class W, class Has, class Get>
auto ct_get(const W& w, Has has, Get get) {
  w.report(Fd::instance());
  const auto* overlay = w.overlay();
  using Value = std::decay_t<decltype((w.base().*get)())>;
  return Value(overlay != nullptr && (overlay->*has)() ? (overlay->*get)() : (w.base().*get)());
}

template <class Fd, class W, class M, class V>
void ct_set(W& w, void (M::*set)(V), std::type_identity_t<V> value) {
  Fd::instance();
  (w.written().*set)(value);
}

template <class Fd, class W, class M>
void ct_set(W& w, std::string* (M::*mutable_text)(), std::string value) {
  Fd::instance();
  *(w.written().*mutable_text)() = std::move(value);
}

// An enum setter stores only a declared number: protobuf's own setter
// asserts on any other. An undeclared one leaves the field as it was, with a
// debug line unless the schema notes make the range test the setter's own.
template <class Fd, bool kRangeTested, class W, class M, class E>
void ct_set_enum(W& w, void (M::*set)(E), bool (*is_valid)(int), std::type_identity_t<E> value) {
  const auto* field = Fd::instance();
  if (!is_valid(static_cast<int>(value))) {
    if constexpr (!kRangeTested) {
      debug_printf(DLOG_TS "Change tree: %s field %d keeps its value, %d is not declared\n", get_current_time_us(),
                   field->message_name.c_str(), field->field_number, static_cast<int>(value));
    }
    return;
  }
  (w.written().*set)(value);
}

template <class W, class Clear>
void ct_clear(W& w, Clear clear) {
  if (auto* overlay = w.overlay_if_any()) (overlay->*clear)();
}

// Writes the schema default where the base's stored value differs from it
// (a NaN always differs), else clears the overlay's field.
template <class Write, class W, class Get, class Clear>
void ct_reset(W& w, Get get, Clear clear, Write write) {
  const auto value = (W::Message::default_instance().*get)();
  if ((w.base().*get)() != value) {
    write(value);
  } else {
    ct_clear(w, clear);
  }
}

// Copies the base's stored value where force is set or the base holds the
// field, unless the overlay holds it already.
template <class W, class Has, class Get, class Write>
void ct_copy_base(W& w, bool force, Has has, Get get, Write write) {
  if (!force && !(w.base().*has)()) return;
  w.mutable_message();
  if (!(w.overlay()->*has)()) write((w.base().*get)());
}

// Singular sub-message fields: the child wrapper over the base's sub-message
// (the default instance when absent), bound to the overlay's sub-message when
// the overlay holds it, and obtaining it through the parent otherwise.
template <class Child, auto kHas, auto kGet, auto kMutable, class W>
std::unique_ptr<Child> ct_make_child(W& parent) {
  auto* overlay = parent.overlay_if_any();
  using ChildMessage = typename Child::Message;
  ChildMessage* child_overlay = overlay != nullptr && (overlay->*kHas)() ? (overlay->*kMutable)() : nullptr;
  return std::make_unique<Child>(
      &(parent.base().*kGet)(), child_overlay, [p = &parent]() -> ChildMessage* { return (p->written().*kMutable)(); },
      parent.accessor_callback());
}

// Reports the read of a sub-message or list field and returns its wrapper.
template <class Fd, class W, class Node>
const Node& ct_read(const W& w, const Node& node) {
  w.report(Fd::instance());
  return node;
}

}  // namespace veltrin::config
