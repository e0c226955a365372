// Test helpers of the display-sharing stream: records as they travel (a
// size word, then the record) and zlib streams made of them.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "companion/display_sharing/socket_io.h"
#include "companion/display_sharing/stream_reader.h"

namespace sharing_test {

using Bytes = std::vector<uint8_t>;

// A record of size bytes (type word included) whose body bytes count up from 1.
inline Bytes record_of(int32_t type, uint32_t size) {
  Bytes record(size < 4 ? 4 : size);
  std::memcpy(record.data(), &type, sizeof type);
  for (std::size_t i = 4; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i - 3);
  record.resize(size);
  return record;
}

// The record with its size word in front, as the stream carries it.
inline Bytes framed(const Bytes& record) {
  const auto size = static_cast<uint32_t>(record.size());
  Bytes out(sizeof size + record.size());
  std::memcpy(out.data(), &size, sizeof size);
  std::copy(record.begin(), record.end(), out.begin() + sizeof size);
  return out;
}

// A size word with a type word, no body.
inline Bytes header_only(uint32_t size, int32_t type) {
  Bytes out(8);
  std::memcpy(out.data(), &size, sizeof size);
  std::memcpy(out.data() + 4, &type, sizeof type);
  return out;
}

// One whole zlib stream of the bytes, ended (Z_FINISH) or left open after a sync flush.
inline Bytes deflated(const Bytes& plain, bool finish = true) {
  z_stream stream{};
  deflateInit(&stream, 1);
  Bytes out(compressBound(static_cast<uLong>(plain.size())) + 64);
  stream.next_in = const_cast<Bytef*>(plain.data());
  stream.avail_in = static_cast<uInt>(plain.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, finish ? Z_FINISH : Z_SYNC_FLUSH);
  out.resize(out.size() - stream.avail_out);
  deflateEnd(&stream);
  return out;
}

inline Bytes joined(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Keeps every delivered record.
class KeptRecords : public RemoteRecordSink {
 public:
  uint8_t* alloc(uint32_t size) override {
    owned_.emplace_back(std::max<uint32_t>(size, 4));
    return owned_.back().data();
  }
  void release(uint8_t*) override {}
  void deliver(uint8_t* record, uint32_t size) override { delivered.emplace_back(record, record + size); }
  std::vector<Bytes> delivered;

 private:
  std::vector<Bytes> owned_;
};

// The records the viewer's reader finds in wire bytes handed to it in
// receives of at most chunk bytes.
inline std::vector<Bytes> records_in(const Bytes& wire, std::size_t chunk = kRemoteDisplayChunkSize) {
  std::size_t offset = 0;
  InflatedReader reader([&](uint8_t* buffer) {
    const std::size_t n = std::min({chunk, kRemoteDisplayChunkSize, wire.size() - offset});
    std::copy_n(wire.begin() + static_cast<std::ptrdiff_t>(offset), n, buffer);
    offset += n;
    return static_cast<int>(n);
  });
  EXPECT_TRUE(reader.start());
  KeptRecords kept;
  remote_display_receive_records(reader, kept, [] { return false; });
  return kept.delivered;
}

}  // namespace sharing_test
