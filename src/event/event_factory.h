// EventFactory: turns serialised events back into typed events by their
// event id, and finds event classes by provider name. Providers register
// from static objects (AutoRegisterEventProvider) and are not owned.
//
// No lock: providers are added and removed only during static
// initialisation and destruction; lookups may come from any thread.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string_view>

#include "event/event_object.h"
#include "event/event_provider.h"
#include "logging/logger.h"

class ByteBuffer;

namespace veltrin::event {

class EventFactory {
 public:
  static EventFactory& instance();

  virtual ~EventFactory();
  EventFactory(const EventFactory&) = delete;
  EventFactory& operator=(const EventFactory&) = delete;

  // Stores the provider under its id, replacing an earlier one.
  void addProvider(EventProvider* provider);
  // Erases the entry of the provider's id, whichever provider it holds.
  void removeProvider(EventProvider* provider);

  // Providers whose name begins with prefix, in ascending id order; an
  // empty prefix selects all.
  std::list<EventProvider*> findProviders(std::string_view prefix) const;

  // The event of that id read from the buffer's unread bytes; null (and a
  // warning) when no provider has the id.
  std::unique_ptr<EventObject> createEvent(uint32_t id, const ByteBuffer& buffer) const;

 private:
  EventFactory();

  std::map<uint32_t, EventProvider*> providers_;
  logging::Logger logger_;
};

}  // namespace veltrin::event
