// The gate of a file's writers.
#include "util/file_write_gate.h"

bool FileWriteGate::begin() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (closing_) return false;
  ++writers_;
  return true;
}

void FileWriteGate::end() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    --writers_;
  }
  left_.notify_all();
}

void FileWriteGate::close() {
  std::unique_lock<std::mutex> lock(mutex_);
  closing_ = true;
  left_.wait(lock, [this] { return writers_ == 0; });
}

bool FileWriteGate::closed() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return closing_;
}

void FileWriteGate::open() {
  const std::lock_guard<std::mutex> lock(mutex_);
  closing_ = false;
}

FileWriteGate& user_notes_file_gate() {
  static FileWriteGate gate;
  return gate;
}
