// HttpResponseEvent and its provider in the event factory.
#include "companion/http_response_event.h"

#include "event/auto_register_event_provider.h"

namespace {
veltrin::event::AutoRegisterEventProvider<HttpResponseEvent> response_provider("com.veltrin.mfi.HttpResponseEvent");
}  // namespace

HttpResponseEvent::~HttpResponseEvent() = default;
