// BufferedInputStream: reads its inner stream a buffer at a time and keeps
// a mark. After mark(L) at byte p, the bytes p to p + L - 1 can be read and
// returned to; reading the next one drops the mark. A limit above the
// buffer's capacity grows the buffer to the limit.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "io/filtered_input_stream.h"

namespace veltrin::io {

class BufferedInputStream : public FilteredInputStream {
 public:
  static constexpr int kDefaultCapacity = 8192;

  explicit BufferedInputStream(std::shared_ptr<InputStream> in);

  // Single-byte reads up to count; the number stored, 0 at the end (never -1).
  int read(void* buffer, int count) override;
  int read() override;
  void mark(int read_limit) override;
  bool markSupported() override { return true; }
  void returnToMark() override;

  int capacity() const { return capacity_; }

 protected:
  // Once every held byte is delivered, fills the buffer from the inner
  // stream, keeping the marked bytes.
  void refill();

 private:
  void dropMark();
  // The inner stream's block read into buffer_[offset..offset+room), as a
  // count from 0 to room.
  int readInner(int offset, int room);

  int capacity_ = kDefaultCapacity;
  int count_ = 0;
  int pos_ = 0;
  int markPos_ = -1;
  int markLimit_ = 0;
  std::vector<uint8_t> buffer_;
};

}  // namespace veltrin::io
