// The boundary recording screen (window 81) on the real main window: the
// recorder's states as shown, the questions about an existing boundary, the
// change of direction in every state and the recording offset with its side.
#include "gui/gps_swath/swath/record_boundary_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/limits/value_limits.h"
#include "geo/map_point.h"
#include "gui/boundary_recording/boundary_recorder.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_location_packet.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock_source.h"
#include "support/posted_popups.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

using BoundaryScreen = RecordBoundaryScreen;

// The recording window is opened from window 78, which the tests also use to show it a second
// time.
constexpr int kRecordWindow = 81;
constexpr int kRecordFromWindow = 78;
// The popup's message is compared with this text character for character, so its spelling has to
// follow the screen's.
constexpr const char* kForeignQuestion =
    "A non-Trelix boundary file is already associated with this field.  Do you want to modify a copy of the "
    "existing bondary file or record a NEW boundary?";

// Empties the planter control queue without waiting and returns the flip values in the order
// posted. Packets of other types are thrown away, so a test that needs those must read the queue
// before calling this.
std::vector<int32_t> take_planter_flips() {
  std::vector<int32_t> values;
  while (void* packet = ThreadComm::planter_control_in_try_pop()) {
    const auto* value = static_cast<const PlanterControlValuePacket*>(packet);
    // The value is copied out before the packet is released on the next line; the packet must not
    // be touched after that.
    if (value->type == PLANTER_CONTROL_IN_PLANTER_FLIP) values.push_back(value->value);
    release_planter_control_packet(packet);
  }
  return values;
}

// Releases what waits in the data processing queue until a pop returns null, so that one test's
// commands do not reach the next.
void drop_data_proc_commands() {
  while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
}

class RecordBoundaryScreenTest : public CropScreenTest {
 protected:
  void SetUp() override {
    CropScreenTest::SetUp();
    // Flips left in the queue from before the test would be counted as the test's own.
    take_planter_flips();
  }
  void TearDown() override {
    // The recorder lives on when its screen is shown again, so it has to be destroyed here for the
    // next test to start afresh. The queues are emptied after it and before the base class tears
    // down.
    boundary_recorder_destroy();
    take_planter_flips();
    drop_data_proc_commands();
    CropScreenTest::TearDown();
  }
  // The uuid and the name are fixed because they end up in the paths and file names the tests
  // expect: the folder is "data/0a1b2c3d" and the file starts with "North 40". The tick applies
  // the posted packet before the screen is opened.
  static void post_field(const std::string& reference) {
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    selection.mutable_field()->set_uuid("0a1b2c3d");
    selection.mutable_field()->set_name("North 40");
    selection.mutable_field()->set_boundary_name(reference);
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    gui_data()->tick();
  }
  // Configuration and field are in place before the window opens, since the boundary reference
  // decides whether a question is posted on showing. The offset's y is in feet whatever the
  // display units; x is always 1.5, so a test can see that writing y leaves it alone.
  BoundaryScreen& shown_screen(const std::string& reference = "", float offset_y = 0.0f) {
    veltrin::config::PlanterConfig config;
    config.mutable_tractor()->mutable_record_boundary_offset()->set_x(1.5f);
    config.mutable_tractor()->mutable_record_boundary_offset()->set_y(offset_y);
    use_config(config);
    post_field(reference);
    return shown_from<BoundaryScreen>(kRecordFromWindow, kRecordWindow);
  }
  // Sets the recorder's state directly, without a position fix or a file, and then updates the
  // screen so that its labels follow.
  static void put_recorder_in(BoundaryScreen& screen, int32_t state) {
    boundary_recorder()->set_state(state);
    screen.update(gui_data(), 0);
  }
};

TEST(ReverseRecorderHeadingTest, HalfATurnKeptBelowAFullOne) {
  struct Case {
    float heading;
    float reversed;
  };
  // Half a turn is added and the result kept from 0 up to but not including 360: 359.5 + 180 =
  // 539.5 becomes 179.5, and 180 becomes 0, not 360. A negative heading such as -90 gives 90.
  for (const Case& c : {Case{0, 180}, Case{90, 270}, Case{180, 0}, Case{359.5f, 179.5f}, Case{-90, 90}}) {
    EXPECT_FLOAT_EQ(reverse_recorder_heading(c.heading), c.reversed) << c.heading;
  }
}

TEST_F(RecordBoundaryScreenTest, EachRecorderStateShowsItsStatusLabelsAndColours) {
  struct Case {
    int32_t state;
    const char* status;
    RgbColor fill;
    const char* field;
    const char* inner;
    const char* pause;
    // Label colours of the field, inner, pause and cancel buttons, in that order.
    int colours[4];
  };
  // States 2 and 4 have a field boundary open, 3 and 5 an inner one. The open ring's own button
  // reads END and the other ring's button takes colour 3, the colour all four have while nothing
  // can be recorded. A pause turns PAUSE into RESUME with colour 8.
  const Case cases[] = {
      {0, "INITIALIZING", kYellow, "RECORD\nField\nBoundary", "RECORD\nInner\nBoundary", "PAUSE", {3, 3, 3, 3}},
      {1, "READY", kGreen, "RECORD\nField\nBoundary", "RECORD\nInner\nBoundary", "PAUSE", {1, 1, 3, 3}},
      {2, "RECORDING", kRed, "END\nField\nBoundary", "RECORD\nInner\nBoundary", "PAUSE", {1, 3, 1, 1}},
      {3, "RECORDING", kRed, "RECORD\nField\nBoundary", "END\nInner\nBoundary", "PAUSE", {3, 1, 1, 1}},
      {4, "PAUSED", kYellow, "END\nField\nBoundary", "RECORD\nInner\nBoundary", "RESUME", {1, 3, 8, 1}},
      {5, "PAUSED", kYellow, "RECORD\nField\nBoundary", "END\nInner\nBoundary", "RESUME", {3, 1, 8, 1}},
      {6, "ERROR", kYellow, "RECORD\nField\nBoundary", "RECORD\nInner\nBoundary", "PAUSE", {3, 3, 3, 3}},
  };
  // One screen goes through all the states, so each case also shows that nothing of the state
  // before is left in the labels.
  BoundaryScreen& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "Record Swath Boundaries");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    put_recorder_in(screen, c.state);
    EXPECT_EQ(text_in(screen.text_box(BoundaryScreen::kStatusBox)), c.status);
    EXPECT_EQ(screen.text_box(BoundaryScreen::kStatusBox).bg(), c.fill);
    EXPECT_EQ(text_in(screen.button(0).label_box()), c.field);
    EXPECT_EQ(text_in(screen.button(1).label_box()), c.inner);
    EXPECT_EQ(text_in(screen.button(2).label_box()), c.pause);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(screen.button(i).label_colour(), c.colours[i]) << i;
  }
  // The cancel label does not depend on the state, so it is checked once after the loop.
  EXPECT_EQ(text_in(screen.button(3).label_box()), "CANCEL\nRecording");
}

TEST_F(RecordBoundaryScreenTest, AForeignBoundaryWaitsInNoFileUntilCopyOrNewIsAnswered) {
  // The "M/" in front of the name marks a boundary not recorded by this display; the next test
  // uses "F/" for one that was.
  BoundaryScreen& screen = shown_screen("M/north");
  std::vector<PostedPopup> popups = take_gui_inbox().popups;
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].popup.message, kForeignQuestion);
  EXPECT_EQ(popups[0].popup.buttons[0], "Copy");
  EXPECT_EQ(popups[0].popup.buttons[1], "New");
  EXPECT_EQ(popups[0].popup.buttons[2], "Cancel");
  EXPECT_EQ(screen.state(), BoundaryScreen::kNoFileState);
  // Answers count from 1 while the popup's buttons count from 0, so 3 is "Cancel" and the 1
  // further down is "Copy".
  screen.on_popup_answer(0, 3);
  EXPECT_EQ(text_in(screen.text_box(BoundaryScreen::kStatusBox)), "NO FILE");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(screen.button(i).label_colour(), 3) << i;
  // In this state a tap on the record button must do nothing: the state stays and no flip goes to
  // the planter.
  tap_rect(screen.button(BoundaryScreen::kFieldButton).rect());
  EXPECT_EQ(screen.state(), BoundaryScreen::kNoFileState);
  EXPECT_TRUE(take_planter_flips().empty());

  // The question comes back on the next show, and Copy leaves "NO FILE".
  BoundaryScreen& again = shown_from<BoundaryScreen>(kRecordFromWindow, kRecordWindow);
  ASSERT_EQ(take_gui_inbox().popups.size(), 1u);
  again.on_popup_answer(0, 1);
  // Two constants with similar names: the screen's kNoFileState shows "NO FILE" and waits for an
  // answer, while kBoundaryNoFile is the recorder's own state, shown as "INITIALIZING". After Copy
  // the screen follows the recorder.
  EXPECT_EQ(again.state(), kBoundaryNoFile);
  EXPECT_EQ(text_in(again.text_box(BoundaryScreen::kStatusBox)), "INITIALIZING");
}

TEST_F(RecordBoundaryScreenTest, ABoundaryOfThisDisplayWarnsOnlyWhileNoRingIsOpen) {
  BoundaryScreen& screen = shown_screen("F/North 40_B00");
  std::vector<PostedPopup> popups = take_gui_inbox().popups;
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].popup.message,
            "A boundary has already been recorded for this field.  Continuing will update the existing boundary.");
  // With a field ring open the window is shown again. The boundary warning must not return, and
  // showing the window must leave the running recording as it is.
  put_recorder_in(screen, kBoundaryRecordingField);
  shown_from<BoundaryScreen>(kRecordFromWindow, kRecordWindow);
  EXPECT_TRUE(take_gui_inbox().popups.empty());
  EXPECT_EQ(boundary_recorder_state(), kBoundaryRecordingField);
}

TEST_F(RecordBoundaryScreenTest, ChangeDirectionTurnsTheRecorderInEveryState) {
  // A foreign boundary is used so that the first pass of the loop starts in the state without a
  // file.
  BoundaryScreen& screen = shown_screen("M/north");
  take_gui_inbox();
  for (int32_t state : {BoundaryScreen::kNoFileState, kBoundaryReady, kBoundaryRecordingInner}) {
    SCOPED_TRACE(state);
    if (state != BoundaryScreen::kNoFileState) {
      // Copy takes the screen out of the waiting state, so that the state given to the recorder is
      // the one on show.
      screen.on_popup_answer(0, 1);
      put_recorder_in(screen, state);
    }
    const float before = boundary_recorder()->heading();
    tap_rect(screen.button(BoundaryScreen::kDirectionButton).rect());
    // Exactly one packet with the value 3 is expected per tap, even while no file has been chosen.
    EXPECT_EQ(take_planter_flips(), (std::vector<int32_t>{3}));
    EXPECT_FLOAT_EQ(boundary_recorder()->heading(), reverse_recorder_heading(before));
  }
}

TEST_F(RecordBoundaryScreenTest, TheRecordButtonSetsThePlanterForwardFirst) {
  BoundaryScreen& screen = shown_screen();
  put_recorder_in(screen, kBoundaryReady);
  tap_rect(screen.button(BoundaryScreen::kFieldButton).rect());
  // Starting a recording sends 4 where a change of direction sends 3, so the two are told apart on
  // the planter's side.
  EXPECT_EQ(take_planter_flips(), (std::vector<int32_t>{4}));
}

TEST_F(RecordBoundaryScreenTest, TheOffsetIsStoredInFeetWithItsSide) {
  struct Case {
    bool metric;
    float stored;
    // The pad shows the offset's size without a sign; the side is kept apart and changed with the
    // flip button.
    const char* pad;
    const char* typed;
    bool flip;
    float written;
    const char* label;
  };
  // 3.0 m are 3 / 0.3048 = 9.84252 ft, negative because the flip turned the side of a stored 0. A
  // stored -4 with 6 typed stays on its side as -6, and with a flip it becomes 6.
  const Case cases[] = {
      {true, 0.0f, "0.0", "3.0", true, -9.84252f, "Recording\nOffset (m)"},
      {false, -4.0f, "4.0", "6", false, -6.0f, "Recording\nOffset (ft)"},
      {false, -4.0f, "4.0", "6", true, 6.0f, "Recording\nOffset (ft)"},
  };
  // The limits read the display units as the model does.
  struct EnglishAfter {
    // Runs however the test ends, also when an ASSERT returns early, so that metric units do not
    // leak into later tests.
    ~EnglishAfter() { veltrin::config::metric_units_shown.store(0); }
  } english_after;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The units are set in two places, the limits' own flag here and the display model by the
    // packet on the next line, and both must agree before the screen is opened.
    veltrin::config::metric_units_shown.store(c.metric ? 1 : 0);
    post_units(c.metric);
    BoundaryScreen& screen = shown_screen("", c.stored);
    tap_up();
    ASSERT_EQ(screen.selection_window().active_item(), BoundaryScreen::kOffsetItem);
    EXPECT_EQ(screen.selection_window().edit_text(), c.pad);
    EXPECT_EQ(text_in(screen.text_box(BoundaryScreen::kOffsetLabelBox)), c.label);
    // While the offset is being edited the status box gives up its place.
    EXPECT_TRUE(screen.text_box(BoundaryScreen::kStatusBox).hidden());
    // The side has to be turned before enter, because enter writes the offset and closes the
    // editor.
    if (c.flip) tap_rect(screen.button(BoundaryScreen::kFlipButton).rect());
    screen.selection_window().set_edit_text(-1, c.typed);
    tap_enter();
    const std::vector<veltrin::config::PlanterConfig> sets = committed();
    ASSERT_EQ(sets.size(), 1u);
    // A small tolerance covers the conversion from metres; x below must come back just as it was
    // stored.
    EXPECT_NEAR(sets[0].tractor().record_boundary_offset().y(), c.written, 1e-4);
    EXPECT_FLOAT_EQ(sets[0].tractor().record_boundary_offset().x(), 1.5f);
    EXPECT_FALSE(screen.selection_window().is_open());
  }
}

TEST_F(RecordBoundaryScreenTest, TheOffsetsBoundTypedAsShownIsTakenAndOnePastItRefusedInTheShownUnit) {
  struct EnglishAfter {
    ~EnglishAfter() { veltrin::config::metric_units_shown.store(0); }
  } english_after;
  // The bound of 250 ft is exactly 250 x 0.3048 = 76.2 m, so 76.2 typed in metres must be taken as
  // -250 ft and not lost to rounding, while 76.3 m is past it. 1e2 would be 100 and in range, but
  // its form is refused.
  const struct {
    bool metric;
    const char* typed;
    float written;        // when taken
    const char* refusal;  // else
  } cases[] = {
      {false, "250.0", -250.0f, nullptr},
      {false, "250.1", 0.0f, "The boundary recording offset must be between -250.0 and 250.0 ft."},
      {true, "76.2", -250.0f, nullptr},
      {true, "76.3", 0.0f, "The boundary recording offset must be between -76.2 and 76.2 m."},
      {false, "1e2", 0.0f, "The boundary recording offset must be a number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    veltrin::config::metric_units_shown.store(c.metric ? 1 : 0);
    post_units(c.metric);
    // The stored -4 puts the offset on the negative side, which is why 250.0 typed is written as
    // -250.
    BoundaryScreen& screen = shown_screen("", -4.0f);
    tap_up();
    ASSERT_EQ(screen.selection_window().active_item(), BoundaryScreen::kOffsetItem);
    // Drops earlier popups so that the one counted below answers the typed text.
    take_posted_popups();
    screen.selection_window().set_edit_text(-1, c.typed);
    tap_enter();
    // Taken once before the branch, since a second call would find the sets already gone.
    const std::vector<veltrin::config::PlanterConfig> sets = committed();
    if (c.refusal == nullptr) {
      ASSERT_EQ(sets.size(), 1u);
      EXPECT_FLOAT_EQ(sets[0].tractor().record_boundary_offset().y(), c.written);
    } else {
      EXPECT_TRUE(sets.empty());
      const std::vector<Popup> popups = take_posted_popups();
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].message, c.refusal);
      EXPECT_EQ(screen.selection_window().active_item(), BoundaryScreen::kOffsetItem);
    }
  }
}

TEST_F(RecordBoundaryScreenTest, TheOffsetBoxShowsTheSideOfTheStoredOffset) {
  struct Case {
    bool metric;
    float y;
    const char* shown;
  };
  // A negative offset has its arrow on the left, a positive one on the right, and 0 counts as
  // right. The number is the size in the units shown: 9.84252 ft x 0.3048 = 3.0 m.
  for (const Case& c : {Case{true, -9.84252f, "<- 3.0 m"}, Case{false, 2.5f, "2.5 ft ->"},
                        Case{false, -1.0f, "<- 1.0 ft"}, Case{true, 0.0f, "0.0 m ->"}}) {
    SCOPED_TRACE(c.shown);
    post_units(c.metric);
    BoundaryScreen& screen = shown_screen("", c.y);
    EXPECT_EQ(text_in(screen.text_box(BoundaryScreen::kOffsetBox)), c.shown);
    // The box keeps its place and size on either side; the arrow within the text is what moves.
    EXPECT_EQ(screen.text_box(BoundaryScreen::kOffsetBox).rect(), (Rect{550, 244, 80, 32}));
  }
}

TEST_F(RecordBoundaryScreenTest, TheFileIsPreparedOnceAFixHasComeAfterTheFirstDraw) {
  TempDir folder;
  // The recorder writes below the relative folder "data", so the working directory is moved to a
  // temporary folder, and moved back before that folder is destroyed.
  ScopedWorkingDir working(folder.path());
  BoundaryScreen& screen = shown_screen();
  ImageSurface surface;
  // Draws once and updates without a fix: the state must stay "INITIALIZING", so a drawing alone
  // does not prepare the file.
  screen.draw(surface.cr());
  screen.update(gui_data(), 0);
  EXPECT_EQ(text_in(screen.text_box(BoundaryScreen::kStatusBox)), "INITIALIZING");

  // The packet's memory comes from the queue's allocator and goes over with gui_in_post; it must
  // not be used or freed here after posting. It is zeroed before the fields are set, so what is
  // not named below is 0.
  auto* fix = static_cast<GuiPlanterLocationPacket*>(ThreadComm::gui_in_alloc(sizeof(GuiPlanterLocationPacket)));
  *fix = GuiPlanterLocationPacket{};
  fix->type = GUI_DATA_IN_PLANTER_CONTROL_STATUS;
  fix->location_reliable = 1;
  // The time is taken from the monotonic clock at this moment, so the fix is a fresh one.
  fix->fix_time_us = system_clock_source().monotonic_us();
  const veltrin::mapping::MapPoint at = veltrin::mapping::LatLon{41.5, -93.6}.to_map_point();
  fix->points[1][0] = at.x;
  fix->points[1][1] = at.y;
  fix->zoom = 23;
  ThreadComm::gui_in_post(fix);
  // The tick applies the packet to the model and the update lets the screen see it; both are
  // needed before the status can change.
  gui_data()->tick();
  screen.update(gui_data(), 0);
  EXPECT_EQ(text_in(screen.text_box(BoundaryScreen::kStatusBox)), "READY");
  // The new file takes the field's name with "_B00" added, in the folder named after the field's
  // uuid.
  EXPECT_EQ(text_in(screen.text_box(BoundaryScreen::kFileBox)), "North 40_B00");
  EXPECT_TRUE(std::filesystem::exists("data/0a1b2c3d/North 40_B00.shp"));
  take_gui_inbox();
}

}  // namespace
}  // namespace Gui::test
