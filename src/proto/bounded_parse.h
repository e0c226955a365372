// Parsing a message from bytes held in memory so that no declared length can
// make the parser reserve more than the bytes hold.
#pragma once

#include <cstddef>

namespace google::protobuf {
class Message;
}

namespace veltrin::protobuf {

// Parses the whole message from the bytes (the message is replaced, not
// merged into). Before parsing, the bytes are walked with the message's
// schema: every length-delimited field, at every depth of nested messages,
// must lie within the bytes of the message holding it, nesting at most 100
// deep. False, with the message cleared, when they do not or the bytes are
// no valid message of its type.
bool parse_bounded(const void* data, std::size_t size, google::protobuf::Message* message);

}  // namespace veltrin::protobuf
