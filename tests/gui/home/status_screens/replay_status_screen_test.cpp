// The replay status screen: its text from the system mode, the replay state
// and the replayed configuration and field, the once-a-second refresh, the
// drawing and the way back.
#include "gui/home/status_screens/replay_status_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/dashboard_base/level_two/level2_screen_fixture.h"
#include "gui/widgets/palette.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Crop_SeedHybrid;
using veltrin::config::PlanterConfig_Planter;
using Assigned = PlanterConfig_Crop_SeedHybrid;

constexpr int kReplayWindow = 6;
constexpr int kReplayMode = 1;
// Modes 1 and 2 both count as a replay: the first test expects "Searching..." under each, while
// modes 0 and 4 read as inactive.
constexpr int kSidedressMode = 2;
// The text box's rectangle on the screen: (6, 6, 528, 418) from the content origin.
constexpr Rect kTextRect{7, 57, 528, 418};

// Row flags, row 1 first.
std::vector<bool> rows_set(int count, std::initializer_list<int> rows) {
  // Row numbers start at 1 and the flags at index 0, so row 12 sets flags[11]. Each row must lie
  // within 1 to count, because the index is not checked.
  std::vector<bool> flags(static_cast<std::size_t>(count), false);
  for (const int row : rows) flags[static_cast<std::size_t>(row - 1)] = true;
  return flags;
}

// A template, so that one helper fills the row list of the planter as well as that of a hybrid.
template <typename Field>
void set_rows(Field* field, const std::vector<bool>& flags) {
  // Add() appends, so without clearing first a second call would lengthen the list instead of
  // replacing it.
  field->Clear();
  for (const bool flag : flags) field->Add(flag);
}

// A 16-row planter planting rows 1 to 8 and 12 of the crop "Corn".
PlanterConfig replayed_planter() {
  PlanterConfig config;
  PlanterConfig_Planter* planter = config.mutable_planter();
  planter->set_num_rows(16);
  // The list below only shows under the CUSTOM choice; under the other choices the tests expect
  // the name of the choice in its place.
  planter->set_active_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  set_rows(planter->mutable_row_active(), rows_set(16, {1, 2, 3, 4, 5, 6, 7, 8, 12}));
  veltrin::config::RyzelCrop* crop = config.add_crop()->mutable_ryzel();
  crop->set_name("Corn");
  crop->set_type(veltrin::config::RyzelCrop::TYPE_CORN);
  return config;
}

// Needs a crop in the config already, as it adds to crop 0. The returned hybrid stays owned by the
// config; callers use the pointer to fill in its custom rows.
Assigned* add_hybrid(PlanterConfig& config, const char* name, const char* lot, Assigned::AssignedRows rows) {
  Assigned* hybrid = config.mutable_crop(0)->add_seed_hybrid();
  hybrid->mutable_ryzel()->set_name(name);
  hybrid->set_lot_number(lot);
  hybrid->set_rows(rows);
  return hybrid;
}

class ReplayStatusScreenTest : public Level2ScreenFixture {
 protected:
  void post_replay(const PlanterConfig& planter, const char* field_number, const char* field_name) {
    ThreadComm::ConfigData data;
    // The planter is copied into a shared object of its own, so a test may go on changing its
    // local config without touching what was posted.
    data.config = veltrin::config::ConfigRef(std::make_shared<PlanterConfig>(planter),
                                             std::make_shared<veltrin::config::CTDependencyList>());
    data.selected_field.mutable_field()->set_number(field_number);
    data.selected_field.mutable_field()->set_name(field_name);
    post_struct<GuiReplayConfigPacket>(GUI_DATA_IN_REPLAY_CONFIG, data, FieldMapFileHeader{});
    apply_waiting();
  }
  // Replay mode with the replayed data found.
  void replaying(const PlanterConfig& planter, const char* field_number = "12", const char* field_name = "North") {
    // All three inputs are needed for the full text: the mode, the found state, and the
    // configuration with its field.
    post_system_mode(kReplayMode);
    post_planting_data_state(kReplayRecordFound);
    post_replay(planter, field_number, field_name);
  }
  // Calls update() directly instead of ticking, so the text read back does not hang on the
  // once-a-second refresh.
  std::string shown_text() {
    ReplayStatusScreen& screen = show<ReplayStatusScreen>(kReplayWindow);
    screen.update(gui_data(), 0);
    return text_of(screen.text_box());
  }
};

TEST_F(ReplayStatusScreenTest, OutsideAReplayAndBeforeTheDataIsFoundItSaysSo) {
  struct Case {
    int mode;
    int32_t kind;
    const char* text;
  };
  const Case cases[] = {
      {0, kReplayRecordFound, "Replay Mode Inactive\n"},
      {4, kReplayRecordFound, "Replay Mode Inactive\n"},
      {kReplayMode, kReplayOff, "Searching...\n"},
      {kSidedressMode, kReplayNothingRecorded, "Searching...\n"},
  };
  // The replay data is there in all four cases, so "Inactive" and "Searching..." come from the
  // mode and the state alone, not from a missing configuration.
  post_replay(replayed_planter(), "12", "North");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    post_system_mode(c.mode);
    post_planting_data_state(c.kind);
    EXPECT_EQ(shown_text(), c.text);
  }
}

TEST_F(ReplayStatusScreenTest, RowsOneToEightAndTwelveReadAsRanges) {
  // Neighbouring rows fold into one range and a lone row stands by itself: flags 1 to 8 and 12
  // give "1-8, 12".
  replaying(replayed_planter());
  EXPECT_EQ(shown_text(), "Field 12 - North\nCrop:  Corn\nActive Rows:  1-8, 12\n");
}

TEST_F(ReplayStatusScreenTest, TheFieldLineShowsWhatTheFieldHas) {
  struct Case {
    const char* number;
    const char* name;
    const char* line;
  };
  // The dash belongs to the name and the space before the number to the number. With neither, the
  // whole line goes, newline included, and the text starts at the crop.
  const Case cases[] = {
      {"12", "North", "Field 12 - North\n"},
      {"12", "", "Field 12\n"},
      {"", "North", "Field - North\n"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.number) + "/" + c.name);
    replaying(replayed_planter(), c.number, c.name);
    EXPECT_EQ(shown_text(), std::string(c.line) + "Crop:  Corn\nActive Rows:  1-8, 12\n");
  }
}

TEST_F(ReplayStatusScreenTest, AnActiveRowsChoiceOtherThanTheListShowsItsName) {
  struct Case {
    PlanterConfig::ActiveRows choice;
    const char* name;
  };
  const Case cases[] = {
      {PlanterConfig::ACTIVE_ROWS_ALL, "All"},
      {PlanterConfig::ACTIVE_ROWS_ODD, "Odd"},
      {PlanterConfig::ACTIVE_ROWS_NONE, "None"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The custom list with rows 1 to 8 and 12 is still in the config here, which shows that it is
    // ignored under these choices.
    PlanterConfig planter = replayed_planter();
    planter.mutable_planter()->set_active_rows(c.choice);
    replaying(planter);
    EXPECT_EQ(shown_text(), std::string("Field 12 - North\nCrop:  Corn\nActive Rows:  ") + c.name + "\n");
  }
}

TEST_F(ReplayStatusScreenTest, NamedHybridsShowTheirLotAndRowsCutAtThePlantersRowCount) {
  PlanterConfig planter = replayed_planter();
  // A custom list longer than the planter: rows 17 and 18 are not shown.
  set_rows(add_hybrid(planter, "P1197", "L7", Assigned::ASSIGNED_ROWS_CUSTOM)->mutable_row_active(),
           rows_set(18, {1, 2, 3, 15, 16, 17, 18}));
  // A hybrid without a name gets no line but still uses up its letter, so the next one shown is C,
  // not B.
  set_rows(add_hybrid(planter, "", "L8", Assigned::ASSIGNED_ROWS_ALL)->mutable_row_active(), rows_set(16, {1}));
  add_hybrid(planter, "DKC 62", "L9", Assigned::ASSIGNED_ROWS_LEFT);
  // The NONE choice drops the "Rows:" part, and the empty lot leaves the blank after the name,
  // hence "AgriGold " in the expected text.
  add_hybrid(planter, "AgriGold", "", Assigned::ASSIGNED_ROWS_NONE);
  // Has a name, a lot and rows, yet is expected nowhere in the text: the lines end with the fourth
  // hybrid, D.
  add_hybrid(planter, "Fifth", "L10", Assigned::ASSIGNED_ROWS_ALL);
  replaying(planter);
  EXPECT_EQ(shown_text(),
            "Field 12 - North\nCrop:  Corn\nActive Rows:  1-8, 12\n"
            "Hybrid A:  P1197 L7 - Rows:  1-3, 15-16\n"
            "Hybrid C:  DKC 62 L9 - Rows:  Left\n"
            "Hybrid D:  AgriGold \n");
}

TEST_F(ReplayStatusScreenTest, TheTextFollowsTheDataEverySecond) {
  post_replay(replayed_planter(), "12", "North");
  ReplayStatusScreen& screen = show<ReplayStatusScreen>(kReplayWindow);
  tick_after(0);
  EXPECT_EQ(text_of(screen.text_box()), "Replay Mode Inactive\n");
  post_system_mode(kReplayMode);
  // The mode has changed, but only 0.4 seconds have passed since the last refresh, so the old text
  // must still stand.
  tick_after(400'000);
  EXPECT_EQ(text_of(screen.text_box()), "Replay Mode Inactive\n");
  // With the 0.4 seconds before, this makes 1.1, past the one-second refresh. No found state was
  // posted, so the text turns to "Searching...", although the configuration is there.
  tick_after(700'000);
  EXPECT_EQ(text_of(screen.text_box()), "Searching...\n");
}

TEST_F(ReplayStatusScreenTest, DrawsItsTextInWhiteOnTheContentPanel) {
  replaying(replayed_planter());
  ReplayStatusScreen& screen = show<ReplayStatusScreen>(kReplayWindow);
  screen.update(gui_data(), 1);
  // A colour the screen is not expected to paint at the points checked, so a spot left undrawn
  // shows up as blue.
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  EXPECT_EQ(screen.title_box().text(), std::string("Replay Status"));
  // The panel fills the content area; the frame's column lies to its right.
  EXPECT_NE(surface_.at(270, 470), pixel_of(kBlue));
  EXPECT_NE(surface_.at(590, 240), pixel_of(kBlue));
  // Three lines of white letters at the box's left edge, their block in the
  // middle of its height.
  int top = 480;
  // The limits start beyond the surface, so the first white pixel replaces them all. If none is
  // found, top stays 480 and bottom -1, and the ASSERT_LE below stops the test.
  int bottom = -1;
  int left = 640;
  for (int y = kTextRect.y; y < kTextRect.y + kTextRect.h; ++y) {
    for (int x = kTextRect.x; x < kTextRect.x + kTextRect.w; ++x) {
      if (!near(surface_.at(x, y), Pixel{255, 255, 255})) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      left = std::min(left, x);
    }
  }
  ASSERT_LE(top, bottom);
  // The box starts at x 7, so the leftmost white pixel must lie before x 13.
  EXPECT_LT(left, kTextRect.x + 6);
  EXPECT_GT(bottom - top, 40);  // more than two lines
  EXPECT_LT(bottom - top, 70);  // fewer than four
  // The middle of the box is 57 + 209 = 266, so the block's middle may lie between 251 and 281.
  EXPECT_NEAR((top + bottom) / 2.0, kTextRect.y + kTextRect.h / 2.0, 15.0);
}

TEST_F(ReplayStatusScreenTest, EnterAndBackReturnToTheWindowBefore) {
  for (const auto& [x, y] : {std::pair{590.0, 144.0}, {590.0, 432.0}}) {
    SCOPED_TRACE(y);
    // Shown anew for each tap, since the tap before has already left the screen.
    show<ReplayStatusScreen>(kReplayWindow);
    tap(x, y);
    EXPECT_EQ(get_current_window(), kDashboardWindow);
  }
}

}  // namespace
}  // namespace Gui::test
