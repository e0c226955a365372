// Copying one field between two messages of the same type by reflection,
// whatever the field's value type.
#pragma once

#include <google/protobuf/message.h>

namespace veltrin::config {

// Singular non-message field: writes from's effective value into *to,
// marking it present.
void copy_value(const google::protobuf::Message& from, google::protobuf::Message* to,
                const google::protobuf::FieldDescriptor* field);

// Repeated field of any element type: replaces the list in *to by a copy of
// the list in from.
void copy_list(const google::protobuf::Message& from, google::protobuf::Message* to,
               const google::protobuf::FieldDescriptor* field);

}  // namespace veltrin::config
