// Tests of the cache bookkeeping: least-recently-used eviction, misses
// without a tile, the order of eviction and insert callbacks, marks and
// eviction before the mark, flush and destruction.
#include "geo/cache/tile_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geo/raster/counting_tile_map.h"

namespace veltrin::mapping {
namespace {

using testing::CountingTileMap;

// Drives TileCache with a counting tile source beneath it and a log of its callbacks, and judges
// the bookkeeping by the order of the logged events. A lookup that misses asks the source, loads a
// value, drops the oldest entry when the cache is over its capacity, and then reports the insert.
// A hit only makes the entry the most recent one. Flush and destruction evict as well, so a log
// has to outlive the cache that writes to it.
constexpr TilePoint kCacheA{0, 0};
constexpr TilePoint kCacheB{1, 0};
constexpr TilePoint kCacheC{2, 0};
constexpr TilePoint kCacheD{3, 0};
constexpr TilePoint kCacheE{4, 0};
constexpr TilePoint kCacheAbsent{9, 9};

// Turns x 0 to 4 into "A" to "E". It ignores y, so names are distinct only for points of one row.
std::string cache_name(TilePoint point) { return std::string(1, static_cast<char>('A' + point.x)); }

// What a logging cache saw; outlives the cache.
struct CacheLog {
  int loads = 0;
  std::vector<std::string> events;
};

// A cache whose values count the loader's calls, logging its callbacks.
class LoggingCache : public TileCache<int> {
 public:
  // The loader returns the running count, so an entry's value tells which load made it: the third
  // tile loaded holds 3.
  LoggingCache(std::shared_ptr<TileSource> source, int32_t capacity, CacheLog& log)
      : TileCache(std::move(source), capacity, [&log](const std::shared_ptr<Tile>&) { return ++log.loads; }) {
    set_on_insert(
        [&log](const std::shared_ptr<Tile>& tile) { log.events.push_back("insert " + cache_name(tile->point())); });
    // Captures this to read size() during the eviction, which shows whether the entry had already
    // left when the callback ran.
    set_on_evict([this, &log](Entry& entry) {
      log.events.push_back("evict " + cache_name(entry.tile->point()) + " leaving " + std::to_string(size()));
    });
  }
  std::shared_ptr<TileSource> clone() override { return nullptr; }
};

// Each test declares this before its cache. Locals are destroyed in reverse order, so the log is
// still there when the cache goes.
struct CacheFixture {
  std::shared_ptr<CountingTileMap> map = std::make_shared<CountingTileMap>(TileMapFormat::from_pixel_type(2, 20));
  CacheLog log;
  CacheFixture() { map->record().absent.insert(kCacheAbsent); }
};

TEST(TileCacheTest, LeastRecentlyUsedEntryLeavesBeforeTheCallbackSeesIt) {
  CacheFixture fixture;
  LoggingCache cache(fixture.map, 2, fixture.log);
  for (TilePoint point : {kCacheA, kCacheB, kCacheA, kCacheC}) ASSERT_NE(cache.lookup(point), nullptr);
  // The second lookup of A is a hit, which leaves B the oldest. "leaving 2" counts A and C: B is
  // already out and C already in, though C's insert is reported after the eviction.
  EXPECT_EQ(fixture.log.events, (std::vector<std::string>{"insert A", "insert B", "evict B leaving 2", "insert C"}));
  EXPECT_EQ(fixture.log.loads, 3);
  EXPECT_EQ(fixture.map->record().asked.size(), 3u);

  // A survived, B is asked of the source again.
  EXPECT_EQ(cache.lookup(kCacheA)->value, 1);
  EXPECT_EQ(fixture.map->record().asked.size(), 3u);
  // Loads 1 to 3 went to A, B and C, so 4 means B was loaded afresh, while A above still held 1.
  EXPECT_EQ(cache.lookup(kCacheB)->value, 4);
  EXPECT_EQ(fixture.map->record().asked.size(), 4u);
}

TEST(TileCacheTest, MissWithoutATileChangesNothing) {
  CacheFixture fixture;
  LoggingCache cache(fixture.map, 2, fixture.log);
  cache.lookup(kCacheA);
  cache.lookup(kCacheB);
  fixture.log.events.clear();

  EXPECT_EQ(cache.lookup(kCacheAbsent), nullptr);
  EXPECT_EQ(cache.get_tile(kCacheAbsent), nullptr);
  EXPECT_TRUE(fixture.log.events.empty());
  // The loads for A and B. With no tile from the source the loader is not run and no entry is
  // made.
  EXPECT_EQ(fixture.log.loads, 2);
  EXPECT_EQ(cache.size(), 2u);
  // The recency order is unchanged too: C evicts A.
  cache.lookup(kCacheC);
  EXPECT_EQ(fixture.log.events.front(), "evict A leaving 2");
}

TEST(TileCacheTest, GetTileAnswersTheEntrysTileAndCapacityIsAtLeastOne) {
  CacheFixture fixture;
  LoggingCache cache(fixture.map, 0, fixture.log);
  EXPECT_EQ(cache.capacity(), 1u);
  const std::shared_ptr<Tile> tile = cache.get_tile(kCacheC);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->point(), kCacheC);
  // Compares pointers: the cache hands out the source's own tile, not a copy.
  EXPECT_EQ(tile, fixture.map->inner().get_tile(kCacheC));
  EXPECT_EQ(cache.format, fixture.map->format);
  // With room for one entry, D pushes C out.
  cache.get_tile(kCacheD);
  EXPECT_EQ(cache.size(), 1u);
}

struct CacheMarkCase {
  const char* name;
  std::vector<TilePoint> cached;
  std::vector<TilePoint> touched;
  std::vector<std::string> evicted;    // by evict_before_mark, in order
  std::vector<std::string> remaining;  // least recently used first
};

TEST(TileCacheTest, EvictBeforeMarkEvictsExactlyTheEntriesNotUsedSinceTheMark) {
  const std::vector<CacheMarkCase> cases = {
      {"two cached touched", {kCacheA, kCacheB, kCacheC}, {kCacheC, kCacheA}, {"B"}, {"C", "A"}},
      {"one new one cached", {kCacheA, kCacheB, kCacheC}, {kCacheD, kCacheB}, {"A", "C"}, {"D", "B"}},
      {"two new", {kCacheA, kCacheB}, {kCacheD, kCacheE}, {"A", "B"}, {"D", "E"}},
      {"newest touched", {kCacheA, kCacheB, kCacheC}, {kCacheC}, {"A", "B"}, {"C"}},
      {"oldest touched twice", {kCacheA, kCacheB, kCacheC}, {kCacheA, kCacheA}, {"B", "C"}, {"A"}},
      {"marked entry touched again", {kCacheA, kCacheB}, {kCacheA, kCacheB, kCacheA}, {}, {"B", "A"}},
      {"nothing touched", {kCacheA, kCacheB, kCacheC}, {}, {"A", "B", "C"}, {}},
  };
  for (const CacheMarkCase& c : cases) {
    SCOPED_TRACE(c.name);
    CacheFixture fixture;
    // No case looks up more than four different tiles, so a capacity of 4 keeps ordinary eviction
    // out of the results.
    LoggingCache cache(fixture.map, 4, fixture.log);
    for (TilePoint point : c.cached) cache.lookup(point);
    cache.set_mark();
    for (TilePoint point : c.touched) cache.lookup(point);
    std::vector<std::string> evicted;
    cache.set_on_evict([&evicted](const std::shared_ptr<Tile>& tile) { evicted.push_back(cache_name(tile->point())); });
    // For "one new one cached", the lookups A, B, C, then the mark, then D, B leave the order A,
    // C, D, B. A and C were last used before the mark and go, oldest first.
    cache.evict_before_mark();
    EXPECT_EQ(evicted, c.evicted);
    evicted.clear();
    // Flush evicts from the least recently used end, so the same callback now lists the survivors
    // in recency order.
    cache.flush();
    EXPECT_EQ(evicted, c.remaining);
    EXPECT_EQ(cache.size(), 0u);
  }
}

TEST(TileCacheTest, EvictOldestIfAnyOnAnEmptyCacheDoesNothing) {
  CacheFixture fixture;
  LoggingCache cache(fixture.map, 2, fixture.log);
  cache.evict_oldest_if_any();
  EXPECT_TRUE(fixture.log.events.empty());
  cache.lookup(kCacheA);
  cache.evict_oldest_if_any();
  // "leaving 0" shows that the entry is removed before the callback runs.
  EXPECT_EQ(fixture.log.events.back(), "evict A leaving 0");
  EXPECT_EQ(cache.size(), 0u);
}

TEST(TileCacheTest, DestructionEvictsEveryEntryOldestFirst) {
  CacheFixture fixture;
  // Declared outside the block because the cache's destructor still appends to it.
  std::vector<std::string> evicted;
  {
    LoggingCache cache(fixture.map, 3, fixture.log);
    // The last lookup is a hit that moves C from oldest to newest, hence A, B, C below.
    for (TilePoint point : {kCacheC, kCacheA, kCacheB, kCacheC}) cache.lookup(point);
    cache.set_on_evict([&evicted](const std::shared_ptr<Tile>& tile) { evicted.push_back(cache_name(tile->point())); });
  }
  EXPECT_EQ(evicted, (std::vector<std::string>{"A", "B", "C"}));
}

}  // namespace
}  // namespace veltrin::mapping
