/*
 * Turns the bytes of an input into something a path-based reader can open, and empties the log
 * queue afterwards. Each owner object makes its file or folder in the constructor and gives it up
 * in the destructor. A failed write ends in fail_setup, so no target runs on a cut-off input.
 */
#include "fuzz/support/fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "debuglog/debug_log.h"
#include "thread_comm/message_pool.h"

// The line that closes each drain; no other line has this format.
#define FUZZ_DRAIN_MARKER DLOG_TS "end of fuzz input\n"

namespace fuzz {

MemoryFile::MemoryFile() : fd_(memfd_create("fuzz-input", 0)) {
  if (fd_ < 0) fail_setup("memfd_create");
  path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile() { close(fd_); }

void MemoryFile::assign(const uint8_t* data, std::size_t size) {
  // Dropping the old content first keeps the tail of a longer earlier input out of a shorter one.
  if (ftruncate(fd_, 0) != 0) fail_setup("ftruncate");
  std::size_t done = 0;
  while (done < size) {
    // A call may take fewer bytes than asked, so the loop goes on from done.
    const ssize_t n = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
    if (n <= 0) fail_setup("pwrite");
    done += static_cast<std::size_t>(n);
  }
}

ScratchFolder::ScratchFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/orv-fuzz-XXXXXX";
  // Replaces the X's in place, so pattern holds the real folder name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) fail_setup("mkdtemp");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::write(const std::string& name, const uint8_t* data, std::size_t size) const {
  std::FILE* file = std::fopen((path_ + "/" + name).c_str(), "wb");
  if (file == nullptr) fail_setup("fopen");
  // The result is kept until after fclose, which must run either way and can itself fail while
  // flushing.
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0 || !written) fail_setup("fwrite");
}

const ScratchFolder& working_scratch_folder(const std::string& subfolder) {
  static const ScratchFolder folder;
  // Runs once, so only the first call's subfolder is made.
  static const bool entered = [&subfolder] {
    std::error_code error;
    std::filesystem::create_directory(folder.path() + "/" + subfolder, error);
    std::filesystem::current_path(folder.path(), error);
    return !error;
  }();
  if (!entered) fail_setup(subfolder.c_str());
  return folder;
}

void drain_debug_log() {
  // Queued behind the waiting records, this line is the loop's only way out.
  debug_printf(FUZZ_DRAIN_MARKER, int64_t{0});
  for (;;) {
    DebugLogRecord* record = debug_log_pop();
    // Decided before the release, as the record must not be read after it.
    const bool marker = record->type == DEBUG_LOG_LINE &&
                        std::strcmp(reinterpret_cast<const DebugLogLine*>(record)->format, FUZZ_DRAIN_MARKER) == 0;
    release_packet(record);
    if (marker) return;
  }
}

void fail_setup(const char* what) {
  std::perror(what);
  std::abort();
}

}  // namespace fuzz
