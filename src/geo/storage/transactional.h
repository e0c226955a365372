// A record kept in two copies: readers run on a snapshot of the committed
// copy without waiting; one writer at a time changes the working copy, and
// a commit swaps the copies and waits until the last reader of the old
// snapshot has let go, which hands that array back as the next working copy.
// Lock order: write lock, then swap lock. A reader, modifier or persist
// function must never start a write on the same record (it would wait for
// itself).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "geo/storage/change_tracked.h"

namespace veltrin::mapping {

class TransactionalBase {
 public:
  using Reader = std::function<bool(const uint8_t* record)>;
  using Modifier = std::function<bool(ChangeTrackedBase& tracker)>;
  using Persist = std::function<bool(const ChangeTrackedBase& tracker)>;

  // Both copies start as initial (record_size bytes), or zero when null.
  TransactionalBase(uint32_t record_size, const uint8_t* initial);
  virtual ~TransactionalBase() = default;
  TransactionalBase(const TransactionalBase&) = delete;
  TransactionalBase& operator=(const TransactionalBase&) = delete;

  uint32_t record_size() const { return record_size_; }
  // Runs reader on the committed copy; answers what it answers.
  bool read(const Reader& reader) const;

 protected:
  virtual std::unique_ptr<ChangeTrackedBase> make_tracker(uint8_t* working) = 0;
  // True when modifier and persist (when given) both answered true and the
  // change is committed; otherwise the working copy is rolled back.
  bool write_tracked(const Modifier& modifier, const Persist& persist);

 private:
  struct Recycle {
    TransactionalBase* owner;
    void operator()(uint8_t* array) const { owner->recycle(array); }
  };
  using Copy = std::shared_ptr<uint8_t[]>;

  Copy make_copy(const uint8_t* initial);
  void recycle(uint8_t* array);
  void commit(const ChangeTrackedBase& tracker);
  void roll_back();

  std::mutex write_lock_;
  mutable std::mutex swap_lock_;
  bool writer_waiting_ = false;
  std::condition_variable copy_returned_;
  uint32_t record_size_;
  Copy committed_;
  Copy working_;
};

template <typename T>
class Transactional : public TransactionalBase {
 public:
  explicit Transactional(const uint8_t* initial = nullptr) : TransactionalBase(T::kSize, initial) {}

  bool write(const std::function<bool(ChangeTracked<T>&)>& modifier,
             const std::function<bool(const ChangeTracked<T>&)>& persist = {}) {
    Persist typed_persist;
    if (persist) {
      typed_persist = [&persist](const ChangeTrackedBase& tracker) {
        return persist(static_cast<const ChangeTracked<T>&>(tracker));
      };
    }
    return write_tracked(
        [&modifier](ChangeTrackedBase& tracker) { return modifier(static_cast<ChangeTracked<T>&>(tracker)); },
        typed_persist);
  }

 protected:
  std::unique_ptr<ChangeTrackedBase> make_tracker(uint8_t* working) override {
    return std::make_unique<ChangeTracked<T>>(working);
  }
};

}  // namespace veltrin::mapping
