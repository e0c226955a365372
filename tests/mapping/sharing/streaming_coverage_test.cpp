// Tests of the coverage exchange over the event bus: which responses change
// the local tile, how received bytes are ORed in, the status reply, the
// updates sent for written and wanted tiles, and the queue of unanswered
// tiles with its resend.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "coverage.pb.h"
#include "event/event_dispatcher_registry.h"
#include "event/event_future.h"
#include "event/event_object_wrapper.h"
#include "event/event_subscription.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "geo/tiles/tile_data.h"
#include "mapping/sharing/streaming_coverage_base.h"
#include "mapping/sharing/streaming_coverage_tile_map_accessor.h"
#include "support/accessor_streamer.h"
#include "support/clean_bus.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

using protobuf::Coverage;

const std::string kCoverageTestField = "field-7f3a";
constexpr uint32_t kCoverageTestZoom = 20;

using CoverageTestStreamer = AccessorStreamer;

struct CoverageTestEvent {
  event::EventInfo info;
  std::string payload;
};

// Publishes coverage events as the companion link would and records the
// updates and status replies the streamer publishes.
class CoverageTestLink {
 public:
  CoverageTestLink() : events_(event::EventInfo{}, "coverage-test-link", false) {
    auto record = [seen = seen_.get()](const event::WrapperPtr& wrapper) {
      const ::ByteBuffer& buffer = wrapper->buffer();
      std::lock_guard<std::mutex> hold(seen->mutex);
      seen->events.push_back(CoverageTestEvent{
          wrapper->info(), std::string(reinterpret_cast<const char*>(buffer.readPointer()), buffer.remaining())});
    };
    events_.add(seen_, event::EventInfo{Coverage::UPDATE}, record);
    events_.add(seen_, event::EventInfo{Coverage::STATUS}, record);  // replies: requests carry 9
  }

  // Returns once every dispatcher has handled the event.
  void publish(const event::EventInfo& info, const std::string& payload) {
    auto future = std::make_shared<event::EventFuture>();
    events_.publish(std::make_shared<event::EventObjectWrapper<::ByteBuffer>>(
        info, ::ByteBuffer(payload.data(), static_cast<uint32_t>(payload.size())), future));
    EXPECT_FALSE(future->waitFor(20));
  }
  void respond(const Coverage& tile, uint32_t second_word = 192) {
    publish(event::EventInfo{Coverage::RESPONSE, second_word}, tile.SerializeAsString());
  }
  void request_status() { publish(event::EventInfo{Coverage::STATUS, 0, 0, 9}, ""); }

  // What was recorded, once everything published before has been handled.
  std::vector<CoverageTestEvent> take() {
    publish(event::EventInfo{}, "");
    std::lock_guard<std::mutex> hold(seen_->mutex);
    return std::exchange(seen_->events, {});
  }

 private:
  struct Seen {
    std::mutex mutex;
    std::vector<CoverageTestEvent> events;
  };

  std::shared_ptr<Seen> seen_ = std::make_shared<Seen>();
  event::EventSubscription events_;
};

Coverage coverage_test_tile(uint32_t x, uint32_t y, const std::string& data,
                            const std::optional<std::string>& uuid = kCoverageTestField) {
  Coverage tile;
  tile.set_x(x);
  tile.set_y(y);
  tile.set_z(kCoverageTestZoom);
  tile.set_data(data);
  if (uuid) tile.set_uuid(*uuid);
  return tile;
}

std::shared_ptr<MemoryTileMap> coverage_test_map() {
  return std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(1, kCoverageTestZoom));
}

std::string coverage_test_bytes(TileMap& map, TilePoint point) {
  const std::shared_ptr<TileData> data = map.get_tile(point)->get_data();
  return std::string(reinterpret_cast<const char*>(data->segment.data), data->segment.length);
}

void coverage_test_draw(TileMap& map, TilePoint point, const std::string& leading) {
  const std::shared_ptr<Tile> tile = map.get_tile(point);
  const std::shared_ptr<TileData> buffer = tile->begin_write();
  std::copy(leading.begin(), leading.end(), buffer->segment.data);
  if (tile->end_write(buffer)) tile->merge();
}

// A queue file of capacity 4 holding the given records, oldest first.
std::string coverage_test_queue_file(const std::vector<std::array<uint32_t, 4>>& records) {
  std::string bytes(8 + 16 * 4, '\0');
  auto put = [&bytes](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  };
  put(4, static_cast<uint32_t>(records.size()));
  for (size_t n = 0; n < records.size(); ++n) {
    for (size_t word = 0; word < 4; ++word) put(8 + 16 * n + 4 * word, records[n][word]);
  }
  return bytes;
}

using StreamingCoverageTest = BusTest;

TEST_F(StreamingCoverageTest, AResponseChangesTheTileOnlyWhileEnabledForTheFieldAndWithinTheMap) {
  const std::string kTile(8192, '\x81');
  const struct {
    const char* name;
    bool enabled;
    bool limits;
    uint32_t second_word;
    uint32_t z;
    uint32_t x;
    uint32_t y;
    std::string data;
    std::optional<std::string> uuid;
    bool changed;
  } cases[] = {
      {"taken", true, true, 192, 20, 5, 6, kTile, kCoverageTestField, true},
      {"two bytes", true, true, 192, 20, 5, 6, "\x81\x81", kCoverageTestField, true},
      {"the last column and row", true, true, 192, 20, (1u << 20) - 1, (1u << 20) - 1, kTile, kCoverageTestField, true},
      {"disabled", false, true, 192, 20, 5, 6, kTile, kCoverageTestField, false},
      {"a field one character off", true, true, 192, 20, 5, 6, kTile, "field-7f3b", false},
      {"no field", true, true, 192, 20, 5, 6, kTile, std::nullopt, false},
      {"not from the link", true, true, 0, 20, 5, 6, kTile, kCoverageTestField, false},
      {"another zoom", true, true, 192, 19, 5, 6, kTile, kCoverageTestField, false},
      {"column off the map", true, true, 192, 20, 1u << 20, 6, kTile, kCoverageTestField, false},
      {"row off the map", true, true, 192, 20, 5, 1u << 20, kTile, kCoverageTestField, false},
      {"longer than a tile", true, true, 192, 20, 5, 6, kTile + '\x81', kCoverageTestField, false},
      {"no limits set", true, false, 192, 20, 5, 6, kTile, kCoverageTestField, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CoverageTestLink link;
    std::shared_ptr<MemoryTileMap> map = coverage_test_map();
    int received = 0;
    const auto streamer = StreamingCoverageBase::create<CoverageTestStreamer>(
        map, [&received](const std::shared_ptr<Tile>&) { ++received; });
    streamer->setUUID(kCoverageTestField);
    if (c.limits) streamer->setTileLimits(kCoverageTestZoom, tile_bytes(1));
    streamer->setEnabled(c.enabled);
    Coverage tile = coverage_test_tile(c.x, c.y, c.data, c.uuid);
    tile.set_z(c.z);
    link.respond(tile, c.second_word);
    EXPECT_EQ(received, c.changed ? 1 : 0);
    EXPECT_EQ(map->tile_count(), c.changed ? 1u : 0u);
    if (c.changed) {
      EXPECT_EQ(coverage_test_bytes(*map, TilePoint{c.x, c.y}).substr(0, 2), "\x81\x81");
    }
    EXPECT_TRUE(link.take().empty());  // no queue: nothing resent
  }
}

TEST_F(StreamingCoverageTest, DamagedResponsesAreIgnored) {
  CoverageTestLink link;
  std::shared_ptr<MemoryTileMap> map = coverage_test_map();
  const auto streamer = StreamingCoverageBase::create<CoverageTestStreamer>(map, nullptr);
  streamer->setUUID(kCoverageTestField);
  streamer->setTileLimits(kCoverageTestZoom, tile_bytes(1));
  const std::string whole = coverage_test_tile(5, 6, "\x81").SerializeAsString();
  for (const std::string& payload :
       {whole.substr(0, whole.size() - 1), std::string("\x22\xff\xff\xff\x0f", 5), std::string("\xff\xff\xff", 3)}) {
    link.publish(event::EventInfo{Coverage::RESPONSE, 192}, payload);
  }
  EXPECT_EQ(map->tile_count(), 0u);
}

TEST_F(StreamingCoverageTest, ReceivedBytesAreOredIntoTheLocalTileOverTheShorterLength) {
  const std::string kLocal("\x0f\x3c\xaa", 3);
  const struct {
    const char* name;
    std::string received;
    std::string leading;
  } cases[] = {
      {"fewer bytes", std::string("\xf0\x00", 2), std::string("\xff\x3c\xaa", 3)},
      {"all zero", std::string(8192, '\0'), kLocal},
      {"none", "", kLocal},
      {"a whole tile", std::string(8192, '\x01'), std::string("\x0f\x3d\xab\x01", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CoverageTestLink link;
    std::shared_ptr<MemoryTileMap> map = coverage_test_map();
    coverage_test_draw(*map, TilePoint{5, 6}, kLocal);
    const auto streamer = StreamingCoverageBase::create<CoverageTestStreamer>(map, nullptr);
    streamer->setUUID(kCoverageTestField);
    streamer->setTileLimits(kCoverageTestZoom, tile_bytes(1));
    link.respond(coverage_test_tile(5, 6, c.received));
    const std::string bytes = coverage_test_bytes(*map, TilePoint{5, 6});
    EXPECT_EQ(bytes.substr(0, c.leading.size()), c.leading);
    const char rest = c.name == std::string("a whole tile") ? '\x01' : '\0';
    EXPECT_EQ(bytes.substr(c.leading.size()), std::string(8192 - c.leading.size(), rest));
  }
}

TEST_F(StreamingCoverageTest, AStatusRequestGetsOneReplyWithTheFlagAndTheQueuedCount) {
  const struct {
    const char* name;
    bool enabled;
    uint32_t queued;  // 0: no queue
    std::string reply;
  } cases[] = {
      {"enabled, no queue", true, 0, std::string("\x01\0\0\0\0\0\0\0", 8)},
      {"disabled, no queue", false, 0, std::string(8, '\0')},
      {"enabled, 258 queued", true, 258, std::string("\x01\0\0\0\x02\x01\0\0", 8)},
      {"disabled, two queued", false, 2, std::string("\0\0\0\0\x02\0\0\0", 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    CoverageTestLink link;
    const auto streamer = StreamingCoverageBase::create<CoverageTestStreamer>(coverage_test_map(), nullptr);
    if (c.queued != 0) {
      std::string file(8 + 16 * c.queued, '\0');
      file[4] = static_cast<char>(c.queued & 0xFF);
      file[5] = static_cast<char>(c.queued >> 8);
      write_file_text(dir.file("tilemap_queue.mm"), file);
      ASSERT_TRUE(streamer->openQueue(dir.path(), c.queued));
    }
    streamer->setEnabled(c.enabled);
    link.request_status();
    const std::vector<CoverageTestEvent> seen = link.take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].info.id, static_cast<uint32_t>(Coverage::STATUS));
    EXPECT_EQ(seen[0].info.tag1 | seen[0].info.tag2 | seen[0].info.tag3 | seen[0].info.tag4, 0u);
    EXPECT_EQ(seen[0].payload, c.reply);
  }
}

TEST_F(StreamingCoverageTest, WrittenAndWantedTilesAreSentWithEveryFieldWhileEnabled) {
  std::shared_ptr<MemoryTileMap> map = coverage_test_map();
  coverage_test_draw(*map, TilePoint{524288, 524289}, "\x02\x40");
  const std::string drawn = coverage_test_bytes(*map, TilePoint{524288, 524289});
  const struct {
    const char* name;
    bool enabled;
    std::shared_ptr<Tile> tile;  // null: sendTile with no bytes
    std::string data;
  } cases[] = {
      {"a drawn tile", true, map->get_tile(TilePoint{524288, 524289}), drawn},
      {"a solid planted tile", true, std::make_shared<Tile>(nullptr, TilePoint{524288, 524289}, 1, 8192, 1),
       std::string(8192, '\xff')},
      {"a solid white tile", true, std::make_shared<Tile>(nullptr, TilePoint{524288, 524289}, 0, 8192, 1),
       std::string(8192, '\0')},
      {"a wanted tile", true, nullptr, ""},
      {"disabled", false, map->get_tile(TilePoint{524288, 524289}), drawn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CoverageTestLink link;
    const auto streamer = StreamingCoverageBase::create<CoverageTestStreamer>(map, nullptr);
    streamer->setUUID(kCoverageTestField);
    streamer->setEnabled(c.enabled);
    if (c.tile) {
      streamer->tileWritten(map, c.tile);
    } else {
      streamer->sendTile(524288, 524289, kCoverageTestZoom, "");
    }
    const std::vector<CoverageTestEvent> seen = link.take();
    if (!c.enabled) {
      EXPECT_TRUE(seen.empty());
      continue;
    }
    ASSERT_EQ(seen.size(), 1u);
    const event::EventInfo& info = seen[0].info;
    EXPECT_EQ(info.id, static_cast<uint32_t>(Coverage::UPDATE));
    EXPECT_EQ(info.tag2, 192u);
    EXPECT_EQ(info.tag1 | info.tag3 | info.tag4, 0u);
    Coverage sent;
    ASSERT_TRUE(sent.ParseFromString(seen[0].payload));
    EXPECT_TRUE(sent.has_x() && sent.has_y() && sent.has_z() && sent.has_data() && sent.has_uuid());
    EXPECT_EQ(sent.x(), 524288u);
    EXPECT_EQ(sent.y(), 524289u);
    EXPECT_EQ(sent.z(), kCoverageTestZoom);
    EXPECT_EQ(sent.data(), c.data);
    EXPECT_EQ(sent.uuid(), kCoverageTestField);
  }
}

TEST_F(StreamingCoverageTest, SentTilesWaitInTheQueueUntilAnswered) {
  TempDir dir;
  CoverageTestLink link;
  const auto streamer = StreamingCoverageBase::create<CoverageTestStreamer>(coverage_test_map(), nullptr);
  streamer->setUUID(kCoverageTestField);
  streamer->setTileLimits(kCoverageTestZoom, tile_bytes(1));
  ASSERT_TRUE(streamer->openQueue(dir.path() + "/queue", 4));
  EXPECT_EQ(streamer->queuedCount(), 0u);
  streamer->sendTile(1, 2, kCoverageTestZoom, "");
  streamer->sendTile(3, 4, kCoverageTestZoom, "");
  streamer->sendTile(1, 2, kCoverageTestZoom, "");  // already queued
  EXPECT_EQ(streamer->queuedCount(), 2u);
  link.respond(coverage_test_tile(1, 2, ""));
  EXPECT_EQ(streamer->queuedCount(), 1u);
  link.respond(coverage_test_tile(3, 4, "", "another field"));
  EXPECT_EQ(streamer->queuedCount(), 1u);
  EXPECT_EQ(link.take().size(), 3u);  // the three updates, nothing resent
}

TEST_F(StreamingCoverageTest, AnAnswerSendsTheOldestMarkedTileAgainAndSendingClearsItsMark) {
  TempDir dir;
  const std::string path = dir.file("tilemap_queue.mm");
  write_file_text(path, coverage_test_queue_file({{1, 2, 20, 0}, {7, 8, 20, 1}, {9, 9, 20, 1}}));
  CoverageTestLink link;
  std::shared_ptr<MemoryTileMap> map = coverage_test_map();
  coverage_test_draw(*map, TilePoint{7, 8}, "\x42");
  const auto streamer = StreamingCoverageBase::create<CoverageTestStreamer>(map, nullptr);
  streamer->setUUID(kCoverageTestField);
  streamer->setTileLimits(kCoverageTestZoom, tile_bytes(1));
  ASSERT_TRUE(streamer->openQueue(dir.path(), 4));

  link.respond(coverage_test_tile(1, 2, ""));
  std::vector<CoverageTestEvent> seen = link.take();
  ASSERT_EQ(seen.size(), 1u);
  Coverage resent;
  ASSERT_TRUE(resent.ParseFromString(seen[0].payload));
  EXPECT_EQ(resent.x(), 7u);
  EXPECT_EQ(resent.y(), 8u);
  EXPECT_EQ(resent.data(), coverage_test_bytes(*map, TilePoint{7, 8}));
  EXPECT_EQ(streamer->queuedCount(), 2u);
  // Tile 7,8 is no longer marked; 9,9 still is. Counters unchanged by the resend.
  const std::string bytes = read_file_text(path);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x01\0\0\0\x03\0\0\0", 8));
  EXPECT_EQ(bytes.substr(8 + 16 + 12, 4), std::string(4, '\0'));
  EXPECT_EQ(bytes.substr(8 + 32 + 12, 4), std::string("\x01\0\0\0", 4));

  streamer->setEnabled(false);
  link.respond(coverage_test_tile(7, 8, ""));
  EXPECT_TRUE(link.take().empty());
  EXPECT_EQ(streamer->queuedCount(), 2u);
}

TEST_F(StreamingCoverageTest, AQueueThatCannotBeAttachedLeavesNone) {
  TempDir dir;
  const auto streamer = StreamingCoverageBase::create<CoverageTestStreamer>(coverage_test_map(), nullptr);
  ASSERT_TRUE(streamer->openQueue(dir.path(), 4));
  streamer->sendTile(1, 2, kCoverageTestZoom, "");
  EXPECT_EQ(streamer->queuedCount(), 1u);
  EXPECT_FALSE(streamer->openQueue(dir.path(), 0));
  EXPECT_EQ(streamer->queuedCount(), 0u);
}

TEST(StreamingCoverageAccessorTest, ReceivedCoverageIsStoredThroughTheAccessorsOwnClone) {
  TempDir dir;
  const std::string path = dir.file("planted.tm");
  std::shared_ptr<FileTileMap> map = open_file_tile_map(path, 20, 1);
  ASSERT_NE(map, nullptr);
  std::vector<TilePoint> received;
  StreamingCoverageTileMapAccessor accessor(
      map, [&received](const std::shared_ptr<Tile>& t) { received.push_back(t->point()); });
  accessor.write(524288, 524288, 20, std::string("\x02\x00\x80", 3));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], (TilePoint{524288, 524288}));
  EXPECT_EQ(accessor.read(524288, 524288).substr(0, 4), std::string("\x02\x00\x80\x00", 4));
  map.reset();
  std::shared_ptr<FileTileMap> reopened = open_read_only_tile_map(path);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->tile_count(), 1u);
  EXPECT_EQ(coverage_test_bytes(*reopened, TilePoint{524288, 524288}).substr(0, 3), std::string("\x02\x00\x80", 3));
}

// A map with no room for any tile.
class CoverageTestFullMap : public MemoryTileMap {
 public:
  CoverageTestFullMap() : MemoryTileMap(TileMapFormat::from_pixel_type(1, 20)) {}
  std::shared_ptr<Tile> get_tile(TilePoint) override { return nullptr; }
  bool write_tile(const std::shared_ptr<Tile>&) override {
    ++writes;
    return true;
  }
  int writes = 0;
};

TEST(StreamingCoverageAccessorTest, APointWithoutATileIsSkipped) {
  auto map = std::make_shared<CoverageTestFullMap>();
  int received = 0;
  StreamingCoverageTileMapAccessor accessor(map, [&received](const std::shared_ptr<Tile>&) { ++received; });
  accessor.write(3, 4, 20, "\x01");
  EXPECT_EQ(accessor.read(3, 4), "");
  EXPECT_EQ(map->writes, 0);
  EXPECT_EQ(received, 0);
}

}  // namespace
}  // namespace veltrin::mapping
