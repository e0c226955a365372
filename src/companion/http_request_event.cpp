// HttpRequestEvent and its provider in the event factory.
#include "companion/http_request_event.h"

#include "companion/protobuf_utils.h"
#include "event/auto_register_event_provider.h"

namespace {
veltrin::event::AutoRegisterEventProvider<HttpRequestEvent> request_provider("com.veltrin.mfi.HttpRequestEvent");
}  // namespace

HttpRequestEvent::~HttpRequestEvent() = default;

void HttpRequestEvent::deserialize(ByteBuffer& buffer) {
  veltrin::protobuf::utils::ProtobufUtils::parseFromBuffer(buffer, message());
}

void HttpRequestEvent::serialize(ByteBuffer& buffer) const {
  veltrin::protobuf::utils::ProtobufUtils::serializeToBuffer(buffer, message());
}
