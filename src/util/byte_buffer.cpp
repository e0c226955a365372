// ByteBuffer: growth, appends, bounded reads and byte-order conversion.
#include "util/byte_buffer.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

namespace {

// Positions are 32-bit fields. Sums are formed in 64 bits and compared with this limit before
// being narrowed.
constexpr uint64_t kMaxPosition = UINT32_MAX;

constexpr ByteBuffer::ByteOrder host_order() {
  return std::endian::native == std::endian::big ? ByteBuffer::BigEndian : ByteBuffer::LittleEndian;
}

void reverse_bytes(void* value, uint32_t width) {
  auto* bytes = static_cast<uint8_t*>(value);
  std::reverse(bytes, bytes + width);
}

}  // namespace

ByteBuffer::ByteBuffer(ByteOrder order) : order_(order) {}

ByteBuffer::ByteBuffer(uint32_t capacity, ByteOrder order) : order_(order) { grow(capacity); }

ByteBuffer::ByteBuffer(uint32_t capacity, uint32_t contentLength) {
  // A capacity of 0 succeeds without a block, hence the extra null test.
  if (!grow(capacity) || data_ == nullptr) return;
  // Zeroed so that content the caller leaves unfilled never shows old heap bytes.
  std::memset(data_, 0, capacity_);
  // Capacity 8 with contentLength 12 gives 8 content bytes. The write position stays 0, so a later
  // append overwrites the content from its start.
  size_ = std::min(contentLength, capacity_);
}

ByteBuffer::ByteBuffer(const void* bytes, uint32_t n) { append(bytes, n); }

ByteBuffer::ByteBuffer(void* memory, uint32_t size, ByteOrder order) : order_(order) {
  if (memory == nullptr) return;
  // owns_ stays false, which makes grow refuse to enlarge the block and the destructor leave it
  // alone.
  data_ = static_cast<uint8_t*>(memory);
  size_ = size;
  capacity_ = size;
}

ByteBuffer::ByteBuffer(const ByteBuffer& other) : order_(other.order_) {
  // Keeps the capacity but not the positions: with capacity 100, read position 10 and size 30, the
  // copy holds 20 bytes from offset 0 and still has capacity 100. The mark is not copied.
  if (!grow(other.capacity_)) return;
  append(other.readPointer(), other.remaining());
}

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept : order_(other.order_) { swap(other); }

ByteBuffer& ByteBuffer::operator=(const ByteBuffer& other) {
  if (this != &other) {
    ByteBuffer copy(other);
    swap(copy);
  }
  return *this;
}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
  if (this != &other) {
    // Going through a temporary frees this buffer's old block here and leaves the source empty,
    // instead of handing the old block to the source.
    ByteBuffer taken(std::move(other));
    swap(taken);
  }
  return *this;
}

ByteBuffer::~ByteBuffer() {
  if (owns_) std::free(data_);
}

// Moves and both assignments rest on this, so a new field must be swapped here too. data_ and
// owns_ have to travel together, or a block would be freed twice or not at all.
void ByteBuffer::swap(ByteBuffer& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  std::swap(read_, other.read_);
  std::swap(write_, other.write_);
  std::swap(mark_, other.mark_);
  std::swap(capacity_, other.capacity_);
  std::swap(order_, other.order_);
  std::swap(owns_, other.owns_);
}

// Makes the block hold at least needed bytes, sized exactly with no headroom, and never shrinks
// it. On failure nothing changes: a failed realloc leaves the old block valid, and a view cannot
// pass its capacity.
bool ByteBuffer::grow(uint64_t needed) {
  if (needed > kMaxPosition) return false;
  if (data_ == nullptr) {
    if (needed == 0) return true;
    void* block = std::malloc(needed);
    if (block == nullptr) return false;
    data_ = static_cast<uint8_t*>(block);
    capacity_ = static_cast<uint32_t>(needed);
    owns_ = true;
    return true;
  }
  if (needed <= capacity_) return true;
  if (!owns_) return false;
  void* block = std::realloc(data_, needed);
  if (block == nullptr) return false;
  data_ = static_cast<uint8_t*>(block);
  capacity_ = static_cast<uint32_t>(needed);
  return true;
}

uint32_t ByteBuffer::append(const void* bytes, size_t n) {
  if (n == 0 || bytes == nullptr) return 0;
  const uint64_t end = uint64_t{write_} + n;
  // n is tested by itself because the sum can wrap: write position 10 plus n = 2^64 - 1 gives 9.
  if (n > kMaxPosition || end > kMaxPosition) return 0;

  // A source inside our own block moves with it when the block grows.
  const auto* src = static_cast<const uint8_t*>(bytes);
  // std::less orders unrelated pointers too, which the built-in comparison does not guarantee.
  const bool inside = data_ != nullptr && std::less_equal<const uint8_t*>()(data_, src) &&
                      std::less<const uint8_t*>()(src, data_ + capacity_);
  const size_t offset = inside ? static_cast<size_t>(src - data_) : 0;
  if (!grow(std::max<uint64_t>(end, capacity_))) return 0;
  if (inside) src = data_ + offset;

  // Bytes between the content and a write position set beyond it become
  // content: never let them show old memory.
  if (write_ > size_) std::memset(data_ + size_, 0, write_ - size_);
  // memmove, since a source inside this block may overlap the destination.
  std::memmove(data_ + write_, src, n);
  write_ = static_cast<uint32_t>(end);
  // Writing in the middle does not truncate: size 10, write position 2 and 3 bytes leave size 10.
  size_ = std::max(size_, write_);
  return static_cast<uint32_t>(n);
}

bool ByteBuffer::appendFill(uint8_t byte, uint32_t n) {
  if (n == 0) return true;
  const uint64_t end = uint64_t{write_} + n;
  if (!grow(std::max<uint64_t>(end, capacity_))) return false;
  if (write_ > size_) std::memset(data_ + size_, 0, write_ - size_);
  std::memset(data_ + write_, byte, n);
  write_ = static_cast<uint32_t>(end);
  size_ = std::max(size_, write_);
  return true;
}

uint32_t ByteBuffer::appendString(const char* text) {
  if (text == nullptr) return 0;
  return appendString(std::string_view(text));
}

uint32_t ByteBuffer::appendString(std::string_view text) { return append(text.data(), text.size()); }

// Also works on the buffer itself, as append follows a source that moves with its block.
uint32_t ByteBuffer::appendUnread(const ByteBuffer& other) { return append(other.readPointer(), other.remaining()); }

uint32_t ByteBuffer::appendBuffer(const ByteBuffer& other) {
  if (!reserve(other.capacity_)) return 0;
  // Changed only once the space is there. The order then also governs typed reads of content
  // already present.
  order_ = other.order_;
  return appendUnread(other);
}

void ByteBuffer::fill(uint8_t byte) {
  if (data_ == nullptr) return;
  // The write position may lie past the block, so it is clipped. It does not move: with capacity 8
  // and position 3, bytes 3 to 7 are filled and the next append starts at 3 again.
  const uint32_t start = std::min(write_, capacity_);
  if (size_ < start) std::memset(data_ + size_, 0, start - size_);
  std::memset(data_ + start, byte, capacity_ - start);
  size_ = capacity_;
}

uint32_t ByteBuffer::read(void* dst, uint32_t n) {
  const uint32_t count = std::min(n, remaining());
  if (count == 0 || dst == nullptr) return 0;
  std::memcpy(dst, data_ + read_, count);
  read_ += count;
  return count;
}

uint32_t ByteBuffer::readInto(ByteBuffer* other, uint32_t n) {
  if (other == nullptr || n == 0) return 0;
  // Room for all n bytes is secured before anything is consumed, so the appends below cannot fail
  // halfway. With n = 10 and 6 bytes unread, 6 are copied and 4 zeros follow.
  if (!other->grow(std::max<uint64_t>(uint64_t{other->write_} + n, other->capacity_))) return 0;
  const uint32_t count = std::min(n, remaining());
  // The block of other (possibly this one) is large enough: no move below.
  if (count > 0) other->append(data_ + read_, count);
  read_ += count;
  other->appendFill(0, n - count);
  return n;
}

ByteBuffer ByteBuffer::readBuffer(uint32_t n) {
  ByteBuffer result(order_);
  readInto(&result, n);
  return result;
}

uint32_t ByteBuffer::readAll(ByteBuffer* other) { return readInto(other, remaining()); }

uint8_t ByteBuffer::readByte() {
  // 0xFF can also be real content; check remaining() first to tell the end apart.
  if (remaining() == 0) return 0xFF;
  return data_[read_++];
}

uint8_t ByteBuffer::peekByte() const { return remaining() == 0 ? 0xFF : data_[read_]; }

int ByteBuffer::readHexByte() {
  // Braced initialisers run left to right, so the first character read is the high digit: "41"
  // gives 65. At the end of the content 0xFF stops strtol, so a lone "7" gives 7.
  const char text[3] = {static_cast<char>(readByte()), static_cast<char>(readByte()), '\0'};
  return static_cast<int>(std::strtol(text, nullptr, 16));
}

uint32_t ByteBuffer::readCString(char* dst, size_t dstSize) {
  if (dst == nullptr) return 0;
  const uint32_t limit = static_cast<uint32_t>(std::min<size_t>(dstSize, remaining()));
  uint32_t count = 0;
  while (count < limit) {
    const uint8_t byte = data_[read_ + count];
    dst[count++] = static_cast<char>(byte);
    if (byte == 0) break;
  }
  read_ += count;
  return count;
}

void ByteBuffer::readString(std::string& str) {
  const uint32_t unread = remaining();
  if (unread == 0) {
    str.clear();
    return;
  }
  const auto* start = data_ + read_;
  const auto* zero = static_cast<const uint8_t*>(std::memchr(start, 0, unread));
  const uint32_t length = zero != nullptr ? static_cast<uint32_t>(zero - start) : unread;
  str.assign(reinterpret_cast<const char*>(start), length);
  // Steps over the zero when there is one: "ab", zero, "c" advances by 3. Without a zero, length
  // equals unread and the minimum keeps the position at the end.
  read_ += std::min(length + 1, unread);
}

uint32_t ByteBuffer::skip(uint32_t n) {
  const uint32_t count = std::min(n, remaining());
  read_ += count;
  return count;
}

int ByteBuffer::compareGzipMagic() const {
  static constexpr uint8_t kMagic[2] = {0x1F, 0x8B};
  if (remaining() < 2) return -1;
  return std::memcmp(data_ + read_, kMagic, 2);
}

// Accepts positions beyond the content: reads then yield nothing, and the next append zeroes the
// gap. Size and mark stay as they are.
void ByteBuffer::setPosition(uint32_t p) {
  read_ = p;
  write_ = p;
}

void ByteBuffer::mark() { mark_ = read_; }

uint32_t ByteBuffer::rewind() {
  const uint32_t old = read_;
  // The mark survives, so the same spot can be returned to again; with no mark set this goes to 0.
  read_ = mark_;
  return old;
}

uint32_t ByteBuffer::compact() {
  const uint32_t unread = remaining();
  if (unread > 0 && read_ > 0) std::memmove(data_, data_ + read_, unread);
  // A write position before the read position (a scratch area) falls to 0.
  write_ = write_ > read_ ? write_ - read_ : 0;
  size_ = unread;
  read_ = 0;
  mark_ = 0;
  return unread;
}

uint32_t ByteBuffer::clear(bool freeMemory) {
  const uint32_t old = size_;
  if (data_ != nullptr) {
    size_ = read_ = write_ = mark_ = 0;
    // A view keeps its memory and capacity even when freeing is asked for; only its content and
    // positions are reset.
    if (freeMemory && owns_) {
      std::free(data_);
      data_ = nullptr;
      capacity_ = 0;
      owns_ = false;
    }
  }
  return old;
}

bool ByteBuffer::reserve(uint32_t n) { return grow(std::max(n, capacity_)); }

// Counts from the end of the content, not from the write position: size 10 and n = 5 ask for 15
// bytes.
bool ByteBuffer::reserveAdditional(uint32_t n) { return grow(std::max<uint64_t>(uint64_t{size_} + n, capacity_)); }

const uint8_t* ByteBuffer::readPointer() const {
  if (data_ == nullptr || read_ > capacity_) return nullptr;
  return data_ + read_;
}

uint8_t ByteBuffer::at(uint32_t index) const { return index < size_ ? data_[index] : 0; }

uint8_t* ByteBuffer::pointerAt(uint32_t index) {
  // Bounded by capacity rather than size, so a caller can reach bytes past the content; writing
  // there does not change the size. Growth may move the block and leave the pointer stale.
  if (data_ == nullptr || index > capacity_) return nullptr;
  return data_ + index;
}

const uint8_t* ByteBuffer::pointerAt(uint32_t index) const {
  if (data_ == nullptr || index > capacity_) return nullptr;
  return data_ + index;
}

bool ByteBuffer::needsSwap() const { return order_ != Native && order_ != host_order(); }

void ByteBuffer::appendOrdered(const void* value, uint32_t width) {
  // Swaps a copy, so the caller's value stays intact. Four bytes suffice because the typed
  // operators admit widths 1, 2 and 4 only. On a little-endian host, 0x1234 goes into a BigEndian
  // buffer as 12 34.
  uint8_t bytes[4];
  std::memcpy(bytes, value, width);
  if (width > 1 && needsSwap()) reverse_bytes(bytes, width);
  append(bytes, width);
}

void ByteBuffer::readOrdered(void* value, uint32_t width) {
  // With nothing read the swap must be skipped too, or the caller's old value would come back
  // reversed.
  if (read(value, width) == 0) return;
  if (width > 1 && needsSwap()) reverse_bytes(value, width);
}

// ParseFromArray is given an int length, while up to UINT32_MAX bytes can be unread.
int ByteBuffer::parseLength() const { return static_cast<int>(std::min<uint32_t>(remaining(), INT_MAX)); }
