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
  // False while held or once closed.
  bool try_lock();
  // Waits until the lock is free; false (not taken) once closed.
  bool lock();
  void unlock();
  // How many threads wait in lock() right now.
  int waiting() const;
  // For the shut-down: waits for the holder to finish; from then on the
  // lock is refused, so no configuration file is written any more.
  void close();
  bool closed() const;
  // Takes writers again after close() (threads started anew in one process).
  void open();

 private:
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool held_ = false;
  bool closed_ = false;
  int waiting_ = 0;
};

ConfigFileLock& config_file_lock();
std::mutex& config_write_mutex();

}  // namespace ThreadComm
