// ProtobufUtils: the one way a protobuf message reaches the companion
// application, and the moves of a message into and out of a ByteBuffer.
#pragma once

#include <cstdint>
#include <string>

class ByteBuffer;

namespace google::protobuf {
class Message;
class MessageLite;
}

namespace veltrin::protobuf::utils {

class ProtobufUtils {
 public:
  ProtobufUtils() = delete;

  // Serialises the message and publishes it on the event bus as a
  // SendDataEvent whose packet type is the id; every connected companion
  // client writes it. Returns at once; a message too large to serialise is
  // dropped with an error line. Callable from any thread.
  static void sendMessage(uint32_t id, const google::protobuf::MessageLite& message);

  // Publishes the message as the body of a "POST" request to path, under
  // 0xE0001000 and without a log line; the path sent carries "?" and the
  // process-wide request number (signed 8 bits, from 0, wrapping). Returns
  // that path. Callable from any thread.
  static std::string sendPostRequest(const std::string& path, const google::protobuf::MessageLite& message);

  // Appends the message's bytes to the buffer. False, with the buffer
  // unchanged, when the buffer cannot take them.
  static bool serializeToBuffer(ByteBuffer& buffer, const google::protobuf::MessageLite& message);

  // Parses the message from the buffer's unread bytes (they stay unread).
  // False, with the message cleared, when the bytes are not a whole valid
  // message of its type or declare lengths beyond the bytes held.
  static bool parseFromBuffer(const ByteBuffer& buffer, google::protobuf::Message& message);
};

}  // namespace veltrin::protobuf::utils
