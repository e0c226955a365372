// The byte-level algorithms of the companion codec: receiving with start
// bytes and escapes, the frame parser, the emitter and the output queue.
#include "companion/link/veltrin_protocol.h"

#include <algorithm>

#include "util/crc16.h"

namespace veltrin::protocol {
namespace {

constexpr uint8_t swap_nibbles(uint8_t byte) { return static_cast<uint8_t>((byte << 4) | (byte >> 4)); }

}  // namespace

bool VeltrinProtocol::makeRoom(ByteBuffer& buffer, uint32_t count) {
  // Doubling: a frame that arrives in many small reads is not copied anew for each.
  const uint64_t needed = uint64_t{buffer.writePosition()} + count;
  if (needed <= buffer.capacity()) return true;
  const uint64_t grown = std::max<uint64_t>(needed, 2 * uint64_t{buffer.capacity()});
  return buffer.reserve(static_cast<uint32_t>(std::min<uint64_t>(grown, UINT32_MAX))) && needed <= buffer.capacity();
}

VeltrinProtocol::VeltrinProtocol(uint32_t options)
    : Loggable("com.veltrin.protocol.VeltrinProtocol"), options_(options) {}

VeltrinProtocol::~VeltrinProtocol() = default;

bool VeltrinProtocol::receive(const uint8_t* bytes, uint32_t count, const PacketHandler& handler) {
  if (failed_) return false;
  if (count == 0 || bytes == nullptr) return true;
  if (options_ == 0) {
    // Plain frames: every byte is payload material, appended at once.
    if (!makeRoom(input_, count) || input_.append(bytes, count) != count) {
      fail(0);
      return false;
    }
  } else {
    const bool start_bytes = (options_ & kStartByteOption) != 0;
    const bool escaping = (options_ & kCheckOption) != 0;
    for (uint32_t i = 0; i < count; ++i) {
      uint8_t byte = bytes[i];
      if (byte == kEscapeByte && escaping) {
        escape_pending_ = true;
        continue;
      }
      if (byte == kStartByte && start_bytes) {
        parseFrames(handler);
        if (failed_) return false;
        // With the check, an unfinished frame before a start byte is lost.
        if (escaping) input_.clear();
        escape_pending_ = false;
      } else {
        if (escape_pending_) {
          escape_pending_ = false;
          byte = swap_nibbles(byte);
        }
        // Bytes before the first start byte are discarded.
        if (start_bytes && input_.remaining() == 0) continue;
      }
      if (input_.append(&byte, 1) != 1) {
        fail(0);
        return false;
      }
    }
  }
  parseFrames(handler);
  return !failed_;
}

void VeltrinProtocol::parseFrames(const PacketHandler& handler) {
  if ((options_ & kStartByteOption) != 0) {
    parseFrameAfterStartByte(handler);
    return;
  }
  for (;;) {
    input_.mark();
    receive_check_ = kCrc16Initial;
    if (!readFrame(handler)) {
      if (failed_) return;
      input_.rewind();
      break;
    }
  }
  input_.compact();
}

void VeltrinProtocol::parseFrameAfterStartByte(const PacketHandler& handler) {
  // The mark stays on the start byte, so a frame kept for later keeps it.
  bool found = false;
  while (!found && input_.remaining() > 0) {
    input_.mark();
    found = input_.readByte() == kStartByte;
  }
  if (found) {
    receive_check_ = kCrc16Initial;
    if (readFrame(handler)) {
      // Every frame has a start byte of its own: what follows this one up
      // to the next start byte is dropped.
      input_.skip(input_.remaining());
    } else if (failed_) {
      return;
    } else {
      input_.rewind();
    }
  }
  if (input_.remaining() == 0) {
    input_.clear();
  } else {
    input_.compact();
  }
}

bool VeltrinProtocol::frameLengthAcceptable(uint32_t length) {
  const bool checked = (options_ & kCheckOption) != 0;
  if (length > kMaxFrameLength || (checked && length < 2)) {
    fail(length);
    return false;
  }
  return true;
}

void VeltrinProtocol::fail(uint32_t length) {
  failed_ = true;
  refused_length_ = length;
  input_.clear(true);
  escape_pending_ = false;
}

void VeltrinProtocol::emit(uint8_t byte, bool withCheck) {
  if (withCheck) crc16_ccitt_update(byte, send_check_);
  if ((options_ & kCheckOption) != 0 && (byte == kStartByte || byte == kEscapeByte)) {
    const uint8_t escaped[2] = {kEscapeByte, swap_nibbles(byte)};
    output_.append(escaped, sizeof escaped);
  } else {
    output_.append(&byte, 1);
  }
}

template <typename U>
void VeltrinProtocol::emitField(U value, bool withCheck) {
  uint8_t bytes[sizeof(U)];
  ByteBuffer field(bytes, sizeof bytes, ByteBuffer::LittleEndian);
  field.clear();
  field << value;
  for (const uint8_t byte : bytes) emit(byte, withCheck);
}

template void VeltrinProtocol::emitField<uint16_t>(uint16_t, bool);
template void VeltrinProtocol::emitField<uint32_t>(uint32_t, bool);

void VeltrinProtocol::consumeOutput(uint32_t count) {
  output_.skip(count);
  if (output_.remaining() == 0) {
    output_.clear();
  } else {
    output_.compact();
  }
}

}  // namespace veltrin::protocol
