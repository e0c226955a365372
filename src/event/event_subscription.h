// EventSubscription: an owner's handle on the serialised path. It registers
// filtered callbacks with one named event dispatcher and publishes wrapper
// events to every event dispatcher; with bridgeToBus set, what it publishes
// also goes to the event bus as typed events made by the event factory.
// Each callback names a shared owner and runs only while the owner lives,
// which it may rely on for whatever it uses; ending the handle never waits,
// so a call begun on another thread may still finish afterwards.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

#include "event/event_callback.h"
#include "event/event_dispatcher.h"
#include "event/event_future.h"
#include "event/event_info.h"
#include "event/event_object.h"
#include "event/event_object_wrapper.h"
#include "util/byte_buffer.h"

namespace veltrin::event {

class EventSubscription {
 public:
  // Takes the named event dispatcher, created and started on first use.
  EventSubscription(const EventInfo& filter, const std::string& dispatcherName, bool bridgeToBus);
  ~EventSubscription();
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;

  // Registers the function for wrappers the filter selects, called while
  // the owner lives; nothing once unsubscribed.
  void add(const std::shared_ptr<const void>& owner, const EventInfo& filter, WrapperFunction function);

  // Registers fn for wrappers of the key, handing it the unpacked value:
  // T = ByteBuffer: fn(ByteBuffer&), or fn(ByteBuffer&, const EventInfo&);
  // any other T (8-byte record, protobuf message) read from the buffer:
  // fn(T&). With ownTags the filter also takes this handle's tag1 to tag3.
  template <typename T, typename F>
  void subscribe(const std::shared_ptr<const void>& owner, uint32_t key, F fn, bool ownTags = false) {
    EventInfo filter;
    filter.id = key;
    if (ownTags) {
      filter.tag1 = filter_.tag1;
      filter.tag2 = filter_.tag2;
      filter.tag3 = filter_.tag3;
    }
    add(owner, filter, [fn = std::move(fn)](const WrapperPtr& wrapper) mutable {
      if constexpr (std::is_invocable_v<F&, ByteBuffer&, const EventInfo&>) {
        fn(wrapper->buffer(), wrapper->info());
      } else if constexpr (std::is_same_v<T, ByteBuffer>) {
        fn(wrapper->buffer());
      } else {
        T value{};
        wrapper->buffer() >> value;
        fn(value);
      }
    });
  }

  // Publishing. Each returns the completion handle given (possibly empty),
  // on which the publisher may wait until every dispatcher is done.
  std::shared_ptr<EventFuture> publish(uint32_t key, std::shared_ptr<EventFuture> future = nullptr);
  std::shared_ptr<EventFuture> publish(uint32_t key, const void* bytes, uint32_t length,
                                       std::shared_ptr<EventFuture> future = nullptr);
  std::shared_ptr<EventFuture> publish(const EventInfo& info, const std::shared_ptr<EventObject>& event,
                                       std::shared_ptr<EventFuture> future = nullptr);
  std::shared_ptr<EventFuture> publish(const WrapperPtr& wrapper);

  // Removes every callback of this handle; later add() registers nothing.
  void unsubscribeAll();

  const EventInfo& filter() const { return filter_; }

 private:
  // Takes the ids out and marks the handle inactive.
  std::list<uint32_t> takeCallbackIds();
  void bridge(const WrapperPtr& wrapper);

  EventInfo filter_;
  std::shared_ptr<EventDispatcher> dispatcher_;
  std::list<uint32_t> callbackIds_;
  std::mutex mutex_;
  bool active_ = true;
  bool bridgeToBus_;
};

}  // namespace veltrin::event
