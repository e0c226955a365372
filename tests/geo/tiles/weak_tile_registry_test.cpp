// Tests of the weak tile set: one live tile per point, release on the last
// user, a new tile afterwards, and two threads that both miss a point.
#include "geo/tiles/weak_tile_registry.h"

#include <gtest/gtest.h>

#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "geo/tiles/tile.h"

namespace veltrin::mapping {
namespace {

// Checks how long the registry's tiles live, with a creator and a releaser that the tests supply.
// registry_new_tile makes a tile on the heap, get hands out shared pointers to it, and the
// releaser from registry_recording logs the address and deletes the tile, so the log tells which
// tile went and when. The log is captured by reference and must outlive both the registry and the
// tiles; each test declares it first, so it is destroyed last.
struct RegistryReleases {
  std::mutex lock;
  std::vector<Tile*> released;
};

Tile* registry_new_tile(TilePoint point) {
  return new Tile(Tile::BeginWriteCallback{}, point, make_segment(tile_bytes(1)), 1);
}

WeakTileRegistry registry_recording(RegistryReleases& releases) {
  return WeakTileRegistry([&releases](Tile* tile) {
    // Either thread of the racing test may run the release, so the log is written under its lock.
    std::lock_guard<std::mutex> hold(releases.lock);
    // Once the tile is deleted, the logged address serves for comparison and must not be
    // dereferenced.
    releases.released.push_back(tile);
    delete tile;
  });
}

TEST(WeakTileRegistryTest, TheLastUserReleasesAndTheNextGetCreatesAgain) {
  RegistryReleases releases;
  WeakTileRegistry registry = registry_recording(releases);
  int creates = 0;
  auto create = [&creates](TilePoint point) {
    ++creates;
    return registry_new_tile(point);
  };
  std::shared_ptr<Tile> first = registry.get(TilePoint{2, 3}, create);
  ASSERT_NE(first, nullptr);
  std::shared_ptr<Tile> same = registry.get(TilePoint{2, 3}, create);
  EXPECT_EQ(first, same);
  EXPECT_EQ(creates, 1);

  // A bare address holds no share, so resetting both handles can still bring the release.
  Tile* const old = first.get();
  first.reset();
  EXPECT_TRUE(releases.released.empty());
  same.reset();
  ASSERT_EQ(releases.released.size(), 1u);
  EXPECT_EQ(releases.released[0], old);

  std::shared_ptr<Tile> again = registry.get(TilePoint{2, 3}, create);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(creates, 2);
}

TEST(WeakTileRegistryTest, ANullCreateGivesNothingAndTheTilesOutliveTheHandle) {
  RegistryReleases releases;
  std::shared_ptr<Tile> kept;
  {
    WeakTileRegistry registry = registry_recording(releases);
    EXPECT_EQ(registry.get(TilePoint{0, 0}, [](TilePoint) -> Tile* { return nullptr; }), nullptr);
    kept = registry.get(TilePoint{1, 1}, registry_new_tile);
  }
  ASSERT_NE(kept, nullptr);
  kept.reset();  // the set is still there to receive it
  // One release, for the tile at {1, 1}; the null result above added none.
  EXPECT_EQ(releases.released.size(), 1u);
}

TEST(WeakTileRegistryTest, TwoThreadsMissingOnePointEndWithTheFirstInserted) {
  RegistryReleases releases;
  WeakTileRegistry registry = registry_recording(releases);
  // Counts one arrival per create call. Two are expected, so the final get must find the live
  // entry without calling create again.
  std::latch both_inside(2);
  std::mutex made_lock;
  std::vector<Tile*> made;
  auto create = [&](TilePoint point) {
    Tile* tile = registry_new_tile(point);
    {
      std::lock_guard<std::mutex> hold(made_lock);
      made.push_back(tile);
    }
    both_inside.arrive_and_wait();  // neither inserts before both created
    return tile;
  };
  std::shared_ptr<Tile> results[2];
  std::thread one([&] { results[0] = registry.get(TilePoint{7, 7}, create); });
  std::thread two([&] { results[1] = registry.get(TilePoint{7, 7}, create); });
  one.join();
  two.join();

  ASSERT_NE(results[0], nullptr);
  EXPECT_EQ(results[0], results[1]);
  ASSERT_EQ(made.size(), 2u);
  ASSERT_EQ(releases.released.size(), 1u);  // the loser, at once
  EXPECT_NE(releases.released[0], results[0].get());
  // Either thread may insert first, so both created tiles are allowed as the loser.
  EXPECT_TRUE(releases.released[0] == made[0] || releases.released[0] == made[1]);

  // The entry still names the winner.
  EXPECT_EQ(registry.get(TilePoint{7, 7}, create), results[0]);
}

}  // namespace
}  // namespace veltrin::mapping
