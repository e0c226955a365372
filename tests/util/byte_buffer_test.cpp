// Tests of ByteBuffer: byte orders, bounded reads, growth, positions and
// the queue pattern of the companion link.
#include "util/byte_buffer.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Walks the content with at() from index 0, so bytes already read are included and the read
// position does not move. Tests can compare the whole content after reads and skips.
std::vector<uint8_t> content(const ByteBuffer& buffer) {
  std::vector<uint8_t> bytes;
  for (uint32_t i = 0; i < buffer.size(); ++i) bytes.push_back(buffer.at(i));
  return bytes;
}

// The vector dies on return, so this relies on the two-argument constructor copying the bytes. The
// constructor that also takes a byte order makes a view of outside memory, which would dangle
// here.
ByteBuffer bytes_of(std::initializer_list<uint8_t> bytes) {
  const std::vector<uint8_t> copy(bytes);
  return ByteBuffer(copy.data(), static_cast<uint32_t>(copy.size()));
}

// Decides which byte sequence the Native cases expect, so the same test holds on hosts of either
// order.
constexpr bool kLittleHost = std::endian::native == std::endian::little;

// A stand-in for a serialisable message of the message library.
struct FakeMessage {
  std::string text;
  // Counts the calls, so a test can tell that one >> parses exactly once.
  int parses = 0;
  bool SerializeToString(std::string* out) const {
    *out = text;
    return true;
  }
  bool ParseFromArray(const void* data, int size) {
    ++parses;
    // Replaces the old text instead of adding to it, so parsing zero bytes leaves an empty string
    // and not the earlier message.
    text.assign(static_cast<const char*>(data), static_cast<size_t>(size));
    return true;
  }
};

// Two 2-byte fields followed by a 4-byte one fill 8 bytes without padding, so the tests can
// compare records byte by byte with memcpy and memcmp.
struct Record8 {
  uint16_t a;
  uint16_t b;
  uint32_t c;
};

}  // namespace

TEST(ByteBufferTest, TypedWritesFollowByteOrder) {
  struct Case {
    ByteBuffer::ByteOrder order;
    std::vector<uint8_t> u32;
    std::vector<uint8_t> u16;
  };
  // The value 0x01020304 is stored as 4, 3, 2, 1 on a little-endian host and as 1, 2, 3, 4 on a
  // big-endian one.
  const std::vector<uint8_t> native32 =
      kLittleHost ? std::vector<uint8_t>{4, 3, 2, 1} : std::vector<uint8_t>{1, 2, 3, 4};
  const std::vector<uint8_t> native16 = kLittleHost ? std::vector<uint8_t>{6, 5} : std::vector<uint8_t>{5, 6};
  const Case cases[] = {
      {ByteBuffer::BigEndian, {1, 2, 3, 4}, {5, 6}},
      {ByteBuffer::LittleEndian, {4, 3, 2, 1}, {6, 5}},
      {ByteBuffer::Native, native32, native16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    ByteBuffer buffer(c.order);
    buffer << uint32_t{0x01020304};
    EXPECT_EQ(content(buffer), c.u32);

    ByteBuffer small(c.order);
    // A single byte has no order, so 0xAB follows the two swapped or unswapped bytes unchanged in
    // every case.
    small << uint16_t{0x0506} << uint8_t{0xAB};
    std::vector<uint8_t> expected = c.u16;
    expected.push_back(0xAB);
    EXPECT_EQ(content(small), expected);

    // Reading back in the same order gives the values again.
    uint32_t u32 = 0;
    uint16_t u16 = 0;
    uint8_t u8 = 0;
    buffer >> u32;
    small >> u16 >> u8;
    EXPECT_EQ(u32, 0x01020304u);
    EXPECT_EQ(u16, 0x0506u);
    EXPECT_EQ(u8, 0xABu);
    EXPECT_EQ(buffer.remaining(), 0u);
  }
}

TEST(ByteBufferTest, SignedValuesRoundTrip) {
  ByteBuffer buffer(ByteBuffer::BigEndian);
  buffer << int32_t{-2} << int16_t{-300} << int8_t{-5};
  // Negative numbers are stored in two's complement, high byte first: -300 is 0x10000 - 0x12C =
  // 0xFED4, hence 0xFE, 0xD4.
  EXPECT_EQ(content(buffer), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFE, 0xFE, 0xD4, 0xFB}));
  int32_t a = 0;
  int16_t b = 0;
  int8_t c = 0;
  buffer >> a >> b >> c;
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, -300);
  EXPECT_EQ(c, -5);
}

TEST(ByteBufferTest, ShortTypedReadsNeverPassTheEnd) {
  // Two bytes left: only the first two bytes of the value change.
  ByteBuffer buffer = bytes_of({0xAA, 0xBB});
  // Four different bytes, so each one left untouched can be recognised. The comparison is made on
  // memory and not on the number, because the outcome depends on the host: a little-endian one
  // ends with 0x1122BBAA.
  uint32_t value = 0x11223344;
  buffer >> value;
  std::array<uint8_t, 4> bytes{};
  std::memcpy(bytes.data(), &value, 4);
  std::array<uint8_t, 4> before{};
  const uint32_t original = 0x11223344;
  std::memcpy(before.data(), &original, 4);
  EXPECT_EQ(bytes, (std::array<uint8_t, 4>{0xAA, 0xBB, before[2], before[3]}));
  EXPECT_EQ(buffer.remaining(), 0u);

  // Nothing left: the value keeps every byte, even with a swapping order.
  ByteBuffer empty(ByteBuffer::BigEndian);
  uint32_t kept = 0x11223344;
  uint16_t kept16 = 0x5566;
  uint8_t kept8 = 0x77;
  // Swapping a value that was never read would damage it on a little-endian host: 0x11223344 would
  // come back as 0x44332211. An empty read must therefore skip the swap too.
  empty >> kept >> kept16 >> kept8;
  EXPECT_EQ(kept, 0x11223344u);
  EXPECT_EQ(kept16, 0x5566u);
  EXPECT_EQ(kept8, 0x77u);

  // A record takes at most its 8 bytes.
  ByteBuffer three = bytes_of({1, 2, 3});
  Record8 record{0xFFFF, 0xFFFF, 0xFFFFFFFF};
  // The three bytes cover a and the first byte of b. The field c starts at offset 4, so it must
  // keep all its ones.
  three >> record;
  EXPECT_EQ(three.remaining(), 0u);
  EXPECT_EQ(record.c, 0xFFFFFFFFu);
}

TEST(ByteBufferTest, RecordsAreRawAndMessagesSerialised) {
  ByteBuffer buffer(ByteBuffer::BigEndian);
  const Record8 record{0x0102, 0x0304, 0x05060708};
  // The buffer is big-endian, yet the expected bytes are the record's own memory. The byte order
  // applies to single numbers and not to the fields of a record, so such bytes read back correctly
  // only where the layout and host order are the same.
  buffer << record;
  std::array<uint8_t, 8> raw{};
  std::memcpy(raw.data(), &record, 8);
  EXPECT_EQ(content(buffer), std::vector<uint8_t>(raw.begin(), raw.end()));
  Record8 back{};
  buffer >> back;
  EXPECT_EQ(std::memcmp(&back, &record, 8), 0);

  ByteBuffer message_bytes;
  message_bytes << uint8_t{'x'} << FakeMessage{"abc", 0};
  // One byte for 'x' and three for "abc": a message gets neither a length prefix nor a terminator.
  EXPECT_EQ(message_bytes.size(), 4u);
  message_bytes.skip(1);
  FakeMessage parsed{"old", 0};
  // With no stored length, the parse takes all unread bytes, here the three after 'x'. Since the
  // position stays, a caller that wants to go on must skip the message itself.
  message_bytes >> parsed;
  EXPECT_EQ(parsed.text, "abc");
  EXPECT_EQ(parsed.parses, 1);
  EXPECT_EQ(message_bytes.position(), 1u) << "parsing leaves the read position";

  ByteBuffer none;
  // An empty buffer still reaches the parser, with size 0, so the earlier "abc" is replaced by an
  // empty text.
  none >> parsed;
  EXPECT_EQ(parsed.text, "");
}

TEST(ByteBufferTest, ByteReadsAtTheEnd) {
  ByteBuffer buffer = bytes_of({0x41});
  EXPECT_EQ(buffer.peekByte(), 0x41);
  EXPECT_EQ(buffer.readByte(), 0x41);
  // The result at the end equals a stored 0xFF, so only remaining() can tell the two apart. The
  // position stays at 1 and does not run past the content.
  EXPECT_EQ(buffer.readByte(), 0xFF);
  EXPECT_EQ(buffer.peekByte(), 0xFF);
  EXPECT_EQ(buffer.position(), 1u);

  ByteBuffer never_allocated;
  EXPECT_EQ(never_allocated.readByte(), 0xFF);
  EXPECT_EQ(never_allocated.position(), 0u);
  EXPECT_EQ(never_allocated.readPointer(), nullptr);
  // An index outside the content gives 0 here, unlike the 0xFF of readByte().
  EXPECT_EQ(never_allocated.at(0), 0);
}

TEST(ByteBufferTest, ReadHexByte) {
  struct Case {
    std::string text;
    int value;
    uint32_t position;
  };
  // Up to two characters are consumed even when they are not digits: "G1" gives 0 but moves to
  // position 2. "4F" is 4 * 16 + 15 = 79, while "1G" stays 1 and does not become 16.
  const Case cases[] = {
      {"4F", 79, 2}, {"ff", 255, 2}, {"0a", 10, 2}, {"7", 7, 1},  // second character missing
      {"", 0, 0},    {"G1", 0, 2},   {"1G", 1, 2},                // parsing stops at a non-digit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ByteBuffer buffer;
    buffer.appendString(c.text);
    EXPECT_EQ(buffer.readHexByte(), c.value);
    EXPECT_EQ(buffer.position(), c.position);
  }
}

TEST(ByteBufferTest, ReadAndSkipCountWhatWasThere) {
  ByteBuffer buffer = bytes_of({1, 2, 3, 4, 5});
  std::array<uint8_t, 8> dst{};
  EXPECT_EQ(buffer.read(dst.data(), 2), 2u);
  EXPECT_EQ(buffer.skip(1), 1u);
  // After two bytes read and one skipped, only 4 and 5 are left, so a request for eight returns 2.
  EXPECT_EQ(buffer.read(dst.data(), 8), 2u);
  EXPECT_EQ(dst[0], 4);
  EXPECT_EQ(dst[1], 5);
  EXPECT_EQ(buffer.read(dst.data(), 8), 0u);
  EXPECT_EQ(buffer.skip(3), 0u);
  EXPECT_EQ(buffer.read(nullptr, 0), 0u);
}

TEST(ByteBufferTest, ReadIntoPadsWithZeros) {
  ByteBuffer source = bytes_of({7, 8, 9});
  ByteBuffer target;
  // The result counts the padding as well: 8, although the source held only 3 bytes. A caller that
  // needs the real number must ask remaining() first.
  EXPECT_EQ(source.readInto(&target, 8), 8u);
  EXPECT_EQ(content(target), (std::vector<uint8_t>{7, 8, 9, 0, 0, 0, 0, 0}));
  EXPECT_EQ(source.remaining(), 0u);

  EXPECT_EQ(source.readInto(nullptr, 4), 0u);
  EXPECT_EQ(source.readInto(&target, 0), 0u);

  // A target that cannot grow takes nothing and nothing is consumed.
  std::array<uint8_t, 2> outside{};
  ByteBuffer view(outside.data(), 2, ByteBuffer::Native);
  ByteBuffer more = bytes_of({1, 2, 3});
  // The view has room for two of the three bytes, but the transfer is all or nothing, so a refused
  // call can be repeated with another target.
  EXPECT_EQ(more.readInto(&view, 3), 0u);
  EXPECT_EQ(more.remaining(), 3u);

  // Reading into itself appends its own unread bytes.
  ByteBuffer self = bytes_of({1, 2});
  // The unread count has to be fixed before the append. Otherwise the third byte would be the 1
  // just appended, and not the padding zero.
  EXPECT_EQ(self.readInto(&self, 3), 3u);
  EXPECT_EQ(content(self), (std::vector<uint8_t>{1, 2, 1, 2, 0}));
}

TEST(ByteBufferTest, ReadBufferAndReadAll) {
  ByteBuffer source(ByteBuffer::BigEndian);
  source << uint32_t{0x0A0B0C0D} << uint8_t{0xEE};
  // The part inherits the byte order of its source, so typed reads from it give the same values.
  // The source moves on by two bytes, which leaves three for readAll().
  ByteBuffer head = source.readBuffer(2);
  EXPECT_TRUE(head.isBigEndian());
  EXPECT_EQ(content(head), (std::vector<uint8_t>{0x0A, 0x0B}));
  ByteBuffer rest;
  EXPECT_EQ(source.readAll(&rest), 3u);
  EXPECT_EQ(content(rest), (std::vector<uint8_t>{0x0C, 0x0D, 0xEE}));
  EXPECT_EQ(source.readAll(&rest), 0u);
}

TEST(ByteBufferTest, ReadCStringStaysWithinBoth) {
  ByteBuffer buffer;
  // The explicit length is needed because the text holds a zero byte, where a length taken from
  // the string would stop at 2.
  buffer.append("ab\0cd", 5);
  char dst[8];
  std::memset(dst, 'x', sizeof dst);
  // The count includes the terminating zero: 'a', 'b' and the zero make 3, and the next read
  // starts at 'c'.
  EXPECT_EQ(buffer.readCString(dst, sizeof dst), 3u);
  EXPECT_STREQ(dst, "ab");
  std::memset(dst, 'x', sizeof dst);
  EXPECT_EQ(buffer.readCString(dst, sizeof dst), 2u) << "content ends without a zero";
  // No terminator is added when the content runs out, so the third character is still the 'x' set
  // before. Callers must go by the returned count before using the result as a C string.
  EXPECT_EQ(std::string(dst, 3), "cdx");

  ByteBuffer longer;
  longer.appendString("abcdef");
  char small[3];
  // A full destination has no terminator either. The characters that did not fit stay unread, so a
  // long string can be taken in pieces.
  EXPECT_EQ(longer.readCString(small, sizeof small), 3u);
  EXPECT_EQ(std::string(small, 3), "abc");
  EXPECT_EQ(longer.remaining(), 3u);
  EXPECT_EQ(longer.readCString(nullptr, 10), 0u);
}

TEST(ByteBufferTest, ReadString) {
  struct Case {
    std::string bytes;
    std::string text;
    uint32_t position;
  };
  const Case cases[] = {
      {std::string("ab"), "ab", 2},
      {std::string("ab\0cd", 5), "ab", 3},
      {std::string("\0", 1), "", 1},
      {std::string(), "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    ByteBuffer buffer;
    buffer.appendString(c.bytes);
    // A non-empty start value shows that the string is replaced even when there is nothing to
    // read.
    std::string text = "old";
    buffer.readString(text);
    // The zero byte ends the text and is consumed but not stored: "ab\0cd" gives "ab" and position
    // 3.
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(buffer.position(), c.position);
  }
}

TEST(ByteBufferTest, AppendStringsHaveNoTerminator) {
  ByteBuffer buffer;
  EXPECT_EQ(buffer.appendString("abc"), 3u);
  EXPECT_EQ(buffer.appendString(std::string("de")), 2u);
  EXPECT_EQ(buffer.appendString(static_cast<const char*>(nullptr)), 0u);
  EXPECT_EQ(content(buffer), (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e'}));
}

TEST(ByteBufferTest, GrowthIsExact) {
  ByteBuffer buffer;
  EXPECT_EQ(buffer.capacity(), 0u);
  EXPECT_EQ(buffer.pointerAt(0), nullptr);
  buffer.appendString("abc");
  EXPECT_EQ(buffer.capacity(), 3u);
  buffer.appendString("d");
  // The block grows to just what is needed, so many small appends cost many reallocations unless
  // room is reserved first.
  EXPECT_EQ(buffer.capacity(), 4u);
  EXPECT_TRUE(buffer.reserve(2));
  EXPECT_EQ(buffer.capacity(), 4u);
  // The extra room is counted from the write position and not from the capacity: 4 + 6 = 10.
  EXPECT_TRUE(buffer.reserveAdditional(6));
  EXPECT_EQ(buffer.capacity(), 10u);
  EXPECT_EQ(buffer.freeSpace(), 6u);
  EXPECT_EQ(buffer.append("x", 0), 0u);
  EXPECT_EQ(buffer.append(nullptr, 3), 0u);
  EXPECT_EQ(buffer.size(), 4u);
}

TEST(ByteBufferTest, AppendRefusesPositionOverflow) {
  ByteBuffer buffer;
  buffer.appendString("ab");
  buffer.setPosition(UINT32_MAX - 1);
  // The end position would be UINT32_MAX - 1 + 3, which wraps to 1 in 32 bits and would seem to
  // fit the two-byte block. The overflow has to be found before anything is written.
  EXPECT_EQ(buffer.append("abc", 3), 0u);
  EXPECT_EQ(buffer.size(), 2u);
  EXPECT_EQ(buffer.capacity(), 2u);
  EXPECT_FALSE(buffer.reserveAdditional(UINT32_MAX));
  // The position lies far beyond the capacity of 2, so a plain unsigned subtraction would give a
  // huge number of free bytes instead of 0.
  EXPECT_EQ(buffer.freeSpace(), 0u);
  EXPECT_EQ(buffer.remaining(), 0u);
  EXPECT_EQ(buffer.readPointer(), nullptr);
}

TEST(ByteBufferTest, SetPositionBeyondContent) {
  ByteBuffer buffer;
  buffer.appendString("ab");
  // Moves the read and the write position together, and may point past the content: reads then
  // find nothing, and the next append starts at index 5.
  buffer.setPosition(5);
  EXPECT_EQ(buffer.remaining(), 0u);
  EXPECT_EQ(buffer.readByte(), 0xFF);
  char dst[4];
  EXPECT_EQ(buffer.read(dst, 4), 0u);
  // The gap up to the write position becomes zero bytes.
  EXPECT_EQ(buffer.append("z", 1), 1u);
  EXPECT_EQ(content(buffer), (std::vector<uint8_t>{'a', 'b', 0, 0, 0, 'z'}));
  EXPECT_EQ(buffer.at(6), 0);
}

TEST(ByteBufferTest, SelfAppendSurvivesGrowth) {
  ByteBuffer buffer;
  buffer.appendString("abcd");
  buffer.skip(1);
  // The source bytes lie in the very block that the append has to enlarge, so they must outlive
  // the reallocation.
  EXPECT_EQ(buffer.appendUnread(buffer), 3u);
  EXPECT_EQ(content(buffer), (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'b', 'c', 'd'}));
  // The read position is still 1 and the size is now 7, so 6 bytes are unread and the total
  // becomes 13.
  EXPECT_EQ(buffer.appendBuffer(buffer), 6u);
  EXPECT_EQ(buffer.size(), 13u);
  EXPECT_EQ(buffer.at(12), 'd');
}

TEST(ByteBufferTest, AppendBufferTakesOrderAndCapacity) {
  ByteBuffer other(32, ByteBuffer::BigEndian);
  other.appendString("xyz");
  other.skip(1);
  ByteBuffer buffer;
  buffer.appendString("a");
  // Besides the unread "yz", the target takes over the other buffer's byte order, which affects
  // its later typed reads and writes, and its capacity of 32, though only 3 bytes are needed.
  EXPECT_EQ(buffer.appendBuffer(other), 2u);
  EXPECT_TRUE(buffer.isBigEndian());
  EXPECT_EQ(buffer.capacity(), 32u);
  EXPECT_EQ(content(buffer), (std::vector<uint8_t>{'a', 'y', 'z'}));
  EXPECT_EQ(other.position(), 1u);
}

TEST(ByteBufferTest, CopiesTakeOnlyUnreadBytes) {
  ByteBuffer original(ByteBuffer::LittleEndian);
  original.appendString("12345");
  original.skip(2);
  const ByteBuffer copy(original);
  EXPECT_EQ(copy.size(), 3u);
  EXPECT_EQ(copy.position(), 0u);
  EXPECT_EQ(copy.at(0), '3');
  EXPECT_TRUE(copy.isLittleEndian());
  // The copy drops the two bytes already read but keeps the full block size: capacity 5 for 3
  // bytes.
  EXPECT_EQ(copy.capacity(), original.capacity());
  EXPECT_EQ(original.position(), 2u);

  ByteBuffer assigned;
  assigned.appendString("zz");
  assigned = original;
  EXPECT_EQ(content(assigned), content(copy));
  const ByteBuffer& same = assigned;
  assigned = same;  // self-assignment keeps the content
  EXPECT_EQ(content(assigned), content(copy));

  ByteBuffer moved(std::move(assigned));
  EXPECT_EQ(content(moved), content(copy));
  EXPECT_EQ(assigned.size(), 0u);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(assigned.capacity(), 0u);
  assigned.appendString("ok");  // a moved-from buffer is usable again
  EXPECT_EQ(assigned.size(), 2u);
}

TEST(ByteBufferTest, ScratchArea) {
  // The 16 bytes count as content at once while the write position stays 0, so appended text
  // overwrites the start and does not extend the size.
  ByteBuffer scratch(16u, 16u);
  EXPECT_EQ(scratch.size(), 16u);
  EXPECT_EQ(scratch.remaining(), 16u);
  EXPECT_EQ(scratch.at(15), 0) << "unfilled bytes read as zero";
  *scratch.pointerAt(15) = 0x5A;
  // The address just past the block is allowed, as an end pointer; one further gives null.
  EXPECT_EQ(scratch.pointerAt(16), scratch.pointerAt(0) + 16);
  EXPECT_EQ(scratch.pointerAt(17), nullptr);
  scratch.appendString("ab");
  EXPECT_EQ(scratch.at(0), 'a');
  EXPECT_EQ(scratch.size(), 16u);
  EXPECT_EQ(scratch.at(15), 0x5A);

  // Content never exceeds the block.
  ByteBuffer clipped(4u, 9u);
  EXPECT_EQ(clipped.size(), 4u);
}

TEST(ByteBufferTest, ViewsNeverReallocate) {
  std::array<uint8_t, 4> outside{1, 2, 3, 4};
  {
    ByteBuffer view(outside.data(), 4, ByteBuffer::BigEndian);
    EXPECT_EQ(view.size(), 4u);
    uint16_t value = 0;
    view >> value;
    EXPECT_EQ(value, 0x0102u);
    // Reading and writing have separate positions: the read above moved only the first, so this
    // write still lands at index 0.
    view << uint16_t{0xA1A2};  // writes from index 0 within the memory
    EXPECT_EQ(outside[0], 0xA1);
    // The write position is now 2, and 2 + 3 exceeds the 4 bytes of the view.
    EXPECT_EQ(view.append("abc", 3), 0u) << "does not fit the view";
    EXPECT_FALSE(view.reserve(5));
    EXPECT_TRUE(view.reserve(4));
    view.clear(true);
    EXPECT_EQ(view.capacity(), 4u) << "outside memory is never freed";
  }
  // A partial write by the refused append would have put 'b' here. The check comes after the
  // view's destructor, which must leave outside memory alone.
  EXPECT_EQ(outside[3], 4);

  ByteBuffer null_view(nullptr, 8, ByteBuffer::Native);
  EXPECT_EQ(null_view.size(), 0u);
  EXPECT_EQ(null_view.capacity(), 0u);
}

TEST(ByteBufferTest, Fill) {
  ByteBuffer buffer(6, ByteBuffer::Native);
  buffer.appendString("ab");
  // Fills from the write position to the end of the block and makes the whole block content, but
  // the write position stays at 2, so the next append overwrites filled bytes.
  buffer.fill(0xEE);
  EXPECT_EQ(content(buffer), (std::vector<uint8_t>{'a', 'b', 0xEE, 0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(buffer.writePosition(), 2u);

  // A write position beyond the block writes nothing outside it.
  ByteBuffer beyond(4, ByteBuffer::Native);
  beyond.setPosition(9);
  // The room left would be 4 - 9, which wraps to a huge length in unsigned arithmetic. Nothing is
  // filled, and the block reads as zeros.
  beyond.fill(0x11);
  EXPECT_EQ(content(beyond), (std::vector<uint8_t>{0, 0, 0, 0}));

  ByteBuffer empty;
  empty.fill(0x11);
  EXPECT_EQ(empty.size(), 0u);
}

TEST(ByteBufferTest, MarkRewindAndClear) {
  ByteBuffer buffer = bytes_of({1, 2, 3, 4});
  buffer.skip(1);
  buffer.mark();
  buffer.skip(2);
  // Returns the position it leaves, 3, and not the marked one, 1, to which it goes back.
  EXPECT_EQ(buffer.rewind(), 3u);
  EXPECT_EQ(buffer.readByte(), 2);

  const uint32_t capacity = buffer.capacity();
  // The result is the size that was dropped, whatever had been read. The argument decides whether
  // the block is kept for reuse, as here, or freed, as below.
  EXPECT_EQ(buffer.clear(false), 4u);
  EXPECT_EQ(buffer.size(), 0u);
  EXPECT_EQ(buffer.position(), 0u);
  EXPECT_EQ(buffer.capacity(), capacity);
  buffer.appendString("x");
  EXPECT_EQ(buffer.clear(true), 1u);
  EXPECT_EQ(buffer.capacity(), 0u);
  EXPECT_EQ(buffer.pointerAt(0), nullptr);
  buffer.appendString("again");
  EXPECT_EQ(buffer.size(), 5u);
}

TEST(ByteBufferTest, CompactAndSendQueue) {
  ByteBuffer queue;
  for (uint8_t i = 0; i < 10; ++i) queue << i;
  queue.skip(4);
  // Moves the six unread bytes to the front and returns their number. The write position moves
  // down with them, so later appends reuse the room of the consumed bytes.
  EXPECT_EQ(queue.compact(), 6u);
  EXPECT_EQ(queue.size(), 6u);
  EXPECT_EQ(queue.position(), 0u);
  EXPECT_EQ(queue.writePosition(), 6u);
  EXPECT_EQ(queue.readByte(), 4);

  // The sender pattern: send part, advance, compact, append more.
  ByteBuffer out;
  out.appendString("hello");
  const uint32_t sent = 2;
  EXPECT_EQ(out.skip(sent), sent);
  out.compact();
  out.appendString("!");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.readPointer()), out.remaining()), "llo!");
  EXPECT_EQ(out.capacity(), 5u) << "the block settles at its largest size";

  // A scratch area read while its write position is 0.
  ByteBuffer scratch(4u, 4u);
  scratch.skip(3);
  // The write position is less than the three bytes dropped, so it must stop at 0 and not wrap
  // below it.
  EXPECT_EQ(scratch.compact(), 1u);
  EXPECT_EQ(scratch.writePosition(), 0u);

  // Read position set past the content: nothing is moved.
  ByteBuffer past;
  past.appendString("ab");
  past.setPosition(7);
  EXPECT_EQ(past.compact(), 0u);
  EXPECT_EQ(past.size(), 0u);
}

TEST(ByteBufferTest, CompareGzipMagic) {
  struct Case {
    std::vector<uint8_t> bytes;
    int sign;
  };
  // Only the first two bytes are compared with 0x1F, 0x8B, and content that ends early counts as
  // smaller. So {0x1F} is below, and 0x50 is above whatever follows it.
  const Case cases[] = {
      {{0x1F, 0x8B, 0x08}, 0}, {{0x1F}, -1}, {{}, -1}, {{0x1F, 0x8A}, -1}, {{0x50, 0x4B}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    ByteBuffer buffer(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
    const int result = buffer.compareGzipMagic();
    // Only the sign of the result is promised, as with memcmp, so it is reduced to -1, 0 or 1
    // before the comparison.
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
  }
  ByteBuffer after_skip = bytes_of({0x00, 0x1F, 0x8B});
  after_skip.skip(1);
  EXPECT_EQ(after_skip.compareGzipMagic(), 0);
}

TEST(ByteBufferTest, RandomOperationsStayInBounds) {
  // Damaged input and odd call sequences: run under the sanitizers, every
  // access must stay inside the block.
  uint32_t seed = 12345;
  auto next = [&seed] {
    // A fixed seed repeats the same sequence on every run, so a failure can be reproduced. The
    // multiplication wraps in unsigned arithmetic, and the low bits of such a generator repeat
    // quickly, so they are shifted out.
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  ByteBuffer buffer(ByteBuffer::BigEndian);
  ByteBuffer other;
  for (int step = 0; step < 20000; ++step) {
    const uint32_t arg = next() % 40;
    switch (next() % 14) {
      case 0: buffer << next(); break;
      case 1: buffer.appendString(std::string(arg, 'q')); break;
      case 2: { uint32_t v = 0; buffer >> v; } break;
      case 3: buffer.skip(arg); break;
      // The position may lie beyond the content, which brings the other operations into the gap
      // cases tested singly above.
      case 4: buffer.setPosition(arg); break;
      case 5: buffer.compact(); break;
      case 6: buffer.readInto(&other, arg); break;
      case 7: { std::string s; buffer.readString(s); } break;
      case 8: { char dst[16]; buffer.readCString(dst, sizeof dst); } break;
      case 9: buffer.fill(static_cast<uint8_t>(arg)); break;
      case 10: buffer.clear(arg % 2 == 0); break;
      case 11: buffer.appendUnread(buffer); break;
      case 12: buffer.rewind(); buffer.mark(); break;
      default: other.readAll(&buffer); other.clear(); break;
    }
    ASSERT_LE(buffer.size(), buffer.capacity());
    ASSERT_LE(buffer.remaining(), buffer.size());
    // Appending a buffer to itself can double it, so without this limit the size could grow
    // exponentially over the 20000 steps.
    if (buffer.capacity() > 4096) buffer.clear(true);
  }
}
