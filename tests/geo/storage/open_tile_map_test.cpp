// Tests of opening tile files by path: missing and empty files are created,
// files that do not open are moved aside whole and replaced, a file that
// cannot be moved aside is left untouched, and read-only opens write nothing.
#include "geo/storage/open_tile_map.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "geo/storage/file_tile_map.h"
#include "geo/storage/file_tile_map_header.h"
#include "geo/tiles/tile.h"
#include "support/named_log_capture.h"
#include "support/temp_dir.h"
#include "tile_file_checks.h"

namespace veltrin::mapping {
namespace {

const std::string kOpenTestHeaderStart("\xbc\xad\x52\x23\x0c\x00\x00\x00", 8);

TEST(OpenTileMapTest, CreatesMissingAndEmptyFiles) {
  for (bool exists : {false, true}) {
    SCOPED_TRACE(exists ? "empty" : "missing");
    TempDir dir;
    const std::string path = dir.file("coverage.tm");
    if (exists) write_file_text(path, "");
    std::shared_ptr<FileTileMap> map = open_file_tile_map(path, 19, 8);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->format, TileMapFormat::from_pixel_type(2, 19));
    EXPECT_EQ(std::filesystem::file_size(path), 65536u);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
  }
}

TEST(OpenTileMapTest, MovesFilesThatDoNotOpenAsideAndStartsAnew) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"4 garbage bytes", "abcd"},
      {"wrong magic", std::string("\xbc\xad\x52\x24\x0c\x00\x00\x00", 8) + std::string(65528, '\x01')},
      {"version 13", std::string("\xbc\xad\x52\x23\x0d\x00\x00\x00", 8) + std::string(65528, '\x02')},
      {"short header", kOpenTestHeaderStart + std::string(500, '\x03')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("coverage.tm");
    write_file_text(path + ".damaged", "an older damaged file");
    write_file_text(path, c.bytes);
    NamedLogCapture log("veltrin.mapping.tilemap", 1);
    std::shared_ptr<FileTileMap> map = open_file_tile_map(path, 20, 1);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(read_file_text(path + ".damaged"), c.bytes);
    EXPECT_EQ(std::filesystem::file_size(path), 65536u);
    EXPECT_EQ(map->tile_count(), 0u);
    const std::vector<std::string> lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "TileMap: " + path + ": Moved damaged file to " + path + ".damaged");
  }
}

TEST(OpenTileMapTest, LeavesTheFileWhenItCannotBeMovedAside) {
  TempDir dir;
  const std::string path = dir.file("coverage.tm");
  std::filesystem::create_directory(path + ".damaged");
  write_file_text(path + ".damaged/keep", "x");
  write_file_text(path, "abcd");
  EXPECT_EQ(open_file_tile_map(path, 20, 1), nullptr);
  EXPECT_EQ(read_file_text(path), "abcd");
}

TEST(OpenTileMapTest, OpensStoredTilesAgain) {
  TempDir dir;
  const std::string path = dir.file("coverage.tm");
  {
    std::shared_ptr<FileTileMap> map = open_file_tile_map(path, 20, 1);
    std::shared_ptr<Tile> tile = map->get_tile(TilePoint{6, 6});
    const std::shared_ptr<TileData> buffer = tile->begin_write();
    buffer->segment.data[3] = 0x40;
    tile->end_write(buffer);
    ASSERT_TRUE(map->write_tile(tile));
  }
  std::shared_ptr<FileTileMap> again = open_file_tile_map(path, 20, 1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->tile_count(), 1u);
  EXPECT_EQ(again->get_tile(TilePoint{6, 6})->get_data()->segment.data[3], 0x40);
  EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

TEST(OpenTileMapTest, ReadOnlyOpenNeedsAGoodFileAndWritesNothing) {
  TempDir dir;
  const std::string path = dir.file("coverage.tm");
  EXPECT_EQ(open_read_only_tile_map(path), nullptr);
  EXPECT_FALSE(std::filesystem::exists(path));
  write_file_text(path, "abcd");
  EXPECT_EQ(open_read_only_tile_map(path), nullptr);
  EXPECT_EQ(read_file_text(path), "abcd");

  ASSERT_NE(open_file_tile_map(dir.file("good.tm"), 20, 1), nullptr);
  const std::vector<uint8_t> before = tile_file_bytes(dir.file("good.tm"));
  std::shared_ptr<FileTileMap> map = open_read_only_tile_map(dir.file("good.tm"));
  ASSERT_NE(map, nullptr);
  std::shared_ptr<Tile> tile = map->get_tile(TilePoint{1, 1});
  const std::shared_ptr<TileData> buffer = tile->begin_write();
  buffer->segment.data[0] = 1;
  tile->end_write(buffer);
  EXPECT_TRUE(map->write_tile(tile));
  EXPECT_EQ(tile_file_bytes(dir.file("good.tm")), before);
}

}  // namespace
}  // namespace veltrin::mapping
