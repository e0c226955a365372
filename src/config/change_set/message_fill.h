// A partial message completed from a current one: the current values filled
// back in around the fields it holds. Works by reflection on any message
// type, fields in declaration order; both messages must be of the same type.
#pragma once

#include <google/protobuf/message.h>

namespace veltrin::config {

// Completes *partial from `current`: each absent singular value and message
// is copied; a present message is completed from the current one; an empty
// repeated field takes the current list; the elements of a non-empty
// repeated message field are completed from the current elements at the
// same indexes (the pairing a white-out path resolves against).
void fill_from_current(const google::protobuf::Message& current, google::protobuf::Message* partial);

}  // namespace veltrin::config
