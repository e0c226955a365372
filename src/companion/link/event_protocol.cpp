// Frames of 32-bit packet types: reading one from the input, encoding one.
#include "companion/link/event_protocol.h"

#include "util/crc16.h"

namespace veltrin::protocol {
namespace {

constexpr uint32_t kCheckLength = 2;

}  // namespace

template <typename T>
bool EventProtocolWrapper<T>::readFrame(const PacketHandler& handler) {
  ByteBuffer& in = input();
  if (in.remaining() < sizeof(uint32_t)) return false;
  const uint32_t length_at = in.position();
  uint32_t length = 0;
  in >> length;
  if (!frameLengthAcceptable(length)) return false;
  // Type and payload (and check); the bound keeps this inside 32 bits.
  const uint32_t rest = length + sizeof(T);
  if (in.remaining() < rest) return false;

  const bool checked = (options() & kCheckOption) != 0;
  const uint32_t body_at = in.position();
  const uint32_t body_length = checked ? rest - kCheckLength : rest;
  bool matched = true;
  if (checked) {
    uint16_t& check = receiveCheck();
    for (uint32_t i = length_at; i < body_at + body_length; ++i) crc16_ccitt_update(in.at(i), check);
    in.skip(body_length);
    uint16_t received = 0;
    in >> received;
    matched = received == check;
  } else {
    in.skip(body_length);
  }
  if (!matched) return true;  // dropped without a word

  ByteBuffer body(in.pointerAt(body_at), body_length, ByteBuffer::LittleEndian);
  T type = 0;
  body >> type;
  ByteBuffer payload(in.pointerAt(body_at + sizeof(T)), body_length - sizeof(T), ByteBuffer::LittleEndian);
  handler(type, payload);
  return true;
}

template <typename T>
bool EventProtocolWrapper<T>::decode(const uint8_t* bytes, uint32_t count, const PacketHandler& handler) {
  return receive(bytes, count, handler);
}

template <typename T>
bool EventProtocolWrapper<T>::encode(uint32_t type, const uint8_t* data, uint32_t length) {
  if (length > kMaxFrameLength || (data == nullptr && length > 0)) return false;
  ByteBuffer& out = output();
  const uint32_t options_word = options();
  if (options_word == 0) {
    if (!makeRoom(out, kHeaderLength + length)) return false;
    out << length << static_cast<T>(type);
    if (length > 0) out.append(data, length);
    return true;
  }
  const bool checked = (options_word & kCheckOption) != 0;
  const uint32_t framed = kHeaderLength + length + (checked ? kCheckLength : 0);
  // Every byte escaped, plus the start byte: the most the frame can take.
  if (!makeRoom(out, 1 + (checked ? 2 * framed : framed))) return false;
  if ((options_word & kStartByteOption) != 0) out << kStartByte;
  uint16_t& check = sendCheck();
  check = kCrc16Initial;
  emitField<uint32_t>(checked ? length + kCheckLength : length, true);
  emitField<uint32_t>(type, true);
  for (uint32_t i = 0; i < length; ++i) emit(data[i], true);
  if (checked) emitField<uint16_t>(transformCheck(check), false);
  return true;
}

template class EventProtocolWrapper<unsigned>;

}  // namespace veltrin::protocol
