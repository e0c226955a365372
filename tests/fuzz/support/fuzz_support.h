// Helpers of the fuzz targets: a file in memory that readers open by path,
// a scratch folder for readers that want named files in a folder (or in
// the working folder), and the draining of the debug-log queue, which has
// no writer thread here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// An anonymous file in memory; path() opens it like any file.
class MemoryFile {
 public:
  MemoryFile();
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // Replaces the content with the given bytes.
  void assign(const uint8_t* data, std::size_t size);
  const std::string& path() const { return path_; }

 private:
  int fd_;
  std::string path_;
};

// A fresh folder under TMPDIR (or /tmp), removed with what it holds.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Writes (or replaces) the file name in the folder.
  void write(const std::string& name, const uint8_t* data, std::size_t size) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A scratch folder holding the subfolder, made the working folder of the
// process for readers of fixed relative paths; made on the first call, the
// same on every later one.
const ScratchFolder& working_scratch_folder(const std::string& subfolder);

// Releases every record queued on the debug log, so a long run does not
// pile up lines nobody writes.
void drain_debug_log();

// Ends the process when setting up the target failed.
[[noreturn]] void fail_setup(const char* what);

}  // namespace fuzz
