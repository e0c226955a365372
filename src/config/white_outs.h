// White-outs: naming the repeated fields that a change made empty, which a
// partial message cannot say by itself. Both directions work by reflection
// on any message type; field numbers and element indexes form the path.
#pragma once

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace veltrin::config {

class WhiteOut;
class WhiteOutList;

// Appends the step (field_number, index; -1: a single message) to the path
// of every white-out from first on: the caller's level of a path built
// inside out.
void add_white_out_step(WhiteOutList* list, int first, int field_number, int index);

// Appends to *list one white-out for every repeated field that holds
// elements in `current` and none in `edited`. The walk follows the
// declaration order, visiting the elements of a repeated message field in
// index order (each element paired with the element at the same index) and
// a singular message field present in `current`. Each white-out's path
// leads from the top message to the emptied field's message, innermost step
// first; a step through a repeated field carries the element index, one
// through a singular field none. Both messages must be of the same type.
void collect_white_outs(const google::protobuf::Message& current, const google::protobuf::Message& edited,
                        WhiteOutList* list);

// As collect_white_outs for a whole message `whole` that replaces
// `current`: the lists `whole` holds empty, looking only inside singular
// messages present in both, and never the top message's repeated field
// numbered kept_top_field (0: none).
void collect_replaced_lists(const google::protobuf::Message& current, const google::protobuf::Message& whole,
                            int kept_top_field, WhiteOutList* list);

// Follows the path from its last step, then empties the repeated field
// named by field_tag. Returns false and changes nothing when a step names
// no message field, an index lies past the elements, a singular step
// reaches an absent message (nothing there to empty), or field_tag names
// no repeated field.
bool apply_white_out(google::protobuf::Message* message, const WhiteOut& white_out);

// Whether the list the white-out names holds elements in `message`: false
// where the path does not fit, as apply_white_out would change nothing.
bool white_out_list_filled(const google::protobuf::Message& message, const WhiteOut& white_out);

// Applies every white-out of the list in order.
void apply_white_outs(google::protobuf::Message* message, const WhiteOutList& list);

}  // namespace veltrin::config
