// VeltrinProtocol: the codec of one companion connection. It turns packets
// (a 32-bit type and a payload) into frames in its output buffer and the
// bytes received into packets, and knows nothing of sockets or threads.
//
// A frame is a 32-bit little-endian length L, the 32-bit packet type and L
// payload bytes. The options word adds a start byte (0xD4) before each
// frame, and a CRC-16/CCITT-FALSE check after it with byte escaping (0xD4
// and 0xA6 sent as 0xA6 and the nibble-swapped byte); with the check, L
// counts the two check bytes too. The companion link uses no option.
//
// With start bytes, every frame begins with one: bytes between the end of a
// frame and the next start byte are dropped, however the stream is cut into
// reads.
//
// A frame whose L exceeds kMaxFrameLength (or, with the check, cannot hold
// it) puts the codec in its failed state: decode() returns false from then
// on and keeps nothing, and the connection is to be closed.
//
// Not thread-safe as a whole: the receiving side (decode) and the sending
// side (encode, flush) share no field, so one thread may use each.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>

#include "logging/loggable.h"
#include "util/byte_buffer.h"

namespace veltrin::protocol {

class VeltrinProtocol : public logging::Loggable {
 public:
  static constexpr uint32_t kStartByteOption = 1u << 0;
  static constexpr uint32_t kCheckOption = 1u << 1;
  static constexpr uint8_t kStartByte = 0xD4;
  static constexpr uint8_t kEscapeByte = 0xA6;
  // The longest payload a frame may announce: 4 MiB.
  static constexpr uint32_t kMaxFrameLength = 4u * 1024 * 1024;
  // Length and type.
  static constexpr uint32_t kHeaderLength = 8;

  // Called with each packet decoded: its type and a view of its payload,
  // valid only during the call.
  using PacketHandler = std::function<void(uint32_t type, ByteBuffer& payload)>;

  explicit VeltrinProtocol(uint32_t options);
  virtual ~VeltrinProtocol();
  VeltrinProtocol(const VeltrinProtocol&) = delete;
  VeltrinProtocol& operator=(const VeltrinProtocol&) = delete;

  // Applied to a finished check before it is written.
  virtual uint16_t transformCheck(uint16_t check) { return check; }
  // Takes one frame from the input; true when a frame was consumed.
  virtual bool readFrame(const PacketHandler& handler) = 0;
  // Feeds received bytes; the handler sees every packet they complete, in
  // order, before the call returns. False once a frame announced a length
  // over the bound (the failed state).
  virtual bool decode(const uint8_t* bytes, uint32_t count, const PacketHandler& handler) = 0;
  // Appends one frame to the output buffer.
  virtual bool encode(uint32_t type, const uint8_t* data, uint32_t length) = 0;

  // Offers every pending output byte (at most INT_MAX) to write(bytes,
  // count) in one call and consumes the first n when it returns n > 0.
  // Returns its result, or 0 without calling it when nothing is pending.
  template <typename Write>
  int flush(Write&& write) {
    const uint32_t count = std::min<uint32_t>(output_.remaining(), INT_MAX);
    if (count == 0) return 0;
    const int written = write(output_.readPointer(), count);
    if (written > 0) consumeOutput(static_cast<uint32_t>(written));
    return written;
  }

  uint32_t options() const { return options_; }
  uint32_t pendingOutput() const { return output_.remaining(); }
  // Bytes of a frame not yet complete are held.
  bool holdsPartialFrame() const { return input_.remaining() > 0; }
  bool failed() const { return failed_; }
  // The length announced by the frame that failed the codec.
  uint32_t refusedLength() const { return refused_length_; }

 protected:
  // The receiving algorithm: bytes go through start-byte and escape
  // handling into the input buffer, and the frame parser runs.
  bool receive(const uint8_t* bytes, uint32_t count, const PacketHandler& handler);
  // The parser step shared by the framings: with L read, whether the frame
  // is complete; fails the codec on a length over the bound.
  bool frameLengthAcceptable(uint32_t length);
  // Appends a byte, entering it in the send check first when withCheck,
  // escaped when the check option is on.
  void emit(uint8_t byte, bool withCheck);
  // A 16- or 32-bit field, little end first, byte by byte through emit.
  template <typename U>
  void emitField(U value, bool withCheck);

  // Grows the buffer, doubling its capacity at least, so that count more
  // bytes fit; false when it cannot.
  static bool makeRoom(ByteBuffer& buffer, uint32_t count);

  ByteBuffer& input() { return input_; }
  ByteBuffer& output() { return output_; }
  uint16_t& receiveCheck() { return receive_check_; }
  uint16_t& sendCheck() { return send_check_; }

 private:
  // Runs readFrame over the input until it takes no more and keeps what is
  // left for the next bytes.
  void parseFrames(const PacketHandler& handler);
  // With start bytes: at most the one frame that begins at the first start
  // byte held; bytes before that start byte, and after the frame, go.
  void parseFrameAfterStartByte(const PacketHandler& handler);
  void consumeOutput(uint32_t count);
  void fail(uint32_t length);

  uint32_t options_;
  ByteBuffer input_{ByteBuffer::LittleEndian};
  uint16_t receive_check_ = 0xFFFF;
  bool escape_pending_ = false;
  ByteBuffer output_{ByteBuffer::LittleEndian};
  uint16_t send_check_ = 0xFFFF;
  bool failed_ = false;
  uint32_t refused_length_ = 0;
};

}  // namespace veltrin::protocol
