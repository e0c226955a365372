// The bounded parse: small inputs declaring huge lengths are refused before
// anything large is reserved, and every input the parser takes is still
// taken, with the same result.
#include "proto/bounded_parse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "support/allocation_probe.h"

// Named, so that its helpers stay apart from those of the other files of a unity batch.
namespace bounded_parse_test {

using veltrin::config::PlanterConfig;
using veltrin::protobuf::parse_bounded;

// Writes seven bits per byte, lowest first, with the high bit set on each byte but the last: 300
// becomes AC 02. The value 0 still gives one byte.
std::string varint(uint64_t value) {
  std::string bytes;
  for (; value >= 0x80; value >>= 7) bytes += static_cast<char>((value & 0x7F) | 0x80);
  bytes += static_cast<char>(value);
  return bytes;
}

// The wire type takes the low three bits, so field 3 with type 2 is 3 * 8 + 2 = 26, one byte 1A.
// Widening first keeps the shift from losing the top bits of a large number.
std::string tag(uint32_t number, uint32_t wire_type) { return varint(uint64_t{number} << 3 | wire_type); }

// The length written here is the true one, so cases wrapped in it are wrong only in what they
// wrap.
std::string length_delimited(uint32_t number, const std::string& payload) {
  return tag(number, 2) + varint(payload.size()) + payload;
}

// Texts inside a message that itself declares far more bytes than follow,
// each declaring a length that fits in what the message declares.
std::string texts_in_an_overlong_message(uint32_t number) {
  constexpr uint64_t kDeclared = 60'000'000;
  std::string bytes = tag(number, 2) + varint(kDeclared);
  // Each text declares 64 bytes less than the one before, while its tag and length take six at
  // most. Every length therefore fits in what the message still has by its own declaration, and
  // only the real end of the input shows that it is too long.
  for (uint32_t text = 1; text < 30; ++text) bytes += tag(text, 2) + varint(kDeclared - 64 * text);
  return bytes;
}

// A crop's planter configuration holding a crop and so on, levels deep.
std::string nested_crops(int levels) {
  // Built from the innermost level outwards, so level 0 ends up outermost and carries field 20,
  // the crop; odd levels carry 29, the crop's planter configuration. Three levels give 20 { 29 {
  // 20 {} } }.
  std::string bytes;
  for (int level = levels - 1; level >= 0; --level) bytes = length_delimited(level % 2 == 0 ? 20 : 29, bytes);
  return bytes;
}

PlanterConfig sample_config() {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(12);
  config.mutable_planter()->set_row_spacing(30.0f);
  for (const char* name : {"Corn", "Soybeans"}) {
    auto* crop = config.add_crop();
    crop->mutable_ryzel()->set_name(name);
    crop->mutable_planter_config()->mutable_planter()->set_num_rows(8);
  }
  return config;
}

TEST(BoundedParseTest, DeclaredLengthsBeyondTheBytesAreRefusedWithoutLargeAllocations) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Most of these are a few bytes long. The eleven length bytes are one more than a 64-bit varint
  // may have, and 101 levels are one more than protobuf's default nesting limit.
  const Case cases[] = {
      {"an unknown text declaring 60 MB", tag(5000, 2) + varint(60'000'000) + "abc"},
      {"texts in an overlong planter section", texts_in_an_overlong_message(3)},
      {"texts in an overlong crop", texts_in_an_overlong_message(20)},
      {"an overlong crop inside a crop", length_delimited(20, length_delimited(29, texts_in_an_overlong_message(20)))},
      {"a length beyond any int", tag(3, 2) + varint(uint64_t{1} << 40)},
      {"a length of eleven bytes", tag(3, 2) + std::string(10, '\xff') + "\x01"},
      {"nesting deeper than 100", nested_crops(101)},
      {"a group never ended", tag(5000, 3) + tag(1, 0) + varint(5)},
      {"a group ended by another number", tag(5000, 3) + tag(5001, 4)},
      {"a group end without a start", tag(5000, 4)},
      {"wire type 6", tag(1, 6)},
      {"field number zero", tag(0, 0) + varint(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The target starts filled, so the size of 0 checked below shows that a refusal clears it and
    // leaves no old or half-read values.
    PlanterConfig parsed = sample_config();
    AllocationProbe probe;
    EXPECT_FALSE(parse_bounded(c.bytes.data(), c.bytes.size(), &parsed));
    // The limit is 1 MiB, far below the 60 million bytes declared, so a buffer sized by a declared
    // length would show here.
    EXPECT_LT(probe.largest(), std::size_t{1} << 20);
    EXPECT_EQ(parsed.ByteSizeLong(), 0u);
  }
}

TEST(BoundedParseTest, WhatTheParserTakesIsTakenTheSame) {
  // Joins known fields, an unknown group, an unknown text and crops at exactly the deepest nesting
  // taken, so the cuts and changes below strike each kind.
  const std::string whole = sample_config().SerializeAsString() + tag(5000, 3) + tag(1, 0) + varint(7) + tag(5000, 4) +
                            length_delimited(5001, "unknown") + nested_crops(100);
  // The parser's own answer is the reference, for the verdict as well as the content. A failed
  // assertion leaves just this lambda, so the remaining inputs are still tried.
  auto check = [](const std::string& bytes) {
    PlanterConfig expected;
    const bool parses = expected.ParseFromString(bytes);
    PlanterConfig parsed = sample_config();
    ASSERT_EQ(parse_bounded(bytes.data(), bytes.size(), &parsed), parses);
    EXPECT_EQ(parsed.SerializeAsString(), parses ? expected.SerializeAsString() : std::string());
  };
  check(whole);
  // A cut between two fields may still parse and one inside a field doesn't. Both are wanted, and
  // the check accepts whichever the parser says.
  for (std::size_t length = 0; length < whole.size(); ++length) check(whole.substr(0, length));
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // These bytes are the extremes of a varint: 00 and 7F end it with no bits or all seven set, 80
    // and FF carry on into the next byte. They thus alter tags, lengths and values alike.
    for (const char value : {'\x00', '\x7f', '\x80', '\xff'}) {
      std::string changed = whole;
      changed[i] = value;
      SCOPED_TRACE(i);
      check(changed);
    }
  }
}

TEST(BoundedParseTest, EveryMessageTypeIsWalkedByItsOwnSchema) {
  // This tree uses other field numbers than the planter configuration, so a walk tied to one
  // schema would misjudge it.
  veltrin::protobuf::ClientFarmFieldConfig tree;
  auto* field = tree.add_client()->add_farm()->add_field();
  field->set_name("North 40");
  field->set_last_modified_time(4000000000);
  const std::string bytes = tree.SerializeAsString();
  veltrin::protobuf::ClientFarmFieldConfig parsed;
  ASSERT_TRUE(parse_bounded(bytes.data(), bytes.size(), &parsed));
  EXPECT_EQ(parsed.SerializeAsString(), bytes);

  // An overlong client, and an overlong farm in a client.
  for (const std::string& overlong :
       {texts_in_an_overlong_message(3), length_delimited(3, texts_in_an_overlong_message(2))}) {
    AllocationProbe probe;
    EXPECT_FALSE(parse_bounded(overlong.data(), overlong.size(), &parsed));
    EXPECT_LT(probe.largest(), std::size_t{1} << 20);
  }
}

}  // namespace bounded_parse_test
