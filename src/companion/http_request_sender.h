// The HTTP request sender of the companion link: wraps a message as the body
// of a POST to a resource path and publishes it under 0xE0001000.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace google::protobuf {
class MessageLite;
}
namespace veltrin::protobuf {
class HttpRequest;
}

namespace veltrin::companion {

class HttpRequestSender {
 public:
  // The request for body: path "<resource>?<n>" where n is the request
  // counter (a signed 8-bit number from 0, wrapping after 127 to -128,
  // counted on every call), method "POST", data the body's encoding.
  protobuf::HttpRequest build(const std::string& resource, const google::protobuf::MessageLite& body);
  // Builds the request and publishes it for every connected companion as a
  // SendDataEvent under 0xE0001000, without a log line. Returns the path
  // sent.
  std::string send(const std::string& resource, const google::protobuf::MessageLite& body);

 private:
  std::atomic<int8_t> counter_{0};
};

}  // namespace veltrin::companion
