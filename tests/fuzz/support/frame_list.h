// The input of a fuzz target that takes a list of frames: one byte picks
// the frame's kind (modulo the number of kinds), two (little end first)
// give its payload's length, cut to the bytes left.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace fuzz {

struct Frame {
  uint8_t kind = 0;
  const uint8_t* payload = nullptr;
  std::size_t length = 0;
};

class FrameList {
 public:
  FrameList(const uint8_t* data, std::size_t size, uint8_t kinds) : data_(data), size_(size), kinds_(kinds) {}

  // The next frame; false when fewer than three bytes are left.
  bool next(Frame* frame) {
    if (at_ + 3 > size_) return false;
    frame->kind = static_cast<uint8_t>(data_[at_] % kinds_);
    frame->length = std::min<std::size_t>(data_[at_ + 1] | (data_[at_ + 2] << 8), size_ - at_ - 3);
    frame->payload = data_ + at_ + 3;
    at_ += 3 + frame->length;
    return true;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  uint8_t kinds_;
  std::size_t at_ = 0;
};

}  // namespace fuzz
