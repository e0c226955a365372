// The buffering stream with its mark.
//
// Invariant: 0 <= pos_ <= count_ <= capacity_, and while a mark is held
// 0 <= markPos_ <= pos_ and markLimit_ <= capacity_, so a refill that
// keeps the marked bytes always has room behind them.
#include "io/buffered_input_stream.h"

#include <cstring>
#include <new>
#include <utility>

namespace veltrin::io {

BufferedInputStream::BufferedInputStream(std::shared_ptr<InputStream> in)
    : FilteredInputStream(std::move(in)), buffer_(kDefaultCapacity) {}

int BufferedInputStream::read(void* buffer, int count) {
  if (buffer == nullptr) return 0;
  auto* out = static_cast<uint8_t*>(buffer);
  int stored = 0;
  while (stored < count) {
    const int byte = BufferedInputStream::read();
    if (byte < 0) break;
    out[stored++] = static_cast<uint8_t>(byte);
  }
  return stored;
}

int BufferedInputStream::read() {
  if (pos_ >= count_) {
    refill();
    if (pos_ >= count_) return -1;
  }
  if (markPos_ >= 0 && pos_ - markPos_ >= markLimit_) dropMark();
  return buffer_[static_cast<size_t>(pos_++)];
}

void BufferedInputStream::refill() {
  if (pos_ < count_) return;  // unread bytes are still held
  if (markPos_ < 0 || pos_ - markPos_ >= markLimit_) {
    dropMark();
    pos_ = 0;
    count_ = readInner(0, capacity_);
    return;
  }
  const int keep = count_ - markPos_;
  std::memmove(buffer_.data(), buffer_.data() + markPos_, static_cast<size_t>(keep));
  markPos_ = 0;
  pos_ = keep;
  count_ = keep + readInner(keep, capacity_ - keep);
}

int BufferedInputStream::readInner(int offset, int room) {
  if (room <= 0 || !in()) return 0;
  const int got = in()->read(buffer_.data() + offset, room);
  if (got < 0) return 0;
  return got > room ? room : got;
}

void BufferedInputStream::mark(int read_limit) {
  if (read_limit > capacity_) {
    std::vector<uint8_t> larger;
    try {
      larger.resize(static_cast<size_t>(read_limit));
    } catch (const std::bad_alloc&) {
      larger.clear();
    }
    if (larger.size() == static_cast<size_t>(read_limit)) {
      std::memcpy(larger.data(), buffer_.data(), static_cast<size_t>(capacity_));
      buffer_ = std::move(larger);
      capacity_ = read_limit;
    } else {
      read_limit = capacity_;  // keep what the buffer can hold
    }
  }
  markPos_ = pos_;
  markLimit_ = read_limit;
}

void BufferedInputStream::returnToMark() {
  if (markPos_ >= 0) pos_ = markPos_;
}

void BufferedInputStream::dropMark() {
  markPos_ = -1;
  markLimit_ = 0;
}

}  // namespace veltrin::io
