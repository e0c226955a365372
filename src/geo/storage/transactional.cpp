// The two-copy record: snapshot reads, tracked writes, the commit that waits
// for the old copy to come back, and the roll-back.
#include "geo/storage/transactional.h"

#include <cstring>

namespace veltrin::mapping {

TransactionalBase::TransactionalBase(uint32_t record_size, const uint8_t* initial)
    : record_size_(record_size), committed_(make_copy(initial)), working_(make_copy(initial)) {}

TransactionalBase::Copy TransactionalBase::make_copy(const uint8_t* initial) {
  Copy copy(new uint8_t[record_size_](), Recycle{this});
  if (initial != nullptr) std::memcpy(copy.get(), initial, record_size_);
  return copy;
}

bool TransactionalBase::read(const Reader& reader) const {
  Copy snapshot;
  {
    std::lock_guard<std::mutex> hold(swap_lock_);
    snapshot = committed_;
  }
  return reader(snapshot.get());
}

bool TransactionalBase::write_tracked(const Modifier& modifier, const Persist& persist) {
  std::lock_guard<std::mutex> writing(write_lock_);
  std::unique_ptr<ChangeTrackedBase> tracker = make_tracker(working_.get());
  bool result = modifier(*tracker);
  if (result && persist) result = persist(*tracker);
  if (result) {
    commit(*tracker);
  } else {
    roll_back();
  }
  return result;
}

void TransactionalBase::commit(const ChangeTrackedBase& tracker) {
  Copy old;
  {
    std::lock_guard<std::mutex> hold(swap_lock_);
    old = std::move(committed_);
    committed_ = working_;
    writer_waiting_ = true;
  }
  old.reset();  // recycle runs here when no reader holds the old copy
  {
    std::unique_lock<std::mutex> hold(swap_lock_);
    copy_returned_.wait(hold, [this] { return working_ != committed_; });
    writer_waiting_ = false;
  }
  // Only this writer touches working; committed cannot change meanwhile.
  tracker.apply_changes_to(working_.get());
}

void TransactionalBase::roll_back() {
  Copy snapshot;
  {
    std::lock_guard<std::mutex> hold(swap_lock_);
    snapshot = committed_;
  }
  std::memcpy(working_.get(), snapshot.get(), record_size_);
}

void TransactionalBase::recycle(uint8_t* array) {
  std::lock_guard<std::mutex> hold(swap_lock_);
  if (writer_waiting_) {
    working_ = Copy(array, Recycle{this});
    copy_returned_.notify_one();
  } else {
    delete[] array;
  }
}

}  // namespace veltrin::mapping
