// FileDevice: a file or folder named by a path, opened on demand through a
// descriptor with the open flags given at construction and mode 0777. Also
// the base of the socket devices, which build it over a descriptor.
//
// End of file leaves the device open: every later read returns 0 again
// until the device is closed on purpose. Failed reads and writes leave it
// open too, with errno as the failed call set it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "io/device.h"
#include "io/file.h"
#include "logging/loggable.h"

namespace veltrin::io {

class FileDevice : public virtual Device, public logging::Loggable {
 public:
  static constexpr int kCreationMode = 0777;

  // Nothing is opened yet.
  FileDevice(const std::string& path, int flags);
  // Takes over an open descriptor (or -1); the path is ".".
  explicit FileDevice(int descriptor);
  ~FileDevice() override;
  FileDevice(const FileDevice&) = delete;
  FileDevice& operator=(const FileDevice&) = delete;

  bool open() override;
  void close() override;
  bool wait(bool read, bool write, bool exception, int timeout_ms) override;
  int read(void* buffer, int count) override;
  int write(const void* bytes, int count) override;
  const char* path() const override { return file_.path().c_str(); }

  int64_t size() const override;
  bool isFile() const override;
  bool isDirectory() const override;
  void createDirectory() override;
  void remove() override;
  // A device for path + "/" + name, created when first opened. Names that
  // are empty, "." or "..", or hold a "/", would leave the folder: empty
  // pointer.
  std::shared_ptr<Device> openChild(const std::string& name) override;
  // A device for every entry of the folder, sorted by name, with this
  // device's flags less those that create or truncate. Empty when the path
  // is not a folder.
  std::vector<std::shared_ptr<Device>> children() override;

  virtual bool waitReadable(int timeout_ms);
  virtual bool waitWritable(int timeout_ms);
  virtual bool keepOpenOnError() const { return true; }

  int descriptor() const { return descriptor_; }
  int flags() const { return flags_; }

 protected:
  // Creates the descriptor and stores it in descriptor, or -1.
  virtual void openDescriptor(int& descriptor);
  // Closes the device after a failed call when keepOpenOnError() is false;
  // errno stays as the failed call set it.
  int checkResult(int result);
  // Closes the descriptor, keeping errno.
  void closeKeepingErrno();

 private:
  File file_;
  int descriptor_ = -1;
  int flags_ = 0;
  int mode_ = kCreationMode;
};

}  // namespace veltrin::io
