// The order in which the mapping I/O thread gets what waits in its inbox:
// the newest tractor location first, repeated tile writes dropped, barriers
// kept in place.
#include "mapping/io/mapping_io_consumer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "geo/tiles/tile.h"
#include "packets/mapping_io_packets.h"
#include "support/numbered.h"

namespace veltrin::mapping {
namespace {

using ThreadComm::MappingIoInPacket;

// One posted packet, written as W<slot>:<x>,<y> / L<n> / M<slot> / S / E<n> / U.
struct MioConsumerCase {
  const char* name;
  // The packets in the order they enter the inbox, each in the short notation above.
  std::vector<std::string> posted;
  // What the consumer should give back, in order. Its length also sets how often the test asks for
  // a packet, so a packet that is expected to be dropped must be left out here.
  std::vector<std::string> handled;
};

// The inbox is shared by the whole process, so the fixture empties it after each test. Packets are
// written and compared as short texts: post() turns a text into a packet and describe() turns it
// back.
class MioConsumerTest : public ::testing::Test {
 protected:
  // A popped packet belongs to whoever popped it, hence the delete. Without this loop, packets
  // left by a failed assertion would turn up in the next test.
  void TearDown() override {
    while (MappingIoInPacket* packet = ThreadComm::mapping_io_in_pop()) delete packet;
  }

  // Gives the same Tile object for the same coordinates, so a repeated "W0:5,7" carries an
  // identical pointer as well as an equal position.
  std::shared_ptr<Tile> tile_at(uint32_t x, uint32_t y) {
    // operator[] inserts a null pointer for new coordinates, and the reference lets the next line
    // fill that map entry in place.
    std::shared_ptr<Tile>& tile = tiles_[{x, y}];
    if (tile == nullptr) tile = std::make_shared<Tile>(Tile::BeginWriteCallback{}, TilePoint{x, y}, 0u, 8192u, 1u);
    return tile;
  }

  // The first letter picks the packet type and the rest is its value. The new packet is handed to
  // the inbox and is deleted by whoever takes it out later.
  void post(const std::string& text) {
    const char kind = text[0];
    MappingIoInPacket* packet = nullptr;
    if (kind == 'W') {
      unsigned slot = 0, x = 0, y = 0;
      // A failed ASSERT leaves post() but not the calling test, so a malformed write text posts
      // nothing and the test goes on.
      ASSERT_EQ(std::sscanf(text.c_str(), "W%u:%u,%u", &slot, &x, &y), 3) << text;
      packet = new ThreadComm::mapping_io_in_write_tile(static_cast<int32_t>(slot), tile_at(x, y));
    } else if (kind == 'L') {
      const auto n = static_cast<uint32_t>(std::stoul(text.substr(1)));
      // One number serves as both x and y, which is why describe() needs to read just x.
      packet = new ThreadComm::mapping_io_in_tractor_location(MapPoint{n, n});
    } else if (kind == 'M') {
      // Ordering depends on the packet being a set map, not on its content, so the map is null.
      packet = new ThreadComm::mapping_io_in_set_map(std::stoi(text.substr(1)), nullptr, "");
    } else if (kind == 'S') {
      packet = new ThreadComm::mapping_io_in_packet(ThreadComm::MAPPING_IO_IN_STOP);
    } else if (kind == 'E') {
      packet = new ThreadComm::mapping_io_in_streaming_coverage_state(text[1] == '1');
    } else {
      // Any other letter becomes type 9, which describe() has no case for and prints as "U".
      packet = new ThreadComm::mapping_io_in_packet(9);
    }
    ThreadComm::mapping_io_in_post(packet);
  }

  // Each static_cast is valid because the case label has already established the packet's type.
  static std::string describe(const MappingIoInPacket& packet) {
    switch (packet.type()) {
      case ThreadComm::MAPPING_IO_IN_WRITE_TILE: {
        const auto& write = static_cast<const ThreadComm::mapping_io_in_write_tile&>(packet);
        // The text grows from the inside out: "W0:", then "W0:5,", then "W0:5,7".
        return numbered(numbered(numbered("W", write.slot) + ":", write.tile->point().x) + ",", write.tile->point().y);
      }
      case ThreadComm::MAPPING_IO_IN_TRACTOR_LOCATION:
        return numbered("L", static_cast<const ThreadComm::mapping_io_in_tractor_location&>(packet).location.x);
      case ThreadComm::MAPPING_IO_IN_SET_MAP:
        return numbered("M", static_cast<const ThreadComm::mapping_io_in_set_map&>(packet).slot);
      case ThreadComm::MAPPING_IO_IN_STOP:
        return "S";
      case ThreadComm::MAPPING_IO_IN_STREAMING_COVERAGE_STATE:
        return std::string("E") +
               (static_cast<const ThreadComm::mapping_io_in_streaming_coverage_state&>(packet).enabled ? "1" : "0");
      default:
        return "U";
    }
  }

  // Holds a reference to each tile made, so a tile cannot expire before this map is cleared.
  std::map<std::pair<uint32_t, uint32_t>, std::shared_ptr<Tile>> tiles_;
};

TEST_F(MioConsumerTest, WaitingPacketsAreHandedOutInCoalescedOrder) {
  // A location overtakes waiting writes but not a barrier: L4 passes W0:5,7 in one case, while L2
  // stays behind E1 in another. Likewise the second W0:5,7 is a duplicate unless M0, E1 or U
  // stands between the two.
  const MioConsumerCase cases[] = {
      {"three locations become the newest", {"L1", "L2", "L3"}, {"L3"}},
      {"a repeated write of a waiting tile is dropped", {"W0:5,7", "W0:6,7", "W0:5,7"}, {"W0:5,7", "W0:6,7"}},
      {"the same tile in two slots is written twice", {"W0:5,7", "W1:5,7"}, {"W0:5,7", "W1:5,7"}},
      {"a set map is a barrier for writes", {"W0:5,7", "M0", "W0:5,7"}, {"W0:5,7", "M0", "W0:5,7"}},
      {"a location goes ahead of waiting writes", {"W0:5,7", "L4", "W0:6,7"}, {"L4", "W0:5,7", "W0:6,7"}},
      {"a streaming state is a barrier", {"W0:5,7", "E1", "W0:5,7", "L2"}, {"W0:5,7", "E1", "W0:5,7", "L2"}},
      {"an unknown type is a barrier", {"W0:5,7", "U", "W0:5,7"}, {"W0:5,7", "U", "W0:5,7"}},
      {"nothing behind the stop overtakes it", {"W0:5,7", "S", "L9"}, {"W0:5,7", "S", "L9"}},
      {"a location after a barrier waits for it", {"L1", "M1", "L2", "W1:1,1"}, {"L1", "M1", "L2", "W1:1,1"}},
  };
  for (const MioConsumerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new consumer for each case, so nothing it still holds can leak into the next one.
    MappingIoConsumer consumer;
    // Everything is posted before the first next_packet(), so the consumer finds the whole
    // sequence waiting and can coalesce it.
    for (const std::string& text : c.posted) post(text);
    std::vector<std::string> handled;
    for (size_t i = 0; i < c.handled.size(); ++i) {
      // The caller owns the returned packet; the unique_ptr frees it after it has been described.
      std::unique_ptr<MappingIoInPacket> packet(consumer.next_packet());
      handled.push_back(describe(*packet));
    }
    EXPECT_EQ(handled, c.handled);
    EXPECT_EQ(ThreadComm::mapping_io_in_pop(), nullptr) << "every posted packet was taken";
  }
}

TEST_F(MioConsumerTest, PacketsTakenButNotHandedOutAreFreedWithTheConsumer) {
  // The temporary shared pointer ends with this statement, so the weak pointer observes the tile
  // while tiles_ and the packets keep it alive.
  std::weak_ptr<Tile> watched = tile_at(1, 2);
  {
    MappingIoConsumer consumer;
    post("W0:1,2");
    // The barrier and the other slot both keep the last write from being taken for a repeat of the
    // first.
    post("M0");
    post("W1:1,2");
    std::unique_ptr<MappingIoInPacket> first(consumer.next_packet());
    EXPECT_EQ(describe(*first), "W0:1,2");
  }
  // The fixture's own reference has to go first. After the inbox is drained as well, the tile can
  // survive only through a packet the destroyed consumer failed to free.
  tiles_.clear();
  while (MappingIoInPacket* packet = ThreadComm::mapping_io_in_pop()) delete packet;
  EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace veltrin::mapping
