// Building and publishing companion HTTP requests.
#include "companion/http_request_sender.h"

#include <google/protobuf/message_lite.h>

#include <string>

#include "http.pb.h"
#include "companion/companion_message_ids.h"
#include "companion/protobuf_utils.h"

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

void HttpRequestSender::send(const std::string& resource, const google::protobuf::MessageLite& body) {
  protobuf::utils::ProtobufUtils::sendMessage(kHttpRequestId, build(resource, body));
}

}  // namespace veltrin::companion
