// MmapFile over the io library's mapped file; the logged codes are errno
// values of the failing step.
#include "geo/files/mmap_file.h"

#include <ios>
#include <utility>

#include "geo/geo_log.h"
#include "io/mapped_file.h"

namespace veltrin::mapping {

// Builds a second mapping beside the current one and swaps it in only once it has succeeded, so
// data and size still describe the old bytes after a failure. The last error code outlives each
// call and decides which outcomes are logged.
MmapFile::MmapFile(std::string path) : path_(std::move(path)) {}

MmapFile::~MmapFile() { close(); }

bool MmapFile::map(uint32_t size) {
  auto next = std::make_unique<veltrin::io::MappedFile>(path_, size);
  if (next->map(false) == nullptr) {
    const veltrin::io::MappedFile::Failure failure = next->failure();
    const auto code = static_cast<uint32_t>(failure.error);
    // Failures with codes 2, 2 and 13 in a row log twice: the repeated 2 matches the code already
    // kept, 13 does not.
    if (set_last_error(code)) {
      switch (failure.step) {
        case veltrin::io::MappedFile::Failure::kOpen:
          GEO_LOG_AT(tilemap_logger(), kMapFatal, kMmapFileSource, 70,
                     "MmapFile: ERROR opening file: 0x" << std::hex << code);
          break;
        case veltrin::io::MappedFile::Failure::kMap:
          GEO_LOG_AT(tilemap_logger(), kMapFatal, kMmapFileSource, 85,
                     "MmapFile: ERROR mapping view: 0x" << std::hex << code);
          break;
        default:
          GEO_LOG_AT(tilemap_logger(), kMapFatal, kMmapFileSource, 77,
                     "MmapFile: ERROR creating mapping: 0x" << std::hex << code);
          break;
      }
    }
    return false;
  }
  // Pointers obtained from data() before this point must be fetched again.
  close();
  current_ = std::move(next);
  // Taken from the mapping rather than the argument, because a request of 0 maps the file at its
  // own length.
  size_ = static_cast<uint32_t>(current_->mappedSize());
  if (last_error_ != 0) {
    // Once cleared, the same code counts as new and is logged again if it returns.
    last_error_ = 0;
    GEO_LOG_AT(
        tilemap_logger(), kMapFatal, kMmapFileSource, 178,
        "MmapFile: mmap succeeded for " << path_ << " at size " << size_ << " after an error occurred previously");
  }
  return true;
}

void MmapFile::close() {
  current_.reset();
  size_ = 0;
}

void* MmapFile::data() const { return current_ ? current_->data() : nullptr; }

bool MmapFile::set_last_error(uint32_t code) {
  if (code == last_error_) return false;
  last_error_ = code;
  return true;
}

}  // namespace veltrin::mapping
