// ByteBuffer: a growable byte buffer with independent read and write
// positions, a mark, and a byte order that the typed reads and writes obey.
// It carries serialised events, the companion link's byte queue, packet
// payloads and scratch areas. Not thread-safe: one user at a time.
//
// Reads never go past the content: past the end they yield 0xFF, a count of
// 0, zero bytes or an unchanged destination. Appends that cannot grow the
// block (or would overflow a 32-bit position) change nothing and return 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

class ByteBuffer {
 public:
  enum ByteOrder : int32_t { BigEndian = 0, LittleEndian = 1, Native = 2 };

  // Empty, no memory yet.
  explicit ByteBuffer(ByteOrder order = Native);
  // Allocates capacity bytes; nothing written yet.
  ByteBuffer(uint32_t capacity, ByteOrder order);
  // Scratch area: allocates capacity bytes (zeroed) of which the first
  // contentLength count as content, to be filled in place; native order.
  ByteBuffer(uint32_t capacity, uint32_t contentLength);
  // A copy of n bytes; native order.
  ByteBuffer(const void* bytes, uint32_t n);
  // A view over outside memory: never reallocated or freed by the buffer.
  ByteBuffer(void* memory, uint32_t size, ByteOrder order);
  // Copies take the other's order and only its unread bytes.
  ByteBuffer(const ByteBuffer& other);
  ByteBuffer(ByteBuffer&& other) noexcept;
  ByteBuffer& operator=(const ByteBuffer& other);
  ByteBuffer& operator=(ByteBuffer&& other) noexcept;
  ~ByteBuffer();

  // Writing. Each returns the number of bytes appended (0 on failure).
  uint32_t append(const void* bytes, size_t n);
  uint32_t appendString(const char* text);
  uint32_t appendString(std::string_view text);
  uint32_t appendUnread(const ByteBuffer& other);
  // Takes the other's byte order, grows to at least its capacity, appends
  // its unread bytes after the existing content.
  uint32_t appendBuffer(const ByteBuffer& other);
  // Writes byte from the write position to the end of the block; the
  // whole block becomes content.
  void fill(uint8_t byte);

  // Reading, from the read position up to the content length.
  uint32_t read(void* dst, uint32_t n);
  // Moves up to n unread bytes into other and pads with zero bytes to
  // exactly n. Returns n, or 0 when other is null, n is 0 or other cannot
  // grow (then nothing is consumed).
  uint32_t readInto(ByteBuffer* other, uint32_t n);
  ByteBuffer readBuffer(uint32_t n);
  uint32_t readAll(ByteBuffer* other);
  uint8_t readByte();
  uint8_t peekByte() const;
  // Two characters parsed as hexadecimal text with strtol.
  int readHexByte();
  // Copies up to and including a zero byte, stopping at the end of the
  // content or when dstSize bytes have been stored; stores no terminator
  // of its own. Returns the count copied.
  uint32_t readCString(char* dst, size_t dstSize);
  // The characters up to the first zero byte or the end; consumes the zero.
  void readString(std::string& str);
  uint32_t skip(uint32_t n);
  // 0 when the next two unread bytes are 1F 8B; -1 when fewer remain.
  int compareGzipMagic() const;

  // Positions and capacity.
  void setPosition(uint32_t p);
  void mark();
  uint32_t rewind();
  // Moves the unread bytes to the start of the block. Returns their count.
  uint32_t compact();
  uint32_t clear(bool freeMemory = false);
  bool reserve(uint32_t n);
  bool reserveAdditional(uint32_t n);

  ByteOrder byteOrder() const { return order_; }
  bool isBigEndian() const { return order_ == BigEndian; }
  bool isLittleEndian() const { return order_ == LittleEndian; }
  uint32_t capacity() const { return capacity_; }
  uint32_t freeSpace() const { return write_ < capacity_ ? capacity_ - write_ : 0; }
  uint32_t size() const { return size_; }
  uint32_t remaining() const { return read_ < size_ ? size_ - read_ : 0; }
  uint32_t position() const { return read_; }
  uint32_t writePosition() const { return write_; }
  // Null when there is no block or the read position lies beyond it.
  const uint8_t* readPointer() const;
  // The content byte at index; 0 outside the content.
  uint8_t at(uint32_t index) const;
  // data + index; null when there is no block or index > capacity.
  uint8_t* pointerAt(uint32_t index);
  const uint8_t* pointerAt(uint32_t index) const;

  // Typed writes: 1-byte values as they are, 16- and 32-bit integers in the
  // buffer's order, 8-byte plain records raw, messages serialised.
  template <typename T>
    requires std::is_integral_v<T> && (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4)
  ByteBuffer& operator<<(T value) {
    appendOrdered(&value, sizeof value);
    return *this;
  }
  template <typename T>
    requires std::is_class_v<T> && std::is_trivially_copyable_v<T> && (sizeof(T) == 8)
  ByteBuffer& operator<<(const T& record) {
    append(&record, sizeof record);
    return *this;
  }
  template <typename M>
    requires requires(const M& m, std::string* s) { m.SerializeToString(s); }
  ByteBuffer& operator<<(const M& message) {
    std::string bytes;
    message.SerializeToString(&bytes);
    appendString(bytes);
    return *this;
  }

  // Typed reads: take at most the value's width; with fewer bytes left the
  // value's first bytes are filled and the rest keep their old bytes; with
  // none left the value is unchanged. Messages parse all unread bytes
  // without moving the read position.
  template <typename T>
    requires std::is_integral_v<T> && (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4)
  ByteBuffer& operator>>(T& value) {
    readOrdered(&value, sizeof value);
    return *this;
  }
  template <typename T>
    requires std::is_class_v<T> && std::is_trivially_copyable_v<T> && (sizeof(T) == 8)
  ByteBuffer& operator>>(T& record) {
    read(&record, sizeof record);
    return *this;
  }
  template <typename M>
    requires requires(M& m, const void* p, int n) { m.ParseFromArray(p, n); }
  ByteBuffer& operator>>(M& message) {
    message.ParseFromArray(readPointer(), parseLength());
    return *this;
  }

 private:
  bool grow(uint64_t needed);
  bool appendFill(uint8_t byte, uint32_t n);
  void appendOrdered(const void* value, uint32_t width);
  void readOrdered(void* value, uint32_t width);
  int parseLength() const;
  bool needsSwap() const;
  void swap(ByteBuffer& other) noexcept;

  uint8_t* data_ = nullptr;
  uint32_t size_ = 0;
  uint32_t read_ = 0;
  uint32_t write_ = 0;
  uint32_t mark_ = 0;
  uint32_t capacity_ = 0;
  ByteOrder order_ = Native;
  bool owns_ = false;
};
