// Device: the byte-device interface (files, folders, sockets). A device
// opens on demand, can be waited on, read, written and closed, and reports
// every failure by its result (false, -1, an empty pointer or list).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veltrin::io {

class Device {
 public:
  // The most readSome asks for at once.
  static constexpr int kReadSomeSize = 8192;
  static constexpr int kReadableTimeoutMs = 1000;

  virtual ~Device() = default;

  virtual bool open() = 0;
  virtual void close() = 0;
  // Opens the device, then waits up to timeout_ms (negative: no limit) for
  // the conditions asked for. A device that cannot be opened sleeps for the
  // time-out and gives false.
  virtual bool wait(bool read, bool write, bool exception, int timeout_ms) = 0;
  // Byte counts; -1 on failure.
  virtual int read(void* buffer, int count) = 0;
  virtual int write(const void* bytes, int count) = 0;
  virtual const char* path() const = 0;

  virtual int64_t size() const { return 0; }
  virtual bool isFile() const { return false; }
  virtual bool isDirectory() const { return false; }
  virtual void createDirectory() {}
  virtual void remove() {}
  virtual std::shared_ptr<Device> openChild(const std::string& /*name*/) { return nullptr; }
  virtual std::vector<std::shared_ptr<Device>> children() { return {}; }

  bool readable() { return wait(true, false, false, kReadableTimeoutMs); }
  bool writable(int timeout_ms) { return wait(false, true, false, timeout_ms); }
  bool readableOrWritable(int timeout_ms) { return wait(true, true, false, timeout_ms); }
  // Clears errno; when the device turns readable within a second, reads up
  // to min(capacity, kReadSomeSize) bytes. -1 otherwise.
  int readSome(void* buffer, int capacity);
  // The last component of path().
  std::string name() const;

 protected:
  Device() = default;
  Device(const Device&) = default;
  Device& operator=(const Device&) = default;
};

}  // namespace veltrin::io
