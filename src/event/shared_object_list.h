// SharedObjectList: a list of shared objects (dispatchers of the bus,
// callbacks of a dispatcher) that one thread at a time walks to deliver an
// event, while other threads add and remove entries.
//
// A pass takes the lock only to begin and to end, so the code it calls may
// change the list, even the entry being called. While a pass runs, entries
// are never erased: removed ones are only marked, skipped, and erased when
// the pass ends; added ones are linked after the entries the pass walks and
// wait for the next pass. remove() never waits: a call to a removed entry
// that a pass on another thread has begun may still be running when it
// returns, so entries keep alive whatever their calls use.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace veltrin::event {

template <typename T, typename Equal = std::equal_to<T>>
class SharedObjectList {
 public:
  SharedObjectList() = default;
  SharedObjectList(const SharedObjectList&) = delete;
  SharedObjectList& operator=(const SharedObjectList&) = delete;

  void add(const T& item) {
    std::lock_guard<std::mutex> lock(mutex_);
    items_.emplace_back(item);
    ++count_;
  }

  // Adds the item unless an equal one is listed; true when it was added.
  bool addIfAbsent(const T& item) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (containsLocked(item)) return false;
    items_.emplace_back(item);
    ++count_;
    return true;
  }

  // Removes every entry equal to item; returns how many. Passes skip the
  // removed entries from then on; a call already begun may still be running.
  std::size_t remove(const T& item) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t removed = 0;
    for (auto it = items_.begin(); it != items_.end();) {
      if (it->removed || !equal_(it->item, item)) {
        ++it;
        continue;
      }
      ++removed;
      --count_;
      if (passing_) {
        it->removed.store(true, std::memory_order_release);
        ++marked_;
        ++it;
      } else {
        it = items_.erase(it);
      }
    }
    return removed;
  }

  bool contains(const T& item) {
    std::lock_guard<std::mutex> lock(mutex_);
    return containsLocked(item);
  }

  std::size_t size() {
    std::lock_guard<std::mutex> lock(mutex_);
    return count_;
  }

  bool isEmpty() { return size() == 0; }

  // Calls f with each entry from the front, one pass at a time.
  template <typename F>
  void forEach(F&& f) {
    std::unique_lock<std::mutex> lock(mutex_);
    const std::thread::id self = std::this_thread::get_id();
    const bool nested = passing_ && pass_thread_ == self;
    if (!nested) {
      if (passing_) {
        ++waiters_;
        pass_ended_.wait(lock, [&] { return !passing_; });
        --waiters_;
      }
      passing_ = true;
      pass_thread_ = self;
    }
    PassEnd end{*this, lock, nested};
    std::size_t n = items_.size();
    auto it = items_.begin();
    lock.unlock();
    // Only the first n nodes are walked, and never past the last of them:
    // an add() on another thread links its node there.
    for (; n > 0; --n) {
      if (!it->removed.load(std::memory_order_acquire)) f(it->item);
      if (n > 1) ++it;
    }
  }

 private:
  struct Entry {
    explicit Entry(const T& value) : item(value) {}
    const T item;
    std::atomic<bool> removed{false};  // read by a pass without the lock
  };

  // Ends a pass on every way out of forEach, also when a call throws.
  struct PassEnd {
    SharedObjectList& list;
    std::unique_lock<std::mutex>& lock;
    bool nested;
    ~PassEnd() {
      if (nested) return;
      if (!lock.owns_lock()) lock.lock();
      list.endPass();
      const bool waited_for = list.waiters_ != 0;
      lock.unlock();
      if (waited_for) list.pass_ended_.notify_all();
    }
  };

  void endPass() {
    passing_ = false;
    pass_thread_ = std::thread::id();
    if (marked_ == 0) return;
    items_.remove_if([](const Entry& entry) { return entry.removed.load(std::memory_order_relaxed); });
    marked_ = 0;
  }

  bool containsLocked(const T& item) const {
    for (const Entry& entry : items_) {
      if (!entry.removed && equal_(entry.item, item)) return true;
    }
    return false;
  }

  std::list<Entry> items_;
  std::size_t count_ = 0;   // entries not marked removed
  std::size_t marked_ = 0;  // entries marked removed during the current pass
  std::mutex mutex_;
  std::condition_variable pass_ended_;
  bool passing_ = false;
  std::thread::id pass_thread_;
  int waiters_ = 0;  // threads waiting for a pass to end
  [[no_unique_address]] Equal equal_;
};

}  // namespace veltrin::event
