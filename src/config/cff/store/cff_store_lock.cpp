// Unlock first, deliver afterwards.
#include "config/cff/store/cff_store_lock.h"

#include <utility>
#include <vector>

#include "config/cff/store/cff_links.h"

// Counts each hold once the mutex is taken; release empties the outbox, unlocks, then delivers in
// queue order.
StoreLock::StoreLock(CffStore& store) : store_(store), lock_(store.lock) { ++store_.holds; }

StoreLock::~StoreLock() { release(); }

void StoreLock::release() {
  if (!lock_.owns_lock()) return;
  std::vector<std::function<void(CffLinks&)>> pending = std::move(store_.outbox);
  // A moved-from vector has no guaranteed content, hence the clear.
  store_.outbox.clear();
  lock_.unlock();
  CffLinks& links = cff_links();
  for (auto& deliver : pending) deliver(links);
}
