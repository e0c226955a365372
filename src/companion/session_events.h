// The bus events of a companion session: opened after the link's
// handshake and greeting events, closed after its disconnect event. The
// link raises them through the event factory (0x60000010, 0x60000011); they
// carry nothing.
#pragma once

#include "companion/companion_message_ids.h"
#include "event/event_object.h"

namespace veltrin::mfi::event {

class SessionOpenEvent : public veltrin::event::EventWrapper<veltrin::companion::kSessionOpenId> {
 public:
  SessionOpenEvent() = default;
  ~SessionOpenEvent() override;
};

class SessionCloseEvent : public veltrin::event::EventWrapper<veltrin::companion::kSessionCloseId> {
 public:
  SessionCloseEvent() = default;
  ~SessionCloseEvent() override;
};

}  // namespace veltrin::mfi::event
