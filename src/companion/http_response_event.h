// HttpResponseEvent: an HTTP response of the companion link, owning its
// HttpResponse. The event factory builds it from received bytes under the
// provider name "com.veltrin.mfi.HttpResponseEvent"; its bytes are the
// message's encoding. Nothing subscribes to it.
#pragma once

#include "companion/companion_message_ids.h"
#include "event/event_object.h"
#include "http.pb.h"

class HttpResponseEvent
    : public veltrin::event::ProtobufEventWrapper<veltrin::companion::kHttpResponseId, veltrin::protobuf::HttpResponse> {
 public:
  HttpResponseEvent() = default;
  ~HttpResponseEvent() override;

  // A response without its path leaves the message empty.
  void deserialize(ByteBuffer& buffer) override;
  void serialize(ByteBuffer& buffer) const override;
};
