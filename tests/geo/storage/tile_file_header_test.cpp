// Tests of the tile table inside the header: slot bits, probing, the full
// table, keys beyond 23 bits, backward-shift freeing, the version-11
// upgrade, free blocks and the repair of damaged headers.
#include "geo/storage/tile_file_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "geo/storage/change_tracked.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/tiles/tile.h"
#include "support/temp_dir.h"
#include "tile_file_checks.h"

namespace veltrin::mapping {
namespace {

using tile_file::find_slot;
using tile_file::header_v12;
using tile_file::kSlotCount;
using tile_file::SlotEntry;

// The k-th tile (row 0) whose probe starts at home.
TilePoint header_test_tile_at_home(uint32_t home, uint32_t k) { return TilePoint{k * kSlotCount + home, 0}; }

// Checks the 12-byte layout both by a round trip and against fixed bytes, since a round trip alone
// would also pass if encode and decode shared the same wrong layout.
TEST(TileFileHeaderTest, SlotEntryKeepsEveryFieldThroughItsBytes) {
  // The values sit at the edges: the largest 23-bit keys, y at 0x7F and 0x80 on both sides of its
  // split, and an unused entry that still has to keep its reserved bits.
  const SlotEntry cases[] = {
      {true, false, 524288, 524288, 0, 0}, {true, true, 0x7FFFFF, 0x7FFFFF, 0xFFFF, 0xFFFFFFFF},
      {true, false, 1, 0x7F, 0x1234, 7},   {true, true, 0, 0x80, 0, 5},
      {false, false, 0, 0, 0xABCD, 0},
  };
  for (const SlotEntry& entry : cases) {
    uint8_t bytes[12] = {};
    entry.encode(bytes);
    EXPECT_EQ(SlotEntry::decode(bytes), entry) << entry.x << "," << entry.y;
  }
  uint8_t bytes[12] = {};
  SlotEntry{true, false, 524288, 524288, 0, 0}.encode(bytes);
  // The first word is 1 for used plus 524288 shifted up by 2, which is 0x00200001. The low 7 bits
  // of y are zero, and the rest, 524288 / 128 = 0x1000, opens the second word. Words are stored
  // low byte first.
  const uint8_t expected[12] = {0x01, 0x00, 0x20, 0x00, 0x00, 0x10, 0x00, 0x00, 0, 0, 0, 0};
  EXPECT_TRUE(std::equal(bytes, bytes + 12, expected));
  // The y split: its low 7 bits top the first word, the rest open the second.
  SlotEntry{true, true, 0, 0x7FFFFF, 0, 0}.encode(bytes);
  EXPECT_EQ(load_u32(bytes, 0), 0xFE000003u);
  EXPECT_EQ(load_u32(bytes, 4), 0x0000FFFFu);
}

TEST(TileFileHeaderTest, ProbingFromTheHomeSlot) {
  std::vector<uint8_t> header = blank_tile_file_header(1);
  // Row 524288 with its bytes reversed is 2048, which with column 524288 gives 526336. Taking off
  // 96 * 5449 = 523104 leaves slot 3232.
  EXPECT_EQ(find_slot(header.data(), 524288, 524288), 3232);
  EXPECT_EQ(put_tile_entry(header, 0, 0, true, 1), 0u);
  // Column 5449 has home 0 like column 0, and that slot is taken, so the lookup answers the free
  // slot behind it.
  EXPECT_EQ(find_slot(header.data(), 5449, 0), 1);
  EXPECT_EQ(put_tile_entry(header, 5449, 0, true, 1), 1u);
  EXPECT_EQ(find_slot(header.data(), 0, 0), 0);
  EXPECT_EQ(put_tile_entry(header, 5448, 0, true, 1), 5448u);
  // Column 16346 has home 5448. That slot is taken, and so are 0 and 1 after the wrap.
  EXPECT_EQ(find_slot(header.data(), 2 * 5449 + 5448, 0), 2) << "wraps to 0, then probes on";
  // The byte-reversed row: y = 1 mixes into the top byte.
  EXPECT_EQ(tile_file::home_slot(0, 1), (1u << 24) % kSlotCount);
  // Reversing the bytes of 0x10000 gives 0x100.
  EXPECT_EQ(tile_file::home_slot(0, 0x10000), (1u << 8) % kSlotCount);
}

// With no free slot to stop at, a lookup must end after going round the table once: -1 for a new
// tile, the slot for a stored one.
TEST(TileFileHeaderTest, FullTableRefusesNewTilesAndFindsStoredOnes) {
  std::vector<uint8_t> header = blank_tile_file_header(1);
  for (uint32_t x = 0; x < kSlotCount; ++x) put_tile_entry(header, x, 3, true, 1);
  EXPECT_EQ(find_slot(header.data(), kSlotCount, 3), -1);
  const int32_t stored = find_slot(header.data(), 17, 3);
  ASSERT_GE(stored, 0);
  EXPECT_EQ(tile_file::read_slot(header.data(), static_cast<uint32_t>(stored)).x, 17u);
}

// An entry keeps 23 bits of each coordinate. A larger key would lose its top bits when stored, so
// the lookup refuses it even though the table has room.
TEST(TileFileHeaderTest, KeysBeyondTwentyThreeBitsHaveNoSlot) {
  std::vector<uint8_t> header = blank_tile_file_header(1);
  put_tile_entry(header, 0, 0, true, 1);
  EXPECT_EQ(find_slot(header.data(), 1u << 23, 0), -1) << "would alias tile (0, 0)";
  EXPECT_EQ(find_slot(header.data(), 0, 1u << 23), -1);
  EXPECT_EQ(find_slot(header.data(), 0xFFFFFFFF, 0xFFFFFFFF), -1);
  // The largest key that fits is not stored either, but it gets a free slot instead of -1.
  EXPECT_GE(find_slot(header.data(), (1u << 23) - 1, (1u << 23) - 1), 0);
}

// Freeing a slot in the middle of a run would cut off the entries behind it, so later ones move
// back into the hole. For homes 100, 101, 100 the tiles sit in slots 100, 101 and 102. After the
// first is freed, the second stays at its own home and the third moves from 102 to 100.
TEST(TileFileHeaderTest, FreeingShiftsLaterEntriesOfTheRunBack) {
  struct Case {
    const char* name;
    std::vector<uint32_t> homes;  // in insertion order
    size_t freed;                 // index into homes
  };
  const Case cases[] = {
      {"two, first", {100, 100}, 0},
      {"two, last", {100, 100}, 1},
      {"three, middle", {100, 100, 100}, 1},
      {"four, first", {100, 100, 100, 100}, 0},
      {"own home later stays", {100, 101, 100}, 0},
      {"across the wrap, first", {5447, 5447, 5447, 5447}, 0},
      {"across the wrap, middle", {5448, 5448, 5448}, 1},
      {"wrapped entry with home 0", {5448, 5448, 0, 5448}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> header = blank_tile_file_header(1);
    std::map<uint32_t, uint32_t> home_uses;
    std::vector<TilePoint> tiles;
    std::vector<uint32_t> slots;
    for (uint32_t home : c.homes) {
      // Counts the uses of each home so that tiles sharing one get different columns: for home 100
      // these are 100, 5549, 10998 and so on.
      tiles.push_back(header_test_tile_at_home(home, home_uses[home]++));
      // The content is the insertion number, starting at 1, so a moved entry can be recognised by
      // it later.
      slots.push_back(
          put_tile_entry(header, tiles.back().x, tiles.back().y, false, static_cast<uint32_t>(tiles.size())));
    }
    ChangeTrackedBase tracker(header.data(), header_v12::kSize);
    tile_file::free_slot(tracker, slots[c.freed]);

    const TilePoint gone = tiles[c.freed];
    const int32_t gone_slot = find_slot(header.data(), gone.x, gone.y);
    ASSERT_GE(gone_slot, 0);
    // The lookup of a removed tile answers the free slot where it would go, so absence shows in
    // the used bit and not in a negative answer.
    EXPECT_FALSE(tile_file::read_slot(header.data(), static_cast<uint32_t>(gone_slot)).used);
    uint32_t used = 0;
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) used += tile_file::read_slot(header.data(), slot).used;
    EXPECT_EQ(used, c.homes.size() - 1);
    for (size_t i = 0; i < tiles.size(); ++i) {
      if (i == c.freed) continue;
      const int32_t now = find_slot(header.data(), tiles[i].x, tiles[i].y);
      ASSERT_GE(now, 0);
      const SlotEntry entry = tile_file::read_slot(header.data(), static_cast<uint32_t>(now));
      EXPECT_TRUE(entry.used);
      EXPECT_EQ(entry.content, i + 1) << "moved with its block";
      const uint32_t home = tile_file::home_slot(tiles[i].x, tiles[i].y);
      // Measures the distance from home around the wrap: home 5448 and slot 1 give (1 + 5449 -
      // 5448) % 5449 = 2. Shifting may shorten that distance but must not lengthen it.
      EXPECT_LE((now + kSlotCount - home) % kSlotCount, (slots[i] + kSlotCount - home) % kSlotCount);
    }
    ASSERT_FALSE(tracker.changes().empty());
    for (const ChangedRange& range : tracker.changes()) EXPECT_EQ(range.length, tile_file::kSlotBytes);
    const ChangedRange last = tracker.changes().back();
    // The vacated slot is cleared last, after the copies. Stopping halfway then leaves a tile
    // stored twice, which repair can sort out, rather than a tile lost.
    EXPECT_TRUE(
        std::all_of(header.begin() + last.offset, header.begin() + last.offset + 12, [](uint8_t b) { return b == 0; }));
  }
}

// Builds a version-11 header whose fixed fields hold distinct numbers, so a field that lands in
// the wrong place is noticed. The given entries fill the old table from its start, in order, each
// as x, y and a 16-bit code.
std::vector<uint8_t> header_test_v11(std::initializer_list<std::tuple<uint32_t, uint32_t, int16_t>> entries) {
  std::vector<uint8_t> v11(tile_file::header_v11::kSize, 0);
  store_u32(v11.data(), 0, tile_file::kMagic);
  store_u32(v11.data(), 4, 11);
  store_u16(v11.data(), 8, 20);
  store_u16(v11.data(), 10, 1);
  store_u32(v11.data(), 12, 0xDEADBEEF);  // not used: dropped
  for (uint32_t field = 0; field < 6; ++field) store_u32(v11.data(), 16 + 4 * field, 101 + field);
  store_u16(v11.data(), 40, 6);
  store_u16(v11.data(), 42, 2019);
  for (uint32_t i = 0; i < tile_file::header_v11::kEntryCount; ++i) {
    // Marks the entry as empty with code -1. Left at zero it would be read as tile (0, 0) in block
    // 0.
    store_u16(v11.data(), tile_file::header_v11::kTableOffset + i * 12 + 8, 0xFFFF);
  }
  uint32_t index = 0;
  for (const auto& [x, y, code] : entries) {
    const uint32_t at = tile_file::header_v11::kTableOffset + index++ * 12;
    store_u32(v11.data(), at, x);
    store_u32(v11.data(), at + 4, y);
    store_u16(v11.data(), at + 8, static_cast<uint16_t>(code));
  }
  return v11;
}

// Version 12 has no field at the old offset 12, so what follows moves down by 4 bytes: the value
// 101 goes from offset 16 to 12, and 2019 from 42 to 38.
TEST(TileFileHeaderTest, VersionElevenMovesItsFixedFields) {
  const std::vector<uint8_t> v11 = header_test_v11({});
  // Filled with 0xAA so that a byte the upgrade forgets to write is seen by the checks below.
  std::vector<uint8_t> v12(header_v12::kSize, 0xAA);
  ASSERT_TRUE(tile_file::upgrade_from_v11(v11.data(), v12.data()));
  struct Field {
    uint32_t offset;
    uint32_t size;
    uint32_t value;
  };
  const Field fields[] = {{0, 4, tile_file::kMagic},
                          {4, 4, 12},
                          {8, 2, 20},
                          {10, 2, 1},
                          {12, 4, 101},
                          {16, 4, 102},
                          {20, 4, 103},
                          {24, 4, 104},
                          {28, 4, 105},
                          {32, 4, 106},
                          {36, 2, 6},
                          {38, 2, 2019}};
  for (const Field& field : fields) {
    const uint32_t got = field.size == 2 ? load_u16(v12.data(), field.offset) : load_u32(v12.data(), field.offset);
    EXPECT_EQ(got, field.value) << "offset " << field.offset;
  }
  EXPECT_TRUE(std::all_of(v12.begin() + 40, v12.end(), [](uint8_t b) { return b == 0; })) << "no used slot";
}

TEST(TileFileHeaderTest, VersionElevenEntriesBecomeSlots) {
  const std::vector<uint8_t> v11 =
      header_test_v11({{10, 20, -2}, {11, 20, -3}, {12, 20, 5}, {13, 20, -1}, {14, 20, -7}, {0xFF800000 | 15, 20, 0}});
  std::vector<uint8_t> v12(header_v12::kSize, 0);
  ASSERT_TRUE(tile_file::upgrade_from_v11(v11.data(), v12.data()));
  struct Expected {
    uint32_t x;
    bool present;
    bool solid;
    uint32_t content;
  };
  const Expected expected[] = {{10, true, true, 0xFFFFFFFF}, {11, true, true, 0},   {12, true, false, 5},
                               {13, false, false, 0},        {14, false, false, 0}, {15, true, false, 0}};
  for (const Expected& tile : expected) {
    SCOPED_TRACE(tile.x);
    const int32_t slot = find_slot(v12.data(), tile.x, 20);
    // Absent tiles get a slot as well, a free one, which is why presence is tested through the
    // used bit.
    ASSERT_GE(slot, 0);
    const SlotEntry entry = tile_file::read_slot(v12.data(), static_cast<uint32_t>(slot));
    EXPECT_EQ(entry.used, tile.present);
    if (!tile.present) continue;
    EXPECT_EQ(entry.solid, tile.solid);
    EXPECT_EQ(entry.content, tile.content);
    EXPECT_EQ(entry.reserved, 0);
  }
}

TEST(TileFileHeaderTest, FreeBlocksAreTheUnusedNumbersBelowTheCount) {
  std::vector<uint8_t> header = blank_tile_file_header(1);
  store_u32(header.data(), header_v12::kDataBlockCountOffset, 5);
  put_tile_entry(header, 1, 1, false, 0);
  put_tile_entry(header, 2, 1, false, 3);
  put_tile_entry(header, 3, 1, true, 1);  // solid: its value is no block
  // The old content must be replaced and not added to, so the 99 has to be gone from the result.
  std::vector<uint32_t> free_blocks{99};
  tile_file::collect_free_segments(header.data(), free_blocks);
  EXPECT_EQ(free_blocks, (std::vector<uint32_t>{1, 2, 4}));
}

// A consistent 1-bit header: A data 0 and B data 1 share home 40, C solid 5,
// D data 2; four tiles, three blocks, extents (40, 0)-(5489, 7).
struct RepairTestHeader {
  std::vector<uint8_t> bytes = blank_tile_file_header(1);
  uint32_t slot_a, slot_b, slot_c, slot_d;
  // A must go in before B: they share home 40, so A takes slot 40 and B slot 41. The damage cases
  // that copy B over A or clear A depend on that order.
  RepairTestHeader() {
    slot_a = put_tile_entry(bytes, 40, 0, false, 0);
    slot_b = put_tile_entry(bytes, 40 + kSlotCount, 0, false, 1);
    slot_c = put_tile_entry(bytes, 60, 7, true, 5);
    slot_d = put_tile_entry(bytes, 70, 0, false, 2);
    store_u32(bytes.data(), header_v12::kTileCountOffset, 4);
    store_u32(bytes.data(), header_v12::kDataBlockCountOffset, 3);
    store_u32(bytes.data(), header_v12::kMinXOffset, 40);
    store_u32(bytes.data(), header_v12::kMinYOffset, 0);
    store_u32(bytes.data(), header_v12::kMaxXOffset, 40 + kSlotCount);
    store_u32(bytes.data(), header_v12::kMaxYOffset, 7);
  }
  // Writes to the given slot without a lookup, which lets a case build tables that regular
  // insertion would not produce.
  void set_slot(uint32_t slot, const SlotEntry& entry) { entry.encode(bytes.data() + tile_file::slot_offset(slot)); }
  SlotEntry slot(uint32_t slot) const { return tile_file::read_slot(bytes.data(), slot); }
};

// Each case damages a sound header in one way and names the tiles and block count that must
// remain. A block count that is too large comes down to the addressable limit, one below a used
// block goes up to cover it, and otherwise it stays at 3 even when dropping a tile leaves a block
// unused.
TEST(TileFileHeaderTest, RepairMakesDamagedHeadersConsistent) {
  struct Case {
    const char* name;
    void (*damage)(RepairTestHeader&);
    std::vector<uint32_t> surviving_x;  // of the tiles A (40), B, C (60), D (70)
    uint32_t block_count;
  };
  const uint32_t b = 40 + kSlotCount;
  const Case cases[] = {
      {"stale tile count",
       [](RepairTestHeader& h) { store_u32(h.bytes.data(), header_v12::kTileCountOffset, 1); },
       {40, b, 60, 70},
       3},
      {"entry outside the extents",
       [](RepairTestHeader& h) { store_u32(h.bytes.data(), header_v12::kMaxYOffset, 0); },
       {40, b, 60, 70},
       3},
      {"count 0 with zero extents",
       [](RepairTestHeader& h) {
         // Clears the six 32-bit fields at offsets 12 to 32. The table is untouched, so repair can
         // work the values out again from its entries.
         for (uint32_t offset = 12; offset < 36; offset += 4) store_u32(h.bytes.data(), offset, 0);
       },
       {40, b, 60, 70},
       3},
      {"duplicate left by an interrupted shift",
       [](RepairTestHeader& h) { h.set_slot(h.slot_a, h.slot(h.slot_b)); },
       {b, 60, 70},
       3},
      {"unreachable behind a free slot", [](RepairTestHeader& h) { h.set_slot(h.slot_a, SlotEntry{}); }, {60, 70}, 3},
      {"two entries on one block",
       [](RepairTestHeader& h) {
         SlotEntry d = h.slot(h.slot_d);
         // Block 0 already belongs to A. A sits in the lower slot and keeps it, while D is
         // dropped.
         d.content = 0;
         h.set_slot(h.slot_d, d);
       },
       {40, b, 60},
       3},
      {"block offset beyond 32 bits",
       [](RepairTestHeader& h) {
         SlotEntry d = h.slot(h.slot_d);
         // Valid block numbers end one below the limit, so this is the first one out of range.
         // 8192 is the size in bytes of a 1-bit tile.
         d.content = tile_file::addressable_blocks(8192);
         h.set_slot(h.slot_d, d);
       },
       {40, b, 60},
       3},
      {"block count beyond the blocks",
       [](RepairTestHeader& h) { store_u32(h.bytes.data(), header_v12::kDataBlockCountOffset, 0xFFFFFFFF); },
       {40, b, 60, 70},
       tile_file::addressable_blocks(8192)},
      {"block count below a used block",
       [](RepairTestHeader& h) { store_u32(h.bytes.data(), header_v12::kDataBlockCountOffset, 1); },
       {40, b, 60, 70},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RepairTestHeader header;
    c.damage(header);
    // The answer tells whether the header had to be changed, so each damaged header must give true
    // and the sound one at the end false.
    EXPECT_TRUE(tile_file::repair_on_open(header.bytes.data(), 8192));
    EXPECT_EQ(tile_file_inconsistency(header.bytes), "");
    std::vector<uint32_t> found;
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
      if (header.slot(slot).used) found.push_back(header.slot(slot).x);
    }
    std::sort(found.begin(), found.end());
    std::vector<uint32_t> expected = c.surviving_x;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(load_u32(header.bytes.data(), header_v12::kDataBlockCountOffset), c.block_count);
    const std::vector<uint8_t> repaired = header.bytes;
    EXPECT_FALSE(tile_file::repair_on_open(header.bytes.data(), 8192)) << "a second repair changes nothing";
    EXPECT_EQ(header.bytes, repaired);
  }
  RepairTestHeader sound;
  EXPECT_FALSE(tile_file::repair_on_open(sound.bytes.data(), 8192));
}

// The expected result comes from the lookup itself before the repair: an entry should survive
// exactly when looking up its tile leads back to its own slot.
TEST(TileFileHeaderTest, RepairKeepsExactlyWhatTheLookupReachesInRandomTables) {
  std::mt19937 random(23);
  // The fill of 1.0 matters because a full table has no free slot to end a probe, so entries far
  // from their home can still be reached.
  for (const double fill : {0.3, 0.9, 1.0}) {
    SCOPED_TRACE(fill);
    // Solid entries at random slots with keys from a small set: far from
    // their homes, behind free slots, and duplicated.
    std::vector<uint8_t> header = blank_tile_file_header(1);
    std::uniform_int_distribution<uint32_t> key_x(0, 3 * kSlotCount);
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
      if (std::uniform_real_distribution<double>(0, 1)(random) >= fill) continue;
      // The slot number as content tells copies of the same tile apart, and the entries are solid
      // so that it is not checked as a block number.
      SlotEntry{true, true, key_x(random), static_cast<uint32_t>(random() % 2), 0, slot}.encode(
          header.data() + tile_file::slot_offset(slot));
    }
    // Tiles with the content (the slot they were put in) of their copy found.
    std::set<std::tuple<uint32_t, uint32_t, uint32_t>> reached;
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
      const SlotEntry entry = tile_file::read_slot(header.data(), slot);
      if (entry.used && find_slot(header.data(), entry.x, entry.y) == static_cast<int32_t>(slot)) {
        reached.insert({entry.x, entry.y, entry.content});
      }
    }
    // The expected set has to be complete before this call, since repair changes the table in
    // place.
    tile_file::repair_on_open(header.data(), 8192);
    EXPECT_EQ(tile_file_inconsistency(header), "");
    std::set<std::tuple<uint32_t, uint32_t, uint32_t>> kept;
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
      const SlotEntry entry = tile_file::read_slot(header.data(), slot);
      if (entry.used) kept.insert({entry.x, entry.y, entry.content});
    }
    // Compares tiles and contents but not slots: an entry may move during the repair, but the copy
    // that survives must be the one the lookup found before.
    EXPECT_EQ(kept, reached);
    EXPECT_FALSE(tile_file::repair_on_open(header.data(), 8192));
  }
}

TEST(TileFileHeaderTest, DamagedFileOpensAndReadsItsSurvivingBlocks) {
  TempDir dir;
  RepairTestHeader header;
  header.set_slot(header.slot_a, header.slot(header.slot_b));  // B twice
  std::vector<uint8_t> file = header.bytes;
  // Fills the three blocks with 0x10, 0x11 and 0x12, so the pixels read back tell which block they
  // came from.
  for (uint8_t block = 0; block < 3; ++block) file.insert(file.end(), 8192, static_cast<uint8_t>(0x10 + block));
  write_file_text(dir.file("damaged.tm"), std::string(file.begin(), file.end()));

  std::shared_ptr<FileTileMap> map = open_read_only_tile_map(dir.file("damaged.tm"));
  ASSERT_NE(map, nullptr);
  // The header still says 4. A's entry was overwritten, and of the two copies of B one is kept,
  // which leaves B, C and D.
  EXPECT_EQ(map->tile_count(), 3u);
  const struct {
    TilePoint point;
    bool solid;
    uint32_t value;
  } expected[] = {{TilePoint{40 + kSlotCount, 0}, false, 0x11},
                  {TilePoint{60, 7}, true, 5},
                  {TilePoint{70, 0}, false, 0x12},
                  {TilePoint{40, 0}, true, 0}};
  // B must read block 1 and D block 2, C keeps its solid value, and the lost tile A reads as
  // white, which is solid 0.
  for (const auto& tile : expected) {
    std::shared_ptr<Tile> read = map->get_tile(tile.point);
    ASSERT_NE(read, nullptr);
    const std::shared_ptr<TileData> data = read->get_data();
    EXPECT_EQ(data->solid, tile.solid) << tile.point.x;
    if (tile.solid) {
      EXPECT_EQ(data->value, tile.value);
    } else {
      EXPECT_EQ(data->segment.data[0], tile.value);
      // The last byte is checked too, so a block read from a shifted offset or cut short would be
      // noticed.
      EXPECT_EQ(data->segment.data[8191], tile.value);
    }
  }
  EXPECT_EQ(tile_file_bytes(dir.file("damaged.tm")), file) << "a read-only open repairs in memory only";
}

}  // namespace
}  // namespace veltrin::mapping
