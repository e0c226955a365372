// A tile writer killed with SIGKILL at random moments: after each kill the
// file opens, its table is consistent and every tile holds one whole
// generation. ORV_TILE_KILLS sets the number of kills (default 30).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/storage/tile_file_header.h"
#include "geo/tiles/tile.h"
#include "support/ready_child.h"
#include "support/temp_dir.h"
#include "tile_file_checks.h"

namespace veltrin::mapping {
namespace {

constexpr int kTileKillDefault = 30;
constexpr int kTileKillMaxDelayUs = 12'000;

int tile_kill_count() {
  const char* text = std::getenv("ORV_TILE_KILLS");
  return text != nullptr ? std::atoi(text) : kTileKillDefault;
}

// "" when the tile is white, solid, or all bytes g but the first g + 1.
std::string torn_tile(FileTileMap& map, const std::vector<TilePoint>& points) {
  for (TilePoint point : points) {
    std::shared_ptr<Tile> tile = map.get_tile(point);
    if (!tile) return "no tile at " + std::to_string(point.x);
    const std::shared_ptr<TileData> data = tile->get_data();
    if (data->solid) continue;
    const uint8_t* bytes = data->segment.data;
    const uint8_t generation = bytes[1];
    const bool whole =
        bytes[0] == static_cast<uint8_t>(generation + 1) &&
        std::all_of(bytes + 1, bytes + data->segment.length, [generation](uint8_t b) { return b == generation; });
    if (!whole) return "tile " + std::to_string(point.x) + " is torn";
  }
  return "";
}

TEST(TileFileKillTest, EveryKillLeavesAConsistentFileOfWholeTiles) {
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_us(0, kTileKillMaxDelayUs);
  TempDir dir;
  const std::string path = dir.file("planted.tm");
  const int kills = tile_kill_count();
  for (int kill_number = 0; kill_number < kills; ++kill_number) {
    SCOPED_TRACE("kill " + std::to_string(kill_number));
    const pid_t loop = start_ready_child({ORV_TILE_WRITE_LOOP_PATH, path});
    ASSERT_GT(loop, 0) << "the write loop did not start";
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ASSERT_EQ(kill(loop, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(loop, &status, 0), loop);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write loop stopped by itself";

    std::shared_ptr<FileTileMap> map = open_read_only_tile_map(path);
    ASSERT_NE(map, nullptr);
    std::vector<uint8_t> header = tile_file_bytes(path);
    ASSERT_GE(header.size(), tile_file::header_v12::kSize);
    header.resize(tile_file::header_v12::kSize);
    tile_file::repair_on_open(header.data(), tile_bytes(8));
    ASSERT_EQ(tile_file_inconsistency(header), "");
    std::vector<TilePoint> points;
    map->list_tiles(points);
    EXPECT_EQ(points.size(), map->tile_count());
    ASSERT_EQ(torn_tile(*map, points), "");
  }
}

}  // namespace
}  // namespace veltrin::mapping
