// SubscriptionRegistry: per event type number, a shared list of subscribed
// objects. The bus keeps one of dispatchers, each dispatcher one of its
// callbacks. Lookup indexes a vector by type number; the vector grows in
// steps of kSlotStep slots and lists, once made, stay in their slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "event/event_object.h"
#include "event/shared_object_list.h"
#include "logging/log_macros.h"
#include "logging/logger.h"

namespace veltrin::event {

template <typename T, typename Functor, typename Equal = std::equal_to<T>>
class SubscriptionRegistry {
 public:
  using List = SharedObjectList<T, Equal>;

  static constexpr std::size_t kSlotStep = 75;
  // Type numbers are small and dense; anything above this is a caller's
  // mistake and gets no list rather than a huge vector.
  static constexpr uint32_t kMaxTypeNumber = 0xFFFF;
  static constexpr unsigned kTraceLevel = 6;

  SubscriptionRegistry() : lists_(kSlotStep), logger_("com.veltrin.event.SubscriptionRegistry") {}
  SubscriptionRegistry(const SubscriptionRegistry&) = delete;
  SubscriptionRegistry& operator=(const SubscriptionRegistry&) = delete;

  // The list of the type number, or null; with create a missing list (and
  // the slots up to it) is made.
  std::shared_ptr<List> find(uint32_t type, bool create) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (type >= lists_.size()) {
      if (!create || type > kMaxTypeNumber) return nullptr;
      lists_.resize((type / kSlotStep) * kSlotStep + kSlotStep);
      VLOG(logger_, kTraceLevel, "Increased capacity to: " << lists_.capacity());
    }
    std::shared_ptr<List>& slot = lists_[type];
    if (!slot && create) {
      VLOG(logger_, kTraceLevel, "Creating registered objects list for: " << type);
      slot = std::make_shared<List>();
    }
    return slot;
  }

  // Applies a Functor built over the event to every element listed for the
  // type. False when the type has no list.
  bool processEvent(uint32_t type, const std::shared_ptr<EventObject>& event) {
    const bool trace = logger_.isEnabledFor(kTraceLevel);
    if (trace) VLOG(logger_, kTraceLevel, "Processing event: " << std::hex << event->getId());
    std::shared_ptr<List> list = find(type, false);
    if (!list) return false;
    if (trace) {
      VLOG(logger_, kTraceLevel,
           "Found registered objects: " << std::hex << event->getId() << " (" << list->size() << ")");
    }
    Functor functor(event);
    list->forEach(functor);
    return true;
  }

  // False when the type number is beyond kMaxTypeNumber.
  bool add(uint32_t type, const T& item) {
    std::shared_ptr<List> list = find(type, true);
    if (!list) return false;
    list->add(item);
    return true;
  }

  // Adds unless an equal element is listed for the type; true when added.
  bool addIfAbsent(uint32_t type, const T& item) {
    std::shared_ptr<List> list = find(type, true);
    return list && list->addIfAbsent(item);
  }

  bool contains(uint32_t type, const T& item) {
    std::shared_ptr<List> list = find(type, false);
    return list && list->contains(item);
  }

  // Removes every element of the type's list equal to item; returns how many.
  std::size_t remove(uint32_t type, const T& item) {
    std::shared_ptr<List> list = find(type, false);
    return list ? list->remove(item) : 0;
  }

  bool isEmpty(uint32_t type) {
    std::shared_ptr<List> list = find(type, false);
    return !list || list->isEmpty();
  }

  // Removes every element equal to item from every list; returns how many.
  // The lists are taken under the registry mutex and emptied after it is
  // released, so the two locks are never held together.
  std::size_t removeEverywhere(const T& item) {
    std::vector<std::shared_ptr<List>> lists;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (const std::shared_ptr<List>& list : lists_) {
        if (list) lists.push_back(list);
      }
    }
    std::size_t removed = 0;
    for (const std::shared_ptr<List>& list : lists) removed += list->remove(item);
    return removed;
  }

  std::size_t slotCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lists_.size();
  }

 private:
  std::vector<std::shared_ptr<List>> lists_;
  std::mutex mutex_;
  veltrin::logging::Logger logger_;
};

}  // namespace veltrin::event
