// The companion codec: frames as bytes in each option form, decoding from
// any cut of the stream, damaged frames, the length bound on both sides,
// and the output queue's flush.
#include "companion/link/event_protocol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using veltrin::protocol::EventProtocolTCP;
using veltrin::protocol::EventProtocolWrapper;
using veltrin::protocol::VeltrinProtocol;
using Bytes = std::vector<uint8_t>;

constexpr uint32_t kStart = VeltrinProtocol::kStartByteOption;
constexpr uint32_t kCheck = VeltrinProtocol::kCheckOption;
constexpr uint32_t kBound = VeltrinProtocol::kMaxFrameLength;

// The defaulted comparison lets whole lists of packets be compared with EXPECT_EQ.
struct Packet {
  uint32_t type;
  Bytes payload;
  bool operator==(const Packet&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in Packet's
// namespace. The cast prints a byte as a number; a uint8_t would be written as a character.
void PrintTo(const Packet& packet, std::ostream* out) {
  *out << std::hex << packet.type << " [";
  for (const uint8_t byte : packet.payload) *out << " " << static_cast<unsigned>(byte);
  *out << " ]";
}

// Empties the codec's output queue by claiming that every byte was written. With nothing queued
// the callback is not called and the result is empty. Using assign relies on flush offering the
// whole queue in one call.
Bytes pending_output(VeltrinProtocol& codec) {
  Bytes bytes;
  codec.flush([&bytes](const uint8_t* data, uint32_t count) {
    bytes.assign(data, data + count);
    return static_cast<int>(count);
  });
  return bytes;
}

// A new codec for each call, so the result holds the frames of these packets and nothing queued
// earlier.
Bytes encoded(uint32_t options, const std::vector<Packet>& packets) {
  EventProtocolWrapper<unsigned> codec(options);
  for (const Packet& packet : packets) {
    EXPECT_TRUE(codec.encode(packet.type, packet.payload.data(), static_cast<uint32_t>(packet.payload.size())));
  }
  return pending_output(codec);
}

// Feeds the bytes in pieces of at most step bytes; each call's packets form
// one list.
std::vector<std::vector<Packet>> decode_in_steps(VeltrinProtocol& codec, const Bytes& bytes, std::size_t step,
                                                 bool* ok = nullptr) {
  std::vector<std::vector<Packet>> calls;
  bool all_ok = true;
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    const std::size_t count = std::min(step, bytes.size() - at);
    std::vector<Packet> got;
    // The decode call stands to the left of the && so that it runs for each piece even after a
    // failure; the other way round, the remaining pieces would be skipped.
    all_ok = codec.decode(bytes.data() + at, static_cast<uint32_t>(count),
                          [&got](uint32_t type, ByteBuffer& payload) {
                            // The read pointer can be null for an empty payload, which becomes an
                            // empty list here. Otherwise the bytes are copied, because the packet
                            // is kept after the callback returns.
                            const uint8_t* data = payload.readPointer();
                            got.push_back({type, data == nullptr ? Bytes() : Bytes(data, data + payload.remaining())});
                          }) &&
             all_ok;
    calls.push_back(got);
  }
  if (ok != nullptr) *ok = all_ok;
  return calls;
}

// Joins the packets of all calls, for tests in which the call that delivered a packet does not
// matter. The decoder's success is not reported.
std::vector<Packet> decode_all(uint32_t options, const Bytes& bytes, std::size_t step) {
  EventProtocolWrapper<unsigned> codec(options);
  std::vector<Packet> packets;
  for (const auto& call : decode_in_steps(codec, bytes, step)) packets.insert(packets.end(), call.begin(), call.end());
  return packets;
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Writes two 32-bit fields, lowest byte first. Length 3 and type 0x0A give 03 00 00 00 0A 00 00
// 00.
Bytes plain_header(uint32_t length, uint32_t type) {
  Bytes bytes;
  for (const uint32_t field : {length, type}) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(field >> shift));
  }
  return bytes;
}

// With the check option, payload byte 0xD4 is sent as A6 4D and 0xA6 as A6 6A, and two check bytes
// follow. The length counts the bytes before escaping plus the check: two payload bytes give 4,
// although six bytes follow the header. Without that option the payload goes out unchanged, even
// when it contains the start byte.
TEST(EventProtocolTest, PacketsEncodeToTheFramesOfEachOptionForm) {
  struct Case {
    const char* name;
    uint32_t options;
    uint32_t type;
    Bytes payload;
    Bytes frame;
  };
  const Case cases[] = {
      {"plain", 0, 0xFEA57001, {0x01, 0x02}, {0x02, 0, 0, 0, 0x01, 0x70, 0xA5, 0xFE, 0x01, 0x02}},
      {"plain, empty payload", 0, 0xFEA57001, {}, {0, 0, 0, 0, 0x01, 0x70, 0xA5, 0xFE}},
      {"plain, start and escape bytes unchanged", 0, 0x0A, {0xD4, 0xA6}, {2, 0, 0, 0, 0x0A, 0, 0, 0, 0xD4, 0xA6}},
      {"start byte", kStart, 0x0A, {0xD4}, {0xD4, 1, 0, 0, 0, 0x0A, 0, 0, 0, 0xD4}},
      {"start byte and check",
       kStart | kCheck,
       0xFEA57001,
       {0xD4, 0xA6},
       {0xD4, 0x04, 0, 0, 0, 0x01, 0x70, 0xA5, 0xFE, 0xA6, 0x4D, 0xA6, 0x6A, 0x85, 0xB6}},
      {"check without start byte",
       kCheck,
       0xFEA57001,
       {0xD4, 0xA6},
       {0x04, 0, 0, 0, 0x01, 0x70, 0xA5, 0xFE, 0xA6, 0x4D, 0xA6, 0x6A, 0x85, 0xB6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Packet packet{c.type, c.payload};
    EXPECT_EQ(encoded(c.options, {packet}), c.frame);
    // And back, whole and a byte at a time.
    EXPECT_EQ(decode_all(c.options, c.frame, c.frame.size()), std::vector<Packet>{packet});
    EXPECT_EQ(decode_all(c.options, c.frame, 1), std::vector<Packet>{packet});
  }
}

TEST(EventProtocolTest, TheCompanionCodecUsesPlainFrames) {
  EventProtocolTCP codec;
  EXPECT_EQ(codec.options(), 0u);
  // The temporary list lives until the end of the full expression, so its data stays valid for the
  // whole encode call.
  EXPECT_TRUE(codec.encode(0xFEA57001, Bytes{0x01, 0x02}.data(), 2));
  EXPECT_EQ(pending_output(codec), (Bytes{0x02, 0, 0, 0, 0x01, 0x70, 0xA5, 0xFE, 0x01, 0x02}));
}

TEST(EventProtocolTest, FramesAreDeliveredByTheCallThatCompletesThem) {
  const Packet first{0xFEA57001, {1, 2, 3}};
  const Packet empty{0xDECAF003, {}};
  // A payload of 300 bytes needs the second byte of the length field and spans several reads even
  // at the largest step of 64.
  const Packet third{0x12, Bytes(300, 0x5A)};
  for (const uint32_t options : {0u, kStart, kCheck, kStart | kCheck}) {
    SCOPED_TRACE(options);
    const Bytes stream = encoded(options, {first, empty, third});
    {
      // All three in one read: in order, within that one call.
      EventProtocolWrapper<unsigned> codec(options);
      const auto calls = decode_in_steps(codec, stream, stream.size());
      EXPECT_EQ(calls, (std::vector<std::vector<Packet>>{{first, empty, third}}));
      // The stream ends exactly on a frame's last byte, so nothing may be left waiting.
      EXPECT_FALSE(codec.holdsPartialFrame());
    }
    // Any cut: each frame comes with the call that brings its last byte.
    const std::size_t ends[] = {encoded(options, {first}).size(), encoded(options, {first, empty}).size(),
                                stream.size()};
    const Packet* packets[] = {&first, &empty, &third};
    for (const std::size_t step : {1u, 2u, 7u, 64u}) {
      SCOPED_TRACE(step);
      EventProtocolWrapper<unsigned> codec(options);
      const auto calls = decode_in_steps(codec, stream, step);
      std::vector<std::vector<Packet>> expected(calls.size());
      // The last byte of frame k is at index ends[k] - 1, and dividing by the step gives the call
      // that brings it. The first plain frame has 8 + 3 = 11 bytes, so with a step of 7 it is due
      // in call 10 / 7 = 1, the second one.
      for (int k = 0; k < 3; ++k) expected[(ends[k] - 1) / step].push_back(*packets[k]);
      EXPECT_EQ(calls, expected);
    }
  }
}

TEST(EventProtocolTest, DamagedInputIsDroppedAndTheNextFrameStillArrives) {
  const Packet first{0x01, {0x10, 0x20}};
  const Packet second{0x02, {0x30}};
  const Bytes checked = encoded(kStart | kCheck, {first, second});
  Bytes bad_check = checked;
  // If no check byte needs escaping, the frames take 13 and 12 bytes, and 25 / 2 - 1 = 11 is the
  // first of the two check bytes after the start byte, eight header bytes and two payload bytes.
  // The assertion below confirms that the index falls inside the first frame.
  bad_check[bad_check.size() / 2 - 1] ^= 0x01;  // the first frame's check byte
  const std::size_t first_length = encoded(kStart | kCheck, {first}).size();
  ASSERT_LT(bad_check.size() / 2 - 1, first_length);
  struct Case {
    const char* name;
    uint32_t options;
    Bytes stream;
    std::vector<Packet> delivered;
  };
  // Escaping keeps 0xD4 out of a checked payload, so a start byte there means a new frame even
  // while an earlier one is incomplete. That is how the whole stream behind the five-byte fragment
  // is still delivered.
  const Case cases[] = {
      {"altered check", kStart | kCheck, bad_check, {second}},
      {"bytes before the first start byte", kStart | kCheck, concat({{0x00, 0x17, 0x42}, checked}), {first, second}},
      {"garbage between frames", kStart, concat({encoded(kStart, {first}), {0x33, 0x44}, encoded(kStart, {second})}),
       {first, second}},
      {"cut frame before a start byte", kStart | kCheck,
       concat({Bytes(checked.begin(), checked.begin() + 5), checked}), {first, second}},
      // An escaped 0xD4 and a whole frame behind it, but no start byte.
      {"escaped start byte after a frame", kStart | kCheck,
       concat({encoded(kStart | kCheck, {first}), {0xA6, 0x4D}, encoded(kCheck, {{0x66, {0x66}}}),
               encoded(kStart | kCheck, {second})}),
       {first, second}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Finding the next frame must not depend on how the stream is cut, so each case is also fed a
    // byte at a time.
    for (const std::size_t step : {c.stream.size(), std::size_t{1}}) {
      EXPECT_EQ(decode_all(c.options, c.stream, step), c.delivered);
    }
  }
}

TEST(EventProtocolTest, LengthsAboveTheBoundFailTheCodecOnBothSidesOfIt) {
  struct Case {
    const char* name;
    uint32_t options;
    uint32_t length;
    bool accepted;
  };
  // In the checked form the length includes the two check bytes. A length of 1 is therefore
  // impossible, while 2 stands for an empty payload.
  const Case cases[] = {
      {"at the bound", 0, kBound, true},
      {"one above", 0, kBound + 1, false},
      {"length + 4 overflows", 0, 0xFFFFFFF8, false},
      {"largest", 0, 0xFFFFFFFF, false},
      {"checked, no room for the check", kCheck, 1, false},
      {"checked, the check alone", kCheck, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventProtocolWrapper<unsigned> codec(c.options);
    // Only the header: an accepted length waits for its payload.
    const Bytes header = plain_header(c.length, 0x77);
    bool ok = false;
    const auto calls = decode_in_steps(codec, header, header.size(), &ok);
    EXPECT_EQ(ok, c.accepted);
    EXPECT_EQ(codec.failed(), !c.accepted);
    // The header is fed in one piece, so there is exactly one call, and neither outcome delivers a
    // packet from it.
    EXPECT_TRUE(calls[0].empty());
    if (!c.accepted) {
      // The codec keeps the length it refused, so that the caller can report it.
      EXPECT_EQ(codec.refusedLength(), c.length);
      EXPECT_FALSE(codec.holdsPartialFrame());
      // Failed for good: a valid frame afterwards is not taken.
      const Bytes valid = encoded(c.options, {{0x01, {0x02, 0x03}}});
      EXPECT_EQ(decode_in_steps(codec, valid, valid.size(), &ok), (std::vector<std::vector<Packet>>{{}}));
      EXPECT_FALSE(ok);
    }
  }
}

TEST(EventProtocolTest, AFrameOfTheBoundIsDelivered) {
  const Packet largest{0x0123, Bytes(kBound, 0xC3)};
  EXPECT_EQ(decode_all(0, encoded(0, {largest}), 8192), std::vector<Packet>{largest});
  EventProtocolTCP codec;
  const Bytes above(kBound + 1, 0);
  // A payload one byte too long is refused before anything is queued; half a frame in the output
  // would put the reader out of step.
  EXPECT_FALSE(codec.encode(1, above.data(), static_cast<uint32_t>(above.size())));
  EXPECT_EQ(codec.pendingOutput(), 0u);
}

TEST(EventProtocolTest, FlushConsumesOnlyWhatTheWriteTook) {
  EventProtocolTCP codec;
  int calls = 0;
  auto count_call = [&calls](const uint8_t*, uint32_t) {
    ++calls;
    return 1;
  };
  EXPECT_EQ(codec.flush(count_call), 0);
  EXPECT_EQ(calls, 0);  // nothing pending: the write is not called

  ASSERT_TRUE(codec.encode(0x0A, Bytes{1, 2, 3}.data(), 3));
  ASSERT_TRUE(codec.encode(0x0B, nullptr, 0));
  // The queue holds 8 + 3 + 8 = 19 bytes. Taking 5 stops inside the first header and leaves 14,
  // which the next flush offers without regard to frame boundaries.
  const Bytes all = concat({plain_header(3, 0x0A), {1, 2, 3}, plain_header(0, 0x0B)});
  Bytes written;
  // The limit is captured by value, because the returned callback outlives the call that made it;
  // written is a local of the test and can be captured by reference.
  auto take = [&written](std::size_t most) {
    return [&written, most](const uint8_t* data, uint32_t count) {
      const std::size_t taken = std::min<std::size_t>(most, count);
      written.insert(written.end(), data, data + taken);
      return static_cast<int>(taken);
    };
  };
  // The write's own result comes back unchanged, so a caller can tell an error, -1, from a write
  // that took nothing, 0.
  EXPECT_EQ(codec.flush([](const uint8_t*, uint32_t) { return -1; }), -1);
  EXPECT_EQ(codec.flush([](const uint8_t*, uint32_t) { return 0; }), 0);
  EXPECT_EQ(codec.pendingOutput(), all.size());  // a failed write keeps everything
  EXPECT_EQ(codec.flush(take(5)), 5);
  EXPECT_EQ(codec.pendingOutput(), all.size() - 5);
  EXPECT_EQ(codec.flush(take(100)), static_cast<int>(all.size() - 5));
  EXPECT_EQ(written, all);
  EXPECT_EQ(codec.flush(take(100)), 0);
}

}  // namespace
