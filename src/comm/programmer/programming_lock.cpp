#include "comm/programmer/programming_lock.h"

namespace Comm {
namespace {

const void* lock_holder = nullptr;

}  // namespace

bool firmware_programming_active() { return lock_holder != nullptr; }

bool take_programming_lock(const void* owner) {
  if (lock_holder != nullptr && lock_holder != owner) return false;
  lock_holder = owner;
  return true;
}

void release_programming_lock(const void* owner) {
  if (lock_holder == owner) lock_holder = nullptr;
}

}  // namespace Comm
