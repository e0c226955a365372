// EventProvider: builds events of one class from serialised bytes, for the
// event factory.
#pragma once

#include <cstdint>
#include <memory>

#include "event/event_object.h"

class ByteBuffer;

namespace veltrin::event {

class EventProvider {
 public:
  virtual ~EventProvider() = default;

  // A new event of the provider's class with its payload read from the
  // buffer's unread bytes; the buffer itself is not moved.
  virtual std::unique_ptr<EventObject> createEvent(const ByteBuffer& buffer) = 0;
  virtual uint32_t getId() const = 0;
  virtual int32_t getType() const = 0;
  virtual const char* getName() const = 0;
};

}  // namespace veltrin::event
