// The streaming coverage tile: the waiting-tile count that the coverage
// side's status replies bring, green up to 5 and yellow above, the veiled
// note while sharing is off, a status request at every refresh, and the
// confirmation that switches the setting and saves it.
#include "gui/dashboard/map_tiles/dashboard_streaming_coverage.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "config/display/display_config.h"
#include "coverage.pb.h"
#include "event/event_future.h"
#include "event/event_object_wrapper.h"
#include "event/event_subscription.h"
#include "gui/dashboard_base/tiles/liquid_tile_fixture.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "mapping/sharing/streaming_coverage_base.h"
#include "support/posted_popups.h"
#include "util/byte_buffer.h"

namespace Gui::test {
namespace {

using veltrin::protobuf::Coverage;

// The coverage side as the tile meets it: counts the status requests and
// publishes replies. Its dispatcher outlives it, so it counts only what
// arrives after a marker of its own, published at its start.
class CoverageSide {
 public:
  // Publishes a marker event and waits until its own handler has seen it. Requests count only from
  // then on, so events left over from an earlier test are not taken for this one's. The static
  // counter gives each object another marker number, so it does not start on the marker of a
  // previous one.
  CoverageSide() : events_(veltrin::event::EventInfo{}, "streaming-tile-test", false) {
    static std::atomic<uint32_t> rounds{1000};
    const uint32_t round = ++rounds;
    Counts* counts = counts_.get();
    // Requests and replies share the STATUS type. A request has an empty buffer, while a reply
    // carries a status record, so the remaining bytes tell them apart.
    events_.add(counts_,
                veltrin::event::EventInfo{Coverage::STATUS, 0, 0, veltrin::event::EventInfo::kExclusiveTag3, 0},
                [counts](const veltrin::event::WrapperPtr& wrapper) {
                  if (counts->started.load() && wrapper->buffer().remaining() == 0) ++counts->requests;
                });
    events_.add(counts_, veltrin::event::EventInfo{Coverage::STATUS, 0, 0, 0, round},
                [counts](const veltrin::event::WrapperPtr&) { counts->started = true; });
    events_.publish(std::make_shared<veltrin::event::EventObjectWrapper<::ByteBuffer>>(
        veltrin::event::EventInfo{Coverage::STATUS, 0, 0, 0, round}, ::ByteBuffer(), nullptr));
    // The limit of ten seconds turns a marker that never arrives into a failing test instead of a
    // hanging one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!counts_->started.load() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // A reply of `length` bytes of a status record with `queued` tiles; the
  // handle tells when every dispatcher is done with it.
  std::shared_ptr<veltrin::event::EventFuture> reply(uint32_t queued, uint32_t length = 8) {
    // Value-initialised, so the fields not set here are zero.
    veltrin::mapping::StreamingCoverageBase::status_t status{};
    status.enabled = 1;
    status.queued = queued;
    return events_.publish(Coverage::STATUS, &status, length, std::make_shared<veltrin::event::EventFuture>());
  }

  // Waits until `count` requests have arrived since the last call.
  bool take_requests(int count) {
    // Waits for at least `count` requests but then compares for equality, so a surplus that has
    // already arrived fails too. The exchange also sets the counter back for the next call.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (counts_->requests.load() < count && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return counts_->requests.exchange(0) == count;
  }

 private:
  // Atomic because the handlers run on another thread: the waiting loops here do nothing but sleep
  // while the values change.
  struct Counts {
    std::atomic<bool> started{false};
    std::atomic<int> requests{0};
  };

  // Declared before events_, so it is destroyed after it. The handlers hold a plain pointer to
  // these counts, which must outlive the subscription.
  std::shared_ptr<Counts> counts_ = std::make_shared<Counts>();
  veltrin::event::EventSubscription events_;
};

// Runs the GTK side until the tile counts `queued` tiles.
bool wait_for_pending(const DashboardStreamingCoverage& tile, uint32_t queued) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The tile takes a new count over in the main context, so sleeping alone would never change it.
  // The iteration does not block, which keeps the deadline in force.
  while (tile.pending_count() != queued && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, FALSE);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return tile.pending_count() == queued;
}

class StreamingCoverageTest : public LiquidTileTest {
 protected:
  // The display settings and the GUI inbox are global and outlive a test, so they are cleared
  // before and after each one.
  void SetUp() override {
    LiquidTileTest::SetUp();
    reset_settings();
    take_gui_inbox();
  }
  void TearDown() override {
    take_gui_inbox();
    reset_settings();
    LiquidTileTest::TearDown();
  }
  static void reset_settings() {
    std::lock_guard lock(display_config_mutex);
    display_config = display_config_defaults;
  }
  // Reads the program's settings in memory, not a file, which is why a change is visible here even
  // when saving it fails.
  static int8_t saved_mode() {
    std::lock_guard lock(display_config_mutex);
    return display_config.streaming_coverage_mode;
  }

  // Reaches the GUI's copy of the settings only; display_config stays as it was.
  void post_sharing(bool on) {
    DisplayConfig display = display_config_defaults;
    display.streaming_coverage_mode = on ? 1 : 0;
    post_display(display);
  }
  // The reply alone does not change the tile; the wait turns the main context until the count has
  // arrived.
  void show_pending(DashboardStreamingCoverage& tile, uint32_t queued) {
    side_.reply(queued);
    ASSERT_TRUE(wait_for_pending(tile, queued));
  }

  CoverageSide side_;
};

TEST_F(StreamingCoverageTest, FivePendingTilesStayGreenSixTurnYellow) {
  struct Case {
    uint32_t pending;
    int status;
    const char* text;
  };
  // Five and six are the two sides of the limit. Status 1 is the green tile and 4 the yellow one.
  const Case cases[] = {{0, 1, "0"}, {5, 1, "5"}, {6, 4, "6"}, {300, 4, "300"}};
  post_sharing(true);
  for (const Case& c : cases) {
    for (const int size_class : {kWideTileClass, kSmallTileClass}) {
      SCOPED_TRACE(testing::Message() << c.pending << " pending, class " << size_class);
      // A fresh tile for each case and size, so no count is carried over from the one before.
      DashboardStreamingCoverage tile;
      EXPECT_EQ(tile.tile_id(), 27u);
      show_pending(tile, c.pending);
      EXPECT_EQ(paint(tile, size_class), c.status);
      EXPECT_TRUE(tile.enabled());
      EXPECT_EQ(box_text(tile.box(0)), size_class == kWideTileClass ? "Streaming Coverage" : "Streaming\nCoverage");
      EXPECT_EQ(box_text(tile.box(1)), "Pending");
      EXPECT_EQ(box_text(tile.box(2)), c.text);
      EXPECT_FALSE(tile.box(2).hidden());
      EXPECT_TRUE(tile.box(3).hidden());
      const Rect& rect = tile.rect();
      // A pixel in the lower left corner, clear of the texts, so it shows the fill of the status.
      EXPECT_EQ(at(rect.x + 1, rect.y + rect.h - 2), pixel_of(tile_status_fill(c.status)));
    }
  }
}

TEST_F(StreamingCoverageTest, WhileSharingIsOffTheTileIsVeiledWithItsNote) {
  post_sharing(false);
  for (const int size_class : {kWideTileClass, kSmallTileClass}) {
    SCOPED_TRACE(size_class);
    DashboardStreamingCoverage tile;
    // Nine would turn the tile yellow if sharing were on. Status 1 below shows that the disabled
    // state overrides the count.
    show_pending(tile, 9);
    EXPECT_EQ(paint(tile, size_class), 1);
    EXPECT_FALSE(tile.enabled());
    EXPECT_TRUE(tile.box(0).hidden());
    EXPECT_TRUE(tile.box(1).hidden());
    EXPECT_TRUE(tile.box(2).hidden());
    EXPECT_FALSE(tile.box(3).hidden());
    EXPECT_EQ(box_text(tile.box(3)),
              size_class == kWideTileClass ? "Streaming Coverage\nDisabled" : "Streaming\nCoverage\nDisabled");
    const Rect& rect = tile.rect();
    // Green under the veil.
    EXPECT_TRUE(near(at(rect.x + 1, rect.y + rect.h - 2), {0, 128, 0})) << at(rect.x + 1, rect.y + rect.h - 2);
  }
}

TEST_F(StreamingCoverageTest, EveryRefreshAsksForTheCountAndAShortReplyIsIgnored) {
  post_sharing(true);
  DashboardStreamingCoverage tile;
  paint(tile, kWideTileClass);
  tile.update(gui_data(), false);
  tile.update(gui_data(), false);
  // Two of the four requests come from painting the tile, the other two from the updates above.
  EXPECT_TRUE(side_.take_requests(4));
  // Cut to 4 bytes instead of the usual 8, so this record is too short to be taken. The complete
  // reply after it is the one waited for.
  side_.reply(40, 4);
  side_.reply(2);
  ASSERT_TRUE(wait_for_pending(tile, 2));
  // The arrived count is held by the tile; an update writes it into the box.
  tile.update(gui_data(), false);
  EXPECT_EQ(box_text(tile.box(2)), "2");
}

TEST_F(StreamingCoverageTest, TheTwoSecondTickRefreshesTheTile) {
  post_sharing(true);
  DashboardStreamingCoverage tile;
  paint(tile, kWideTileClass);
  ASSERT_TRUE(tile.sharing_on());
  // Steps the clock in small parts: 0.2 s in all before the check that nothing has changed, then 4
  // x 0.5 s, which takes it past the two-second tick.
  tick_after(100'000);
  post_sharing(false);
  tick_after(100'000);
  ASSERT_TRUE(tile.sharing_on());  // the display settings alone do not refresh it
  for (int i = 0; i < 4; ++i) tick_after(500'000);
  EXPECT_FALSE(tile.sharing_on());
  EXPECT_FALSE(tile.box(3).hidden());
  EXPECT_FALSE(tile.enabled());
}

TEST_F(StreamingCoverageTest, TheTileGoesWhileRepliesArrive) {
  post_sharing(true);
  for (int round = 0; round < 20; ++round) {
    auto tile = std::make_unique<DashboardStreamingCoverage>();
    for (uint32_t i = 0; i < 5; ++i) side_.reply(i);
    // Every second round turns the main context once, and the others not at all. The tile is thus
    // destroyed both with some of the replies handled and with none handled.
    if (round % 2 == 0) g_main_context_iteration(nullptr, FALSE);
    tile.reset();
  }
  // A new tile still gets its count, so the leftovers of the destroyed ones have not blocked the
  // way.
  DashboardStreamingCoverage last;
  show_pending(last, 77);
}

TEST_F(StreamingCoverageTest, AReplyIsHandedOnWithoutWaitingForTheGtkThread) {
  post_sharing(true);
  auto tile = std::make_unique<DashboardStreamingCoverage>();
  // The GTK side does not turn while the replies are delivered, nor after
  // the tile has gone.
  EXPECT_FALSE(side_.reply(3)->waitFor(10));
  // Still 0, because the main context has not been turned since the reply was sent.
  EXPECT_EQ(tile->pending_count(), 0u);
  tile.reset();
  EXPECT_FALSE(side_.reply(4)->waitFor(10));
  DashboardStreamingCoverage last;
  // Here the main context turns for the first time in this test, with the reply to the destroyed
  // tile behind it, and the new tile must still reach 5.
  show_pending(last, 5);
}

TEST_F(StreamingCoverageTest, TheConfirmationSwitchesTheSettingAndTellsAFailedSave) {
  struct Case {
    bool on;
    int button;
    const char* question;
    int8_t mode_after;
    bool error;
  };
  // Button 1 is Yes and 2 is No. With No, the mode stays and there is no second popup. With Yes,
  // the mode is switched and the failed save is told.
  const Case cases[] = {
      {false, 1, "Are you sure you want to enable streaming coverage?", 1, true},
      {false, 2, "Are you sure you want to enable streaming coverage?", 0, false},
      {true, 1, "Are you sure you want to disable streaming coverage?", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question + std::string(c.button == 1 ? " yes" : " no"));
    {
      // Both the program's settings and the GUI's copy are set, so the question asked and the
      // value switched start from the same state.
      std::lock_guard lock(display_config_mutex);
      display_config.streaming_coverage_mode = c.on ? 1 : 0;
    }
    post_sharing(c.on);
    DashboardStreamingCoverage tile;
    paint(tile, kWideTileClass);
    GdkEventButton event = button_event_at(tile.rect().x + 20, tile.rect().y + 20);
    tile.dispatch_release(nullptr, &event);
    std::vector<Popup> popups = take_posted_popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].message, c.question);
    EXPECT_EQ(popups[0].buttons[0], "Yes");
    EXPECT_EQ(popups[0].buttons[1], "No");
    EXPECT_EQ(popups[0].buttons[2], "");
    ASSERT_TRUE(popups[0].callback);
    // Answers the popup by calling its callback with the button number, as no window is open to
    // press it in.
    popups[0].callback(c.button);
    // The setting has already changed although the save did not succeed; the error popup does not
    // take it back.
    EXPECT_EQ(saved_mode(), c.mode_after);
    // No configuration manager runs here: the save fails.
    popups = take_posted_popups();
    ASSERT_EQ(popups.size(), c.error ? 1u : 0u);
    if (c.error) {
      EXPECT_EQ(popups[0].message, "Error setting the streaming coverage mode.");
    }
  }
}

}  // namespace
}  // namespace Gui::test
