// The display-sharing viewer's reader on any bytes cut into any receives:
// every record it delivers has at least its type word and a size the
// viewer can size. The first byte picks the input's form (bit 0: the bytes
// are the decompressed stream, deflated here first; else the wire as is),
// the second seeds the cutting into receives of 1 to 1500 bytes.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "companion/display_sharing/socket_io.h"
#include "companion/display_sharing/stream_reader.h"
#include "companion/display_sharing/stream_types.h"
#include "fuzz/support/fuzz_support.h"

namespace {

class CheckedRecords : public RemoteRecordSink {
 public:
  uint8_t* alloc(uint32_t size) override {
    owned_.assign(std::max<uint32_t>(size, 4), 0);
    return owned_.data();
  }
  void release(uint8_t*) override {}
  void deliver(uint8_t* record, uint32_t size) override {
    int32_t type = 0;
    std::memcpy(&type, record, sizeof type);
    if (size < sizeof type || size > owned_.size() || !remote_display_record_is_sizable(type, size)) std::abort();
  }

 private:
  std::vector<uint8_t> owned_;
};

std::vector<uint8_t> deflated(const uint8_t* data, std::size_t size) {
  std::vector<uint8_t> out(compressBound(static_cast<uLong>(size)) + 16);
  z_stream stream{};
  if (deflateInit(&stream, 1) != Z_OK) fuzz::fail_setup("deflateInit");
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_SYNC_FLUSH);
  out.resize(out.size() - stream.avail_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::vector<uint8_t> wire =
      (data[0] & 1) != 0 ? deflated(data + 2, size - 2) : std::vector<uint8_t>(data + 2, data + size);
  uint32_t state = 0x9E3779B9u ^ data[1];
  std::size_t offset = 0;
  InflatedReader reader([&](uint8_t* buffer) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const std::size_t n = std::min<std::size_t>(1 + state % kRemoteDisplayChunkSize, wire.size() - offset);
    std::copy_n(wire.begin() + static_cast<std::ptrdiff_t>(offset), n, buffer);
    offset += n;
    return static_cast<int>(n);
  });
  if (!reader.start()) fuzz::fail_setup("inflateInit");
  CheckedRecords records;
  remote_display_receive_records(reader, records, [] { return false; });
  fuzz::drain_debug_log();
  return 0;
}
