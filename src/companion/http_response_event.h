// HttpResponseEvent: an HTTP response of the companion link. The event
// factory builds it from received bytes under the provider name
// "com.veltrin.mfi.HttpResponseEvent". Its message payload is not carried yet.
#pragma once

#include "event/event_object.h"

class HttpResponseEvent : public veltrin::event::EventWrapper<0xE0001001> {
 public:
  HttpResponseEvent() = default;
  ~HttpResponseEvent() override;
};
