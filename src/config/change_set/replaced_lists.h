// The white-outs of a whole replacement: naming the repeated fields that a
// whole configuration holds empty where the current one has elements, which
// a message laid over the current one cannot say by itself. Works by
// reflection on any message type; field numbers and element indexes form
// the path.
#pragma once

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace veltrin::config {

class WhiteOut;
class WhiteOutList;

// Appends to *list one white-out for every repeated field that holds
// elements in `current` and none in `whole`, never the top message's
// repeated field numbered kept_top_field (0: none). The walk follows the
// declaration order, visiting the elements of a repeated message field in
// index order (each element paired with the element at the same index) and
// a singular message field present in both. Each white-out's path leads
// from the top message to the emptied field's message, innermost step
// first; a step through a repeated field carries the element index, one
// through a singular field none. Both messages must be of the same type.
void collect_replaced_lists(const google::protobuf::Message& current, const google::protobuf::Message& whole,
                            int kept_top_field, WhiteOutList* list);

// Whether the list the white-out names holds elements in `message`: false
// where the path does not fit (a step names no message field, an index lies
// past the elements, a singular step reaches an absent message, or the
// white-out's field_tag names no repeated field).
bool white_out_list_filled(const google::protobuf::Message& message, const WhiteOut& white_out);

}  // namespace veltrin::config
