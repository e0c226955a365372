// Building and publishing companion HTTP requests.
#include "companion/http_request_sender.h"

#include <google/protobuf/message_lite.h>

#include <memory>
#include <string>

#include "http.pb.h"
#include "companion/companion_message_ids.h"
#include "companion/protobuf_utils.h"
#include "companion/send_data_event.h"
#include "event/event_bus.h"
#include "util/byte_buffer.h"

namespace veltrin::companion {

protobuf::HttpRequest HttpRequestSender::build(const std::string& resource,
                                               const google::protobuf::MessageLite& body) {
  const int number = counter_.fetch_add(1);
  protobuf::HttpRequest request;
  request.set_path(resource + "?" + std::to_string(number));
  request.set_method("POST");
  body.SerializePartialToString(request.mutable_data());
  return request;
}

std::string HttpRequestSender::send(const std::string& resource, const google::protobuf::MessageLite& body) {
  const protobuf::HttpRequest request = build(resource, body);
  ByteBuffer bytes;
  protobuf::utils::ProtobufUtils::serializeToBuffer(bytes, request);
  veltrin::event::EventBus::instance().publish(std::make_shared<mfi::event::SendDataEvent>(kHttpRequestId, bytes));
  return request.path();
}

}  // namespace veltrin::companion
