// The two locks of the configuration files. The file lock keeps one writer
// (save, backup or export) at a time; the write mutex, taken inside it,
// also guards the other readers of the whole configuration. Lock order:
// file lock, write mutex, then one data mutex at a time.
#pragma once

#include <condition_variable>
#include <mutex>

namespace ThreadComm {

class ConfigFileLock {
 public:
  bool try_lock();
  // Waits until the lock is free.
  void lock();
  void unlock();
  // How many threads wait in lock() right now.
  int waiting() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool held_ = false;
  int waiting_ = 0;
};

ConfigFileLock& config_file_lock();
std::mutex& config_write_mutex();

}  // namespace ThreadComm
