// Holds CffStore::lock for one locked operation. On release the lock is
// freed first and only then are the messages queued in the store's outbox
// delivered, so nothing is posted or saved with the lock held.
#pragma once

#include <mutex>

#include "config/cff/store/cff_store.h"

class StoreLock {
 public:
  explicit StoreLock(CffStore& store);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  // Unlocks and delivers now; the destructor then does nothing.
  void release();

 private:
  CffStore& store_;
  std::unique_lock<std::mutex> lock_;
};
