// What the mapping I/O thread does with a packet: map slots, what reaches
// coverage sharing, tile status bits, and tile file writes that failed.
#include "mapping/io/mapping_io_handler.h"

#include <gtest/gtest.h>

#include "geo/storage/change_tracked.h"
#include "geo/storage/faulty_segmented_file.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/file_tile_map_header.h"
#include "geo/storage/fstream_segmented_file.h"
#include "geo/storage/open_tile_map.h"
#include "geo/storage/tile_file_checks.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "mapping/io/mapping_io_thread.h"
#include "options/options.h"
#include "packets/mapping_control_packets.h"
#include "packets/mapping_io_packets.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"
#include "thread_comm/thread_inboxes.h"

namespace veltrin::mapping {
namespace {

// Stands in for coverage sharing and writes each call as a line into one list, so a test can check
// the order across different kinds of calls as well as their content.
class MioRecordingSharing : public MappingIoSharing {
 public:
  void set_map(std::shared_ptr<TileMap> map, const std::string& uuid) override {
    // An empty uuid leaves a trailing space, so detaching reads "map none " in the expected lists.
    calls.push_back("map " + std::string(map ? "set " : "none ") + uuid);
    // Kept so that a test can compare pointers and tell a shared original from a clone.
    shared_map = std::move(map);
  }
  void set_tractor_location(MapPoint location) override {
    calls.push_back("location " + std::to_string(location.x) + "," + std::to_string(location.y));
  }
  // Dereferences the tile, so a null tile has to be stopped by the handler before it gets here.
  void write_tile(std::shared_ptr<Tile> tile) override {
    calls.push_back("tile " + std::to_string(tile->point().x) + "," + std::to_string(tile->point().y));
  }
  void set_streaming_coverage_mode(bool enabled) override { calls.push_back(enabled ? "stream on" : "stream off"); }

  std::vector<std::string> calls;
  std::shared_ptr<TileMap> shared_map;
};

// A tile made on its own, outside any map, for tests that look at routing or status and not at
// file content.
std::shared_ptr<Tile> mio_tile(uint32_t x, uint32_t y) {
  return std::make_shared<Tile>(Tile::BeginWriteCallback{}, TilePoint{x, y}, 0u, 8192u, 1u);
}

// Sets one pixel so that storing the tile writes a data block.
void mio_mark(Tile& tile) {
  // The pixel is set in the buffer that begin_write() hands out. That buffer goes back through
  // end_write() before merge() is called.
  const std::shared_ptr<TileData> buffer = tile.begin_write();
  buffer->segment.data[0] |= 1;
  tile.end_write(buffer);
  tile.merge();
}

// The mapping control packets posted since the last call, by type; each released.
std::vector<int32_t> mio_take_control_types() {
  std::vector<int32_t> types;
  while (void* packet = ThreadComm::mapping_control_in_pop()) {
    // The inbox hands out untyped pointers whose first field is the int32 type. It has to be read
    // before the packet is released on the next line.
    types.push_back(*static_cast<int32_t*>(packet));
    // A void pointer cannot be deleted validly, so the packet goes through its own release
    // function.
    release_mapping_control_packet(packet);
  }
  return types;
}

// Runs the handler directly on the test's thread, with no I/O thread involved, so results can be
// checked as soon as handle() returns.
class MioHandlerTest : public ::testing::Test {
 protected:
  // Log lines and the control inbox outlive a single test; both are emptied here so that the exact
  // comparisons below see this test's output alone.
  void SetUp() override {
    take_log_lines();
    mio_take_control_types();
  }
  void TearDown() override {
    while (ThreadComm::MappingIoInPacket* packet = ThreadComm::mapping_io_in_pop()) delete packet;
    mio_take_control_types();
  }

  // Passes on the handler's result, which is false for the stop packet.
  bool handle(const ThreadComm::MappingIoInPacket& packet) { return handler_.handle(packet); }
  // The packet is a temporary that dies when handle() returns, so a map stays in its slot only
  // because the handler keeps its own shared pointer.
  void set_map(int32_t slot, std::shared_ptr<TileMap> map, const std::string& uuid = "field-1") {
    handle(ThreadComm::mapping_io_in_set_map(slot, std::move(map), uuid));
  }
  void write(int32_t slot, std::shared_ptr<Tile> tile) {
    handle(ThreadComm::mapping_io_in_write_tile(slot, std::move(tile)));
  }

  std::shared_ptr<TileMap> memory_map_ = std::make_shared<MemoryTileMap>(TileMapFormat{});
  // Must stay declared before handler_, which is constructed with it; the reverse order of
  // destruction then also ends the handler first.
  MioRecordingSharing sharing_;
  MappingIoHandler handler_{sharing_};
  TempDir dir_;
};

// Walks through both slots and several ignored packets, then compares the complete call list. A
// step that should have no effect on sharing is proved by its absence there.
TEST_F(MioHandlerTest, OnlyThePlantedSlotIsSharedAndEmptyingEitherSlotDetachesSharing) {
  set_map(kOverplantedMapSlot, memory_map_);
  // Tile 1,1 goes to the overplanted slot, which is not shared, so no "tile 1,1" may appear.
  write(kOverplantedMapSlot, mio_tile(1, 1));
  write(kPlantedMapSlot, mio_tile(2, 2));  // slot 0 still empty: dropped
  set_map(kPlantedMapSlot, memory_map_);
  EXPECT_EQ(sharing_.shared_map, memory_map_) << "a map without clones is shared as it is";
  write(kPlantedMapSlot, mio_tile(3, 3));
  // A null tile must be ignored, since the recorder would dereference it.
  write(kPlantedMapSlot, nullptr);
  // Slots 7 and -1 do not exist; the handler has to reject numbers on both sides of the range
  // without touching a slot.
  set_map(7, memory_map_);
  write(-1, mio_tile(4, 4));
  handle(ThreadComm::mapping_io_in_tractor_location(MapPoint{8, 9}));
  handle(ThreadComm::mapping_io_in_streaming_coverage_state(true));
  // A packet type the handler does not know leaves no trace in the calls.
  handle(ThreadComm::mapping_io_in_packet(9));
  // The planted slot still holds its map here, yet emptying the other slot detaches sharing too,
  // which gives the final "map none ".
  set_map(kOverplantedMapSlot, nullptr, "");
  EXPECT_EQ(sharing_.calls,
            (std::vector<std::string>{"map set field-1", "tile 3,3", "location 8,9", "stream on", "map none "}));
  // False tells the caller to end its loop.
  EXPECT_FALSE(handle(ThreadComm::mapping_io_in_packet(ThreadComm::MAPPING_IO_IN_STOP)));
}

// A file map behaves differently from the memory map above: the handler clones it, and a tile
// obtained from the original must still land in the same file.
TEST_F(MioHandlerTest, PlantedFileSlotWritesThroughAClone) {
  std::shared_ptr<FileTileMap> map = open_file_tile_map(dir_.file("planted.tm"), 20, 1);
  ASSERT_NE(map, nullptr);
  set_map(kPlantedMapSlot, map);
  ASSERT_NE(sharing_.shared_map, nullptr);
  EXPECT_NE(sharing_.shared_map, map) << "the slot holds a clone of its own";
  std::shared_ptr<Tile> tile = map->get_tile(TilePoint{524288, 524288});
  mio_mark(*tile);
  write(kPlantedMapSlot, tile);
  // Opening the file again reads the count from disk, not from the memory of the map that was
  // written through.
  EXPECT_EQ(open_file_tile_map(dir_.file("planted.tm"), 20, 1)->data_tile_count(), 1u);
}

// Follows one tile from sender to handler with the status display on and off. The sender sets the
// queued bit, and the handler swaps it for the writing bit and then clears that.
TEST_F(MioHandlerTest, TileStatusGoesQueuedWritingCleanWithOneRedrawPacketPerChange) {
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    ScopedOption option(opt::d_show_tile_status, shown ? 1 : 0);
    // Attached again in each round, with the option already set for that round.
    set_map(kPlantedMapSlot, memory_map_);
    std::shared_ptr<Tile> tile = mio_tile(5, 7);
    std::vector<uint32_t> seen;
    // Uses the real sending function, not the fixture's write(), because the queued status is set
    // on the sending side.
    send_mapping_io_write_tile(kPlantedMapSlot, tile);
    seen.push_back(tile->status().load());
    std::unique_ptr<ThreadComm::MappingIoInPacket> packet(ThreadComm::mapping_io_in_pop());
    // Guards the dereference on the next line should nothing have been posted.
    ASSERT_NE(packet, nullptr);
    handle(*packet);
    seen.push_back(tile->status().load());
    const std::vector<std::string> lines = take_log_line_texts();
    if (shown) {
      // The second value is 0 because writing has already ended when handle() returns. The log
      // shows the steps between: 0|2 gives 2, (2|4)&~2 gives 4, and 4&~4 gives 0.
      EXPECT_EQ(seen, (std::vector<uint32_t>{0x2, 0}));
      EXPECT_EQ(lines, (std::vector<std::string>{"MIO: Tile 5,7 status 0 |= 2 &= ~0 = 2", "MIO: Writing tile at 5,7",
                                                 "MIO: Tile 5,7 status 2 |= 4 &= ~2 = 4",
                                                 "MIO: Tile 5,7 status 4 |= 0 &= ~4 = 0"}));
      // One packet for each of the three status changes in the log.
      EXPECT_EQ(mio_take_control_types(), std::vector<int32_t>(3, MAPPING_CONTROL_IN_TILE_STATUS_CHANGED));
    } else {
      // With the option off the status is not maintained at all, so it stays 0 even while the tile
      // is queued.
      EXPECT_EQ(seen, (std::vector<uint32_t>{0, 0}));
      EXPECT_TRUE(lines.empty());
      EXPECT_TRUE(mio_take_control_types().empty());
    }
  }
}

// A tile file whose handles fail the writes the plan says.
struct MioFaultyFile {
  // Shared between the test and the file handles, so a change made after the file is open affects
  // the writes that follow.
  std::shared_ptr<FaultySegmentedFile::Plan> plan = std::make_shared<FaultySegmentedFile::Plan>();
  // Stays null when the header could not be created; tests assert on it before use.
  std::shared_ptr<FileTileMap> map;
};

MioFaultyFile mio_faulty_file(const std::string& path) {
  MioFaultyFile file;
  auto header = std::make_shared<FileTileMapHeader>();
  // The faulty layer wraps a real file on disk. Creation runs under the untouched plan, and tests
  // arrange failures afterwards.
  const bool created = header->create(
      std::make_shared<FaultySegmentedFile>(std::make_shared<FStreamSegmentedFile>(path, true), file.plan), 20, 1);
  if (created) file.map = std::make_shared<FileTileMap>(header);
  return file;
}

// A tile whose write failed is kept by the handler and tried again along with the next write to
// that slot.
TEST_F(MioHandlerTest, FailedWriteIsLoggedOnceAndStoredAfterTheNextWrite) {
  MioFaultyFile file = mio_faulty_file(dir_.file("planted.tm"));
  ASSERT_NE(file.map, nullptr);
  set_map(kPlantedMapSlot, file.map);
  file.plan->sticky = false;
  // Counted from the calls made so far, because creating and attaching the file may already have
  // used some. With sticky off, the retry can succeed.
  file.plan->fail_at = file.plan->calls + 1;
  std::shared_ptr<Tile> first = file.map->get_tile(TilePoint{3, 4});
  mio_mark(*first);
  write(kPlantedMapSlot, first);
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"MIO: Failed to write tile at 3,4"});
  // Nothing of the first tile counts as stored yet, so the 2 further down must include a
  // successful retry.
  EXPECT_EQ(open_file_tile_map(dir_.file("planted.tm"), 20, 1)->data_tile_count(), 0u);

  std::shared_ptr<Tile> second = file.map->get_tile(TilePoint{5, 4});
  mio_mark(*second);
  write(kPlantedMapSlot, second);
  // The second tile plus the first one, although the test did not send the first again.
  EXPECT_EQ(open_file_tile_map(dir_.file("planted.tm"), 20, 1)->data_tile_count(), 2u);
  // Emptying the slot would log any tile still waiting as dropped; the silence shows that the
  // retry list is empty.
  set_map(kPlantedMapSlot, nullptr);
  EXPECT_TRUE(take_log_line_texts().empty()) << "nothing left to drop";
}

// The hook below sets fail_at to the number of the call about to run, so each one fails. It
// captures a raw pointer because the plan itself stores the hook, and a shared pointer would make
// the plan keep itself alive.
TEST_F(MioHandlerTest, TileThatNeverGetsWrittenIsDroppedWhenTheMapIsReplaced) {
  MioFaultyFile file = mio_faulty_file(dir_.file("planted.tm"));
  ASSERT_NE(file.map, nullptr);
  set_map(kOverplantedMapSlot, file.map);
  // Every later write fails, through fresh handles too.
  file.plan->before_call = [plan = file.plan.get()](int call) { plan->fail_at = call; };
  std::shared_ptr<Tile> tile = file.map->get_tile(TilePoint{3, 4});
  mio_mark(*tile);
  write(kOverplantedMapSlot, tile);
  // The same tile fails a second time, but the log gets neither a second failure line nor a second
  // dropped line for it.
  write(kOverplantedMapSlot, tile);
  // Giving up the map ends the retries, and the tile still waiting is reported as dropped.
  set_map(kOverplantedMapSlot, nullptr);
  EXPECT_EQ(take_log_line_texts(),
            (std::vector<std::string>{"MIO: Failed to write tile at 3,4", "MIO: Dropped unwritten tile at 3,4"}));
}

// A full tile file can never take a new tile, so keeping such a tile for a retry would be
// pointless. The handler has to tell this case from a passing write error.
TEST_F(MioHandlerTest, TileWithoutASlotIsTriedOnceOnly) {
  std::vector<uint8_t> header = blank_tile_file_header(1);
  // Occupies each slot with tile x,0, so tile 17,0 has an entry while 9000,0 has none and no free
  // slot is left for it.
  for (uint32_t x = 0; x < tile_file::kSlotCount; ++x) put_tile_entry(header, x, 0, true, 1);
  // The stored count has to agree with the entries just written.
  store_u32(header.data(), tile_file::header_v12::kTileCountOffset, tile_file::kSlotCount);
  write_file_text(dir_.file("full.tm"), std::string(header.begin(), header.end()));
  std::shared_ptr<FileTileMap> map = open_file_tile_map(dir_.file("full.tm"), 20, 1);
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(map->header()->can_store(TilePoint{9000, 0}));
  EXPECT_TRUE(map->header()->can_store(TilePoint{17, 0}));
  set_map(kPlantedMapSlot, map);
  // Made directly, since this tile has no entry in the map's file.
  auto stranger = std::make_shared<Tile>(Tile::BeginWriteCallback{}, TilePoint{9000, 0}, 1u, 8192u, 1u);
  write(kPlantedMapSlot, stranger);
  write(kPlantedMapSlot, map->get_tile(TilePoint{17, 0}));
  set_map(kPlantedMapSlot, nullptr);
  // Neither "Failed to write" nor "Dropped unwritten" may appear: the tile without a slot was not
  // kept for later.
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "MIO:"), 0);
}

}  // namespace
}  // namespace veltrin::mapping
