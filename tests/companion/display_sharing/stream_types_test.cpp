// The types of the display-sharing stream: sizes, what a viewer accepts and
// what the DC path shares.
#include "companion/display_sharing/stream_types.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/debug_log_lines.h"

namespace {

// Checks three lookups by record type against written-out tables: the size of a type, whether a
// viewer takes a record of a given size, and whether a DC packet is passed on to viewers. They
// differ on purpose in places: type 24 has a size but is not shared, and type 116 has one but lies
// above the shared range.
TEST(StreamTypesTest, SizesOfTheTableAndTheLineForATypeWithout) {
  struct Case {
    int32_t type;
    uint32_t size;
    bool logged;
  };
  // A size of 0 has two meanings. For 95, 96, 97 and 100 the length varies and nothing is logged;
  // for the others the type has no size and a line says so.
  const Case cases[] = {
      {1, 408, false},   {12, 16, false}, {24, 48, false},  {28, 80, false},   {36, 5368, false},
      {41, 20, false},   {110, 26, false}, {116, 240, false}, {95, 0, false},   {100, 0, false},
      {96, 0, false},    {97, 0, false},  {0, 0, true},     {94, 0, true},     {113, 0, true},
      {117, 0, true},    {-1, 0, true},
  };
  take_log_lines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(remote_display_packet_size(c.type), c.size);
    // Taken inside the loop so that a line is charged to the type that caused it.
    const std::vector<std::string> lines = take_log_lines();
    EXPECT_EQ(lines.size(), c.logged ? 1u : 0u);
    if (c.logged && !lines.empty()) {
      EXPECT_EQ(lines[0].rfind("recv packet DEFAULT, type = " + std::to_string(c.type), 0), 0u);
    }
  }
}

TEST(StreamTypesTest, AViewerAcceptsTheFixedSizeOrABoundedVariableRecord) {
  struct Case {
    int32_t type;
    std::size_t size;
    bool accepted;
  };
  // A fixed type needs its exact size. A variable one needs 4 bytes for the type word and may
  // reach the limit itself. Type 94 with size 0 is refused although the lookup also gives 0.
  const Case cases[] = {
      {12, 16, true},  {12, 20, false}, {12, 4, false},  {94, 28, false}, {94, 0, false},
      {95, 4, true},   {95, 3, false},  {100, kRemoteVariableRecordLimit, true},
      {100, kRemoteVariableRecordLimit + 1, false},      {117, 16, false}, {-5, 16, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.size);
    EXPECT_EQ(remote_display_record_is_sizable(c.type, c.size), c.accepted);
  }
}

// Types 1 to 113 less the display's own, and less those no viewer can size.
TEST(StreamTypesTest, SharedTypes) {
  const std::set<int32_t> own = {8, 9, 10, 20, 21, 22, 24, 27, 29, 32, 62, 65, 81, 87, 96, 97, 112};
  const std::set<int32_t> unsized = {42, 43, 94, 98, 99, 101, 102, 103, 104, 105, 106, 107, 108, 109, 111, 113};
  // Runs past both ends of 1 to 113 to test the bounds as well.
  for (int32_t type = -1; type <= 120; ++type) {
    const bool shared = type >= 1 && type <= 113 && own.count(type) == 0 && unsized.count(type) == 0;
    EXPECT_EQ(dc_packet_is_shared(type), shared) << type;
  }
}

}  // namespace
