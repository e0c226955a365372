// SubscriberCallback: one subscription of an owner to an event class on a
// dispatcher, and the forms the subscribing code builds:
//   SubscriberCallbackWrapper  member function taking the event as published
//   EventCallbackWrapper       member function taking the event class E*
//   EventCallbackImpl          function object taking E*
// The E forms skip events of other classes. Callbacks are equal when they
// are the same object or have the same owner, which is how they are removed.
//
// The forms hold their subscriber (or owner) weakly and hold it strongly for
// the length of each call: a subscriber is never destroyed while one of its
// callbacks runs, and once it is gone its callbacks call nothing. Removal
// therefore never has to wait for a call running on another thread.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "event/event_object.h"
#include "event/subscriber.h"

namespace veltrin::event {

using EventPtr = std::shared_ptr<EventObject>;

// The identity of an owner. A Subscriber is always known by its Subscriber
// part, so code that subscribes through a derived pointer and unsubscribes
// through a Subscriber pointer names the same owner.
template <typename T>
const void* ownerOf(const T* owner) {
  if constexpr (std::is_base_of_v<Subscriber, T>) {
    return static_cast<const Subscriber*>(owner);
  } else {
    return owner;
  }
}

class SubscriberCallback {
 public:
  explicit SubscriberCallback(const void* owner) : owner_(owner) {}
  virtual ~SubscriberCallback() = default;
  SubscriberCallback(const SubscriberCallback&) = delete;
  SubscriberCallback& operator=(const SubscriberCallback&) = delete;

  // The base calls nothing; it serves as the key that names an owner.
  virtual void operator()(const EventPtr& event) { (void)event; }

  const void* owner() const { return owner_; }

 private:
  const void* owner_;
};

using SubscriberCallbackPtr = std::shared_ptr<SubscriberCallback>;

// Equality of callbacks in a dispatcher's lists.
struct SameSubscriber {
  bool operator()(const SubscriberCallbackPtr& a, const SubscriberCallbackPtr& b) const {
    return a == b || (a && b && a->owner() == b->owner());
  }
};

// Calls each callback of a list with one event.
class SubscriberFunctor {
 public:
  explicit SubscriberFunctor(const EventPtr& event) : event_(event) {}
  void operator()(const SubscriberCallbackPtr& callback) const { (*callback)(event_); }

 private:
  const EventPtr& event_;
};

template <typename T>
class SubscriberCallbackWrapper : public SubscriberCallback {
 public:
  using Method = void (T::*)(const EventPtr&);

  SubscriberCallbackWrapper(const std::shared_ptr<T>& target, Method method)
      : SubscriberCallback(ownerOf(target.get())), target_(target), method_(method) {}

  void operator()(const EventPtr& event) override {
    const std::shared_ptr<T> target = target_.lock();
    if (target && method_ != nullptr) (target.get()->*method_)(event);
  }

 private:
  std::weak_ptr<T> target_;
  Method method_;
};

template <typename T, typename E>
class EventCallbackWrapper : public SubscriberCallback {
 public:
  using Method = void (T::*)(E*);

  EventCallbackWrapper(const std::shared_ptr<T>& target, Method method)
      : SubscriberCallback(ownerOf(target.get())), target_(target), method_(method) {}

  void operator()(const EventPtr& event) override {
    E* typed = dynamic_cast<E*>(event.get());
    if (typed == nullptr || method_ == nullptr) return;
    if (const std::shared_ptr<T> target = target_.lock()) (target.get()->*method_)(typed);
  }

 private:
  std::weak_ptr<T> target_;
  Method method_;
};

// The function runs only while its owner lives, which it may rely on for
// whatever it uses.
template <typename E>
class EventCallbackImpl : public SubscriberCallback {
 public:
  template <typename T>
  EventCallbackImpl(const std::shared_ptr<T>& owner, std::function<void(E*)> function)
      : SubscriberCallback(ownerOf(owner.get())), owner_(owner), function_(std::move(function)) {}

  void operator()(const EventPtr& event) override {
    E* typed = dynamic_cast<E*>(event.get());
    if (typed == nullptr || !function_) return;
    if (const std::shared_ptr<const void> owner = owner_.lock()) function_(typed);
  }

 private:
  std::weak_ptr<const void> owner_;
  std::function<void(E*)> function_;
};

}  // namespace veltrin::event
