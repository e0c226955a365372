// Temporary files moved into place once complete.
#include "config/manager/staged_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace ThreadComm {
namespace {

// Large enough for a whole configuration text in a few writes.
constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

StagedFile::StagedFile(std::string temporary_path, std::string final_path)
    : temporary_path_(std::move(temporary_path)), final_path_(std::move(final_path)) {}

StagedFile::~StagedFile() {
  if (file_ != nullptr) std::fclose(file_);
  // Removes the temporary only if this object opened it. After a failed open both conditions are
  // false, and whatever lies at that path stays.
  if (!committed_ && (file_ != nullptr || finished_)) std::remove(temporary_path_.c_str());
}

bool StagedFile::open(bool binary) {
  file_ = std::fopen(temporary_path_.c_str(), binary ? "wb" : "w");
  if (file_ == nullptr) return false;
  // The buffer has to be set before the first read or write on the stream.
  std::setvbuf(file_, nullptr, _IOFBF, kBufferSize);
  return true;
}

bool StagedFile::finish() {
  if (file_ == nullptr) return false;
  bool ok = std::fflush(file_) == 0 && std::ferror(file_) == 0;
  // fsync covers only what has left the stdio buffer, hence the flush first. The call stands left
  // of &&, so sync and close run even after an earlier failure.
  ok = ::fsync(fileno(file_)) == 0 && ok;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  // Set on failure too, so that the destructor still removes the closed temporary.
  finished_ = true;
  return ok;
}

bool StagedFile::commit() {
  if (!finished_ || std::rename(temporary_path_.c_str(), final_path_.c_str()) != 0) return false;
  committed_ = true;
  return true;
}

bool sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

// "/data/a.cfg" gives "/data", "/a.cfg" gives "/", and "a.cfg" gives ".".
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace ThreadComm
