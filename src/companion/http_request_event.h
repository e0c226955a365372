// HttpRequestEvent: an HTTP request of the companion link, owning its
// HttpRequest. The event factory builds it from received bytes under the
// provider name "com.veltrin.mfi.HttpRequestEvent"; its bytes are the
// message's encoding.
#pragma once

#include "companion/companion_message_ids.h"
#include "event/event_object.h"
#include "http.pb.h"

class HttpRequestEvent
    : public veltrin::event::ProtobufEventWrapper<veltrin::companion::kHttpRequestId, veltrin::protobuf::HttpRequest> {
 public:
  HttpRequestEvent() = default;
  ~HttpRequestEvent() override;

  // A request without its path leaves the message empty.
  void deserialize(ByteBuffer& buffer) override;
  void serialize(ByteBuffer& buffer) const override;
};
