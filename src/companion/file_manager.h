// FileManager: the open handlers of companion transfers by handle, safe to
// use from several threads. A handler closes when its last shared pointer
// goes, so one a caller still holds is not closed under it.
// FileTransferStat: each transfer's path and latest offsets by handle;
// used by one thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "companion/file_handler.h"

namespace veltrin::filetransfer {

class FileManager {
 public:
  FileManager() = default;
  virtual ~FileManager();
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;

  // Replaces a handler of the same handle.
  void add(std::shared_ptr<FileHandler> handler);
  int remove(int handle);
  // Empty when the handle is unknown.
  std::shared_ptr<FileHandler> find(int handle) const;
  void clear();
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::map<int, std::shared_ptr<FileHandler>> handlers_;
};

class FileTransferStat {
 public:
  struct Record {
    std::string path;
    uint32_t requestedOffset = 0;
    uint32_t receivedOffset = 0;
  };

  FileTransferStat() = default;
  virtual ~FileTransferStat();

  void clear() { records_.clear(); }
  void erase(int32_t handle) { records_.erase(handle); }
  // Each setter makes the record of a new handle.
  void setPath(int32_t handle, const std::string& path) { records_[handle].path = path; }
  void setRequestedOffset(int32_t handle, uint32_t offset) { records_[handle].requestedOffset = offset; }
  void setReceivedOffset(int32_t handle, uint32_t offset) { records_[handle].receivedOffset = offset; }
  const std::map<int32_t, Record>& records() const { return records_; }

 private:
  std::map<int32_t, Record> records_;
};

}  // namespace veltrin::filetransfer
