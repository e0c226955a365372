// A tile writer killed with SIGKILL at random moments: after each kill the
// file opens, its table is consistent and every tile holds what the last
// write the writer reported finished left there, or what the write after
// it (the one in flight) stores; writing in batches, every tile holds what
// the last finished batch left, or every tile what the batch in flight
// stores. ORV_TILE_KILLS sets the number of kills of each (default 30).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/storage/tile_file_header.h"
#include "geo/tiles/tile.h"
#include "support/ready_child.h"
#include "support/temp_dir.h"
#include "tile_file_checks.h"
#include "tile_write_loop.h"

namespace veltrin::mapping {
namespace {

constexpr int kTileKillDefault = 30;
constexpr int kTileKillMaxDelayUs = 12'000;

int tile_kill_count() {
  const char* text = std::getenv("ORV_TILE_KILLS");
  return text != nullptr ? std::atoi(text) : kTileKillDefault;
}

// What a loop write leaves in its tile, as tile_state tells it.
std::string written_state(uint32_t write) {
  const TileWriteLoop::Content content = TileWriteLoop::content(write);
  if (content.first == content.rest) {
    return content.rest == 0 ? "white" : "solid " + std::to_string(content.rest);
  }
  return "pattern " + std::to_string(content.rest);
}

// What a point holds; a white tile may also have no entry.
std::string point_state(FileTileMap& map, TilePoint point) {
  const std::string state = tile_state(map, point);
  return state == "none" ? "white" : state;
}

// What each point holds, by point index.
using LoopTiles = std::array<std::string, TileWriteLoop::kPoints>;

// The tiles once writes 1 to finished of a run that began over `tiles` are done.
LoopTiles tiles_after(LoopTiles tiles, uint32_t finished) {
  const uint32_t first = finished > TileWriteLoop::kPoints ? finished - TileWriteLoop::kPoints + 1 : 1;
  for (uint32_t write = first; write <= finished; ++write) tiles[write % TileWriteLoop::kPoints] = written_state(write);
  return tiles;
}

// Reads every point into `stored`; "" when each holds what it held after the
// last finished write, or the point of the write in flight what that write
// stores.
std::string unexpected_tile(FileTileMap& map, const LoopTiles& after_finished, uint32_t finished, LoopTiles& stored) {
  const uint32_t in_flight = finished + 1;
  for (uint32_t index = 0; index < TileWriteLoop::kPoints; ++index) {
    const TilePoint point = TileWriteLoop::point_of_index(index);
    const std::string state = point_state(map, point);
    const bool expected = state == after_finished[index] ||
                          (index == in_flight % TileWriteLoop::kPoints && state == written_state(in_flight));
    if (!expected) return "tile " + std::to_string(point.x) + " holds " + state + ", not " + after_finished[index];
    stored[index] = state;
  }
  return "";
}

// Reads every point into `stored`; "" when each holds what it held after
// the last finished batch, or each what the batch in flight stores.
std::string unexpected_batch(FileTileMap& map, const LoopTiles& before, uint32_t finished, uint32_t batch,
                             LoopTiles& stored) {
  for (uint32_t index = 0; index < TileWriteLoop::kPoints; ++index) {
    stored[index] = point_state(map, TileWriteLoop::point_of_index(index));
  }
  if (stored == tiles_after(before, finished) || stored == tiles_after(before, finished + batch)) return "";
  return "the tiles hold part of a batch";
}

TEST(TileFileKillTest, EveryKillLeavesAConsistentFileWithEveryFinishedWrite) {
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_us(0, kTileKillMaxDelayUs);
  // Stores one by one, and in batches, each of which is kept whole or not
  // at all.
  for (const uint32_t batch : {0u, 12u}) {
    SCOPED_TRACE("batch " + std::to_string(batch));
    TempDir dir;
    const std::string path = dir.file("planted.tm");
    const int kills = tile_kill_count();
    LoopTiles tiles;
    tiles.fill("white");  // before the first run
    for (int kill_number = 0; kill_number < kills; ++kill_number) {
      SCOPED_TRACE("kill " + std::to_string(kill_number));
      ReadyChild loop = start_ready_child(
          batch == 0 ? std::vector<std::string>{ORV_TILE_WRITE_LOOP_PATH, path}
                     : std::vector<std::string>{ORV_TILE_WRITE_LOOP_PATH, path, std::to_string(batch)});
      ASSERT_GT(loop.pid, 0) << "the write loop did not start";
      std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
      ASSERT_EQ(kill(loop.pid, SIGKILL), 0);
      int status = 0;
      ASSERT_EQ(waitpid(loop.pid, &status, 0), loop.pid);
      ASSERT_TRUE(WIFSIGNALED(status)) << "the write loop stopped by itself";
      read_last_report(loop);
      const uint32_t finished = static_cast<uint32_t>(std::stoul(loop.last_report));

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
      if (batch == 0) {
        ASSERT_EQ(unexpected_tile(*map, tiles_after(tiles, finished), finished, tiles), "")
            << "after write " << finished;
      } else {
        ASSERT_EQ(unexpected_batch(*map, tiles, finished, batch, tiles), "") << "after write " << finished;
      }
    }
  }
}

}  // namespace
}  // namespace veltrin::mapping
