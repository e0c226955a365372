// The table of open transfer handlers.
#include "companion/file_manager.h"

#include <utility>

namespace veltrin::filetransfer {

FileManager::~FileManager() { clear(); }

void FileManager::add(std::shared_ptr<FileHandler> handler) {
  std::shared_ptr<FileHandler> replaced;  // closes after the lock is let go
  std::lock_guard<std::mutex> hold(mutex_);
  std::shared_ptr<FileHandler>& slot = handlers_[handler->handle()];
  replaced = std::exchange(slot, std::move(handler));
}

int FileManager::remove(int handle) {
  std::shared_ptr<FileHandler> removed;
  std::lock_guard<std::mutex> hold(mutex_);
  const auto found = handlers_.find(handle);
  if (found != handlers_.end()) {
    removed = std::move(found->second);
    handlers_.erase(found);
  }
  return 0;
}

std::shared_ptr<FileHandler> FileManager::find(int handle) const {
  std::lock_guard<std::mutex> hold(mutex_);
  const auto found = handlers_.find(handle);
  return found == handlers_.end() ? nullptr : found->second;
}

void FileManager::clear() {
  std::map<int, std::shared_ptr<FileHandler>> removed;
  std::lock_guard<std::mutex> hold(mutex_);
  removed.swap(handlers_);
}

std::size_t FileManager::size() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return handlers_.size();
}

FileTransferStat::~FileTransferStat() = default;

}  // namespace veltrin::filetransfer
