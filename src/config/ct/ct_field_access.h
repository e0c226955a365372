// What the generated descriptors' get, set and clear are one-liners over:
// one reflection path for every singular scalar field, and one template per
// kind of node for lists and sub-messages. Values carry what the change
// holds, never the base's; a value of another type changes nothing, except
// that a singular scalar then takes its type's zero.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "WhiteOuts.pb.h"
#include "config/ct/ct_field.h"
#include "config/ct/ct_field_table.h"
#include "config/ct/ct_field_value.h"
#include "config/ct/ct_message.h"
#include "config/ct/ct_repeated_field.h"
#include "config/ct/ct_repeated_message.h"

namespace veltrin::config {

// Field index of the message's table. get reports only when the overlay
// holds the field; set stores a declared enum number only.
std::shared_ptr<CTFieldValueBase> ct_get_scalar(const CTMessage& wrapper, const CTField& field,
                                                const CTMessageTable& table, int index);
void ct_set_scalar(CTMessage& wrapper, const CTField& field, const CTMessageTable& table, int index,
                   const std::shared_ptr<CTFieldValueBase>& value);
// Restores the declared default in the overlay with the bit clear; creates
// no overlay.
void ct_clear_scalar(CTMessage& wrapper, const CTMessageTable& table, int index);

template <class T>
std::shared_ptr<CTFieldValueBase> get_repeated_field_value(const CTRepeatedField<T>& list) {
  if (!list.reads_overlay()) return {};
  return make_field_value(std::vector<T>(list.begin(), list.end()));
}

// The list becomes exactly the vector's elements; an empty vector leaves it
// emptied (a white-out).
template <class T>
void set_repeated_field_value(std::shared_ptr<CTFieldValueBase> value, CTRepeatedField<T>& list) {
  const std::vector<T>* elements = field_value_cast<std::vector<T>>(value);
  if (elements == nullptr) return;
  list.mutable_cleared();
  list.reserve(static_cast<int>(elements->size()));
  for (const T element : *elements) list.add(element);
}

template <class C>
using CTMessageValue = std::pair<typename C::Message, WhiteOutList>;

// The child's overlay with the white-outs below it; empty without an overlay.
template <class C>
std::shared_ptr<CTFieldValueBase> get_message_value(const C& child) {
  if (child.overlay() == nullptr) return {};
  CTMessageValue<C> value{*child.overlay(), {}};
  child.collect_white_outs(value.second);
  return make_field_value(value);
}

template <class C>
void set_message_value(std::shared_ptr<CTFieldValueBase> value, C& child) {
  const CTMessageValue<C>* held = field_value_cast<CTMessageValue<C>>(value);
  if (held == nullptr) return;
  child.mutable_overlay().CopyFrom(held->first);
  ct_rebuild_in_place(child);
  for (WhiteOut white_out : held->second.white_out()) child.apply_white_out(white_out);
}

// One pair per element: its overlay (a default message where it has none)
// and the white-outs below it.
template <class C>
std::shared_ptr<CTFieldValueBase> get_repeated_message_value(const CTRepeatedMessage<C>& list) {
  if (!list.reads_overlay()) return {};
  std::vector<CTMessageValue<C>> values;
  values.reserve(static_cast<size_t>(list.size()));
  for (const auto& child : list) {
    values.emplace_back(child->overlay() != nullptr ? *child->overlay() : typename C::Message(), WhiteOutList());
    child->collect_white_outs(values.back().second);
  }
  return make_field_value(values);
}

template <class C>
void set_repeated_message_value(std::shared_ptr<CTFieldValueBase> value, CTRepeatedMessage<C>& list) {
  const auto* held = field_value_cast<std::vector<CTMessageValue<C>>>(value);
  if (held != nullptr) list.assign(*held);
}

}  // namespace veltrin::config
