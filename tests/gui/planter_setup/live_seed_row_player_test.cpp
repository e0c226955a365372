// The live seed row player: the start, acknowledge and reset protocol over
// commands 9 and 10, the bounded seed queue, the strip rendered from
// scripted records (pictures, markers, the shifted copy, zoom), the filler
// records, pausing, and the live-seed view painted into a 640x480 image.
#include "gui/live_seed/live_seed_row_player.h"

#include <cairo.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dataproc/monitors/seed_sensing/live_seed_monitors.h"
#include "gui/live_seed/live_seed_panel.h"
#include "gui/live_seed/live_seed_test_support.h"
#include "gui/live_seed/live_seed_view.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/switch_cleanup.h"
#include "packets/data_proc_packets.h"
#include "platform/clock.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"
#include "support/test_display.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

// One shape for the start and stop commands. Fields that a packet does not carry keep their
// defaults, so a stop compares equal on its type and queue alone.
struct PostedLiveSeedCommand {
  int32_t type = 0;
  int32_t row = -1;
  int32_t request_id = -1;
  int32_t kind = -1;
  GAsyncQueue* queue = nullptr;
  bool operator==(const PostedLiveSeedCommand&) const = default;
};

// Empties the inbox in posting order. The leading 32-bit word tells which packet type to cast to;
// a command of another type is kept with just its type, so an unexpected one still fails a
// comparison.
std::vector<PostedLiveSeedCommand> take_live_seed_commands() {
  std::vector<PostedLiveSeedCommand> commands;
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    PostedLiveSeedCommand posted;
    posted.type = *static_cast<const int32_t*>(packet);
    if (posted.type == PROC_CMD_START_LIVE_SEED_DATA) {
      const auto* start = static_cast<const DataProcLiveSeedStartPacket*>(packet);
      // The request id travels in the packet's option field. This initializer is positional and
      // must follow the order of the struct's fields.
      posted = {start->type, start->row, start->option, start->kind, start->queue};
    } else if (posted.type == PROC_CMD_STOP_LIVE_SEED_DATA) {
      posted.queue = static_cast<const DataProcLiveSeedStopPacket*>(packet)->queue;
    }
    commands.push_back(posted);
    release_data_proc_packet(packet);
  }
  return commands;
}

// The kind of a start from the player is expected to be 0.
PostedLiveSeedCommand start_of(int32_t row, int32_t id, GAsyncQueue* queue) {
  return {PROC_CMD_START_LIVE_SEED_DATA, row, id, 0, queue};
}
PostedLiveSeedCommand stop_of(GAsyncQueue* queue) { return {PROC_CMD_STOP_LIVE_SEED_DATA, -1, -1, -1, queue}; }

// What data processing pushes, as it pushes it.
void push_acknowledgement(GAsyncQueue* queue, int32_t id, int32_t row) {
  // The queue stores bare pointers, so a heap copy is pushed; the local message is gone once the
  // function returns. Ownership passes on with the pointer.
  const LiveSeedRowStartedMessage started{kLiveSeedRowStarted, id, row};
  g_async_queue_push(queue, g_memdup2(&started, sizeof started));
}
// distance_ft is the gap to the seed before this one, not a position. The drawing tests derive the
// pixels from that.
void push_seed(GAsyncQueue* queue, int64_t time_us, float distance_ft, int32_t characterization) {
  const LiveSeedSeedMessage seed{kLiveSeedSeed, time_us, 10.0f, distance_ft, characterization};
  g_async_queue_push(queue, g_memdup2(&seed, sizeof seed));
}
void push_reset(GAsyncQueue* queue) {
  const LiveSeedRestartMessage reset{kLiveSeedRestart};
  g_async_queue_push(queue, g_memdup2(&reset, sizeof reset));
}
// Carries nothing but a type word that the player is expected to skip.
void push_unknown(GAsyncQueue* queue) {
  const int32_t type = 9;
  g_async_queue_push(queue, g_memdup2(&type, sizeof type));
}

// The colour of a pixel of a 24-bit strip.
Pixel strip_pixel(cairo_surface_t* strip, int x, int y) {
  // Cairo requires a flush before the pixel memory is read directly. A 24-bit pixel takes four
  // bytes, a native 32-bit word with red in bits 16 to 23, hence x * 4 and the shifts.
  cairo_surface_flush(strip);
  const unsigned char* row = cairo_image_surface_get_data(strip) + y * cairo_image_surface_get_stride(strip);
  uint32_t value = 0;
  std::memcpy(&value, row + x * 4, sizeof value);
  return {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
          static_cast<int>(value & 0xFF)};
}

// The background of the strip; finding it means that nothing was drawn at that point.
constexpr Pixel kSoil{102, 27, 24};
// Solid stand-ins for the pictures, 10 by 12 (the planter 20 by 20).
constexpr Pixel kGreenPicture{0, 200, 0};
// These colours need not match the picture names. They have to differ from one another and from
// the soil, so that one sampled pixel tells which picture was drawn.
constexpr Pixel kRedPicture{200, 0, 200};
constexpr Pixel kYellowPicture{0, 200, 200};
constexpr Pixel kSkippedPicture{0, 0, 200};
constexpr Pixel kPlanterPicture{40, 40, 160};

// A working folder whose ./images hold solid pictures.
class LiveSeedPictureFolder {
 public:
  // The members are initialised before this body runs, so the folder already exists and is the
  // working directory when the pictures are written.
  LiveSeedPictureFolder() {
    std::filesystem::create_directory(folder_.file("images"));
    write("GreenSeedling.png", kGreenPicture, 10, 12);
    write("RedSeedling.png", kRedPicture, 10, 12);
    write("YellowSeedling.png", kYellowPicture, 10, 12);
    write("SkippedSeedling.png", kSkippedPicture, 10, 12);
    // The three planter files get the same picture, so a test need not know which one is drawn.
    for (const char* name : {"Planter.png", "Planter2.png", "Planter3.png"}) write(name, kPlanterPicture, 20, 20);
  }

 private:
  void write(const char* name, const Pixel& colour, int w, int h) {
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(picture);
    cairo_set_source_rgb(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(picture, folder_.file(std::string("images/") + name).c_str());
    cairo_surface_destroy(picture);
  }

  // Declared before in_folder_, whose initializer reads its path. Destruction runs in reverse, so
  // the working directory guard ends before the folder does.
  TempDir folder_;
  ScopedWorkingDir in_folder_{folder_.path()};
};

constexpr int kStripWidth = 500;
constexpr int kMarker = 16;
constexpr int kTenFeet = 1;  // zoom index: 50 pixels per foot over 500
// A speed of one foot a second.
constexpr double kFootPerSecondMph = 3600.0 / 5280.0;

class LiveSeedPlayerTest : public ::testing::Test {
 protected:
  // Drops commands left over in the inbox, which is shared between tests.
  void SetUp() override { take_live_seed_commands(); }
  // Both the shared player, which one test creates through the view, and the fixture's own player
  // are ended before the inbox is emptied, so that their stops are taken out as well.
  void TearDown() override {
    drop_live_seed_player();
    // The stop a streaming player posts as it goes is taken here, not left
    // in the inbox for the next test.
    player_.stop();
    take_live_seed_commands();
  }

  // Each render writes the distance carried since the last drawn record into reported_ft_, where
  // the tests read it.
  cairo_surface_t* render(bool paused = false, int zoom = kTenFeet) {
    return player_.render(row_, zoom, kStripWidth, kMarker, paused, ground_, &reported_ft_);
  }
  GAsyncQueue* queue() const { return player_.stream().reply_queue(); }
  // The first render starts row_; its acknowledgement makes it stream.
  void stream_row() {
    // The handshake takes two renders: the first posts the start, the second reads the
    // acknowledgement from the reply queue. The start command is then dropped, so that a test sees
    // what follows it.
    render();
    push_acknowledgement(queue(), player_.stream().request_id(), row_);
    render();
    ASSERT_EQ(player_.stream().state(), LiveSeedStreamState::kStreaming);
    take_live_seed_commands();
  }
  // A record old enough to be shown at once.
  void push_shown_seed(float distance_ft, int32_t characterization) {
    // One microsecond older than the display delay by the manual clock, so the next render draws
    // it.
    push_seed(queue(), clock_.monotonic_us() - kLiveSeedDelayUs - 1, distance_ft, characterization);
  }

  // The order of these members matters: the pictures must be in place and the clock constructed
  // before the player that is given the clock. The player is also destroyed before both.
  LiveSeedPictureFolder pictures_;
  ManualClock clock_;
  LiveSeedRowPlayer player_{{}, 0, clock_};
  int32_t row_ = 3;
  LiveSeedGround ground_;
  // Starts at a value that no distance can have, which shows whether a render has written it.
  double reported_ft_ = -1.0;
};

TEST_F(LiveSeedPlayerTest, AStartIsAcknowledgedOnlyWithItsOwnIdAndRow) {
  render();
  ASSERT_NE(queue(), nullptr);
  const int32_t first = player_.stream().request_id();
  // The first render posts a start and then waits; nothing counts as streaming before the
  // acknowledgement.
  EXPECT_EQ(take_live_seed_commands(), (std::vector{start_of(3, first, queue())}));
  EXPECT_EQ(player_.stream().state(), LiveSeedStreamState::kRequested);

  // Another row: the old stream stops, a new id is asked for.
  row_ = 5;
  render();
  const int32_t second = player_.stream().request_id();
  EXPECT_NE(second, first);
  // The stop comes before the start, and both name the same reply queue. Late messages of the old
  // row can therefore still arrive, which is why the id and row have to be checked.
  EXPECT_EQ(take_live_seed_commands(), (std::vector{stop_of(queue()), start_of(5, second, queue())}));

  push_acknowledgement(queue(), first, 3);   // the old id and row
  push_acknowledgement(queue(), first, 5);   // the old id
  push_acknowledgement(queue(), second, 3);  // the old row
  push_shown_seed(1.0f, kLiveSeedGood);      // before the acknowledgement
  render();
  EXPECT_EQ(player_.stream().state(), LiveSeedStreamState::kRequested);
  // The seed that came ahead of the valid acknowledgement is dropped, not kept for later.
  EXPECT_EQ(player_.seeds().size(), 0u);
  EXPECT_TRUE(take_live_seed_commands().empty());

  push_acknowledgement(queue(), second, 5);
  // Messages are handled in queue order, so a seed right behind the acknowledgement counts within
  // the same render.
  push_shown_seed(1.0f, kLiveSeedGood);
  render();
  EXPECT_EQ(player_.stream().state(), LiveSeedStreamState::kStreaming);
  EXPECT_EQ(player_.seeds().size(), 1u);
  // The same acknowledgement again changes nothing.
  push_acknowledgement(queue(), second, 5);
  // An unknown type neither restarts the stream nor disturbs the seeds.
  push_unknown(queue());
  render();
  EXPECT_EQ(player_.stream().state(), LiveSeedStreamState::kStreaming);
  EXPECT_EQ(player_.seeds().size(), 1u);
  EXPECT_TRUE(take_live_seed_commands().empty());
}

TEST_F(LiveSeedPlayerTest, AResetOrAForeignAcknowledgementRestartsTheStream) {
  struct Case {
    const char* what;
    bool reset;
  };
  for (const Case c : {Case{"reset", true}, Case{"foreign acknowledgement", false}}) {
    SCOPED_TRACE(c.what);
    stream_row();
    push_shown_seed(1.0f, kLiveSeedGood);
    render();
    ASSERT_EQ(player_.seeds().size(), 1u);
    const int32_t id = player_.stream().request_id();
    if (c.reset) {
      push_reset(queue());
    } else {
      // An id that was not asked for is ignored while a start is pending, but once the row streams
      // it means that the source serves another request, so the player starts over.
      push_acknowledgement(queue(), id + 7, row_);
    }
    render();
    EXPECT_EQ(player_.stream().state(), LiveSeedStreamState::kRequested);
    // The seeds of the broken stream go with it; the new request begins with an empty queue.
    EXPECT_EQ(player_.seeds().size(), 0u);
    EXPECT_EQ(take_live_seed_commands(),
              (std::vector{stop_of(queue()), start_of(row_, player_.stream().request_id(), queue())}));
    EXPECT_NE(player_.stream().request_id(), id);
    // Ends the stream so that the next case goes through the whole handshake again.
    player_.stop();
    take_live_seed_commands();
  }
}

TEST_F(LiveSeedPlayerTest, RequestIdsStayWithinTheByteTheModulesEcho) {
  // Alternating the row makes each render ask for a new id. With 300 requests the 256 values of a
  // byte run out, so the ids have to wrap.
  for (int i = 0; i < 300; ++i) {
    row_ = i % 2;
    render();
    ASSERT_GE(player_.stream().request_id(), 0);
    ASSERT_LE(player_.stream().request_id(), 0xFF);
  }
  // An id handed out after the wrap must still be accepted.
  push_acknowledgement(queue(), player_.stream().request_id(), row_);
  render();
  EXPECT_EQ(player_.stream().state(), LiveSeedStreamState::kStreaming);
}

TEST_F(LiveSeedPlayerTest, TheStopEntryAndAWindowChangePostTheStopOfTheSharedPlayer) {
  // The event box below is a GTK widget and needs a display.
  if (!init_test_display()) GTEST_SKIP() << "no display";
  // A new widget has a floating reference; sinking it gives the test a reference of its own,
  // released at the end.
  GtkWidget* base_screen = g_object_ref_sink(gtk_event_box_new());
  stop_live_seed_view();
  clean_up_after_window(5, base_screen);
  EXPECT_TRUE(take_live_seed_commands().empty()) << "no player, nothing to stop";
  ImageSurface surface(CAIRO_FORMAT_RGB24);
  draw_live_seed_view(surface.cr(), nullptr, {6, 362, 526, 110}, 2, 0, 0, false, 0);
  GAsyncQueue* shared = live_seed_player()->stream().reply_queue();
  // A new player numbers its first request 1. The restart further down gets 2, so stopping does
  // not reset the numbering.
  EXPECT_EQ(take_live_seed_commands(), (std::vector{start_of(2, 1, shared)}));
  clean_up_after_window(5, base_screen);
  EXPECT_EQ(take_live_seed_commands(), (std::vector{stop_of(shared)}));
  stop_live_seed_view();
  EXPECT_TRUE(take_live_seed_commands().empty()) << "already stopped";
  // The next draw starts again.
  draw_live_seed_view(surface.cr(), nullptr, {6, 362, 526, 110}, 2, 0, 0, false, 0);
  EXPECT_EQ(take_live_seed_commands(), (std::vector{start_of(2, 2, shared)}));
  g_object_unref(base_screen);
}

TEST_F(LiveSeedPlayerTest, TheQueueKeepsAtMostAThousandRecordsAndFortyFeet) {
  stream_row();
  // 1500 records of 0.01 feet make 15 feet, well under the forty, so the record limit alone does
  // the trimming.
  for (int i = 0; i < 1500; ++i) push_seed(queue(), clock_.monotonic_us(), 0.01f, kLiveSeedGood);
  render();
  EXPECT_EQ(player_.seeds().size(), kLiveSeedQueueRecords);
  // Sixty more feet now bring the distance limit into play.
  for (int i = 0; i < 60; ++i) push_seed(queue(), clock_.monotonic_us(), 1.0f, kLiveSeedGood);
  render();
  const LiveSeedSeedQueue& seeds = player_.seeds();
  EXPECT_LE(seeds.size(), kLiveSeedQueueRecords);
  // The oldest record's own distance is left out because it is the gap to a seed already gone.
  // What follows the oldest may be at most forty feet, while the total including it stays at forty
  // or more.
  EXPECT_LE(seeds.distance_ft() - seeds.at(0).distance_ft, kLiveSeedQueueFeet);
  EXPECT_GE(seeds.distance_ft(), kLiveSeedQueueFeet);
}

TEST(LiveSeedSeedQueueTest, TrimmingMovesTheDrawnIndexBackButNeverBelowZero) {
  LiveSeedSeedQueue seeds;
  // Eight records at times 0 to 7, ten feet apart.
  for (int i = 0; i < 8; ++i) seeds.append({i, 0.0f, 10.0f, kLiveSeedGood});
  EXPECT_EQ(seeds.consume(4).end, 5u);  // times 0..4 drawn
  seeds.trim();                         // 80 ft: three heads go, 40 ft follow the oldest kept
  EXPECT_EQ(seeds.size(), 5u);
  // Five records were drawn and three of them trimmed, so the index moves from 5 to 2 and still
  // points at the first undrawn record.
  EXPECT_EQ(seeds.drawn(), 2u);
  // The oldest record's 10 feet plus the 40 that follow it.
  EXPECT_DOUBLE_EQ(seeds.distance_ft(), 50.0);
  // An undrawn head trimmed leaves the index at 0, and drawing goes on
  // from the oldest record kept.
  LiveSeedSeedQueue undrawn;
  // Without distances the record limit decides: 1005 records lose their five oldest, none of them
  // drawn.
  for (int i = 0; i < 1005; ++i) undrawn.append({i, 0.0f, 0.0f, kLiveSeedGood});
  undrawn.trim();
  EXPECT_EQ(undrawn.size(), kLiveSeedQueueRecords);
  EXPECT_EQ(undrawn.drawn(), 0u);
  // The oldest record kept has time 5, so consuming up to 5 yields just that one, now at index 0.
  const LiveSeedConsumed consumed = undrawn.consume(5);
  EXPECT_EQ(consumed.first, 0u);
  EXPECT_EQ(consumed.end, 1u);
  EXPECT_EQ(undrawn.at(0).time_us, 5);
}

TEST(LiveSeedSeedQueueTest, ADistanceThatIsNegativeOrNotANumberCountsAsNothing) {
  LiveSeedSeedQueue seeds;
  // A single NaN or infinity added to the running total would spoil it for good, so bad distances
  // have to become 0 before they are summed: 0 + 0 + 0 + 2 = 2.
  for (const float distance : {-3.0f, NAN, INFINITY, 2.0f}) seeds.append({0, 0.0f, distance, kLiveSeedGood});
  EXPECT_DOUBLE_EQ(seeds.distance_ft(), 2.0);
  // The stored record is corrected too, not just the total; trimming can then subtract the same
  // amount that was added.
  EXPECT_EQ(seeds.at(1).distance_ft, 0.0f);
}

TEST_F(LiveSeedPlayerTest, NewSeedsAreDrawnFromTheRightAndTheOldOnesShiftLeft) {
  stream_row();
  push_shown_seed(1.0f, kLiveSeedGood);
  push_shown_seed(2.0f, kLiveSeedDouble);
  cairo_surface_t* strip = render();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(strip), kLiveSeedStripWidth);
  EXPECT_EQ(cairo_image_surface_get_height(strip), kLiveSeedStripHeight);
  // 50 pixels a foot: the newest at 3514, the one before 2 feet to its left.
  EXPECT_EQ(strip_pixel(strip, 3514, 1), kRedPicture);
  // The picture is 10 by 12, so it covers x 3514 to 3523 and y 1 to 12. This is its last pixel,
  // and 3524 is already soil.
  EXPECT_EQ(strip_pixel(strip, 3523, 12), kRedPicture);
  EXPECT_EQ(strip_pixel(strip, 3524, 5), kSoil);
  // The gap belongs to the newer seed: 3514 - 2 * 50 = 3414.
  EXPECT_EQ(strip_pixel(strip, 3414, 1), kGreenPicture);
  EXPECT_EQ(strip_pixel(strip, 3413, 1), kSoil);
  EXPECT_EQ(strip_pixel(strip, 3514 + 12, 40), kRedPixel) << "the double's marker";
  EXPECT_EQ(strip_pixel(strip, 3414 + 12, 40), kSoil) << "a good seed has none";
  // Nothing new: the same picture.
  EXPECT_EQ(render(), strip);

  // The skip comes first and the other half a foot later, so the skip ends up at 3514 - 0.5 * 50 =
  // 3489.
  push_shown_seed(1.0f, kLiveSeedSkip);
  push_shown_seed(0.5f, 4);
  cairo_surface_t* next = render();
  // New seeds are drawn into another surface, so a strip pointer kept from an earlier render is
  // not the current picture any more.
  EXPECT_NE(next, strip);
  EXPECT_EQ(strip_pixel(next, 3514, 1), kYellowPicture);
  EXPECT_EQ(strip_pixel(next, 3514 + 12, 40), kYellowPixel);
  EXPECT_EQ(strip_pixel(next, 3489, 1), kSkippedPicture);
  EXPECT_EQ(strip_pixel(next, 3489 + 14, 40), kRedPixel) << "the skip's marker sits 2 pixels further right";
  // The earlier two moved 1.5 feet left; the right end is soil again.
  EXPECT_EQ(strip_pixel(next, 3514 - 75, 1), kRedPicture);
  EXPECT_EQ(strip_pixel(next, 3414 - 75, 1), kGreenPicture);
  // The shifted copy leaves a gap at the right end that must be filled with soil, or old pixels
  // would show there.
  EXPECT_EQ(strip_pixel(next, kLiveSeedStripWidth - 1, 20), kSoil);
}

TEST_F(LiveSeedPlayerTest, SeedsAreShownHalfASecondLateAndCharacterizationsWithoutPictureDrawNothing) {
  stream_row();
  // Stamped with the present time, the seed is queued but not yet due.
  push_seed(queue(), clock_.monotonic_us(), 1.0f, kLiveSeedGood);
  cairo_surface_t* strip = render();
  EXPECT_EQ(strip_pixel(strip, 3514, 1), kSoil);
  // Exactly the delay is enough; the limit is inclusive.
  clock_.advance_us(kLiveSeedDelayUs);
  strip = render();
  EXPECT_EQ(strip_pixel(strip, 3514, 1), kGreenPicture);
  // Records without a picture still count with their distance, so the strip moves one foot, 50
  // pixels, and stays in step with the ground.
  for (const int32_t characterization : {kLiveSeedNothing, kLiveSeedFiller, 9, -1}) {
    SCOPED_TRACE(characterization);
    push_shown_seed(1.0f, characterization);
    strip = render();
    EXPECT_EQ(strip_pixel(strip, 3514, 1), kSoil);
    EXPECT_EQ(strip_pixel(strip, 3514 - 50, 1), kGreenPicture) << "the earlier seed moved a foot";
    // Puts a green picture at the right end again, for the next round to find one foot further
    // left.
    push_shown_seed(1.0f, kLiveSeedGood);
    render();
  }
}

TEST_F(LiveSeedPlayerTest, TheZoomTableScalesTheStripAndANewZoomRedrawsItWhole) {
  struct Case {
    int zoom;
    double pixels_per_foot;
  };
  // The zoom indexes spread 5, 10, 20, 30 and 40 feet over the 500 pixels. Indexes outside the
  // table are held at its ends: 7 acts as 4 and -2 as 0.
  const Case cases[] = {{0, 100.0}, {1, 50.0}, {2, 25.0}, {3, 500.0 / 30.0}, {4, 12.5}, {7, 12.5}, {-2, 100.0}};
  stream_row();
  push_shown_seed(1.0f, kLiveSeedGood);
  push_shown_seed(2.0f, kLiveSeedGood);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    // No seed arrives between these renders, so the new spacing can come just from drawing the
    // queued seeds again.
    cairo_surface_t* strip = render(false, c.zoom);
    EXPECT_DOUBLE_EQ(player_.pixels_per_foot(), c.pixels_per_foot);
    // Positions are rounded to whole pixels: at 30 feet, 3514 - 33.33 gives 3481.
    const int older = static_cast<int>(std::lround(3514 - 2 * c.pixels_per_foot));
    EXPECT_EQ(strip_pixel(strip, 3514, 1), kGreenPicture);
    EXPECT_EQ(strip_pixel(strip, older, 1), kGreenPicture);
    EXPECT_EQ(strip_pixel(strip, older - 1, 1), kSoil);
  }
}

TEST_F(LiveSeedPlayerTest, WithoutSeedsTheGroundCarriesTheStripAndFillersFollowTenFillerDistances) {
  // At one foot a second the seconds advanced equal the feet carried, and a filler distance of 0.5
  // puts the filler limit at 10 * 0.5 = 5 feet.
  ground_ = {kFootPerSecondMph, 0.5};
  stream_row();
  EXPECT_DOUBLE_EQ(reported_ft_, 0.0);
  for (int second = 1; second <= 4; ++second) {
    clock_.advance_us(1'000'000);
    render();
    EXPECT_NEAR(reported_ft_, second, 1e-6);
  }
  EXPECT_EQ(player_.seeds().size(), 0u);
  // Brings the distance to 5.05 feet, just past the limit.
  clock_.advance_us(1'050'000);
  render();  // past 5 feet, ten filler distances: a filler of the distance carried
  ASSERT_EQ(player_.seeds().size(), 1u);
  EXPECT_EQ(player_.seeds().at(0).characterization, kLiveSeedFiller);
  EXPECT_NEAR(player_.seeds().at(0).distance_ft, 5.05, 1e-5);
  // The filler is subject to the display delay like a seed, so it takes this further second for it
  // to be drawn: 6.05 - 5.05 leaves 1 foot.
  clock_.advance_us(1'000'000);
  render();  // the filler is drawn: the strip moved its 5.05 feet, 1 foot is left to carry
  EXPECT_TRUE(player_.seeds().all_drawn());
  EXPECT_NEAR(reported_ft_, 1.0, 1e-5);
  // No filler distance: no fillers.
  ground_.filler_ft = 0.0;
  clock_.advance_us(20'000'000);
  render();
  // Twenty-one feet have been carried by now, yet the old filler is still the single record.
  EXPECT_EQ(player_.seeds().size(), 1u);
  // Carried on for ever, the strip stops at 1000 feet.
  clock_.advance_us(36'000'000'000);
  render();
  EXPECT_DOUBLE_EQ(reported_ft_, 1000.0);
}

TEST_F(LiveSeedPlayerTest, PausingHoldsTheDistanceAndThePictureAndDropsWhatArrives) {
  // A filler distance of 0 keeps filler records out of the queue, so its size counts real seeds.
  ground_ = {kFootPerSecondMph, 0.0};
  stream_row();
  push_shown_seed(1.0f, kLiveSeedGood);
  clock_.advance_us(2'000'000);
  cairo_surface_t* strip = render();
  EXPECT_NEAR(reported_ft_, 2.0, 1e-6);
  clock_.advance_us(3'000'000);
  push_shown_seed(1.0f, kLiveSeedDouble);
  // The paused render returns the same surface, but it still empties the reply queue, so messages
  // do not pile up during a long pause.
  EXPECT_EQ(render(true), strip);
  EXPECT_NEAR(reported_ft_, 2.0, 1e-6);
  EXPECT_EQ(player_.seeds().size(), 1u) << "the seed that came while paused is dropped";
  EXPECT_EQ(strip_pixel(strip, 3514, 1), kGreenPicture);
  // Playing again starts a new queue.
  clock_.advance_us(1'000'000);
  render();
  EXPECT_EQ(player_.seeds().size(), 0u);
  // Two feet before the pause plus one after it; the three seconds spent paused are not made up.
  EXPECT_NEAR(reported_ft_, 3.0, 1e-6);
}

TEST(LiveSeedTickLabelTest, WholeDistancesAndTheHalfwayTickAreLabelledInFeetOrMetres) {
  struct Case {
    double window_ft;
    double offset_ft;
    bool metric;
    std::vector<std::string> labels;  // ticks 0 (right) to 4
  };
  // Tick n lies at offset + n * window / 4. A label appears at whole feet and at tick 2: for 10
  // feet with offset 2.5 the ticks are 2.5, 5, 7.5, 10 and 12.5, so the outer two stay blank.
  // Metric keeps the choice made in feet and converts the text alone, 2.5 ft becoming 0.8 m.
  const Case cases[] = {
      {5, 0, false, {"-0 ft", " ", "-2.5 ft", " ", "-5 ft"}},
      {10, 0, false, {"-0 ft", " ", "-5 ft", " ", "-10 ft"}},
      {20, 0, false, {"-0 ft", "-5 ft", "-10 ft", "-15 ft", "-20 ft"}},
      {30, 0, false, {"-0 ft", " ", "-15 ft", " ", "-30 ft"}},
      {10, 2.5, false, {" ", "-5 ft", "-7.5 ft", "-10 ft", " "}},
      // Metric: the same ticks, in metres.
      {5, 0, true, {"-0.0 m", " ", "-0.8 m", " ", "-1.5 m"}},
      {20, 0, true, {"-0.0 m", "-1.5 m", "-3.0 m", "-4.6 m", "-6.1 m"}},
      {10, 2.5, true, {" ", "-1.5 m", "-2.3 m", "-3.0 m", " "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window_ft << " ft, offset " << c.offset_ft << (c.metric ? ", metric" : ""));
    std::vector<std::string> labels;
    for (int tick = 0; tick <= 4; ++tick) {
      labels.push_back(live_seed_tick_label(c.window_ft, c.offset_ft, tick, c.metric));
    }
    EXPECT_EQ(labels, c.labels);
  }
}

// The shared player behind the view, fed through its reply queue.
class LiveSeedViewTest : public ::testing::Test {
 protected:
  // The player is shared by the whole program; dropping it on both sides keeps its row, seeds and
  // ids from reaching another test.
  void SetUp() override { drop_live_seed_player(); }
  void TearDown() override { drop_live_seed_player(); }

  void draw(const Rect& rect, int32_t row, int zoom, double offset, bool paused, int layout) {
    draw_live_seed_view(surface_.cr(), nullptr, rect, row, zoom, offset, paused, layout);
  }
  // Draws once to start the row, acknowledges it and queues shown seeds.
  void stream_with_seeds(const Rect& rect, int32_t row, int layout,
                         std::initializer_list<std::pair<float, int32_t>> seeds) {
    // The first draw creates the shared player if needed and starts the row, so its reply queue
    // may be fetched only afterwards. The second draw reads the acknowledgement; seeds queued
    // before it would be dropped.
    draw(rect, row, 0, 0, false, layout);
    GAsyncQueue* queue = live_seed_player()->stream().reply_queue();
    push_acknowledgement(queue, live_seed_player()->stream().request_id(), row);
    draw(rect, row, 0, 0, false, layout);
    for (const auto& [distance, characterization] : seeds) {
      // The shared player runs on the real clock, so the seeds are dated twice the delay back and
      // are due at once. They stay queued until the caller draws again.
      push_seed(queue, get_monotonic_time_us() - 2 * kLiveSeedDelayUs, distance, characterization);
    }
  }
  Pixel at(int x, int y) const { return surface_.at(x, y); }

  LiveSeedPictureFolder pictures_;
  ImageSurface surface_{CAIRO_FORMAT_RGB24};
};

TEST_F(LiveSeedViewTest, TheRowDetailsStripShowsTheSeedsThePlanterTheOutlineAndTheScale) {
  const Rect rect{6, 362, 526, 110};
  stream_with_seeds(rect, 4, 0, {{1.0f, kLiveSeedGood}, {1.0f, kLiveSeedDouble}});
  // Blue shows where the view has not painted, which the check just outside the rectangle needs.
  surface_.fill({0, 0, 1});
  draw(rect, 4, 0, 0, false, 0);  // 5 feet: 100 pixels a foot
  // The strip area runs from x 20 to 520; strip x 3600 lies on its right
  // edge and the strip's top 32 pixels above its bottom (y 432).
  const int newest_x = 520 - 3600 + 3514;
  // The strip's top is at 432 - 32 = 400, so its row 1, the first row of a picture, appears at y
  // 401.
  EXPECT_EQ(at(newest_x, 401), kRedPicture);
  EXPECT_EQ(at(newest_x + 9, 412), kRedPicture);
  // One foot at 100 pixels a foot.
  EXPECT_EQ(at(newest_x - 100, 401), kGreenPicture);
  EXPECT_EQ(at(newest_x + 12, 400 + 44), kRedPixel) << "the marker below the base line";
  EXPECT_EQ(at(520 - 55, 432 - 67), kPlanterPicture);
  EXPECT_EQ(at(100, 380), kSoil);
  EXPECT_EQ(at(8, 380), kSoil) << "the panel left of the strip";
  EXPECT_EQ(at(6, 362), kSoil);
  EXPECT_EQ(at(5, 362), (Pixel{0, 0, 255})) << "nothing outside the rectangle";
  const Pixel line{230, 230, 230};
  EXPECT_EQ(at(200, 432), line) << "the base line";
  EXPECT_EQ(at(20, 400), line) << "the outline";
  EXPECT_EQ(at(300, 456), line) << "the scale line";
  // Five ticks divide the 500 pixels into quarters of 125.
  EXPECT_EQ(at(520 - 125, 452), line) << "a tick";
  EXPECT_EQ(at(520 - 125 + 5, 452), kSoil);
}

TEST_F(LiveSeedViewTest, PausedWithAnOffsetTheStripScrollsBackAndThePlanterIsHidden) {
  const Rect rect{6, 362, 526, 110};
  stream_with_seeds(rect, 0, 0, {{1.0f, kLiveSeedGood}, {1.0f, kLiveSeedSkip}});
  // Drawn once while playing, because a paused draw drops the queued seeds instead of showing
  // them.
  draw(rect, 0, 0, 0, false, 0);
  draw(rect, 0, 0, 1.0, true, 0);  // one foot back at 100 pixels a foot
  // The older seed stands where the newest stood; the newest is past the edge.
  const int newest_x = 520 - 3600 + 3514;
  EXPECT_EQ(at(newest_x, 401), kGreenPicture);
  EXPECT_EQ(at(newest_x - 1, 401), kSoil);
  // The newest seed would now begin at 434 + 100 = 534, beyond the strip's right edge at 520.
  EXPECT_EQ(at(518, 401), kSoil);
  EXPECT_EQ(at(520 - 55 + 5, 432 - 67 + 5), kSoil) << "no planter while scrolled back";
}

TEST_F(LiveSeedViewTest, TheTitledLayoutOfTheTilesUsesTheWholeWidthAndAddsTheTitle) {
  const Rect rect{100, 300, 300, 90};
  stream_with_seeds(rect, 1, kLiveSeedTitledLayout, {{1.0f, kLiveSeedGood}});
  draw(rect, 1, 2, 0, false, kLiveSeedTitledLayout);
  // Strip area x 102 .. 398, 296 pixels over 20 feet.
  const int newest_x = 398 - 3600 + 3514;
  // The base line lies at y 370 here, so the strip begins 32 pixels above it and the picture one
  // row further down.
  EXPECT_EQ(at(newest_x, 370 - 32 + 1), kGreenPicture);
  EXPECT_DOUBLE_EQ(live_seed_player()->pixels_per_foot(), 296.0 / 20.0);
  int white = 0;
  // Counts the white pixels in the top 20 rows of the tile, since the exact shape of the letters
  // depends on the font. The row index 1 is titled from one, as "Row 2".
  for (int y = 300; y < 320; ++y) {
    for (int x = 100; x < 400; ++x) white += at(x, y) == kWhitePixel ? 1 : 0;
  }
  EXPECT_GT(white, 20) << "the title \"Row 2\"";
  EXPECT_EQ(at(250, 386), kSoil) << "no scale line";
}

}  // namespace
}  // namespace Gui::test
