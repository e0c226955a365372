// ProtobufUtils: serialising, logging and publishing companion messages.
#include "companion/protobuf_utils.h"

#include <google/protobuf/message.h>

#include <climits>
#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "companion/http_request_sender.h"
#include "companion/send_data_event.h"
#include "event/event_bus.h"
#include "logging/log_macros.h"
#include "logging/logging_properties.h"
#include "proto/bounded_parse.h"
#include "util/byte_buffer.h"

namespace veltrin::protobuf::utils {
namespace {

constexpr unsigned kErrorLevel = 2;
constexpr unsigned kDebugLevel = 5;
constexpr unsigned kTraceLevel = 6;

// Touches the logging configuration first so that it outlives the logger.
logging::Logger make_logger() {
  logging::logging_properties();
  return logging::Logger("com.veltrin.protobuf.utils.ProtobufUtils");
}

logging::Logger& logger() {
  static logging::Logger named = make_logger();
  return named;
}

std::string hex_dump(const std::vector<uint8_t>& bytes) {
  std::ostringstream text;
  text << "Data: " << std::hex;
  for (const uint8_t byte : bytes) text << "0x" << static_cast<unsigned>(byte) << ' ';
  return text.str();
}

}  // namespace

void ProtobufUtils::sendMessage(uint32_t id, const google::protobuf::MessageLite& message) {
  // Serialised without the required-field check, which aborts the process
  // in a protobuf library built with its checks on.
  const std::size_t size = message.ByteSizeLong();
  std::vector<uint8_t> bytes(size <= INT_MAX ? size : 0);
  if (size > INT_MAX || !message.SerializePartialToArray(bytes.data(), static_cast<int>(size))) {
    VLOG(logger(), kErrorLevel, "Message not sent to Cultora: " << std::hex << id << ", " << size);
    return;
  }
  const auto n = static_cast<uint32_t>(size);
  const ByteBuffer payload(bytes.data(), n, ByteBuffer::Native);
  VLOG(logger(), kDebugLevel, "Sending message to Cultora: " << std::hex << id << ", " << n);
  VLOG(logger(), kTraceLevel, hex_dump(bytes));
  event::EventBus::instance().publish(std::make_shared<mfi::event::SendDataEvent>(id, payload));
}

std::string ProtobufUtils::sendPostRequest(const std::string& path, const google::protobuf::MessageLite& message) {
  static companion::HttpRequestSender sender;
  return sender.send(path, message);
}

bool ProtobufUtils::serializeToBuffer(ByteBuffer& buffer, const google::protobuf::MessageLite& message) {
  std::string bytes;
  if (!message.SerializePartialToString(&bytes)) return false;
  if (bytes.empty()) return true;
  return buffer.appendString(bytes) == bytes.size();
}

bool ProtobufUtils::parseFromBuffer(const ByteBuffer& buffer, google::protobuf::Message& message) {
  return parse_bounded(buffer.readPointer(), buffer.remaining(), &message);
}

}  // namespace veltrin::protobuf::utils
