// The configuration-file lock and the configuration-write mutex.
#include "config_manager/config_file_lock.h"

namespace ThreadComm {

bool ConfigFileLock::try_lock() {
  std::lock_guard<std::mutex> guard(mutex_);
  if (held_ || closed_) return false;
  held_ = true;
  return true;
}

bool ConfigFileLock::lock() {
  std::unique_lock<std::mutex> guard(mutex_);
  ++waiting_;
  released_.wait(guard, [this] { return !held_ || closed_; });
  --waiting_;
  if (closed_) return false;
  held_ = true;
  return true;
}

void ConfigFileLock::unlock() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    held_ = false;
  }
  released_.notify_all();
}

void ConfigFileLock::close() {
  {
    std::unique_lock<std::mutex> guard(mutex_);
    closed_ = true;
    released_.wait(guard, [this] { return !held_; });
  }
  // The waiters give up.
  released_.notify_all();
}

void ConfigFileLock::open() {
  std::lock_guard<std::mutex> guard(mutex_);
  closed_ = false;
}

bool ConfigFileLock::closed() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return closed_;
}

int ConfigFileLock::waiting() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return waiting_;
}

ConfigFileLock& config_file_lock() {
  static ConfigFileLock lock;
  return lock;
}

std::mutex& config_write_mutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace ThreadComm
