// A write or flush failing at every point of one tile store: the store
// answers false, the header in memory stays as last committed, the file
// reopens consistent with the tile whole (old or new pixels, never mixed),
// the next store allocates as if the failed one never ran, and after it the
// file holds exactly the committed tiles. Also the order of a store's calls,
// alone and in a batch, and a batch cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "faulty_segmented_file.h"
#include "geo/storage/change_tracked.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/file_tile_map_header.h"
#include "geo/storage/fstream_segmented_file.h"
#include "geo/storage/open_tile_map.h"
#include "geo/tiles/tile.h"
#include "support/temp_dir.h"
#include "tile_file_checks.h"

namespace veltrin::mapping {
namespace {

using tile_file::header_v12;

// Stores tiles through a file that can be told to fail at a chosen call, then compares the map in
// memory, the header on the disk and a freshly reopened map. A test describes its stores as small
// records, builds a file from the setup ones, and arms the shared plan just before the store under
// test. The plan counts calls, keeps the written ranges and runs a hook at each call, which the
// tests of call order use. Setup stores go through the same plan, so call numbers are taken
// relative to its current count.
struct FaultsTestWrite {
  TilePoint point;
  enum Kind { kPattern, kSolid } kind;
  uint8_t value;  // solid 0 is white
};

// Runs the whole write path: take the tile, fill its buffer, hand it back, merge, then store. The
// first byte of a pattern differs from the rest so that tile_state can tell it from a uniform or
// torn tile.
bool faults_store(FileTileMap& map, const FaultsTestWrite& write) {
  std::shared_ptr<Tile> tile = map.get_tile(write.point);
  const std::shared_ptr<TileData> buffer = tile->begin_write();
  buffer->fill(write.value);
  if (write.kind == FaultsTestWrite::kPattern) buffer->segment.data[0] = static_cast<uint8_t>(write.value + 1);
  tile->end_write(buffer);
  tile->merge();
  return map.write_tile(tile);
}

// Members are destroyed in reverse order, so the map lets go of its file before the temporary
// directory is removed. The plan is shared with the wrapped file, which lets a test arm it after
// the map has been built.
struct FaultsTestFile {
  TempDir dir;
  std::string path = dir.file("faults.tm");
  std::shared_ptr<FaultySegmentedFile::Plan> plan = std::make_shared<FaultySegmentedFile::Plan>();
  std::shared_ptr<FileTileMap> map;

  explicit FaultsTestFile(const std::vector<FaultsTestWrite>& setup) {
    auto header = std::make_shared<FileTileMapHeader>();
    const bool created = header->create(
        std::make_shared<FaultySegmentedFile>(std::make_shared<FStreamSegmentedFile>(path, true), plan), 20, 8);
    // Fatal assertions cannot be used in a constructor, so failures here are recorded and the test
    // goes on.
    EXPECT_TRUE(created);
    map = std::make_shared<FileTileMap>(header);
    for (const FaultsTestWrite& write : setup) EXPECT_TRUE(faults_store(*map, write));
  }
  // Reads the header from the disk rather than from the map, so it shows what has really been
  // written. Ask it about stored data tiles: for a solid tile the content is its value, and for an
  // absent one it comes from a free slot.
  uint32_t block_on_disk(TilePoint point) const {
    const std::vector<uint8_t> header = tile_file_bytes(path);
    const int32_t slot = tile_file::find_slot(header.data(), point.x, point.y);
    return slot < 0 ? 0xFFFFFFFF : tile_file::read_slot(header.data(), static_cast<uint32_t>(slot)).content;
  }
};

struct FaultsScenario {
  const char* name;
  std::vector<FaultsTestWrite> setup;
  FaultsTestWrite change;
  std::string before;
  std::string after;
  TilePoint bystander;
  std::string bystander_state;
};

// No scenario stores or changes this tile, so storing it next reveals which block the allocator
// hands out.
const TilePoint kFaultsNext{3, 3};

// The three changes cover taking a new block, moving a tile to another block, and removing an
// entry so that a later one shifts back. In the last, b sits in slot 100 and c in 101, and turning
// b white must bring c to 100 with its pixels intact. The tile (7, 7) is not stored at all and
// reads as white.
std::vector<FaultsScenario> faults_scenarios() {
  const TilePoint p{1, 1};
  const TilePoint b{100, 0};
  const TilePoint c{100 + tile_file::kSlotCount, 0};  // same home slot as b, one slot later
  return {
      {"new data tile",
       {{p, FaultsTestWrite::kPattern, 10}},
       {{2, 2}, FaultsTestWrite::kPattern, 20},
       "white",
       "pattern 20",
       p,
       "pattern 10"},
      {"rewrite of a data tile",
       {{p, FaultsTestWrite::kPattern, 10}},
       {p, FaultsTestWrite::kPattern, 30},
       "pattern 10",
       "pattern 30",
       {7, 7},
       "white"},
      {"white tile freed with a shift",
       {{b, FaultsTestWrite::kSolid, 5}, {c, FaultsTestWrite::kPattern, 40}},
       {b, FaultsTestWrite::kSolid, 0},
       "solid 5",
       "white",
       c,
       "pattern 40"},
  };
}

TEST(TileFileFaultsTest, EveryFailingCallOfAStoreLeavesTheLastCommit) {
  for (const FaultsScenario& scenario : faults_scenarios()) {
    SCOPED_TRACE(scenario.name);
    // The run without a failure: how many calls the store makes, and where
    // the next tile goes when the store never happened.
    int calls = 0;
    {
      FaultsTestFile clean(scenario.setup);
      const int before = clean.plan->calls;
      ASSERT_TRUE(faults_store(*clean.map, scenario.change));
      // The setup made calls of its own, so they are subtracted.
      calls = clean.plan->calls - before;
      EXPECT_EQ(tile_state(*clean.map, scenario.change.point), scenario.after);
    }
    uint32_t next_block = 0;
    uint32_t next_count = 0;
    {
      FaultsTestFile reference(scenario.setup);
      ASSERT_TRUE(faults_store(*reference.map, {kFaultsNext, FaultsTestWrite::kPattern, 50}));
      next_block = reference.block_on_disk(kFaultsNext);
      next_count = reference.map->data_tile_count();
    }
    // Guards against the loop below running too few times, or not at all, and passing without
    // testing anything.
    ASSERT_GE(calls, 3);

    for (int k = 1; k <= calls; ++k) {
      SCOPED_TRACE("failing call " + std::to_string(k) + " of " + std::to_string(calls));
      FaultsTestFile file(scenario.setup);
      const uint32_t tiles = file.map->tile_count();
      const uint32_t blocks = file.map->data_tile_count();
      std::vector<TilePoint> listed;
      file.map->list_tiles(listed);
      // Call numbers run on from the setup: if it made 4 calls, k = 2 makes the sixth call fail.
      file.plan->fail_at = file.plan->calls + k;
      EXPECT_FALSE(faults_store(*file.map, scenario.change));

      EXPECT_EQ(file.map->tile_count(), tiles);
      EXPECT_EQ(file.map->data_tile_count(), blocks);
      std::vector<TilePoint> listed_after;
      file.map->list_tiles(listed_after);
      EXPECT_EQ(listed_after, listed);
      EXPECT_EQ(tile_state(*file.map, scenario.change.point), scenario.before);

      {
        std::vector<uint8_t> disk = tile_file_bytes(file.path);
        // Keeps the header alone, as the checks below look at nothing behind it.
        disk.resize(header_v12::kSize);
        // A failure between header ranges can leave some of them written, so the header gets the
        // same repair as on opening before it is judged.
        tile_file::repair_on_open(disk.data(), tile_bytes(8));
        EXPECT_EQ(tile_file_inconsistency(disk), "");
        std::shared_ptr<FileTileMap> reopened = open_read_only_tile_map(file.path);
        ASSERT_NE(reopened, nullptr);
        const std::string state = tile_state(*reopened, scenario.change.point);
        // Both states are allowed, because the failing call may come after the new header ranges
        // have reached the file. A torn tile would match neither.
        EXPECT_TRUE(state == scenario.before || state == scenario.after) << state;
        EXPECT_EQ(tile_state(*reopened, scenario.bystander), scenario.bystander_state);
      }

      // The failure is over, so this store must succeed although the one before it did not.
      ASSERT_TRUE(faults_store(*file.map, {kFaultsNext, FaultsTestWrite::kPattern, 50}));
      // A block taken by the failed store must be available again, or this tile would land in a
      // different one than in the reference run.
      EXPECT_EQ(file.block_on_disk(kFaultsNext), next_block);
      EXPECT_EQ(file.map->data_tile_count(), next_count);
      std::shared_ptr<FileTileMap> reopened = open_read_only_tile_map(file.path);
      ASSERT_NE(reopened, nullptr);
      // Stricter than the check after the failure: the next commit must also replace whatever
      // header ranges the failed store left on the disk.
      EXPECT_EQ(tile_state(*reopened, scenario.change.point), scenario.before);
      EXPECT_EQ(tile_state(*reopened, scenario.bystander), scenario.bystander_state);
      EXPECT_EQ(tile_state(*reopened, kFaultsNext), "pattern 50");
    }
  }
}

TEST(TileFileFaultsTest, RewrittenTileKeepsItsOldBlockUntilTheCommit) {
  const TilePoint p{1, 1};
  FaultsTestFile file({{p, FaultsTestWrite::kPattern, 10}});
  ASSERT_EQ(file.block_on_disk(p), 0u);
  std::set<std::string> old_block_states;
  // Runs at each call of the store and looks at block 0, which starts right behind the header. The
  // set must end up holding "intact" alone, so one changed look is enough to fail, and so is a
  // hook that did not run.
  file.plan->before_call = [&](int) {
    const std::vector<uint8_t> bytes = tile_file_bytes(file.path);
    const uint8_t* block = bytes.data() + header_v12::kSize;
    const bool intact =
        block[0] == 11 && std::all_of(block + 1, block + tile_bytes(8), [](uint8_t v) { return v == 10; });
    old_block_states.insert(intact ? "intact" : "changed");
  };
  ASSERT_TRUE(faults_store(*file.map, {p, FaultsTestWrite::kPattern, 30}));
  // The next store is expected to write over block 0, which the hook would record as a change.
  file.plan->before_call = nullptr;
  EXPECT_EQ(old_block_states, std::set<std::string>{"intact"});
  EXPECT_EQ(file.block_on_disk(p), 1u);
  // Block 0 is free again once committed.
  ASSERT_TRUE(faults_store(*file.map, {{2, 2}, FaultsTestWrite::kPattern, 20}));
  EXPECT_EQ(file.block_on_disk(TilePoint{2, 2}), 0u);
  EXPECT_EQ(file.map->data_tile_count(), 2u);
}

// Each call made through the file, header ranges in a row counted once:
// "pixels OFFSET+LENGTH", "header" or "header whole", "flush".
struct FaultsCallLog {
  // Starting from the number of writes already recorded keeps the setup out of the log. The hook
  // holds a pointer to this object, so the log must stay where it was built and must go before the
  // file does.
  explicit FaultsCallLog(FaultsTestFile& file) : plan(*file.plan), writes_seen(plan.writes.size()) {
    plan.before_call = [this](int) {
      std::string call = "flush";
      // The plan records a write before it runs the hook, so a longer list means a write and an
      // unchanged one is logged as a flush.
      if (plan.writes.size() != writes_seen) {
        const ChangedRange& range = plan.writes.back();
        call = range.offset >= header_v12::kSize
                   ? "pixels " + std::to_string(range.offset) + "+" + std::to_string(range.length)
                   : (range.length == header_v12::kSize ? "header whole" : "header");
        writes_seen = plan.writes.size();
      }
      // A store may change several separate header ranges, and how many depends on the tile.
      // Joining neighbours keeps the expected lists independent of that number.
      if (calls.empty() || call != "header" || calls.back() != "header") calls.push_back(call);
    };
  }
  ~FaultsCallLog() { plan.before_call = nullptr; }

  FaultySegmentedFile::Plan& plan;
  size_t writes_seen;
  std::vector<std::string> calls;
};

TEST(TileFileFaultsTest, AStoreWritesThePixelsThenTheHeaderRangesAndEndsWithAFlush) {
  FaultsTestFile file({{{1, 1}, FaultsTestWrite::kPattern, 10}});
  FaultsCallLog log(file);
  // The setup tile holds block 0, so this one gets block 1, at 65536 bytes of header plus 1 *
  // 65536 bytes of pixels = 131072.
  ASSERT_TRUE(faults_store(*file.map, {{2, 2}, FaultsTestWrite::kPattern, 20}));
  // Block 1 of an 8-bit file; its pixels are on the disk before any header
  // range points at them.
  const std::vector<std::string> expected{"pixels 131072+65536", "flush", "header", "flush"};
  EXPECT_EQ(log.calls, expected);
}

TEST(TileFileFaultsTest, ABatchWritesEachStoresPixelsAtOnceThenTheWholeHeaderAndOneFlush) {
  const TilePoint p{1, 1};
  FaultsTestFile file({{p, FaultsTestWrite::kPattern, 10}});
  {
    FaultsCallLog log(file);
    file.map->begin_batch();
    ASSERT_TRUE(faults_store(*file.map, {{2, 2}, FaultsTestWrite::kPattern, 20}));
    // A solid tile has no pixels to write, so this store adds no call to the log.
    ASSERT_TRUE(faults_store(*file.map, {{3, 3}, FaultsTestWrite::kSolid, 5}));
    ASSERT_TRUE(faults_store(*file.map, {p, FaultsTestWrite::kPattern, 30}));
    EXPECT_TRUE(file.map->end_batch());
    // Blocks 1 and 2: block 0, which the file's header still gave p, is not
    // written over within the batch.
    const std::vector<std::string> expected{"pixels 131072+65536", "pixels 196608+65536", "header whole", "flush"};
    EXPECT_EQ(log.calls, expected);
  }
  // Once the header that dropped it is written, block 0 is handed out again.
  ASSERT_TRUE(faults_store(*file.map, {{4, 4}, FaultsTestWrite::kPattern, 40}));
  EXPECT_EQ(file.block_on_disk(TilePoint{4, 4}), 0u);
  const std::shared_ptr<FileTileMap> stored = open_read_only_tile_map(file.path);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(tile_state(*stored, p), "pattern 30");
  EXPECT_EQ(tile_state(*stored, TilePoint{2, 2}), "pattern 20");
  EXPECT_EQ(tile_state(*stored, TilePoint{3, 3}), "solid 5");
  EXPECT_EQ(tile_state(*stored, TilePoint{4, 4}), "pattern 40");
}

TEST(TileFileFaultsTest, ABatchCutShortLeavesTheFileAsBeforeItUntilItsHeaderIsWritten) {
  const TilePoint p{1, 1};
  const TilePoint q{2, 2};
  const TilePoint later{5, 5};
  enum class End { kLetGo, kFails, kFailsThenAStore, kEnds };
  struct Case {
    const char* name;
    End end;
    std::string p_state;
    std::string q_state;
  };
  const std::vector<Case> cases = {
      {"map let go within the batch", End::kLetGo, "pattern 10", "white"},
      {"header write at the end fails", End::kFails, "pattern 10", "white"},
      {"the next store after a failed end", End::kFailsThenAStore, "pattern 30", "pattern 20"},
      {"batch ended", End::kEnds, "pattern 30", "pattern 20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultsTestFile file({{p, FaultsTestWrite::kPattern, 10}});
    file.map->begin_batch();
    ASSERT_TRUE(faults_store(*file.map, {p, FaultsTestWrite::kPattern, 30}));
    ASSERT_TRUE(faults_store(*file.map, {q, FaultsTestWrite::kPattern, 20}));
    if (c.end == End::kFails || c.end == End::kFailsThenAStore) {
      // The stores of the batch have already made their calls, so the next one is the header write
      // of end_batch.
      file.plan->fail_at = file.plan->calls + 1;
      EXPECT_FALSE(file.map->end_batch());
    }
    if (c.end == End::kFailsThenAStore) {
      // The failed end kept the batch's changes in memory, so this store's commit carries them to
      // the disk along with its own tile.
      ASSERT_TRUE(faults_store(*file.map, {later, FaultsTestWrite::kPattern, 50}));
    }
    if (c.end == End::kEnds) {
      EXPECT_TRUE(file.map->end_batch());
    }
    // Dropping the map must not write the header on the way out, so the file still shows the tiles
    // from before the batch.
    if (c.end == End::kLetGo) file.map.reset();

    std::vector<uint8_t> header = tile_file_bytes(file.path);
    // Without this check, resize would pad a short file with zeros and hide that the header is
    // incomplete.
    ASSERT_GE(header.size(), header_v12::kSize);
    header.resize(header_v12::kSize);
    // No repair comes first here: whether the header is the old or the new one, it has to be
    // consistent as it stands.
    EXPECT_EQ(tile_file_inconsistency(header), "");
    const std::shared_ptr<FileTileMap> stored = open_read_only_tile_map(file.path);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(tile_state(*stored, p), c.p_state);
    EXPECT_EQ(tile_state(*stored, q), c.q_state);
  }
}

}  // namespace
}  // namespace veltrin::mapping
