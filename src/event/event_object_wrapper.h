// Wrapper events: a value together with its serialised bytes and a routing
// record, posted through an EventSubscription to the matching event
// dispatchers. Each dispatcher gets its own clone; all clones share the
// publisher's EventFuture.
//
// What the buffer receives for a value:
//   ByteBuffer               its unread bytes
//   shared pointer to event  nothing: consumers take the event from value()
//   8-byte plain record      its 8 bytes
//   protobuf message         the serialised message
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "event/event_future.h"
#include "event/event_info.h"
#include "event/event_object.h"
#include "util/byte_buffer.h"

namespace veltrin::event {

class EventObjectWrapperBase {
 public:
  // Attaches to the future when there is one.
  EventObjectWrapperBase(const EventInfo& info, std::shared_ptr<EventFuture> future);
  // Releases the future when there is one.
  virtual ~EventObjectWrapperBase();
  EventObjectWrapperBase(const EventObjectWrapperBase&) = delete;
  EventObjectWrapperBase& operator=(const EventObjectWrapperBase&) = delete;

  // A new wrapper with the same record, value and future.
  virtual std::shared_ptr<EventObjectWrapperBase> clone() const = 0;

  const EventInfo& info() const { return info_; }
  // The serialised value; each wrapper reads its own copy.
  ByteBuffer& buffer() { return buffer_; }
  const ByteBuffer& buffer() const { return buffer_; }
  const std::shared_ptr<EventFuture>& future() const { return future_; }

 protected:
  ByteBuffer buffer_{ByteBuffer::Native};

 private:
  EventInfo info_;
  std::shared_ptr<EventFuture> future_;
};

namespace detail {

template <typename T>
struct IsEventPointer : std::false_type {};
template <typename U>
struct IsEventPointer<std::shared_ptr<U>> : std::is_base_of<EventObject, U> {};

}  // namespace detail

template <typename T>
class EventObjectWrapper : public EventObjectWrapperBase {
 public:
  EventObjectWrapper(const EventInfo& info, T value, std::shared_ptr<EventFuture> future)
      : EventObjectWrapperBase(info, std::move(future)), value_(std::move(value)) {
    if constexpr (std::is_same_v<T, ByteBuffer>) {
      buffer_.appendUnread(value_);
    } else if constexpr (detail::IsEventPointer<T>::value) {
      // An address in the bytes would let a consumer forge a pointer; the
      // event travels in value_ only.
    } else {
      buffer_ << value_;
    }
  }

  std::shared_ptr<EventObjectWrapperBase> clone() const override {
    return std::make_shared<EventObjectWrapper<T>>(info(), value_, future());
  }

  const T& value() const { return value_; }

 private:
  T value_;
};

}  // namespace veltrin::event
