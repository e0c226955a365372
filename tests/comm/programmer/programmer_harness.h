// Drives a FirmwareProgrammer as a driver does: received packets go to
// process_packet, and each 10 ms frame calls run until it gives nothing.
// The packets sent are kept as messages (number, destination, data) with
// the time they left.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "comm/firmware/firmware.h"
#include "comm/framing/incab_packet.h"
#include "comm/programmer/firmware_programmer.h"

struct SentMessage {
  int number = 0;
  int destination = 0;
  std::vector<uint8_t> data;
  bool operator==(const SentMessage&) const = default;
};

inline void PrintTo(const SentMessage& message, std::ostream* out) {
  *out << "{0x" << std::hex << message.number << " to 0x" << message.destination << ":";
  for (const uint8_t byte : message.data) *out << ' ' << static_cast<int>(byte);
  *out << std::dec << '}';
}

struct TimedMessage {
  int64_t at_ms = 0;  // since the harness's start
  SentMessage message;
  bool operator==(const TimedMessage&) const = default;
};

inline void PrintTo(const TimedMessage& timed, std::ostream* out) {
  *out << timed.at_ms << " ms ";
  PrintTo(timed.message, out);
}

inline constexpr int64_t kProgrammerFrameUs = 10'000;

class ProgrammerHarness {
 public:
  static constexpr int64_t kStartUs = 50'000'000;

  explicit ProgrammerHarness(Comm::FirmwareProgrammer& owner) : owner_(owner) {}

  int64_t now_us() const { return now_us_; }
  int64_t elapsed_ms() const { return (now_us_ - kStartUs) / 1000; }

  // One frame at the current time: every packet the owner gives.
  std::vector<SentMessage> frame() {
    std::vector<SentMessage> sent;
    for (;;) {
      std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
      const int length = owner_.run(packet, now_us_);
      if (length <= 0) return sent;
      EXPECT_EQ(static_cast<std::size_t>(length), Comm::packet_length(packet));
      const uint32_t id = Comm::incab_id(packet);
      EXPECT_EQ(id & 0xFFFF0000u, 0u) << "the driver sets group, sub and source";
      const auto data = Comm::incab_data(packet);
      sent.push_back({Comm::pdu_format(id), Comm::pdu_specific(id), {data.begin(), data.end()}});
    }
  }

  // Runs frames every 10 ms for duration_ms (the first at the current
  // time) and returns what they sent with the time it left.
  std::vector<TimedMessage> run_for(int64_t duration_ms) {
    std::vector<TimedMessage> sent;
    const int64_t end_us = now_us_ + duration_ms * 1000;
    for (; now_us_ < end_us; now_us_ += kProgrammerFrameUs) {
      for (SentMessage& message : frame()) sent.push_back({elapsed_ms(), std::move(message)});
    }
    return sent;
  }

  void advance_ms(int64_t ms) { now_us_ += ms * 1000; }

  // Hands the owner a CAN packet with number (PDU format) from source.
  void receive(int number, int source, std::vector<uint8_t> data) {
    std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
    packet[1] = static_cast<uint8_t>(data.size());
    Comm::set_incab_id(packet, 0xF0000000u | (static_cast<uint32_t>(source) << 16) |
                                   (static_cast<uint32_t>(number) << 8) | 0x28u);
    std::copy(data.begin(), data.end(), packet.begin() + Comm::kIncabHeaderLength);
    owner_.process_packet(std::span(packet).first(Comm::packet_length(packet)), now_us_);
  }

  void identify(int address, int type, const Comm::FirmwareVersion& version) {
    const auto bytes = version.bytes();
    receive(0xE0, address, {static_cast<uint8_t>(type), bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]});
  }
  void request_firmware(int address, int type) { receive(0xB5, address, {static_cast<uint8_t>(type)}); }
  // A bootloader response to the message number with status.
  void respond(int address, int number, int status) {
    receive(0xE4, address, {0x00, static_cast<uint8_t>(number), 0x00, static_cast<uint8_t>(status)});
  }
  // A local-bus response to the message number for type with status.
  void respond_local(int address, int number, int type, int status) {
    receive(0xB7, address,
            {0x00, static_cast<uint8_t>(number), 0x00, static_cast<uint8_t>(type), static_cast<uint8_t>(status)});
  }

 private:
  Comm::FirmwareProgrammer& owner_;
  int64_t now_us_ = kStartUs;
};

// The messages of a timed list, without their times.
inline std::vector<SentMessage> messages_of(const std::vector<TimedMessage>& timed) {
  std::vector<SentMessage> messages;
  for (const TimedMessage& entry : timed) messages.push_back(entry.message);
  return messages;
}
