// Tests of opening tile files by path: missing and empty files are created,
// files that do not open are moved aside whole to a dated name, never over
// an older copy, and replaced, the links are told, a file that cannot be
// moved aside is left untouched, read-only opens write nothing, and a new
// map to draw into reads whole before its batch ends.
#include "geo/storage/open_tile_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "geo/storage/file_tile_map.h"
#include "geo/storage/file_tile_map_header.h"
#include "geo/storage/tile_file_links.h"
#include "geo/tiles/tile.h"
#include "support/manual_clock.h"
#include "support/named_log_capture.h"
#include "support/temp_dir.h"
#include "tile_file_checks.h"

namespace veltrin::mapping {
namespace {

// The length is given because the bytes include zeros; without it the text would end after the
// 0x0c.
const std::string kOpenTestHeaderStart("\xbc\xad\x52\x23\x0c\x00\x00\x00", 8);
// 14 November 2023, 22:13:20 UTC.
constexpr int64_t kOpenTestWallUs = 1'700'000'000'000'000;
constexpr char kOpenTestStamp[] = ".damaged-20231114_221320";

// Installed for one test: keeps what it is told.
class RecordingTileFileLinks final : public TileFileLinks {
 public:
  // Hooks itself in for its lifetime and clears the hook at the end, since the pointer would
  // otherwise dangle into the next test. Two at once would replace each other.
  RecordingTileFileLinks() { set_tile_file_links(this); }
  ~RecordingTileFileLinks() override { set_tile_file_links(nullptr); }
  void damaged_file_kept(const std::string& path, const std::string& kept_path) override {
    kept.emplace_back(path, kept_path);
  }
  std::vector<std::pair<std::string, std::string>> kept;
};

TEST(OpenTileMapTest, CreatesMissingAndEmptyFiles) {
  for (bool exists : {false, true}) {
    SCOPED_TRACE(exists ? "empty" : "missing");
    TempDir dir;
    const std::string path = dir.file("coverage.tm");
    if (exists) write_file_text(path, "");
    std::shared_ptr<FileTileMap> map = open_file_tile_map(path, 19, 8);
    ASSERT_NE(map, nullptr);
    // Pixel type 2 is the 8-bit kind, so the new file takes its format from the arguments.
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
    const std::string kept = path + kOpenTestStamp;
    // A copy under the undated name must survive: the new copy gets a dated name instead of
    // replacing it.
    write_file_text(path + ".damaged", "a copy kept by older software");
    write_file_text(path, c.bytes);
    // The clock stands at a known second, so the name of the kept copy can be written out in
    // advance.
    ManualClock clock(1'000'000, kOpenTestWallUs);
    RecordingTileFileLinks links;
    NamedLogCapture log("veltrin.mapping.tilemap", 1);
    std::shared_ptr<FileTileMap> map = open_file_tile_map(path, 20, 1, clock);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(read_file_text(kept), c.bytes);
    EXPECT_EQ(read_file_text(path + ".damaged"), "a copy kept by older software");
    EXPECT_EQ(std::filesystem::file_size(path), 65536u);
    EXPECT_EQ(map->tile_count(), 0u);
    EXPECT_EQ(log.take(), std::vector<std::string>{"TileMap: " + path + ": Moved damaged file to " + kept});
    EXPECT_EQ(links.kept, (std::vector<std::pair<std::string, std::string>>{{path, kept}}));
  }
}

TEST(OpenTileMapTest, DamageInTheSameSecondKeepsEveryCopyAndLaterDamageGetsItsOwnDate) {
  TempDir dir;
  const std::string path = dir.file("coverage.tm");
  const std::string stamped = path + kOpenTestStamp;
  ManualClock clock(1'000'000, kOpenTestWallUs);
  RecordingTileFileLinks links;
  // The clock stands still, so the three copies compete for one name. The first takes it plain,
  // the later ones add -2 and -3. The map made by an open is dropped with its statement, before
  // the path is written again.
  for (const char* bytes : {"first", "second", "third"}) {
    write_file_text(path, bytes);
    ASSERT_NE(open_file_tile_map(path, 20, 1, clock), nullptr);
  }
  // 3600 seconds and 1 more turn 22:13:20 into 23:13:21, and with a stamp of its own the copy
  // needs no number.
  clock.advance_us(3'600'000'000LL + 1'000'000);
  write_file_text(path, "an hour later");
  ASSERT_NE(open_file_tile_map(path, 20, 1, clock), nullptr);
  const std::string later = path + ".damaged-20231114_231321";
  EXPECT_EQ(read_file_text(stamped), "first");
  EXPECT_EQ(read_file_text(stamped + "-2"), "second");
  EXPECT_EQ(read_file_text(stamped + "-3"), "third");
  EXPECT_EQ(read_file_text(later), "an hour later");
  EXPECT_EQ(links.kept, (std::vector<std::pair<std::string, std::string>>{
                            {path, stamped}, {path, stamped + "-2"}, {path, stamped + "-3"}, {path, later}}));
}

TEST(OpenTileMapTest, LeavesTheFileWhenItCannotBeMovedAside) {
  TempDir dir;
  const std::string path = dir.file("coverage.tm");
  ManualClock clock(1'000'000, kOpenTestWallUs);
  RecordingTileFileLinks links;
  // Every name of this second is taken.
  write_file_text(path + kOpenTestStamp, "kept");
  // The plain name and the numbers 2 to 99 are the names that are tried. With them taken the open
  // gives null, leaves the damaged file in its place and does not go on to -100.
  for (int copy = 2; copy <= 99; ++copy) write_file_text(path + kOpenTestStamp + "-" + std::to_string(copy), "kept");
  write_file_text(path, "abcd");
  EXPECT_EQ(open_file_tile_map(path, 20, 1, clock), nullptr);
  EXPECT_EQ(read_file_text(path), "abcd");
  EXPECT_FALSE(std::filesystem::exists(path + kOpenTestStamp + "-100"));

  // A folder where the file belongs is not a tile file to move.
  const std::string folder = dir.file("folder.tm");
  // A folder fails to open as a damaged file does, but must be neither renamed nor replaced, so
  // what lies in it is checked.
  std::filesystem::create_directory(folder);
  write_file_text(folder + "/inside", "x");
  EXPECT_EQ(open_file_tile_map(folder, 20, 1, clock), nullptr);
  EXPECT_EQ(read_file_text(folder + "/inside"), "x");
  EXPECT_TRUE(links.kept.empty());
}

TEST(OpenTileMapTest, OpensStoredTilesAgain) {
  TempDir dir;
  const std::string path = dir.file("coverage.tm");
  {
    // The scope closes the first map, so the second open finds the tile through the file alone.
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

TEST(OpenTileMapTest, ABatchedNewMapReplacesTheFileAndReadsEmptyUntilItsBatchEnds) {
  TempDir dir;
  const std::string path = dir.file("plantable.tm");
  // Takes the number of a byte, not of a pixel, and lets go of the tile on return, so a later
  // get_tile has to read it anew.
  const auto set_pixel = [](FileTileMap& map, TilePoint point, uint32_t byte) {
    std::shared_ptr<Tile> tile = map.get_tile(point);
    const std::shared_ptr<TileData> buffer = tile->begin_write();
    buffer->segment.data[byte] = 0x40;
    tile->end_write(buffer);
    return map.write_tile(tile);
  };
  std::shared_ptr<FileTileMap> old_map = open_file_tile_map(path, 20, 1);
  ASSERT_TRUE(set_pixel(*old_map, TilePoint{6, 6}, 3));

  // The new map takes over the path while old_map still has the former file open. Writing over
  // that file in place would destroy the block that old_map reads further down.
  std::shared_ptr<FileTileMap> map = create_batched_tile_map(path, 20, 1);
  ASSERT_NE(map, nullptr);
  // The write succeeds but stays out of sight: a reader that opens the path before end_batch finds
  // a good file with no tiles.
  ASSERT_TRUE(set_pixel(*map, TilePoint{7, 7}, 5));
  std::shared_ptr<FileTileMap> during = open_read_only_tile_map(path);
  ASSERT_NE(during, nullptr);
  EXPECT_EQ(during->tile_count(), 0u);
  // The old file's holder still reads it.
  EXPECT_EQ(old_map->get_tile(TilePoint{6, 6})->get_data()->segment.data[3], 0x40);

  ASSERT_TRUE(map->end_batch());
  std::shared_ptr<FileTileMap> after = open_read_only_tile_map(path);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->tile_count(), 1u);
  EXPECT_EQ(after->get_tile(TilePoint{7, 7})->get_data()->segment.data[5], 0x40);
  // The new file does not take over old tiles, so (6, 6) is white in it.
  EXPECT_TRUE(after->get_tile(TilePoint{6, 6})->get_data()->solid);
}

TEST(OpenTileMapTest, ReadOnlyOpenNeedsAGoodFileAndWritesNothing) {
  TempDir dir;
  const std::string path = dir.file("coverage.tm");
  EXPECT_EQ(open_read_only_tile_map(path), nullptr);
  EXPECT_FALSE(std::filesystem::exists(path));
  // Unlike open_file_tile_map, the read-only open neither creates a missing file nor moves a
  // damaged one aside.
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
  // The write reports success although no byte reaches the file, so a caller cannot learn from the
  // result whether the tile was stored.
  EXPECT_TRUE(map->write_tile(tile));
  EXPECT_EQ(tile_file_bytes(dir.file("good.tm")), before);
}

}  // namespace
}  // namespace veltrin::mapping
