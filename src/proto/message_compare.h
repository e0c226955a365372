// Equality of protobuf messages by value rather than by presence, through
// reflection. Both functions change what they inspect (see each), so
// callers pass copies. On the first difference they return false and, when
// error is not null, describe it with the path of field names.
#pragma once

#include <string>

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

// True when no set field of message differs from its default. Leaves every
// singular scalar field that held exactly its default cleared, in every
// sub-message walked, up to the first field that differs (which keeps its
// value).
bool is_default_message(google::protobuf::Message& message, std::string* error);

// True when the two messages hold the same values; fields are matched by
// position, and a field set in neither counts as equal. Creates an absent
// singular sub-message where the other message has it, and clears the
// default-valued fields of the extra elements of a longer repeated message
// field (extra elements at their defaults make no difference).
bool compare_messages(google::protobuf::Message& first, google::protobuf::Message& second, std::string* error);
