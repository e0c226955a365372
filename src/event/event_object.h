// Typed events: the EventObject base that the bus carries, the Event base
// with its payload hooks, and the class templates that give every event
// class its id and its type number.
//
// Type numbers come from one process-wide counter during static
// initialisation: the first class gets 1, 0 is never handed out. They are
// valid only inside one run; subscriptions use E::TYPE, publishing uses the
// virtual getType().
#pragma once

#include <cstdint>

class ByteBuffer;

namespace veltrin::event {

// Adds 1 to the type-number counter and returns the new value.
int32_t nextTypeNumber();

class EventObject {
 public:
  // Stamped with steady_time_us(); both tags 0.
  EventObject();
  // A copy keeps the creation time and tags of the original.
  EventObject(const EventObject& other) = default;
  EventObject& operator=(const EventObject& other) = default;
  virtual ~EventObject() = default;

  // The class's fixed event id and its type number.
  virtual uint32_t getId() const = 0;
  virtual int32_t getType() const = 0;

  int64_t getTimestamp() const { return timestamp_; }
  uint8_t getTag1() const { return tag1_; }
  uint8_t getTag2() const { return tag2_; }
  void setTag1(uint8_t tag) { tag1_ = tag; }
  void setTag2(uint8_t tag) { tag2_ = tag; }

 private:
  int64_t timestamp_;
  uint8_t tag1_ = 0;
  uint8_t tag2_ = 0;
};

class Event : public EventObject {
 public:
  Event() = default;
  Event(const Event& other) = default;
  Event& operator=(const Event& other) = default;
  ~Event() override = default;

  // Reads the payload from the buffer's unread bytes; nothing by default.
  virtual void deserialize(ByteBuffer& buffer);
  // Appends the payload to the buffer; nothing by default.
  virtual void serialize(ByteBuffer& buffer) const;
};

// Base of every event class with a fixed id; each instantiation owns one
// type number. N is 0 for every class of the program.
template <uint32_t Id, int32_t N = 0>
class EventWrapper : public virtual Event {
 public:
  static constexpr uint32_t ID = Id;
  static const int32_t TYPE;

  static uint32_t eventId() { return Id; }
  uint32_t getId() const override { return Id; }
  int32_t getType() const override { return TYPE; }
};

template <uint32_t Id, int32_t N>
const int32_t EventWrapper<Id, N>::TYPE = nextTypeNumber();

// An event class with a fixed id whose payload is one protobuf message of
// type Msg, held by value.
template <uint32_t Id, typename Msg>
class ProtobufEventWrapper : public virtual EventWrapper<Id, 0> {
 public:
  ~ProtobufEventWrapper() override = default;

  const Msg& message() const { return message_; }
  Msg& message() { return message_; }

 private:
  Msg message_{};
};

// Base of event classes without a fixed id (T is the event class itself):
// the id is the type number with the upper 16 bits set, so it never meets
// a fixed id, all of which lie below 0xFFFF0000.
template <typename T>
class DefaultEventWrapper : public virtual Event {
 public:
  static const int32_t TYPE;

  // Derived from TYPE on every call, so it can never disagree with it.
  static uint32_t eventId() { return static_cast<uint32_t>(TYPE) | 0xFFFF0000u; }
  uint32_t getId() const override { return eventId(); }
  int32_t getType() const override { return TYPE; }
};

template <typename T>
const int32_t DefaultEventWrapper<T>::TYPE = nextTypeNumber();

}  // namespace veltrin::event
