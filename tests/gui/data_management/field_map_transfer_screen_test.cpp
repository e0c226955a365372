// The field-map transfer screen (window 14) on the real main window, with
// the commands it publishes taken off the event bus, the transfer state posted to
// the GUI data as the driver posts it, the data jobs run at once and a
// working folder of the test's own whose "./usb" stands for the drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fieldmap/field_map_events.h"
#include "gui/data_management/data_management_screens.h"
#include "gui/data_management/data_screen_fixture.h"
#include "gui/data_management/jobs/transfer_commands.h"
#include "gui/navigation/current_window.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "mapping/recording/field_map_transfer_jobs.h"
#include "support/heard_transfer_commands.h"
#include "support/published_events.h"

namespace Gui::test {
namespace {

constexpr int kTransferWindow = 14;
constexpr int kExportWindow = 66;
// Besides being expected in the commands, this number names the export folder on the drive,
// "usb/Dadizor_42".
constexpr uint32_t kTransferScreenSerial = 42;
constexpr int kSeason = 2017;
// The buttons on the screen: the content origin is (1, 51).
constexpr Rect kLeftButton{1, 423, 134, 56};
// The three buttons touch: 1 + 134 = 135 and 135 + 134 = 269. The transfer and delete sets use the
// same places, so what a tap does depends on the editor shown.
constexpr Rect kMiddleButton{135, 423, 134, 56};
constexpr Rect kWideButton{269, 423, 268, 56};

// A plain copy of a published event that can be compared and printed. The default equality
// compares the items as a vector, so their order counts as well.
struct Command {
  int32_t code;
  uint32_t serial;
  int32_t year;
  std::vector<std::string> items;  // "<year>/<folder>"
  bool operator==(const Command&) const = default;
};

// The year is joined to the folder because one folder can occur in several seasons: "2015/north"
// and "2016/north" are different data.
struct CommandOfTransfer {
  Command operator()(veltrin::event::FieldMapTransferCommandEvent& event) const {
    Command command{event.command(), event.displaySerial(), event.cropYear(), {}};
    for (const FieldTransferItem& each : event.items()) {
      command.items.push_back(std::to_string(each.year) + "/" + each.folder);
    }
    return command;
  }
};

// GoogleTest finds this operator through the type's namespace and prints readable commands when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Command& c) {
  out << "{" << c.code << ", " << c.serial << ", " << c.year << ",";
  for (const std::string& item : c.items) out << " " << item;
  return out << "}";
}

// Acres below zero stand for an unknown area, which the table shows as "--". The bytes are shown
// in whole units of 1024.
FieldTransferItem item(const std::string& folder, int32_t year, const std::string& name, float acres, int64_t bytes,
                       int32_t status = kFieldTransferNotTransferred) {
  FieldTransferItem made;
  made.folder = folder;
  made.fieldName = name;
  made.year = year;
  made.acres = acres;
  made.totalBytes = bytes;
  made.status = status;
  return made;
}

// Builds the totals of a season from its items. An area that is not above zero is left out, so
// 12.5 and -1 add up to 12.5 and not 11.5, while the bytes of every item count. The status is the
// highest status value among the items.
FieldYearList season(int32_t year, std::vector<FieldTransferItem> items) {
  FieldYearList list;
  list.year = year;
  for (const FieldTransferItem& each : items) {
    list.totalBytes += each.totalBytes;
    if (each.acres > 0) list.acres += each.acres;
    list.status = std::max(list.status, each.status);
  }
  // Moved only after the loop, which still reads the items.
  list.items = std::move(items);
  return list;
}

// The screen before data processing has sent its system information.
class TransferScreenTest : public DataScreenTest {
 protected:
  void post_system_info() {
    // The packet is built in place in the queue's own buffer and given away by gui_in_post, so it
    // is not touched afterwards. The tick then lets the GUI data take it in before the function
    // returns, and a test can check the result at once.
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    packet->record.serial_number = kTransferScreenSerial;
    packet->record.planting_season = kSeason;
    ThreadComm::gui_in_post(packet);
    gui_data()->tick();
  }
  // The state as the driver sends it; each post is a new list.
  void post_state(int32_t code, std::vector<FieldYearList> years, int32_t progress = -1) {
    FieldMapTransferState state;
    state.state = code;
    state.years = std::move(years);
    state.progress = progress;
    // Counting up gives each post its own list time, so even the same years posted twice count as
    // a fresh list.
    state.listTime = ++list_time_;
    post_struct<GuiTransferStatePacket>(GUI_DATA_IN_TRANSFER_STATE, std::move(state));
    gui_data()->tick();
  }
  // The screen opened as the export or delete screen opens it, the list
  // refreshed by the driver and acknowledged; the commands taken.
  ConfigFieldMapTransferScreen& listed(int editor, std::vector<FieldYearList> years, int year = -1) {
    // Walks through the whole first listing: update, done, idle. The screen publishes a request
    // when shown and an acknowledgement when done, and taking both here means that sent() in a
    // test starts with what the test itself caused. The idle state repeats the years already held
    // by the GUI data, so the rows stay as they were.
    auto& screen = shown_from<ConfigFieldMapTransferScreen>(kExportWindow, kTransferWindow, year, editor);
    post_state(TRANSFER_UPDATE_LIST, {});
    post_state(TRANSFER_DONE, std::move(years));
    post_state(TRANSFER_IDLE, gui_data()->transfer_status().years);
    commands_.take();
    return screen;
  }
  // Reads the cells as shown, row by row; the columns are name or season, area, size and status.
  static std::vector<std::vector<std::string>> table(ConfigScreen& screen) {
    std::vector<std::vector<std::string>> cells;
    SelectionWindow& editor = screen.selection_window();
    for (int row = 0; row < editor.row_count(); ++row) {
      std::vector<std::string> line;
      for (int column = 0; column < editor.column_count(); ++column) line.push_back(editor.text_at(row, column));
      cells.push_back(line);
    }
    return cells;
  }
  static void select(ConfigScreen& screen, int row) { screen.selection_window().select_row(row); }

  // The commands published since the last call.
  std::vector<Command> sent() { return commands_.take(); }

  HeardTransferCommands heard_;

  PublishedEvents<veltrin::event::FieldMapTransferCommandEvent, CommandOfTransfer> commands_{"transfer screen test"};
  int64_t list_time_ = 0;
};

class FieldMapTransferScreenTest : public TransferScreenTest {
 protected:
  void SetUp() override {
    TransferScreenTest::SetUp();
    // A skip in the base SetUp only returns from that function, so it has to be checked here
    // before posting to a GUI that may not have been set up.
    if (IsSkipped()) return;
    post_system_info();
  }
};

// A field in two seasons, another in the current one, and the Nimbrel folder.
std::vector<FieldYearList> three_seasons() {
  // The sizes are chosen to show the rounding: South has 3 * 1024 + 5 = 3077 bytes and is shown as
  // 3, and 2017 as a whole has 4096 + 3077 = 7173 bytes and is shown as 7. "north" is the folder
  // that occurs in two seasons.
  return {
      season(2015, {item("north", 2015, "North 40", 12.5f, 10240), item("Nimbrel", 2015, "Nimbrel", -1.0f, 2048)}),
      season(2016, {item("north", 2016, "North 40", 30.0f, 20480)}),
      season(2017, {item("Nimbrel", 2017, "Nimbrel", -1.0f, 4096), item("south", 2017, "South", 10.0f, 3 * 1024 + 5)}),
  };
}

TEST_F(FieldMapTransferScreenTest, TheButtonsAndNoticesAreThoseOfTheTable) {
  auto& screen = shown_from<ConfigFieldMapTransferScreen>(kExportWindow, kTransferWindow, -1, 1);
  struct Row {
    Rect rect;
    const char* label;
  };
  // The position in this table is the button's index: 0 to 2 are the transfer set, 3 to 5 the
  // delete set on the same three places. All six are checked under editor 1, so the buttons hidden
  // there keep their place and label too.
  const Row rows[ConfigFieldMapTransferScreen::kButtonCount] = {
      {kLeftButton, "Transfer"}, {kMiddleButton, "Transfer All"}, {kWideButton, "Export All Ruzozed Data"},
      {kLeftButton, "Delete"},   {kMiddleButton, "Delete All"},   {kWideButton, "Delete All Ruzozed Data"},
  };
  for (int i = 0; i < ConfigFieldMapTransferScreen::kButtonCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(screen.button(i).rect(), rows[i].rect);
    EXPECT_EQ(text_in(screen.button(i).label_box()), rows[i].label);
  }
  const char* notices[] = {"Updating List...", "No data is available"};
  for (int i = 0; i < ConfigFieldMapTransferScreen::kNoticeCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(screen.notice(i).rect(), (Rect{1, 222, 538, 32}));
    EXPECT_EQ(text_in(screen.notice(i)), notices[i]);
    EXPECT_EQ(screen.notice(i).font_size(), 18);
    EXPECT_EQ(screen.notice(i).min_font_size(), 16);
    EXPECT_EQ(screen.notice(i).suffix_shrink(), 3);
    EXPECT_EQ(screen.notice(i).halign(), kAlignCentre);
  }
}

TEST_F(FieldMapTransferScreenTest, EachEditorShowsItsTitleButtonsAndEnterLabel) {
  struct Case {
    int editor;
    const char* title;
    std::vector<int> shown;
    const char* enter;
  };
  // The wide button belongs to the current season's transfer list and to the fields of one season,
  // so editor 2 goes without button 2 and editor 3 without button 5. Editor 4 has a blank Enter
  // label because Enter does nothing there.
  const Case cases[] = {
      {1, "2017 Field Map Data", {0, 1, 2}, "Transfer"},
      {2, "Old Field Map Data", {0, 1}, "Transfer"},
      {3, "Field Map Seasons", {3, 4}, "Show\nFields"},
      {4, "2017 Field Map Data", {3, 4, 5}, " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor);
    auto& screen = listed(c.editor, three_seasons());
    EXPECT_EQ(screen.selection_window().active_item(), c.editor);
    EXPECT_EQ(text_in(screen.selection_window().title_box()), c.title);
    std::vector<int> shown;
    for (int i = 0; i < ConfigFieldMapTransferScreen::kButtonCount; ++i) {
      // A button that does not belong to the editor still exists and is told by its style alone.
      if (screen.button(i).style() != kHiddenButtonStyle) shown.push_back(i);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(text_in(screen.enter_box()), c.enter);
  }
}

// Uses the base fixture, which posts no system information. Until that arrives the screen knows
// neither serial number nor season, so it publishes nothing and keeps the updating notice up. The
// first packet sets off one request with 42 and 2017, the second none.
TEST_F(TransferScreenTest, AScreenShownBeforeTheSystemInformationAsksForTheListOfItsSeasonOnceItComes) {
  auto& screen = shown_from<ConfigFieldMapTransferScreen>(kExportWindow, kTransferWindow, -1, 1);
  EXPECT_TRUE(sent().empty());
  EXPECT_FALSE(screen.notice(0).hidden());  // the list is being updated
  post_system_info();
  EXPECT_EQ(sent(), (std::vector<Command>{{TRANSFER_UPDATE_LIST, kTransferScreenSerial, kSeason, {}}}));
  EXPECT_EQ(screen.shown_year(), kSeason);
  EXPECT_EQ(text_in(screen.selection_window().title_box()), "2017 Field Map Data");
  post_system_info();  // asked once
  EXPECT_TRUE(sent().empty());
}

TEST_F(FieldMapTransferScreenTest, AShowAsksForTheListAndShowsItOnceTheDriverIsDone) {
  auto& screen = shown_from<ConfigFieldMapTransferScreen>(kExportWindow, kTransferWindow, -1, 1);
  EXPECT_EQ(sent(), (std::vector<Command>{{TRANSFER_UPDATE_LIST, kTransferScreenSerial, kSeason, {}}}));
  EXPECT_EQ(screen.shown_year(), kSeason);

  std::vector<FieldYearList> years = three_seasons();
  // Marks South, the second row, so that the starting selection can be told from a plain default
  // of row 0.
  years[2].items[1].configFlags = 1;  // the field being planted
  // The state already carries all the years, yet the table has to stay empty: rows appear only
  // when the driver reports that it is done.
  post_state(TRANSFER_UPDATE_LIST, years);
  EXPECT_FALSE(screen.notice(0).hidden());
  EXPECT_TRUE(screen.notice(1).hidden());
  EXPECT_EQ(screen.selection_window().row_count(), 0);

  post_state(TRANSFER_DONE, years);
  // The screen answers the done state with an idle command, which is its acknowledgement to the
  // driver.
  EXPECT_EQ(sent(), (std::vector<Command>{{TRANSFER_IDLE, kTransferScreenSerial, kSeason, {}}}));
  EXPECT_FALSE(screen.initial_listing());
  EXPECT_TRUE(screen.notice(0).hidden());
  // Only the 2017 items are listed. The area of -1 becomes "--", 4096 bytes become 4 and 3077
  // bytes are cut down to 3.
  EXPECT_EQ(table(screen), (std::vector<std::vector<std::string>>{{"Nimbrel", "--", "4", "New Data"},
                                                                  {"South", "10.0", "3", "New Data"}}));
  // The selection starts on the flagged field and not on the first row.
  EXPECT_EQ(screen.selection_window().selected_row(), 1);
}

TEST_F(FieldMapTransferScreenTest, AnEmptyListSaysSoOnceListed) {
  auto& screen = listed(1, {});
  EXPECT_TRUE(screen.notice(0).hidden());
  EXPECT_FALSE(screen.notice(1).hidden());
  // Drawn once with the notice and once without it. Different pixels prove that the notice is
  // painted, which the hidden flag alone would not show.
  ImageSurface image;
  screen.draw(image.cr());
  ImageSurface empty;
  screen.notice(1).set_hidden(true);
  screen.draw(empty.cr());
  EXPECT_NE(image.bytes(), empty.bytes());
}

TEST_F(FieldMapTransferScreenTest, OldDataShowsAFieldOnceWithItsFirstSeasonAndTransfersAllOfIt) {
  auto& screen = listed(2, three_seasons());
  // Seasons before 2017 are merged by folder into one row that keeps the figures of the first
  // season: North 40 shows 12.5 and 10 from 2015, not the sums 42.5 and 30. The 2017 items are
  // left out.
  EXPECT_EQ(table(screen), (std::vector<std::vector<std::string>>{{"North 40", "12.5", "10", "New Data"},
                                                                  {"Nimbrel", "--", "2", "New Data"}}));
  ASSERT_EQ(screen.rows().size(), 2u);
  EXPECT_EQ(screen.rows().group(0).size(), 2u);
  select(screen, 0);
  // Transfer sends the selected row first and the remaining rows after it. Row 0 stands for two
  // seasons, so it expands to 2015/north and 2016/north before 2015/Nimbrel follows.
  tap_rect(kLeftButton);
  EXPECT_EQ(sent(),
            (std::vector<Command>{
                {TRANSFER_COPY_USB, kTransferScreenSerial, kSeason, {"2015/north", "2016/north", "2015/Nimbrel"}}}));
  // The job stays pending after the command is sent, until the driver reports an end or goes idle.
  EXPECT_EQ(screen.pending_job(), TRANSFER_COPY_USB);
}

TEST_F(FieldMapTransferScreenTest, WhileACopyRunsNoOtherJobStartsUntilTheDriverIsIdle) {
  auto& screen = listed(1, three_seasons());
  select(screen, 1);
  tap_enter();
  const std::vector<Command> copy = sent();
  ASSERT_EQ(copy.size(), 1u);
  // South was selected, so it leads although Nimbrel is listed above it.
  EXPECT_EQ(copy[0].items, (std::vector<std::string>{"2017/south", "2017/Nimbrel"}));
  post_state(TRANSFER_COPYING_USB, three_seasons());
  // Each of these would start a copy if none were running. The pending job has to swallow them
  // all, or the driver would get a second command in the middle of the first.
  tap_rect(kLeftButton);
  tap_rect(kMiddleButton);
  tap_enter();
  // A question answered meanwhile would be refused as busy and end the copy.
  screen.on_popup_answer(ConfigFieldMapTransferScreen::kDeleteAllQuestion, 1);
  screen.on_popup_answer(ConfigFieldMapTransferScreen::kDeleteOneQuestion, 1);
  EXPECT_TRUE(sent().empty());
  // Idle clears the pending job, and only then does the next tap publish again.
  post_state(TRANSFER_IDLE, three_seasons());
  EXPECT_EQ(screen.pending_job(), 0);
  tap_rect(kMiddleButton);
  // Transfer All ignores the selection and keeps the order of the list, so Nimbrel comes first
  // here, unlike after the Transfer above.
  EXPECT_EQ(
      sent(),
      (std::vector<Command>{{TRANSFER_COPY_USB, kTransferScreenSerial, kSeason, {"2017/Nimbrel", "2017/south"}}}));
}

TEST_F(FieldMapTransferScreenTest, AFailedOrFinishedJobIsAcknowledged) {
  // An error ends a job just as success does: the pending job is cleared and one idle command goes
  // back, so that the screen can start another job in either case.
  for (int32_t end : {TRANSFER_ERROR, TRANSFER_DONE}) {
    SCOPED_TRACE(end);
    auto& screen = listed(1, three_seasons());
    tap_rect(kMiddleButton);
    EXPECT_EQ(sent().size(), 1u);
    post_state(end, three_seasons());
    EXPECT_EQ(screen.pending_job(), 0);
    const std::vector<Command> acknowledged = sent();
    ASSERT_EQ(acknowledged.size(), 1u);
    EXPECT_EQ(acknowledged[0].code, TRANSFER_IDLE);
  }
}

// The two editors share one button and one question number, so the scope comes from the editor
// shown: season 2017 alone in editor 4, all seasons in editor 3. The Nimbrel items are held back
// in both.
TEST_F(FieldMapTransferScreenTest, DeletingAllOfASeasonOrOfAllSeasonsLeavesTheNimbrelData) {
  struct Case {
    int editor;
    const char* question;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {4,
       "Deleting data from 2017 for all fields is an irreversible operation.\n\nAre you sure that you want to delete "
       "all data from 2017 for all fields?",
       {"2017/south"}},
      {3,
       "Deleting all data for all seasons is an irreversible operation.\n\nAre you sure that you want to delete all "
       "data for all seasons?",
       {"2017/south", "2016/north", "2015/north"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor);
    auto& screen = listed(c.editor, three_seasons());
    // Clears the popups posted so far, so that the check below sees only the question raised by
    // the tap.
    take_posted_popups();
    tap_rect(kMiddleButton);
    EXPECT_EQ(popup_messages(), (std::vector<std::string>{c.question}));
    // Answer 2 declines and must publish nothing; answer 1 confirms. The items for all seasons
    // then go out with the newest season first.
    screen.on_popup_answer(ConfigFieldMapTransferScreen::kDeleteAllQuestion, 2);
    EXPECT_TRUE(sent().empty());
    screen.on_popup_answer(ConfigFieldMapTransferScreen::kDeleteAllQuestion, 1);
    EXPECT_EQ(sent(), (std::vector<Command>{{TRANSFER_DELETE, kTransferScreenSerial, kSeason, c.items}}));
  }
}

TEST_F(FieldMapTransferScreenTest, DeletingOneFieldNamesItAsFarAsItIsKnown) {
  struct Case {
    const char* number;
    const char* name;
    const char* asked;
  };
  const Case cases[] = {
      // The popup's text is markup.
      {"7", "South", "for field 7 - &quot;South&quot;?"},
      {"7", "", "for field 7?"},
      {"", "South", "for field &quot;South&quot;?"},
      {"", "", "for the selected field?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    std::vector<FieldYearList> years = {season(2017, {item("south", 2017, c.name, 1.0f, 10)})};
    // The number is text and an empty one means that it is not known. With the name known or not,
    // this gives the four wordings in the table. The command is the same in each case, because the
    // data is found by year and folder and not by what the question calls it.
    years[0].items[0].number = c.number;
    auto& screen = listed(4, years);
    select(screen, 0);
    take_posted_popups();
    tap_rect(kLeftButton);
    EXPECT_EQ(popup_messages(),
              (std::vector<std::string>{std::string("Deleting data from 2017 for a field is an irreversible "
                                                    "operation.\n\nAre you sure that you want to delete the data "
                                                    "from 2017 ") +
                                        c.asked}));
    screen.on_popup_answer(ConfigFieldMapTransferScreen::kDeleteOneQuestion, 1);
    EXPECT_EQ(sent(), (std::vector<Command>{{TRANSFER_DELETE, kTransferScreenSerial, kSeason, {"2017/south"}}}));
  }
}

TEST_F(FieldMapTransferScreenTest, TheSeasonListLeadsToItsFieldsAndBackLeadsWhereItCameFrom) {
  auto& screen = listed(3, three_seasons());
  // Each row holds the totals of a season. For 2015 the size is 10240 + 2048 = 12288 bytes, shown
  // as 12, while the area is North 40's 12.5 alone since the Nimbrel area is unknown.
  EXPECT_EQ(table(screen), (std::vector<std::vector<std::string>>{{"2015", "12.5", "12", "New Data"},
                                                                  {"2016", "30.0", "20", "New Data"},
                                                                  {"2017", "10.0", "7", "New Data"}}));
  select(screen, 1);
  // Enter on a season swaps the editor inside the same window, so the first back returns to the
  // season list and window 14 stays current.
  tap_enter();
  EXPECT_EQ(screen.selection_window().active_item(), ConfigFieldMapTransferScreen::kSeasonFields);
  EXPECT_EQ(screen.shown_year(), 2016);
  EXPECT_EQ(table(screen), (std::vector<std::vector<std::string>>{{"North 40", "30.0", "20", "New Data"}}));
  tap_enter();  // no action in the fields of one season
  EXPECT_TRUE(sent().empty());
  screen.back();
  EXPECT_EQ(screen.selection_window().active_item(), ConfigFieldMapTransferScreen::kSeasons);
  EXPECT_EQ(current_window_id(), kTransferWindow);

  // Opened straight at the fields of 2015, the screen has no season list to return to, so back
  // leaves for the export window.
  auto& direct = listed(4, three_seasons(), 2015);
  EXPECT_EQ(direct.shown_year(), 2015);
  direct.back();
  EXPECT_EQ(current_window_id(), kExportWindow);
}

TEST_F(FieldMapTransferScreenTest, MetricShowsHectaresInEveryEditor) {
  post_units(true);
  for (int editor = 1; editor <= 4; ++editor) {
    SCOPED_TRACE(editor);
    // Each editor picks its own rows, so both seasons have a field of 10 acres: the first row is B
    // in editor 1, A in editors 2 and 4, and the season 2016 in editor 3. Ten acres are about 4.05
    // hectares, shown as "4.0".
    std::vector<FieldYearList> years = {season(2016, {item("a", 2016, "A", 10.0f, 0)}),
                                        season(2017, {item("b", 2017, "B", 10.0f, 0)})};
    auto& screen = listed(editor, years, editor == 4 ? 2016 : -1);
    EXPECT_EQ(screen.selection_window().cell_at(0, 1).text, "4.0");
    EXPECT_EQ(screen.selection_window().column_count(), 4);
  }
}

TEST_F(FieldMapTransferScreenTest, AnUploadingRowShowsItsProgress) {
  auto& screen = listed(1, {season(2017, {item("south", 2017, "South", 1.0f, 10, kFieldTransferUploading)})});
  // The percentage comes with the transfer state, not with the item. The item only says that it is
  // uploading, so the list is posted again unchanged with 42 beside it.
  post_state(TRANSFER_UPLOADING, gui_data()->transfer_status().years, 42);
  EXPECT_EQ(screen.selection_window().text_at(0, 3), "42%");
}

TEST_F(FieldMapTransferScreenTest, TheStatusTexts) {
  // The position in this table is the status value. Only status 9 uses the second argument, the
  // progress, which is why 17 shows up there alone.
  const char* texts[] = {"No Data", "Missing",    "Up-to-date",   "Uploaded", "Deleted",    "New Data",
                         "Error",   "Copying...", "Packaging...", "17%",      "Deleting..."};
  for (int status = 0; status <= 10; ++status) {
    SCOPED_TRACE(status);
    EXPECT_EQ(field_transfer_status_text(status, 17), texts[status]);
  }
  // Values just outside the range on both sides give an empty text.
  EXPECT_EQ(field_transfer_status_text(11, 17), "");
  EXPECT_EQ(field_transfer_status_text(-1, 17), "");
}

TEST_F(FieldMapTransferScreenTest, TheHarvestDataIsExportedToTheDriveAndDeletedAfterTheQuestion) {
  std::filesystem::create_directories("usb");
  std::filesystem::create_directories("dadizor/data/2017");
  // The temporary stream is closed at the end of the statement, so the file is complete on disk
  // before the export copies it.
  std::ofstream("dadizor/data/2017/yield.dat") << "yield";
  listed(1, three_seasons());
  take_posted_popups();
  // The export runs within the tap because the fixture runs data jobs at once; the copied file and
  // the closing message can be checked without waiting.
  tap_rect(kWideButton);
  EXPECT_TRUE(std::filesystem::exists("usb/Dadizor_42/2017/yield.dat"));
  EXPECT_EQ(popup_messages().back(), "Ruzozed data has been exported.");

  auto& deleting = listed(4, three_seasons());
  take_posted_popups();
  tap_rect(kWideButton);
  EXPECT_EQ(popup_messages(), (std::vector<std::string>{
                                  "Deleting all Kestrion harvest data is an irreversible operation.\n\nAre you sure "
                                  "you want to delete all Kestrion harvest data?"}));
  // Declining leaves the file in place. Confirming removes the whole data folder, not just the
  // files in it.
  deleting.on_popup_answer(ConfigFieldMapTransferScreen::kDeleteHarvestQuestion, 2);
  EXPECT_TRUE(std::filesystem::exists("dadizor/data/2017/yield.dat"));
  deleting.on_popup_answer(ConfigFieldMapTransferScreen::kDeleteHarvestQuestion, 1);
  EXPECT_FALSE(std::filesystem::exists("dadizor/data"));
  // The harvest data is handled on the file system and not through the driver, so the delete
  // publishes no transfer command.
  EXPECT_TRUE(sent().empty());
}

TEST_F(FieldMapTransferScreenTest, TheButtonsDrawnAreThoseOfTheEditor) {
  // Turns the pixels of a rectangle into one string, row by row. The comma keeps neighbouring
  // values apart, so that 1 and 23 do not read the same as 12 and 3.
  auto crop = [](const ImageSurface& image, const Rect& rect) {
    std::string bytes;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
      for (int x = rect.x; x < rect.x + rect.w; ++x) bytes += std::to_string(image.raw(x, y)) + ",";
    }
    return bytes;
  };
  std::vector<std::string> drawn;
  for (int editor = 1; editor <= 4; ++editor) {
    auto& screen = listed(editor, three_seasons());
    ImageSurface image;
    screen.draw(image.cr());
    drawn.push_back(crop(image, kWideButton));
  }
  // "Export All Ruzozed Data", nothing, nothing, "Delete All Ruzozed Data".
  EXPECT_NE(drawn[0], drawn[1]);
  // Editors 2 and 3 have no wide button, so that area must look the same in both, with nothing
  // left over from the editor drawn before.
  EXPECT_EQ(drawn[1], drawn[2]);
  EXPECT_NE(drawn[3], drawn[1]);
  EXPECT_NE(drawn[3], drawn[0]);
}

TEST(FieldFolderGroupsTest, ItemsAreGroupedByTheirWholeFolderNameInTheOrderTheyCome) {
  FieldFolderGroups groups;
  for (const auto& [folder, year] : std::vector<std::pair<std::string, int>>{
           {"north", 2015}, {"south", 2015}, {"north", 2016}, {"North", 2016}, {"north2", 2017}}) {
    groups.add(item(folder, year, folder, 0.0f, 0));
  }
  // Five items make four groups: only the two "north" items match exactly. "North" differs in
  // case, and "north2" merely begins with the same letters.
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups.group(0).size(), 2u);
  EXPECT_EQ(groups.group(0)[1].year, 2016);
  std::vector<std::string> flat;
  for (const FieldTransferItem& each : groups.flatten()) flat.push_back(each.folder + std::to_string(each.year));
  // Flattening goes group by group, so north of 2016 moves ahead of south of 2015, which was added
  // earlier. The last entry is folder "north2" followed by the year 2017.
  EXPECT_EQ(flat, (std::vector<std::string>{"north2015", "north2016", "south2015", "North2016", "north22017"}));
  // With four groups the last valid index is 3; one past it throws instead of reading outside the
  // groups.
  EXPECT_THROW(groups.group(4), std::out_of_range);
  groups.clear();
  EXPECT_TRUE(groups.empty());
}

}  // namespace
}  // namespace Gui::test
