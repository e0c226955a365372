// A run of file bytes (a segment) and the shared block that holds them.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

namespace veltrin::mapping {

// A zero-filled block of bytes it owns, or a view over bytes owned
// elsewhere, which must outlive the view.
class ByteBuffer {
 public:
  explicit ByteBuffer(uint32_t length) : owned_(new uint8_t[length]()), data_(owned_.get()), size_(length) {}
  ByteBuffer(uint8_t* outside, uint32_t length) : data_(outside), size_(length) {}
  // A block of its own holding a copy of length bytes from bytes.
  ByteBuffer(uint32_t length, const uint8_t* bytes) : owned_(new uint8_t[length]), data_(owned_.get()), size_(length) {
    std::memcpy(data_, bytes, length);
  }
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;

  uint8_t* data() const { return data_; }
  uint32_t size() const { return size_; }

 private:
  std::unique_ptr<uint8_t[]> owned_;
  uint8_t* data_;
  uint32_t size_;
};

// length bytes that belong at file offset offset; copies share the block.
struct Segment {
  uint32_t offset = 0;
  uint32_t length = 0;
  uint8_t* data = nullptr;
  std::shared_ptr<ByteBuffer> buffer;
};

// A fresh zero-filled segment at offset 0.
inline Segment make_segment(uint32_t length) {
  auto buffer = std::make_shared<ByteBuffer>(length);
  return Segment{0, length, buffer->data(), buffer};
}

// A fresh segment at source's offset holding a copy of its bytes.
inline Segment copy_segment(const Segment& source) {
  auto buffer = std::make_shared<ByteBuffer>(source.length, source.data);
  return Segment{source.offset, source.length, buffer->data(), buffer};
}

// length bytes at position of a block that holds a file from position 0.
inline Segment segment_view(const std::shared_ptr<ByteBuffer>& buffer, uint32_t position, uint32_t length) {
  return Segment{position, length, buffer->data() + position, buffer};
}

}  // namespace veltrin::mapping
