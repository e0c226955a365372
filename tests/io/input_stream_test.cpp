// Tests of the input streams: the buffered stream's reads, mark and refill
// (with inner streams that deliver in chunks, end with 0 or -1), the device
// stream, and the firmware reader's chain over a file device.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "io/buffered_input_stream.h"
#include "io/device_input_stream.h"
#include "io/file_device.h"
#include "io/filtered_input_stream.h"
#include "io/noop_deleter.h"
#include "support/temp_dir.h"

namespace veltrin::io {
namespace {

// Delivers bytes at most `chunk` at a time, then `end_result` at the end.
class ChunkStream : public InputStream {
 public:
  // The chunk must be positive: with 0, a read would return 0 while bytes are still left. The end
  // result is 0 or -1, the two ways an inner stream can signal its end.
  ChunkStream(std::string bytes, int chunk, int end_result)
      : bytes_(std::move(bytes)), chunk_(chunk), end_result_(end_result) {}

  void close() override { closed = true; }
  // Delivers the smallest of the request, the chunk and what is left: "abcdefgh" with chunk 3 and
  // a large count comes as 3, 3 and 2 bytes, and later calls return the end result.
  int read(void* buffer, int count) override {
    ++block_reads;
    const int left = static_cast<int>(bytes_.size() - at_);
    if (left == 0) return end_result_;
    const int n = std::min({count, chunk_, left});
    std::memcpy(buffer, bytes_.data() + at_, static_cast<size_t>(n));
    at_ += static_cast<size_t>(n);
    return n;
  }
  int read() override {
    // The unsigned byte turns 0xFF into 255, which stays apart from -1. Comparing the count with 1
    // folds both end results into -1.
    unsigned char byte = 0;
    return read(&byte, 1) == 1 ? byte : -1;
  }
  // Marks are no-ops here, so replay in BufferedInputStream has to come from its own buffer.
  void mark(int) override {}
  bool markSupported() override { return false; }
  void returnToMark() override {}

  bool closed = false;
  int block_reads = 0;

 private:
  std::string bytes_;
  size_t at_ = 0;
  int chunk_;
  int end_result_;
};

// An inner stream that claims more bytes than it was asked for.
class BoastfulStream : public ChunkStream {
 public:
  BoastfulStream() : ChunkStream("", 1, -1) {}
  using ChunkStream::read;
  // Fills just the memory it was given but claims 1000 bytes more, so a request for 100 returns
  // 1100. It has no end. The using-declaration above keeps the one-byte read visible, which this
  // override would otherwise hide.
  int read(void* buffer, int count) override {
    std::memset(buffer, 'b', static_cast<size_t>(count));
    return count + 1000;
  }
};

std::string pattern(size_t size) {
  std::string bytes(size, '\0');
  // As 31 is odd, an aligned block of 256 bytes holds each value once, and i / 256 shifts the next
  // block by one: byte 0 is 0, byte 256 is 1. Data misplaced by a whole block therefore shows.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 + i / 256);
  return bytes;
}

std::string read_bytes(InputStream& stream, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    const int byte = stream.read();
    if (byte < 0) break;
    out.push_back(static_cast<char>(byte));
  }
  return out;
}

TEST(BufferedInputStreamTest, DeliversEveryByteWhateverTheChunks) {
  const std::string bytes = pattern(20000);
  // Chunks of 1 and 7 force many refills, and 20000 is not a multiple of 7. A chunk of 100000
  // exceeds the input, so there the requested count is what limits a delivery.
  for (const int chunk : {1, 7, 8192, 100000}) {
    for (const int end_result : {0, -1}) {
      SCOPED_TRACE(testing::Message() << "chunk " << chunk << " end " << end_result);
      BufferedInputStream stream(std::make_shared<ChunkStream>(bytes, chunk, end_result));
      std::string out;
      int byte = 0;
      while ((byte = stream.read()) >= 0) {
        ASSERT_LE(byte, 255);
        out.push_back(static_cast<char>(byte));
      }
      EXPECT_EQ(out, bytes);  // high bytes come back as 128 to 255, never -1
      EXPECT_EQ(stream.read(), -1);
      char buffer[4];
      EXPECT_EQ(stream.read(buffer, 4), 0);  // the block read ends with 0
    }
  }
}

TEST(BufferedInputStreamTest, BlockReads) {
  BufferedInputStream stream(std::make_shared<ChunkStream>("abcdefgh", 3, -1));
  char buffer[16] = {};
  // Five bytes need two inner deliveries, "abc" and "def". The "f" must stay buffered for the
  // later read.
  EXPECT_EQ(stream.read(buffer, 5), 5);
  EXPECT_EQ(std::string(buffer, 5), "abcde");
  // Zero, negative and null requests return 0 and consume nothing, so the next valid read still
  // begins at "f".
  EXPECT_EQ(stream.read(buffer, 0), 0);
  EXPECT_EQ(stream.read(buffer, -3), 0);
  EXPECT_EQ(stream.read(nullptr, 3), 0);
  EXPECT_EQ(stream.read(buffer, 16), 3);
  EXPECT_EQ(std::string(buffer, 3), "fgh");
  EXPECT_EQ(stream.read(buffer, 16), 0);
  EXPECT_TRUE(stream.markSupported());
}

TEST(BufferedInputStreamTest, MarkHoldsForItsLimitOnly) {
  const std::string bytes = pattern(100);
  for (const int chunk : {1, 4, 100}) {
    SCOPED_TRACE(chunk);
    BufferedInputStream stream(std::make_shared<ChunkStream>(bytes, chunk, -1));
    EXPECT_EQ(read_bytes(stream, 3), bytes.substr(0, 3));
    stream.mark(10);
    EXPECT_EQ(read_bytes(stream, 10), bytes.substr(3, 10));
    stream.returnToMark();
    EXPECT_EQ(read_bytes(stream, 11), bytes.substr(3, 11));  // the 11th drops the mark
    stream.returnToMark();                                   // does nothing now
    // Offset 14 is 3 + 11. A mark that still held would start these bytes at offset 3 again.
    EXPECT_EQ(read_bytes(stream, 5), bytes.substr(14, 5));
  }
}

TEST(BufferedInputStreamTest, ALargeMarkGrowsTheBufferAcrossRefills) {
  const std::string bytes = pattern(30000);
  BufferedInputStream stream(std::make_shared<ChunkStream>(bytes, 1000, -1));
  EXPECT_EQ(read_bytes(stream, 5000), bytes.substr(0, 5000));
  // The limit exceeds one inner delivery by far: at 1000 bytes each, the marked span takes many
  // refills, and none may discard bytes from offset 5000 on.
  stream.mark(20000);
  EXPECT_EQ(stream.capacity(), 20000);
  EXPECT_EQ(read_bytes(stream, 20000), bytes.substr(5000, 20000));
  stream.returnToMark();
  // Replays the 20000 marked bytes, then reads the last 5000 past the limit, up to byte 30000.
  EXPECT_EQ(read_bytes(stream, 25000), bytes.substr(5000, 25000));
  stream.mark(100);  // never shrinks
  EXPECT_EQ(stream.capacity(), 20000);
  EXPECT_EQ(stream.read(), -1);
}

TEST(BufferedInputStreamTest, MarkAfterTheEndIsHarmless) {
  for (const int end_result : {0, -1}) {
    SCOPED_TRACE(end_result);
    BufferedInputStream stream(std::make_shared<ChunkStream>("", 1, end_result));
    EXPECT_EQ(stream.read(), -1);
    // No byte can follow this mark, so returning to it must lead back to the end and not to stale
    // buffer content.
    stream.mark(10);
    EXPECT_EQ(stream.read(), -1);
    stream.returnToMark();
    EXPECT_EQ(stream.read(), -1);
  }
}

TEST(BufferedInputStreamTest, AnInnerStreamThatOverstatesIsHeldToTheBuffer) {
  BufferedInputStream stream(std::make_shared<BoastfulStream>());
  // With a mark at the start, the first refill has to keep the marked bytes as well as cut the
  // claimed count.
  stream.mark(100);
  // Twice the capacity needs more than one fill. The vector starts zeroed, so a final 'b' shows
  // that the last byte was really delivered.
  std::vector<char> out(BufferedInputStream::kDefaultCapacity * 2);
  EXPECT_EQ(stream.read(out.data(), static_cast<int>(out.size())), static_cast<int>(out.size()));
  EXPECT_EQ(out.back(), 'b');
}

TEST(FilteredInputStreamTest, PassesThroughAndCloses) {
  auto inner = std::make_shared<ChunkStream>("\xFFxy", 2, -1);
  FilteredInputStream stream(inner);
  EXPECT_EQ(stream.read(), 255);
  char buffer[4];
  EXPECT_EQ(stream.read(buffer, 4), 2);
  EXPECT_EQ(std::string(buffer, 2), "xy");
  // The inner -1 passes through unchanged, whereas a block read of BufferedInputStream ends with
  // 0.
  EXPECT_EQ(stream.read(buffer, 4), -1);
  EXPECT_FALSE(stream.markSupported());
  stream.close();
  EXPECT_TRUE(inner->closed);
  // Without an inner stream, reads report the end at once and close has nothing to do.
  FilteredInputStream empty(nullptr);
  EXPECT_EQ(empty.read(), -1);
  EXPECT_EQ(empty.read(buffer, 4), -1);
  empty.close();
}

TEST(DeviceInputStreamTest, ReadsTheDeviceOwnedOrBorrowed) {
  TempDir dir;
  // The explicit length 4 is needed because the first byte is zero and would end a C string. 0x7F
  // and 0x80 lie on both sides of the sign bit.
  write_file_text(dir.file("bytes"), std::string("\x00\x7F\x80\xFF", 4));
  auto owned = std::make_shared<FileDevice>(dir.file("bytes"), O_RDWR);
  FileDevice borrowed(dir.file("bytes"), O_RDWR);
  DeviceInputStream from_owned(owned);
  DeviceInputStream from_borrowed(borrowed);
  for (DeviceInputStream* stream : {&from_owned, &from_borrowed}) {
    EXPECT_EQ(stream->read(), 0x00);
    EXPECT_EQ(stream->read(), 0x7F);
    EXPECT_EQ(stream->read(), 0x80);
    EXPECT_EQ(stream->read(), 0xFF);
    EXPECT_EQ(stream->read(), -1);
    EXPECT_EQ(stream->read(), -1);  // the end stays the end
    EXPECT_FALSE(stream->markSupported());
  }
  from_owned.close();
  EXPECT_EQ(owned->descriptor(), -1);
  // Closing shuts the descriptor but keeps the stream's share of the device: one count is the
  // local pointer, one the stream's.
  EXPECT_EQ(owned.use_count(), 2);
  {
    // Borrowing through the no-op deleter never deletes the device.
    std::shared_ptr<Device> handle(&borrowed, noop_deleter());
  }
  EXPECT_NE(borrowed.descriptor(), -1);  // destroying a stream does not close

  // O_RDWR without O_CREAT does not create the file, so this device has nothing to read and the
  // stream is at its end from the first call.
  FileDevice missing(dir.file("missing"), O_RDWR);
  DeviceInputStream at_end(missing);
  char buffer[4];
  EXPECT_EQ(at_end.read(buffer, 4), -1);
  EXPECT_EQ(at_end.read(), -1);
}

TEST(DeviceInputStreamTest, TheFirmwareReaderChainReadsTheFileOnce) {
  TempDir dir;
  const std::string image = ":10000000" + pattern(9000);
  write_file_text(dir.file("flash.hex"), image);
  auto device = std::make_shared<FileDevice>(dir.file("flash.hex"), O_RDWR);
  BufferedInputStream stream(std::make_shared<DeviceInputStream>(device));
  // The size check in the loop below stops it one byte past the image. A chain that started the
  // file over would then fail the comparison instead of looping forever.
  std::string out;
  int byte = 0;
  while ((byte = stream.read()) >= 0 && out.size() <= image.size()) out.push_back(static_cast<char>(byte));
  EXPECT_EQ(out, image);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stream.read(), -1);
}

}  // namespace
}  // namespace veltrin::io
