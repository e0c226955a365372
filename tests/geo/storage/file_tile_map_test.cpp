// Tests of the tile file through its tile map: the new file's bytes, the
// slot and block of a written tile, white and solid rewrites, freed blocks,
// the full table, the version-11 upgrade, short files, live tiles, clones,
// the date stamp, the log lines, and tiles that outlive their map.
#include "geo/storage/file_tile_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>

#include "geo/storage/change_tracked.h"
#include "geo/storage/file_tile_map_header.h"
#include "geo/storage/fstream_segmented_file.h"
#include "geo/storage/open_tile_map.h"
#include "geo/storage/read_only_segmented_file.h"
#include "geo/tiles/tile.h"
#include "support/named_log_capture.h"
#include "support/temp_dir.h"
#include "tile_file_checks.h"

namespace veltrin::mapping {
namespace {

using tile_file::header_v12;

// Makes a new tile file at path and a map over it, passing true to the stream file where tests
// that open an existing file pass false. Gives null when the header cannot be created, so callers
// check the result first.
std::shared_ptr<FileTileMap> file_map_create(const std::string& path, uint16_t zoom, uint16_t bits) {
  auto header = std::make_shared<FileTileMapHeader>();
  if (!header->create(std::make_shared<FStreamSegmentedFile>(path, true), zoom, bits)) return nullptr;
  return std::make_shared<FileTileMap>(header);
}

// Sets pixel (px, py) of a 1-bit tile through a writer's buffer.
void file_map_set_pixel(Tile& tile, uint32_t px, uint32_t py) {
  const std::shared_ptr<TileData> buffer = tile.begin_write();
  // Rows are 256 pixels long and a byte keeps its first pixel in its lowest bit. Pixel (9, 9) has
  // index 9 * 256 + 9 = 2313, which is bit 1 of byte 289. The OR leaves the other pixels as they
  // were.
  const uint32_t index = py * 256 + px;
  buffer->segment.data[index / 8] |= static_cast<uint8_t>(1u << (index % 8));
  tile.end_write(buffer);
  tile.merge();
}

// Makes every pixel of a tile value through a writer's buffer.
void file_map_fill(Tile& tile, uint32_t value) {
  const std::shared_ptr<TileData> buffer = tile.begin_write();
  // A tile filled this way holds one value throughout, so storing it takes a table entry with the
  // value instead of a data block, and with value 0 not even the entry.
  buffer->fill(value);
  tile.end_write(buffer);
  tile.merge();
}

// Gives an empty vector when the file ends before offset + length, so a short file fails the
// comparison instead of being read past its end. Callers that index into the result have to check
// its size first.
std::vector<uint8_t> file_map_range(const std::string& path, size_t offset, size_t length) {
  const std::vector<uint8_t> bytes = tile_file_bytes(path);
  if (bytes.size() < offset + length) return {};
  return std::vector<uint8_t>(bytes.begin() + offset, bytes.begin() + offset + length);
}

class FileTileMapTest : public ::testing::Test {
 protected:
  // Declared before path_ because members are set up in this order and path_ asks dir_ for its
  // name.
  TempDir dir_;
  std::string path_ = dir_.file("layer.tm");
};

TEST_F(FileTileMapTest, NewFileIsExactlyTheHeader) {
  auto map = file_map_create(path_, 20, 1);
  ASSERT_NE(map, nullptr);
  const std::vector<uint8_t> bytes = tile_file_bytes(path_);
  ASSERT_EQ(bytes.size(), 65536u);
  // The version 12 is stored low byte first at offset 4, and the zoom 20 and depth 1 passed in
  // above follow as 16-bit values at 8 and 10.
  const std::vector<uint8_t> start{0xbc, 0xad, 0x52, 0x23, 0x0c, 0x00, 0x00, 0x00, 0x14, 0x00, 0x01, 0x00};
  EXPECT_TRUE(std::equal(start.begin(), start.end(), bytes.begin()));
  // Bytes 36 to 39 are left out of the zero checks: they hold the month and year of creation,
  // which depend on the day of the run.
  EXPECT_TRUE(std::all_of(bytes.begin() + 12, bytes.begin() + 36, [](uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::all_of(bytes.begin() + 40, bytes.end(), [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(load_u16(bytes.data(), 36), map->header()->month());
  EXPECT_EQ(load_u16(bytes.data(), 38), map->header()->year());
  EXPECT_GE(map->header()->year(), 2024);
  EXPECT_TRUE(map->extents().empty);
  EXPECT_EQ(map->format, (TileMapFormat{0, 1024, 0, 1, 20, 1}));
  std::vector<TilePoint> points;
  map->list_tiles(points);
  EXPECT_TRUE(points.empty());
}

// An unknown depth still gives a map, with pixel type -1, zoom 20 although 18 was asked for, and
// no bits per pixel. Such a map hands out no tile and refuses to store one.
TEST_F(FileTileMapTest, FormatFollowsTheDepthAndUnknownDepthsStoreNothing) {
  const struct {
    uint16_t bits;
    TileMapFormat format;
  } cases[] = {{1, {0, 1024, 0, 1, 18, 1}},   {8, {0, 1024, 0, 2, 18, 8}},   {16, {0, 1024, 0, 5, 18, 16}},
               {32, {0, 1024, 0, 4, 18, 32}}, {24, {0, 1024, 0, -1, 20, 0}}, {0, {0, 1024, 0, -1, 20, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    auto map = file_map_create(path_, 18, c.bits);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->format, c.format);
    std::shared_ptr<Tile> tile = map->get_tile(TilePoint{1, 1});
    EXPECT_EQ(tile != nullptr, c.format.bits_per_pixel != 0);
    if (c.format.bits_per_pixel == 0) {
      // get_tile gives nothing here, so the tile is built by hand with 8192 bytes, 256 * 256
      // pixels of 1 bit. The set pixel keeps it from being white.
      auto foreign = std::make_shared<Tile>(Tile::BeginWriteCallback{}, TilePoint{1, 1}, make_segment(8192), 1);
      file_map_set_pixel(*foreign, 0, 0);
      EXPECT_FALSE(map->write_tile(foreign));
    }
  }
}

TEST_F(FileTileMapTest, OnePixelGoesToSlot3232AndBlockZero) {
  auto map = file_map_create(path_, 20, 1);
  const TilePoint point{524288, 524288};
  std::shared_ptr<Tile> tile = map->get_tile(point);
  ASSERT_NE(tile, nullptr);
  file_map_set_pixel(*tile, 1, 0);
  ASSERT_TRUE(map->write_tile(tile));
  // The table starts at byte 148 and a slot takes 12 bytes: 148 + 3232 * 12 = 38932. The literal
  // number pins the file layout should slot_offset change.
  EXPECT_EQ(38932u, tile_file::slot_offset(3232));
  EXPECT_EQ(file_map_range(path_, 38932, 12),
            (std::vector<uint8_t>{0x01, 0x00, 0x20, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
  // Blocks follow the 65536-byte header without a gap. A 1-bit tile takes 8192 bytes, so block n
  // starts at 65536 + n * 8192. Pixel (1, 0) is bit 1 of byte 0, hence the 0x02 below.
  const std::vector<uint8_t> block = file_map_range(path_, 65536, 8192);
  ASSERT_EQ(block.size(), 8192u);
  EXPECT_EQ(block[0], 0x02);
  EXPECT_TRUE(std::all_of(block.begin() + 1, block.end(), [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(map->tile_count(), 1u);
  EXPECT_EQ(map->data_tile_count(), 1u);
  EXPECT_EQ(map->extents().min, point);
  EXPECT_EQ(map->extents().max, point);
  const std::vector<uint8_t> header = file_map_range(path_, 0, 65536);
  EXPECT_EQ(load_u32(header.data(), header_v12::kTileCountOffset), 1u);
  EXPECT_EQ(load_u32(header.data(), header_v12::kDataBlockCountOffset), 1u);
  for (uint32_t offset = header_v12::kMinXOffset; offset <= header_v12::kMaxYOffset; offset += 4) {
    EXPECT_EQ(load_u32(header.data(), offset), 524288u);
  }

  // Pixel (0, 1) is bit 0 of byte 32, in the next block.
  std::shared_ptr<Tile> second = map->get_tile(TilePoint{3, 4});
  file_map_set_pixel(*second, 0, 1);
  ASSERT_TRUE(map->write_tile(second));
  const std::vector<uint8_t> next = file_map_range(path_, 65536 + 8192, 8192);
  ASSERT_EQ(next.size(), 8192u);
  EXPECT_EQ(next[32], 0x01);
  EXPECT_EQ(std::count(next.begin(), next.end(), 0), 8191);
}

// Storing a tile that has turned white removes its table entry and gives its block back.
// data_tile_count stays at 1 because it counts the blocks the file has room for, free ones
// included.
TEST_F(FileTileMapTest, WhiteRewriteFreesTheSlotAndTheBlock) {
  auto map = file_map_create(path_, 20, 1);
  std::shared_ptr<Tile> tile = map->get_tile(TilePoint{5, 6});
  file_map_set_pixel(*tile, 9, 9);
  ASSERT_TRUE(map->write_tile(tile));
  file_map_fill(*tile, 0);
  ASSERT_TRUE(map->write_tile(tile));
  EXPECT_EQ(map->tile_count(), 0u);
  EXPECT_EQ(map->data_tile_count(), 1u);
  std::vector<TilePoint> points;
  map->list_tiles(points);
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(tile_file_inconsistency(file_map_range(path_, 0, 65536)), "");

  // A free block is used before the file grows. Otherwise this tile would take block 1 and the
  // count would be 2.
  std::shared_ptr<Tile> other = map->get_tile(TilePoint{7, 7});
  file_map_set_pixel(*other, 0, 0);
  ASSERT_TRUE(map->write_tile(other));
  EXPECT_EQ(map->data_tile_count(), 1u) << "block 0 reused";
  EXPECT_EQ(file_map_range(path_, 65536, 1), std::vector<uint8_t>{0x01});
}

// A white tile gets neither slot nor block, yet its position still counts for the extents: storing
// (12, 34) sets them while the table stays zero and the file keeps its 65536 bytes.
TEST_F(FileTileMapTest, WhiteTileToAnEmptyFileOnlyGrowsTheExtents) {
  auto map = file_map_create(path_, 20, 1);
  std::shared_ptr<Tile> tile = map->get_tile(TilePoint{12, 34});
  ASSERT_TRUE(map->write_tile(tile));
  const std::vector<uint8_t> header = file_map_range(path_, 0, 65536);
  EXPECT_EQ(load_u32(header.data(), header_v12::kTileCountOffset), 0u);
  EXPECT_TRUE(std::all_of(header.begin() + header_v12::kTableOffset, header.end(), [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(load_u32(header.data(), header_v12::kMinXOffset), 12u);
  EXPECT_EQ(load_u32(header.data(), header_v12::kMaxYOffset), 34u);
  EXPECT_EQ(tile_file_bytes(path_).size(), 65536u);
}

TEST_F(FileTileMapTest, SolidRewriteFreesItsBlockForTheNextDataTile) {
  auto map = file_map_create(path_, 20, 8);
  std::vector<std::shared_ptr<Tile>> tiles;
  // Each tile gets one byte of 9 at its own offset, which keeps it from being uniform, so the four
  // take blocks 0 to 3 in order.
  for (uint32_t x = 0; x < 4; ++x) {
    tiles.push_back(map->get_tile(TilePoint{x, 0}));
    const std::shared_ptr<TileData> buffer = tiles.back()->begin_write();
    buffer->segment.data[x] = 9;
    tiles.back()->end_write(buffer);
    ASSERT_TRUE(map->write_tile(tiles.back()));
  }
  ASSERT_EQ(map->data_tile_count(), 4u);
  file_map_fill(*tiles[3], 5);  // had block 3
  ASSERT_TRUE(map->write_tile(tiles[3]));
  std::shared_ptr<Tile> fresh = map->get_tile(TilePoint{9, 9});
  const std::shared_ptr<TileData> buffer = fresh->begin_write();
  buffer->segment.data[100] = 0x77;
  fresh->end_write(buffer);
  ASSERT_TRUE(map->write_tile(fresh));
  EXPECT_EQ(map->data_tile_count(), 4u);
  // An 8-bit tile takes 65536 bytes, so block 3 starts after the header and three blocks. Byte 100
  // of the tile is then at 65536 + 196608 + 100 = 262244.
  EXPECT_EQ(file_map_range(path_, 65536 + 3 * 65536 + 100, 1), std::vector<uint8_t>{0x77});
  // A held tile is handed out again as it is. Letting go of them makes the next get_tile build the
  // tile from its stored value.
  tiles.clear();
  fresh.reset();
  std::shared_ptr<Tile> solid = map->get_tile(TilePoint{3, 0});
  EXPECT_TRUE(solid->get_data()->solid);
  EXPECT_EQ(solid->get_data()->value, 5u);
}

// store_uniform takes a point and a value, not a tile. A user's tile would go on showing the old
// pixels, so the map refuses while one is held, and also when no batch is open. A refused call
// leaves the stored tile as it was.
TEST_F(FileTileMapTest, AUniformTileIsStoredWithoutItsPixelsOnlyWithinABatchAndWhileNobodyHoldsIt) {
  // Tile (3, 0) holds data block 0 before.
  const TilePoint stored_point{3, 0};
  struct Case {
    const char* name;
    bool batch;
    bool held;
    uint32_t value;
    bool stored;
    std::string after;
  };
  const std::vector<Case> cases = {
      {"in a batch", true, false, 6, true, "solid 6"},
      {"white in a batch", true, false, 0, true, "white"},
      {"outside a batch", false, false, 6, false, "pattern 1"},
      {"held by a user", true, true, 6, false, "pattern 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path_);
    auto map = file_map_create(path_, 20, 8);
    {
      // The inner scope lets go of this tile before the store. Kept alive, it would count as held
      // and turn the first two cases into refusals. The one differing byte forces it into a data
      // block, which a plain fill would not need.
      std::shared_ptr<Tile> tile = map->get_tile(stored_point);
      file_map_fill(*tile, 1);
      const std::shared_ptr<TileData> buffer = tile->begin_write();
      buffer->segment.data[0] = 2;
      tile->end_write(buffer);
      ASSERT_TRUE(map->write_tile(tile));
    }
    std::shared_ptr<Tile> holder = c.held ? map->get_tile(stored_point) : nullptr;
    if (c.batch) map->begin_batch();
    EXPECT_EQ(map->store_uniform(stored_point, c.value), c.stored);
    EXPECT_TRUE(map->end_batch());
    holder.reset();
    EXPECT_EQ(map->data_tile_count(), 1u);
    EXPECT_EQ(tile_state(*map, stored_point), c.after);
    EXPECT_EQ(tile_file_inconsistency(file_map_range(path_, 0, 65536)), "");
    // A block freed by the store is handed out again after the batch.
    std::shared_ptr<Tile> next = map->get_tile(TilePoint{9, 9});
    file_map_set_pixel(*next, 1, 1);
    ASSERT_TRUE(map->write_tile(next));
    // A stored uniform value freed block 0 and this tile takes it, so the count stays 1. After a
    // refusal block 0 is still in use and the tile adds block 1, which makes 2.
    EXPECT_EQ(map->data_tile_count(), c.stored ? 1u : 2u);
  }
}

TEST_F(FileTileMapTest, TilesSharingAHomeSlotTakeConsecutiveSlots) {
  auto map = file_map_create(path_, 20, 1);
  // Both points have slot 0 as their home. The second finds it taken and goes into the next slot,
  // so a lookup has to go on past entries of other tiles.
  for (uint32_t x : {0u, 5449u}) {
    std::shared_ptr<Tile> tile = map->get_tile(TilePoint{x, 0});
    file_map_set_pixel(*tile, x == 0 ? 1 : 2, 0);
    ASSERT_TRUE(map->write_tile(tile));
  }
  const std::vector<uint8_t> header = file_map_range(path_, 0, 65536);
  EXPECT_EQ(tile_file::read_slot(header.data(), 0).x, 0u);
  EXPECT_EQ(tile_file::read_slot(header.data(), 1).x, 5449u);
  std::shared_ptr<FileTileMap> reopened = open_read_only_tile_map(path_);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->get_tile(TilePoint{0, 0})->get_data()->segment.data[0], 0x02);
  EXPECT_EQ(reopened->get_tile(TilePoint{5449, 0})->get_data()->segment.data[0], 0x04);
}

TEST_F(FileTileMapTest, FullTableRefusesTheNextTileWithOneFatalLinePerOpening) {
  std::vector<uint8_t> header = blank_tile_file_header(1);
  // Builds the full table directly in the header bytes from solid tiles at (x, 0), which need no
  // data blocks. The tile count is then set by hand to match.
  for (uint32_t x = 0; x < tile_file::kSlotCount; ++x) put_tile_entry(header, x, 0, true, 1);
  store_u32(header.data(), header_v12::kTileCountOffset, tile_file::kSlotCount);
  write_file_text(path_, std::string(header.begin(), header.end()));

  NamedLogCapture log("veltrin.mapping.tilemap", 1);
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    std::shared_ptr<FileTileMap> map = open_file_tile_map(path_, 20, 1);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->get_tile(TilePoint{9000, 0}), nullptr);
    EXPECT_EQ(map->get_tile(TilePoint{9001, 0}), nullptr);
    auto stranger = std::make_shared<Tile>(Tile::BeginWriteCallback{}, TilePoint{9002, 0}, 1u, 8192u, 1u);
    EXPECT_FALSE(map->write_tile(stranger));
    // Three refusals leave one line, for the first point. The second pass shows that a new opening
    // of the same file tells it again.
    const std::vector<std::string> lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with(": [9000,0]: Out of tile indexes, failing")) << lines[0];

    std::shared_ptr<Tile> stored = map->get_tile(TilePoint{17, 0});
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->get_data()->value, 1u);
    file_map_set_pixel(*stored, 3, 3);
    EXPECT_TRUE(map->write_tile(stored)) << "stored tiles stay writable";
    EXPECT_EQ(map->tile_count(), tile_file::kSlotCount);
  }
  // A fresh opening has not told its line yet. Here the first refusal comes from write_tile, which
  // words it differently.
  std::shared_ptr<FileTileMap> writer = open_file_tile_map(path_, 20, 1);
  auto stranger = std::make_shared<Tile>(Tile::BeginWriteCallback{}, TilePoint{9002, 0}, 1u, 8192u, 1u);
  EXPECT_FALSE(writer->write_tile(stranger));
  const std::vector<std::string> lines = log.take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].ends_with(": [9002,0]: Failed to find tile index for write")) << lines[0];
}

TEST_F(FileTileMapTest, AFullTableAnswersMissingTilesAtOnceAndTakesATileAgainOnceOneLeaves) {
  std::vector<uint8_t> header = blank_tile_file_header(1);
  for (uint32_t x = 0; x < tile_file::kSlotCount; ++x) put_tile_entry(header, x, 0, true, 1);
  store_u32(header.data(), header_v12::kTileCountOffset, tile_file::kSlotCount);
  write_file_text(path_, std::string(header.begin(), header.end()));
  std::shared_ptr<FileTileMap> map = open_file_tile_map(path_, 20, 1);
  ASSERT_NE(map, nullptr);
  // Walking the whole table for each of them would take minutes here.
  const auto start = std::chrono::steady_clock::now();
  // The table holds tiles of row 0, so these points of row 1 are missing. The limit of 20 seconds
  // leaves room for a slow machine and is still far below a full walk per lookup.
  for (uint32_t x = 0; x < 200000; ++x) ASSERT_EQ(map->get_tile(TilePoint{x, 1}), nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

  std::shared_ptr<Tile> leaving = map->get_tile(TilePoint{17, 0});
  ASSERT_NE(leaving, nullptr);
  // Turning the tile white frees its slot when it is stored, which must also end the quick refusal
  // of new points.
  file_map_fill(*leaving, 0);
  ASSERT_TRUE(map->write_tile(leaving));
  EXPECT_EQ(map->tile_count(), tile_file::kSlotCount - 1);
  std::shared_ptr<Tile> arriving = map->get_tile(TilePoint{9000, 1});
  ASSERT_NE(arriving, nullptr);
  file_map_fill(*arriving, 1);
  ASSERT_TRUE(map->write_tile(arriving));
  EXPECT_EQ(map->get_tile(TilePoint{9001, 1}), nullptr);
  map.reset();
  const std::vector<uint8_t> stored = file_map_range(path_, 0, header_v12::kSize);
  EXPECT_EQ(tile_file_inconsistency(stored), "");
  std::shared_ptr<FileTileMap> reopened = open_file_tile_map(path_, 20, 1);
  EXPECT_EQ(reopened->tile_count(), tile_file::kSlotCount);
  ASSERT_NE(reopened->get_tile(TilePoint{9000, 1}), nullptr);
  EXPECT_EQ(reopened->get_tile(TilePoint{9000, 1})->get_data()->value, 1u);
  EXPECT_EQ(reopened->get_tile(TilePoint{17, 0}), nullptr) << "full again, the freed tile has no slot";
}

TEST_F(FileTileMapTest, VersionElevenFileIsUpgradedOnDisk) {
  std::vector<uint8_t> v11(65536, 0);
  store_u32(v11.data(), 0, tile_file::kMagic);
  store_u32(v11.data(), 4, 11);
  store_u16(v11.data(), 8, 20);
  store_u16(v11.data(), 10, 1);
  // Version 11 keeps month and year at 40 and 42, version 12 at 36 and 38, and its table starts at
  // 152 instead of 148. The checks after the upgrade look for the values in their new places.
  store_u16(v11.data(), 40, 3);
  store_u16(v11.data(), 42, 2018);
  // The 16-bit field at byte 8 of an entry is 0xFFFF, or -1, in the entries without a tile. Entry
  // 0 gets its tile below, at 152, 156 and 160.
  for (uint32_t i = 0; i < tile_file::header_v11::kEntryCount; ++i) store_u16(v11.data(), 152 + i * 12 + 8, 0xFFFF);
  store_u32(v11.data(), 152, 10);
  store_u32(v11.data(), 156, 20);
  store_u16(v11.data(), 160, 0xFFFE);  // -2: solid, all bits set
  store_u32(v11.data(), 16, 1);        // tile_count
  write_file_text(path_, std::string(v11.begin(), v11.end()));

  NamedLogCapture log("veltrin.mapping.tilemap", 4);
  std::shared_ptr<FileTileMap> map = open_file_tile_map(path_, 20, 1);
  ASSERT_NE(map, nullptr);
  const std::vector<NamedLogCapture::Record> records = log.take_records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_TRUE(std::regex_match(records[0].message, std::regex("TileMap: 0x[0-9a-f]+: Opening file")))
      << records[0].message;
  EXPECT_TRUE(std::regex_match(records[1].message, std::regex("TileMap: 0x[0-9a-f]+: Upgrading from version 11")))
      << records[1].message;
  EXPECT_EQ(records[0].source, "veltrin::mapping::FileTileMapHeader::open");

  // Read from disk while the map is still open: the upgrade is written during opening, not left
  // for the first stored tile.
  const std::vector<uint8_t> disk = file_map_range(path_, 0, 65536);
  EXPECT_EQ(load_u32(disk.data(), 4), 12u);
  EXPECT_EQ(load_u16(disk.data(), 36), 3);
  EXPECT_EQ(load_u16(disk.data(), 38), 2018);
  const int32_t slot = tile_file::find_slot(disk.data(), 10, 20);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(tile_file::read_slot(disk.data(), static_cast<uint32_t>(slot)),
            (tile_file::SlotEntry{true, true, 10, 20, 0, 0xFFFFFFFF}));
  EXPECT_EQ(map->get_tile(TilePoint{10, 20})->get_data()->value, 0xFFFFFFFFu);
}

TEST_F(FileTileMapTest, ShortOrForeignHeadersDoNotOpen) {
  // The length 8 is given because the text holds zero bytes; without it the string would end after
  // the version's first byte. The padded cases with a bad magic or version come to 8 + 65528 =
  // 65536 bytes, a full header, so their size is not what fails.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"8 valid bytes", std::string("\xbc\xad\x52\x23\x0c\x00\x00\x00", 8)},
      {"short header", std::string("\xbc\xad\x52\x23\x0c\x00\x00\x00", 8) + std::string(1000, '\0')},
      {"wrong magic", std::string("\xbc\xad\x52\x24\x0c\x00\x00\x00", 8) + std::string(65528, '\0')},
      {"version 13", std::string("\xbc\xad\x52\x23\x0d\x00\x00\x00", 8) + std::string(65528, '\0')},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file_text(path_, c.bytes);
    auto header = std::make_shared<FileTileMapHeader>();
    EXPECT_FALSE(header->open(std::make_shared<FStreamSegmentedFile>(path_, false)));
    EXPECT_EQ(read_file_text(path_), c.bytes) << "nothing written";
  }
  auto header = std::make_shared<FileTileMapHeader>();
  EXPECT_FALSE(header->open(std::make_shared<FStreamSegmentedFile>(dir_.file("missing.tm"), false)));
}

TEST_F(FileTileMapTest, LiveTilesAreSharedAcrossClonesWhileHeld) {
  auto map = file_map_create(path_, 20, 1);
  NamedLogCapture log("veltrin.mapping.tilemap", 5);
  std::shared_ptr<Tile> first = map->get_tile(TilePoint{2, 2});
  EXPECT_EQ(map->get_tile(TilePoint{2, 2}), first);
  // A clone is a new map object but finds the same live tile, so users of both draw into one set
  // of pixels.
  std::shared_ptr<TileSource> clone = map->clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone.get(), map.get());
  EXPECT_EQ(clone->get_tile(TilePoint{2, 2}), first);
  EXPECT_EQ(log.take().size(), 1u) << "read once";
  // This drops the last holder. Neither the map nor its clone keeps a tile alive by itself, so the
  // next request has to read again.
  first.reset();
  map->get_tile(TilePoint{2, 2});
  const std::vector<NamedLogCapture::Record> again = log.take_records();
  ASSERT_EQ(again.size(), 1u) << "released, then read anew";
  EXPECT_TRUE(std::regex_match(again[0].message,
                               std::regex("TileMap: 0x[0-9a-f]+: \\[2,2\\] = [0-9]+: Unallocated, returning white @ "
                                          "0x[0-9a-f]+")))
      << again[0].message;
  EXPECT_EQ(again[0].source, "veltrin::mapping::FileTileMapHeader::get_tile");
}

TEST_F(FileTileMapTest, WriteLogLinesNameSlotBlockAndTile) {
  auto map = file_map_create(path_, 20, 1);
  std::shared_ptr<Tile> tile = map->get_tile(TilePoint{524288, 524288});
  file_map_set_pixel(*tile, 1, 0);
  NamedLogCapture log("veltrin.mapping.tilemap", 5);
  ASSERT_TRUE(map->write_tile(tile));
  file_map_fill(*tile, 1);
  ASSERT_TRUE(map->write_tile(tile));
  file_map_fill(*tile, 0);
  ASSERT_TRUE(map->write_tile(tile));
  std::vector<std::string> texts;
  const std::regex shape("TileMap: 0x[0-9a-f]+: \\[524288,524288\\] = 3232: (.*) @ 0x[0-9a-f]+");
  for (const std::string& line : log.take()) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, shape)) << line;
    texts.push_back(match[1]);
  }
  // The first store gives three lines. The solid one gives two, since it no longer needs block 0
  // and releases it, and the white one gives the last.
  const std::vector<std::string> expected{"Allocated data index 0", "Stored tile data 0",
                                          "Marked as in-use",       "Storing solid tile 1",
                                          "Released data index 0",  "Not storing completely white tile"};
  EXPECT_EQ(texts, expected);
}

TEST_F(FileTileMapTest, StoringWaitsForTheWriterToGiveThePixelsBack) {
  auto map = file_map_create(path_, 20, 1);
  std::shared_ptr<Tile> tile = map->get_tile(TilePoint{4, 4});
  const std::shared_ptr<TileData> buffer = tile->begin_write();
  buffer->segment.data[0] = 0x81;
  // Storing now could save half-drawn pixels, so write_tile returns false and assigns no slot. The
  // same call works once end_write has returned the buffer.
  EXPECT_FALSE(map->write_tile(tile)) << "a writer holds the pixels";
  EXPECT_EQ(map->tile_count(), 0u);
  EXPECT_EQ(tile->get_data(), buffer) << "the tile keeps its data";
  tile->end_write(buffer);
  ASSERT_TRUE(map->write_tile(tile));
  EXPECT_EQ(file_map_range(path_, 65536, 1), std::vector<uint8_t>{0x81});
}

TEST_F(FileTileMapTest, TileKeptAfterItsMapIsGoneCanStillBeDrawnInto) {
  std::shared_ptr<Tile> kept;
  {
    auto map = file_map_create(path_, 20, 1);
    kept = map->get_tile(TilePoint{8, 8});
  }
  // Drawing into a tile reaches back to the map that made it, as the widened extents in the next
  // test show. It has to cope with a map that is gone.
  file_map_set_pixel(*kept, 0, 0);
  EXPECT_EQ(kept->get_data()->segment.data[0], 0x01);
}

TEST_F(FileTileMapTest, DrawingIntoATileWidensTheExtentsAtOnce) {
  auto map = file_map_create(path_, 20, 1);
  std::shared_ptr<Tile> tile = map->get_tile(TilePoint{30, 40});
  EXPECT_TRUE(map->extents().empty);
  // No pixel changes and nothing is stored. Taking a buffer and giving it back is enough to widen
  // the extents, while get_tile alone is not.
  tile->end_write(tile->begin_write());
  EXPECT_EQ(map->extents().min, (TilePoint{30, 40}));
}

TEST_F(FileTileMapTest, MissingBlockReadsWhiteAndTheMapWritesOnAfterwards) {
  {
    auto map = file_map_create(path_, 20, 1);
    std::shared_ptr<Tile> tile = map->get_tile(TilePoint{1, 2});
    file_map_set_pixel(*tile, 5, 5);
    ASSERT_TRUE(map->write_tile(tile));
  }
  // Cuts block 0 to 100 of its 8192 bytes while its table entry stays in place, so the entry
  // points to data the file no longer has.
  std::filesystem::resize_file(path_, 65536 + 100);
  std::shared_ptr<FileTileMap> map = open_file_tile_map(path_, 20, 1);
  ASSERT_NE(map, nullptr);
  NamedLogCapture log("veltrin.mapping.tilemap", 1);
  std::shared_ptr<Tile> missing = map->get_tile(TilePoint{1, 2});
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->get_data()->solid);
  EXPECT_EQ(missing->get_data()->value, 0u);
  const std::vector<std::string> lines = log.take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(": [1,2] = "), std::string::npos);
  EXPECT_NE(lines[0].find(": Missing data @ 0x"), std::string::npos);

  std::shared_ptr<Tile> other = map->get_tile(TilePoint{3, 3});
  file_map_set_pixel(*other, 0, 0);
  EXPECT_TRUE(map->write_tile(other)) << "the failed read does not end the map's writing";
}

TEST_F(FileTileMapTest, DateStampThroughAReadOnlyHandleChangesMemoryOnly) {
  {
    auto map = file_map_create(path_, 20, 1);
    ASSERT_NE(map, nullptr);
  }
  std::vector<uint8_t> bytes = tile_file_bytes(path_);
  store_u16(bytes.data(), header_v12::kYearOffset, 2000);
  store_u16(bytes.data(), header_v12::kMonthOffset, 1);
  write_file_text(path_, std::string(bytes.begin(), bytes.end()));
  auto header = std::make_shared<FileTileMapHeader>();
  ASSERT_TRUE(
      header->open(std::make_shared<ReadOnlySegmentedFile>(std::make_shared<FStreamSegmentedFile>(path_, false))));
  EXPECT_EQ(header->year(), 2000);
  // stamp_date reports success although the file cannot change, so its result does not tell
  // whether the date reached the disk.
  EXPECT_TRUE(header->stamp_date());
  EXPECT_GE(header->year(), 2024);
  EXPECT_EQ(tile_file_bytes(path_), bytes);

  auto writable = std::make_shared<FileTileMapHeader>();
  ASSERT_TRUE(writable->open(std::make_shared<FStreamSegmentedFile>(path_, false)));
  ASSERT_TRUE(writable->stamp_date());
  EXPECT_EQ(load_u16(tile_file_bytes(path_).data(), header_v12::kYearOffset), writable->year());
}

}  // namespace
}  // namespace veltrin::mapping
