// Comparing and copying one field of two messages of the same type by
// reflection, whatever the field's value type.
#pragma once

#include <google/protobuf/message.h>

namespace veltrin::config {

// Singular non-message field: equal effective values (a field that is
// absent reads as its default).
bool same_value(const google::protobuf::Message& a, const google::protobuf::Message& b,
                const google::protobuf::FieldDescriptor* field);

// Repeated non-message field: same length and equal elements in order.
bool same_list(const google::protobuf::Message& a, const google::protobuf::Message& b,
               const google::protobuf::FieldDescriptor* field);

// Singular non-message field: writes from's effective value into *to,
// marking it present.
void copy_value(const google::protobuf::Message& from, google::protobuf::Message* to,
                const google::protobuf::FieldDescriptor* field);

// Repeated field of any element type: replaces the list in *to by a copy of
// the list in from.
void copy_list(const google::protobuf::Message& from, google::protobuf::Message* to,
               const google::protobuf::FieldDescriptor* field);

}  // namespace veltrin::config
