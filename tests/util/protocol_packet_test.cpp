// Tests of ProtocolPacket: the three ways a packet gets its payload.
#include "util/protocol_packet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

std::string unread_text(const ByteBuffer& buffer) {
  if (buffer.readPointer() == nullptr) return {};
  return {reinterpret_cast<const char*>(buffer.readPointer()), buffer.remaining()};
}

constexpr int32_t kMessageId = static_cast<int32_t>(0xE0000039u);

}  // namespace

TEST(ProtocolPacketTest, DefaultPacketIsEmpty) {
  ProtocolPacket packet;
  EXPECT_EQ(packet.getType(), 0);
  EXPECT_EQ(packet.payload().size(), 0u);
  EXPECT_EQ(packet.payload().byteOrder(), ByteBuffer::Native);
  packet.setType(kMessageId);
  EXPECT_EQ(static_cast<uint32_t>(packet.getType()), 0xE0000039u);
}

TEST(ProtocolPacketTest, PayloadCopiesUnreadBytes) {
  ByteBuffer source(ByteBuffer::BigEndian);
  source.appendString("headbody");
  source.skip(4);
  const auto packet = std::make_shared<ProtocolPacket>(kMessageId, source);
  EXPECT_EQ(packet->getType(), kMessageId);
  EXPECT_EQ(unread_text(packet->payload()), "body");
  EXPECT_TRUE(packet->payload().isBigEndian());
  EXPECT_EQ(source.position(), 4u) << "the source is not changed";

  // The payload is a copy, not shared with the source.
  source.clear(true);
  EXPECT_EQ(unread_text(packet->payload()), "body");
}

TEST(ProtocolPacketTest, SizedPayloadIsFilledInPlace) {
  ProtocolPacket packet(kMessageId, 6u);
  ByteBuffer& payload = packet.payload();
  EXPECT_EQ(payload.size(), 6u);
  EXPECT_EQ(payload.capacity(), 6u);
  EXPECT_EQ(payload.position(), 0u);
  EXPECT_EQ(payload.writePosition(), 0u);
  std::memcpy(payload.pointerAt(0), "abcdef", 6);
  EXPECT_EQ(unread_text(payload), "abcdef");

  ProtocolPacket empty(kMessageId, 0u);
  EXPECT_EQ(empty.payload().size(), 0u);
  EXPECT_EQ(empty.payload().readPointer(), nullptr);
}

TEST(ProtocolPacketTest, SetPayloadAppends) {
  ProtocolPacket packet;
  ByteBuffer first(ByteBuffer::LittleEndian);
  first.appendString("ab");
  ByteBuffer second;
  second.appendString("xcd");
  second.skip(1);
  EXPECT_TRUE(packet.setPayload(first));
  EXPECT_TRUE(packet.setPayload(second));
  EXPECT_EQ(unread_text(packet.payload()), "abcd");
  EXPECT_EQ(packet.payload().byteOrder(), ByteBuffer::Native) << "takes the last buffer's order";
  EXPECT_TRUE(packet.setPayload(ByteBuffer()));

  // A payload viewing outside memory cannot grow: reported, not hidden.
  char outside[1] = {};
  ProtocolPacket viewing;
  viewing.payload() = ByteBuffer(outside, 1, ByteBuffer::Native);
  EXPECT_FALSE(viewing.setPayload(first));
  EXPECT_EQ(viewing.payload().size(), 1u);
}

TEST(ProtocolPacketTest, CopiesAndPolymorphicDeletion) {
  ByteBuffer bytes;
  bytes.appendString("xyz");
  std::unique_ptr<ProtocolPacket> owned = std::make_unique<ProtocolPacket>(7, bytes);
  ProtocolPacket copy(*owned);
  owned.reset();
  EXPECT_EQ(copy.getType(), 7);
  EXPECT_EQ(unread_text(copy.payload()), "xyz");
}
