// HttpResponseEvent and its provider in the event factory.
#include "companion/http_response_event.h"

#include "companion/protobuf_utils.h"
#include "event/auto_register_event_provider.h"

namespace {
veltrin::event::AutoRegisterEventProvider<HttpResponseEvent> response_provider("com.veltrin.mfi.HttpResponseEvent");
}  // namespace

HttpResponseEvent::~HttpResponseEvent() = default;

void HttpResponseEvent::deserialize(ByteBuffer& buffer) {
  veltrin::protobuf::utils::ProtobufUtils::parseFromBuffer(buffer, message());
}

void HttpResponseEvent::serialize(ByteBuffer& buffer) const {
  veltrin::protobuf::utils::ProtobufUtils::serializeToBuffer(buffer, message());
}
