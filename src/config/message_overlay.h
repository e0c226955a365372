// A partial message laid over a current one: the fields a change wrote,
// found by comparing two versions, and the current values filled back in
// around them. Both work by reflection on any message type, fields in
// declaration order; all messages involved must be of the same type.
#pragma once

#include <google/protobuf/message.h>

namespace veltrin::config {

// Writes into *partial (expected empty) what `edited` changes against
// `current`, and returns whether anything was written:
//  - a singular value whose effective value differs (a value reset to its
//    default is written explicitly);
//  - a singular message along the path to such a value only;
//  - a repeated scalar field that differs and is not empty: the whole list;
//  - a repeated message field that is not empty and differs in length or in
//    any element: one element per element of `edited`, holding what that
//    element changes against the current element at its index, or the whole
//    element where `current` has none.
// Lists that `edited` empties are not written here: collect_white_outs
// names them.
bool write_changes(const google::protobuf::Message& current, const google::protobuf::Message& edited,
                   google::protobuf::Message* partial);

// Completes *partial from `current`: each absent singular value and message
// is copied; a present message is completed from the current one; an empty
// repeated field takes the current list; the elements of a non-empty
// repeated message field are completed from the current elements at the
// same indexes.
void fill_from_current(const google::protobuf::Message& current, google::protobuf::Message* partial);

}  // namespace veltrin::config
