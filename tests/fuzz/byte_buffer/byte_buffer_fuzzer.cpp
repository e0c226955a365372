// ByteBuffer and ProtocolPacket under any sequence of reads, position
// changes, appends and copies, starting from owned, viewed or scratch
// memory. After every step the unread bytes must lie inside the buffer's
// memory (the sanitizer checks the last one) and the counts must agree.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "util/byte_buffer.h"
#include "util/protocol_packet.h"

namespace {

// Sizes stay small so every step is cheap; positions reach past the block.
constexpr uint32_t kMaxStep = 512;
// Appending a buffer to itself doubles it: appends stop at this size.
constexpr uint32_t kMaxContent = 64 * 1024;

// Two 32-bit fields leave no padding, so streaming the struct as raw bytes copies nothing
// uninitialized.
struct Record8 {
  uint32_t first;
  uint32_t second;
};

// Tests the counts before touching memory. Were the position to pass the size, an unsigned
// subtraction would wrap: size 10 and position 12 would give 4294967294 unread bytes, which the
// first comparison catches.
void check(const ByteBuffer& buffer) {
  if (buffer.remaining() > buffer.size()) std::abort();
  if (buffer.freeSpace() > buffer.capacity()) std::abort();
  if (buffer.remaining() > 0) {
    const uint8_t* unread = buffer.readPointer();
    if (unread == nullptr) std::abort();
    // The volatile variable keeps the compiler from dropping the load, which is what lets the
    // sanitizer see a last byte outside the block.
    volatile uint8_t last = unread[buffer.remaining() - 1];
    static_cast<void>(last);
    // at() takes an index from the start of the block, so the unread bytes must begin at index
    // position().
    if (buffer.at(buffer.position()) != unread[0]) std::abort();
  }
  if (buffer.size() > 0) {
    const uint8_t* last = buffer.pointerAt(buffer.size() - 1);
    if (last == nullptr || *last != buffer.at(buffer.size() - 1)) std::abort();
  }
}

ByteBuffer::ByteOrder order(FuzzedDataProvider& in) {
  return static_cast<ByteBuffer::ByteOrder>(in.ConsumeIntegralInRange(0, 2));
}

uint32_t amount(FuzzedDataProvider& in) { return in.ConsumeIntegralInRange<uint32_t>(0, kMaxStep); }

void read_step(FuzzedDataProvider& in, ByteBuffer& buffer) {
  switch (in.ConsumeIntegralInRange(0, 11)) {
    case 0: {
      std::vector<uint8_t> out(amount(in));
      // The destination has exactly the requested size, and for a draw of 0 its data pointer may
      // be null.
      if (buffer.read(out.data(), static_cast<uint32_t>(out.size())) > out.size()) std::abort();
      break;
    }
    case 1: {
      ByteBuffer other(order(in));
      const uint32_t n = amount(in);
      // readInto is all or nothing: it moves n bytes or reports 0. The second form makes the
      // buffer its own destination.
      const uint32_t taken = in.ConsumeBool() ? buffer.readInto(&other, n) : buffer.readInto(&buffer, n);
      if (taken != 0 && taken != n) std::abort();
      break;
    }
    case 2: check(buffer.readBuffer(amount(in))); break;
    case 3: buffer.readByte(); buffer.peekByte(); break;
    case 4: buffer.readHexByte(); break;
    case 5: {
      // Size 0 is included, where not even a terminator fits.
      std::vector<char> out(in.ConsumeIntegralInRange<std::size_t>(0, 64));
      if (buffer.readCString(out.data(), out.size()) > out.size()) std::abort();
      break;
    }
    case 6: { std::string text; buffer.readString(text); break; }
    case 7: buffer.skip(amount(in)); break;
    case 8: buffer.compareGzipMagic(); break;
    // Fewer than the six bytes needed may be left; the variables start at zero so they hold a
    // defined value either way.
    case 9: { uint16_t word = 0; uint32_t dword = 0; buffer >> word >> dword; break; }
    case 10: { Record8 record{}; buffer >> record; break; }
    default: { ByteBuffer all; buffer.readAll(&all); check(all); break; }
  }
}

void position_step(FuzzedDataProvider& in, ByteBuffer& buffer) {
  switch (in.ConsumeIntegralInRange(0, 5)) {
    // Reaches up to 16 past the capacity, so positions outside the block are requested too.
    case 0: buffer.setPosition(in.ConsumeIntegralInRange<uint32_t>(0, buffer.capacity() + 16)); break;
    case 1: buffer.mark(); break;
    // Can come without an earlier mark, or after a compact or clear has changed the content since
    // the mark.
    case 2: buffer.rewind(); break;
    case 3: buffer.compact(); break;
    case 4: buffer.clear(in.ConsumeBool()); break;
    default: in.ConsumeBool() ? buffer.reserve(amount(in)) : buffer.reserveAdditional(amount(in)); break;
  }
}

void write_step(FuzzedDataProvider& in, ByteBuffer& buffer) {
  // Skipping the step cannot stall the loop, since the caller has already used input to choose it.
  if (buffer.size() > kMaxContent) return;
  switch (in.ConsumeIntegralInRange(0, 6)) {
    case 0: {
      const std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(amount(in));
      buffer.append(bytes.data(), bytes.size());
      break;
    }
    case 1: buffer.appendString(in.ConsumeRandomLengthString(kMaxStep)); break;
    case 2: {
      // From the buffer's own unread bytes, which move if the block grows.
      if (buffer.remaining() == 0) break;
      // At least one byte is unread here, which the range needs because its lower bound is 1. The
      // source pointer lies in the block being appended to, so growth must not free those bytes
      // before they are copied.
      buffer.append(buffer.readPointer(), in.ConsumeIntegralInRange<uint32_t>(1, buffer.remaining()));
      break;
    }
    case 3: {
      // The copy has its own counts, so it is checked separately before it is appended to its
      // source.
      const ByteBuffer copy(buffer);
      check(copy);
      buffer.appendBuffer(copy);
      break;
    }
    case 4: buffer.fill(in.ConsumeIntegral<uint8_t>()); break;
    case 5: {
      const auto byte = in.ConsumeIntegral<uint8_t>();
      const auto word = in.ConsumeIntegral<uint16_t>();
      // Writes of one, two and four bytes in a row put the wider values at unaligned offsets.
      buffer << byte << word << in.ConsumeIntegral<uint32_t>();
      break;
    }
    default: buffer << Record8{in.ConsumeIntegral<uint32_t>(), 0}; break;
  }
}

void copy_step(FuzzedDataProvider& in, ByteBuffer& buffer) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: {
      ByteBuffer copy(buffer);
      // A copy carries just the unread bytes: from 100 bytes at position 40 it has size 60.
      // Assigning it back therefore drops the part already read.
      if (copy.size() != buffer.remaining()) std::abort();
      buffer = std::move(copy);
      break;
    }
    case 1: {
      // The const alias makes the next line a copy assignment of the buffer to itself, which must
      // leave it usable.
      const ByteBuffer& same = buffer;
      buffer = same;
      break;
    }
    case 2: {
      ProtocolPacket packet(in.ConsumeIntegral<int32_t>(), buffer);
      // The packet must take over the unread bytes and leave the source position where it was, as
      // both counts are read after construction.
      if (packet.payload().remaining() != buffer.remaining()) std::abort();
      ProtocolPacket copy = packet;
      copy.setPayload(buffer);
      check(copy.payload());
      break;
    }
    default: {
      ByteBuffer moved(std::move(buffer));
      check(moved);
      // The moved-from buffer must accept a new value, since the following steps go on using it.
      buffer = std::move(moved);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // Declared before the buffer, which may view this memory, so it is destroyed after it.
  std::vector<uint8_t> outside = in.ConsumeBytes<uint8_t>(amount(in));
  ByteBuffer buffer;
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: buffer = ByteBuffer(outside.data(), static_cast<uint32_t>(outside.size())); break;
    case 1: buffer = ByteBuffer(outside.data(), static_cast<uint32_t>(outside.size()), order(in)); break;
    case 2: {
      // Drawn in its own statement because the order in which constructor arguments are evaluated
      // is not fixed.
      const uint32_t capacity = amount(in);
      buffer = ByteBuffer(capacity, amount(in));
      break;
    }
    default: buffer = ByteBuffer(amount(in), order(in)); break;
  }
  // Checks the starting state too, so a fault in a constructor is not blamed on the first step.
  check(buffer);
  // Each pass draws at least its selector, so the input runs out and the loop ends.
  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 0: read_step(in, buffer); break;
      case 1: position_step(in, buffer); break;
      case 2: write_step(in, buffer); break;
      default: copy_step(in, buffer); break;
    }
    check(buffer);
  }
  return 0;
}
