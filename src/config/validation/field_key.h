// One field of one message object of a change-tracking tree. Keys sort by
// the short name of the field's message type (bytewise), then the field
// number, then the object's address, so their order does not follow where
// the descriptors happen to live; two keys are equal when both pointers are.
#pragma once

#include <functional>

#include "config/ct/ct_field.h"

namespace veltrin::config {

class CTMessage;

struct FieldKey {
  const CTMessage* message;
  const CTField* field;

  friend bool operator==(const FieldKey&, const FieldKey&) = default;
  friend bool operator<(const FieldKey& a, const FieldKey& b) {
    if (a.field != b.field) {
      if (const int names = a.field->message_name.compare(b.field->message_name); names != 0) return names < 0;
      if (a.field->field_number != b.field->field_number) return a.field->field_number < b.field->field_number;
    }
    if (a.message != b.message) return std::less<const CTMessage*>()(a.message, b.message);
    return std::less<const CTField*>()(a.field, b.field);
  }
};

}  // namespace veltrin::config
