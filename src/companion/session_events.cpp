// The session events and their providers in the event factory.
#include "companion/session_events.h"

#include "event/auto_register_event_provider.h"

namespace veltrin::mfi::event {
namespace {

veltrin::event::AutoRegisterEventProvider<SessionOpenEvent> open_provider("com.veltrin.mfi.SessionOpenEvent");
veltrin::event::AutoRegisterEventProvider<SessionCloseEvent> close_provider("com.veltrin.mfi.SessionCloseEvent");

}  // namespace

SessionOpenEvent::~SessionOpenEvent() = default;
SessionCloseEvent::~SessionCloseEvent() = default;

}  // namespace veltrin::mfi::event
