// HttpRequestEvent: an HTTP request of the companion link. The event
// factory builds it from received bytes under the provider name
// "com.veltrin.mfi.HttpRequestEvent". Its message payload is not carried yet.
#pragma once

#include "event/event_object.h"

class HttpRequestEvent : public veltrin::event::EventWrapper<0xE0001000> {
 public:
  HttpRequestEvent() = default;
  ~HttpRequestEvent() override;
};
