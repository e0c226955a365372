// File and folder devices over POSIX descriptors.
#include "io/file_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace veltrin::io {

FileDevice::FileDevice(const std::string& path, int flags) : Loggable(""), file_(path), flags_(flags) {}

FileDevice::FileDevice(int descriptor) : Loggable(""), file_("."), descriptor_(descriptor < 0 ? -1 : descriptor) {}

FileDevice::~FileDevice() {
  if (descriptor_ != -1) ::close(descriptor_);
}

bool FileDevice::open() {
  if (descriptor_ == -1) openDescriptor(descriptor_);
  return descriptor_ != -1;
}

void FileDevice::openDescriptor(int& descriptor) {
  const int opened = ::open(file_.path().c_str(), flags_ | O_CLOEXEC, mode_);
  descriptor = opened < 0 ? -1 : opened;
}

void FileDevice::close() {
  if (descriptor_ == -1) return;
  ::close(descriptor_);
  descriptor_ = -1;
}

void FileDevice::closeKeepingErrno() {
  const int saved = errno;
  close();
  errno = saved;
}

bool FileDevice::wait(bool read, bool write, bool exception, int timeout_ms) {
  if (!open()) {
    if (timeout_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    return false;
  }
  const short events = static_cast<short>((read ? POLLIN : 0) | (write ? POLLOUT : 0) | (exception ? POLLPRI : 0));
  const int limit = timeout_ms < 0 ? -1 : timeout_ms;
  if (events == 0) {
    ::poll(nullptr, 0, limit);
    return false;
  }
  pollfd watched{descriptor_, events, 0};
  if (::poll(&watched, 1, limit) != 1) return false;
  // The conditions select would report for each set.
  const short got = watched.revents;
  return (read && (got & (POLLIN | POLLHUP | POLLERR)) != 0) || (write && (got & (POLLOUT | POLLERR)) != 0) ||
         (exception && (got & POLLPRI) != 0);
}

int FileDevice::checkResult(int result) {
  if (result < 0 && !keepOpenOnError()) closeKeepingErrno();
  return result;
}

int FileDevice::read(void* buffer, int count) {
  if (count < 0 || (buffer == nullptr && count > 0)) {
    errno = EINVAL;
    return -1;
  }
  if (!open()) return -1;
  return checkResult(static_cast<int>(::read(descriptor_, buffer, static_cast<size_t>(count))));
}

int FileDevice::write(const void* bytes, int count) {
  if (count < 0 || (bytes == nullptr && count > 0)) {
    errno = EINVAL;
    return -1;
  }
  if (!open()) return -1;
  return checkResult(static_cast<int>(::write(descriptor_, bytes, static_cast<size_t>(count))));
}

bool FileDevice::waitReadable(int timeout_ms) { return wait(true, false, false, timeout_ms); }

bool FileDevice::waitWritable(int timeout_ms) { return wait(false, true, false, timeout_ms); }

int64_t FileDevice::size() const { return file_.size(); }

bool FileDevice::isFile() const { return file_.isFile(); }

bool FileDevice::isDirectory() const { return file_.isDirectory(); }

void FileDevice::createDirectory() { file_.makeDirectories(); }

void FileDevice::remove() { file_.remove(false); }

std::shared_ptr<Device> FileDevice::openChild(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return nullptr;
  return std::make_shared<FileDevice>(File(file_, name).path(), O_RDWR | O_CREAT);
}

std::vector<std::shared_ptr<Device>> FileDevice::children() {
  std::vector<std::shared_ptr<Device>> found;
  if (!file_.isDirectory()) return found;
  std::vector<std::string> paths;
  file_.walk(
      [&paths](File&& entry) {
        paths.push_back(entry.path());
        return true;
      },
      nullptr);
  std::sort(paths.begin(), paths.end());
  const int child_flags = flags_ & ~(O_CREAT | O_TRUNC | O_EXCL);
  for (const std::string& child : paths) found.push_back(std::make_shared<FileDevice>(child, child_flags));
  return found;
}

}  // namespace veltrin::io
