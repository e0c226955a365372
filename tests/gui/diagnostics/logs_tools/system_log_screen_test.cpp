// The system event log screen (window 157) shown through the window
// manager: the filter and the requests it posts (read from the log's debug
// lines), the pages the test hands it as the log would, the list and the
// details drawn into a 640 x 480 surface, paging, taps and the ways out.
#include "gui/diagnostics/logs_tools/system_log_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/dashboard_base/level_two/level2_screen_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/palette.h"
#include "gui/window/screen_of_window.h"
#include "support/running_system_event_log.h"
#include "support/scoped_option.h"
#include "syslog/event_posting.h"

namespace Gui::test {
namespace {

constexpr int kLogWindow = 157;
// As first window parameter this value asks for a single event, and the second parameter is then
// its code.
constexpr int kSingleEvent = 9999;
// The table fills the content area: a header band, then 12 rows of 32.
constexpr int kFirstRowY = 83;
// Row r spans 83 + 32r to 83 + 32r + 31, so a tap on row 2 lands at y = 83 + 64 + 16 = 163.
constexpr int kRowHeight = 32;
constexpr Rect kStartCells{6, kFirstRowY, 95, 12 * kRowHeight};
constexpr Rect kDescriptionCells{206, kFirstRowY, 323, 12 * kRowHeight};
constexpr Pixel kYellowPixel{255, 255, 0};

// The absolute-time flags stay unset, which is why the times print as time since startup.
SyslogEventRecord record(int32_t code, const char* text, bool active = false) {
  SyslogEventRecord r;
  r.event_code = code;
  r.text = text;
  r.active = active;
  r.start_time_absolute = 3'661'000'000;  // "Startup +" 01:01:01
  r.end_time_absolute = 7'322'000'000;    // 02:02:02
  return r;
}

std::vector<SyslogEventRecord> records(int count) {
  std::vector<SyslogEventRecord> list;
  for (int i = 0; i < count; ++i) list.push_back(record(200 + i, ("Event " + std::to_string(i)).c_str()));
  return list;
}

// Counts exact matches only, with the right and bottom edges left out. Blended pixels at the edges
// of letters do not match, so callers compare with a small threshold instead of an exact number.
int count_pixels(const ImageSurface& surface, const Rect& rect, const Pixel& colour) {
  int count = 0;
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    for (int x = rect.x; x < rect.x + rect.w; ++x) count += surface.at(x, y) == colour ? 1 : 0;
  }
  return count;
}

Rect row_band(const Rect& cells, int row) { return {cells.x, kFirstRowY + row * kRowHeight, cells.w, kRowHeight}; }

// Building a std::string from a null pointer is undefined, so a box without text is read as empty.
std::string text_of(TextBox& box) { return box.text() != nullptr ? box.text() : ""; }

// Plays the log's side of the conversation. open() makes the screen post its first request,
// requests() reads that back from the debug lines, and answer() hands over a page of the test's
// choosing. Since the log is not running in most of these tests, a request stays unanswered until
// the test calls answer().
class SystemLogScreenTest : public Level2ScreenFixture {
 protected:
  void SetUp() override {
    Level2ScreenFixture::SetUp();
    tick_after(1000);  // the one-second interval counts from here
    // Drops the lines of the setup, so that the first call of requests() shows what the screen
    // itself asked for.
    take_log_lines();
  }

  // The screen shown from the dashboard with its parameters; the requests
  // it posted are kept in requests_.
  SystemLogScreen& open(int param1, int param2, int param3 = -1) {
    show_window(kLogWindow, param1, param2, 1, param3);
    SystemLogScreen& screen = screen_of_window<SystemLogScreen>(kLogWindow);
    EXPECT_EQ(get_current_window(), kLogWindow);
    return screen;
  }
  // A page as the log sends it, then the tick that hands it to the screen.
  void answer(std::vector<SyslogEventRecord> list, bool at_oldest, bool at_newest) {
    // The two flags travel as 1 or 0, oldest first. They say whether entries exist beyond the
    // page, which the record list alone cannot tell.
    post_struct<GuiSyslogPagePacket>(GUI_DATA_IN_SYSLOG_PAGE, at_oldest ? 1 : 0, at_newest ? 1 : 0, std::move(list));
    model().tick();
  }
  // The one-second tick with no page.
  void second_passes() { tick_after(1'000'001); }
  // The log lines of the requests posted since the last call.
  static std::vector<std::string> requests() {
    std::vector<std::string> lines;
    // Taking the lines empties the log, so lines that fail the filter below are lost as well. A
    // test that needs another kind of line must call take_log_line_texts itself.
    for (std::string& line : take_log_line_texts()) {
      if (line.rfind("SYSLOG: Requesting", 0) == 0 || line.rfind("SYSLOG: Setting", 0) == 0) lines.push_back(line);
    }
    return lines;
  }
  void tap_row(SystemLogScreen& screen, int row) {
    screen.draw(surface_.cr());
    // x = 300 lies in the description column, and y is the middle of the row.
    tap(300, kFirstRowY + row * kRowHeight + kRowHeight / 2);
  }
  // These four press the buttons in the column at x = 590, to the right of the description cells,
  // which end at 529.
  static void tap_enter() { tap(590, 140); }
  static void tap_up() { tap(590, 240); }
  static void tap_down() { tap(590, 330); }
  static void tap_back() { tap(590, 430); }

  // Switches on the debug lines for the life of the fixture. Without them requests() would find
  // nothing, and the expectations that no request was sent would pass without proof.
  ScopedOption log_lines_{opt::d_system_log, 1};
};

TEST_F(SystemLogScreenTest, TheWindowParametersSetTheFilterAndTheFirstRequest) {
  struct Case {
    int param1;
    int param2;
    int param3;
    const char* filter;
    const char* request;
    const char* title;
    int mode;
  };
  // System 14 falls back to 0 while its component 3 is kept, and negative values become 0 for
  // both. System 5 also changes the title, and the single-event code sets an open filter and asks
  // for one event by its code.
  const Case cases[] = {
      {4, 2, 7, "SYSLOG: Setting filter system 4, component 2", "SYSLOG: Requesting last page (12 entries)",
       "System Event Log", kSystemLogListMode},
      {5, 0, -1, "SYSLOG: Setting filter system 5, component 0", "SYSLOG: Requesting last page (12 entries)",
       "Nimbrel Event Log", kSystemLogListMode},
      {14, 3, -1, "SYSLOG: Setting filter system 0, component 3", "SYSLOG: Requesting last page (12 entries)",
       "System Event Log", kSystemLogListMode},
      {-3, -1, -1, "SYSLOG: Setting filter system 0, component 0", "SYSLOG: Requesting last page (12 entries)",
       "System Event Log", kSystemLogListMode},
      {kSingleEvent, 1036, -1, "SYSLOG: Setting filter system 0, component 0", "SYSLOG: Requesting event 1036",
       "System Event Log Details", kSystemLogCodeEventMode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param1);
    // Going back to the dashboard first makes each case open the window anew, and the lines of
    // that change are dropped.
    show_window(kDashboardWindow, 0, 0, 1, -1);
    take_log_lines();
    SystemLogScreen& screen = open(c.param1, c.param2, c.param3);
    // The order matters: the filter is set before the request that should be answered under it.
    EXPECT_EQ(requests(), (std::vector<std::string>{c.filter, c.request}));
    EXPECT_EQ(text_of(screen.title_box()), c.title);
    EXPECT_EQ(screen.mode(), c.mode);
    EXPECT_TRUE(screen.request_pending());
    EXPECT_FALSE(screen.text_box(kSystemLogPlaceholderBox).hidden());
    EXPECT_EQ(text_of(screen.text_box(kSystemLogPlaceholderBox)), "Processing Events...");
    // The pending request holds back the refresh that would otherwise go out each second.
    second_passes();
    EXPECT_EQ(requests(), std::vector<std::string>{}) << "nothing more while the answer is awaited";
  }
}

TEST_F(SystemLogScreenTest, APageListsItsRecordsInOrderWithActiveRowsYellow) {
  SystemLogScreen& screen = open(0, 0);
  std::vector<SyslogEventRecord> page = records(12);
  page[1].active = true;
  page[10].active = true;
  // Row 3 takes the calendar date path with time 0. The test asks merely for some text there, not
  // for a particular date.
  page[3].start_absolute_valid = true;
  page[3].start_time_absolute = 0;
  answer(page, false, true);
  SelectionWindow& table = screen.selection_window();
  ASSERT_EQ(table.row_count(), 12);
  EXPECT_EQ(table.text_at(0, 0), "Startup +\n01:01:01");
  EXPECT_EQ(table.text_at(0, 1), "Startup +\n02:02:02");
  EXPECT_EQ(table.text_at(1, 1), "\n") << "an active event has not ended";
  EXPECT_EQ(table.text_at(11, 2), "Event 11");
  EXPECT_FALSE(table.text_at(3, 0).empty());
  EXPECT_TRUE(screen.has_content());
  EXPECT_FALSE(screen.request_pending());
  EXPECT_TRUE(screen.text_box(kSystemLogPlaceholderBox).hidden());
  EXPECT_TRUE(screen.text_box(kSystemLogDetailsBox).hidden());
  // Up leads to older entries and Down to newer ones. State 8 marks an arrow with more to show and
  // 0 a plain one.
  EXPECT_EQ(screen.up_state(), 8) << "older entries exist";
  EXPECT_EQ(screen.down_state(), 0) << "the newest page";

  screen.draw(surface_.cr());
  for (int row = 0; row < 12; ++row) {
    SCOPED_TRACE(row);
    const bool active = row == 1 || row == 10;
    const Rect description = row_band(kDescriptionCells, row);
    const Rect start = row_band(kStartCells, row);
    // Yellow and white exclude each other in a row: an active row may not show white text, nor an
    // ended row yellow.
    EXPECT_EQ(count_pixels(surface_, description, kYellowPixel) > 10, active);
    EXPECT_EQ(count_pixels(surface_, description, kWhitePixel) > 10, !active);
    EXPECT_EQ(count_pixels(surface_, start, kYellowPixel) > 10, active);
  }
  EXPECT_EQ(table.column_count(), 3);
  EXPECT_EQ(table.text_at(0, 2), "Event 0");
}

TEST_F(SystemLogScreenTest, TheListAsksAgainOnceASecondForTheNewestOrTheSamePage) {
  open(0, 0);
  // This page reaches the newest entry, so the refresh asks for the last page again and would pick
  // up new events.
  answer(records(3), true, true);
  // The two requests are the filter and the first page from open(); the answer itself sends
  // nothing.
  EXPECT_EQ(requests().size(), 2u);
  second_passes();
  EXPECT_EQ(requests(), std::vector<std::string>{"SYSLOG: Requesting last page (12 entries)"});
  // With newer entries beyond the page, the refresh asks for offset 0 instead, so a reader in the
  // middle of the log is not thrown to its end.
  answer(records(12), false, false);
  second_passes();
  EXPECT_EQ(requests(), std::vector<std::string>{"SYSLOG: Requesting page offset 0 (12 entries)"});
}

TEST_F(SystemLogScreenTest, TheArrowsMoveByAPageInTheListAndByOneEntryInTheDetails) {
  SystemLogScreen& screen = open(0, 0);
  // A page with entries on both sides, so both arrows have somewhere to go.
  answer(records(12), false, false);
  take_log_lines();
  tap_up();
  tap_up();
  // Offsets are relative to the page last received. No answer came between the two taps, so both
  // ask for -12 instead of adding up to -24.
  EXPECT_EQ(requests(), (std::vector<std::string>{"SYSLOG: Requesting page offset -12 (12 entries)",
                                                  "SYSLOG: Requesting page offset -12 (12 entries)"}))
      << "the arrows send at once, pending or not";
  second_passes();
  EXPECT_EQ(requests(), std::vector<std::string>{}) << "no refresh while their answer is awaited";
  tap_down();
  EXPECT_EQ(requests(), std::vector<std::string>{"SYSLOG: Requesting page offset 12 (12 entries)"});
  answer(records(12), false, false);
  tap_row(screen, 0);
  // In the details the page holds one entry, so the same arrows now move by 1.
  answer(records(1), false, false);
  take_log_lines();
  tap_up();
  tap_down();
  EXPECT_EQ(requests(), (std::vector<std::string>{"SYSLOG: Requesting page offset -1 (1 entries)",
                                                  "SYSLOG: Requesting page offset 1 (1 entries)"}));
}

TEST_F(SystemLogScreenTest, ATappedRowIsAskedForAloneAndTheListComesBackToItsPage) {
  struct Case {
    bool newer_exist;  // in the answer of the details
    bool by_back;
    const char* return_request;
  };
  // The way back depends on the answer to the details. If newer entries exist, the offset is
  // undone with +9; if the shown entry is the newest, the last page is asked for. Back and Enter
  // behave alike.
  const Case cases[] = {
      {true, true, "SYSLOG: Requesting page offset 9 (12 entries)"},
      {true, false, "SYSLOG: Requesting page offset 9 (12 entries)"},
      {false, true, "SYSLOG: Requesting last page (12 entries)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.return_request);
    show_window(kDashboardWindow, 0, 0, 1, -1);
    SystemLogScreen& screen = open(0, 0);
    answer(records(12), false, true);
    take_log_lines();
    tap_row(screen, 2);
    // The offset counts from the last row of the page, row 11: a tap on row 2 gives 2 - 11 = -9,
    // and the request is for one entry.
    EXPECT_EQ(requests(), std::vector<std::string>{"SYSLOG: Requesting page offset -9 (1 entries)"});
    EXPECT_EQ(screen.mode(), kSystemLogPickedEventMode);
    EXPECT_EQ(screen.detail_offset(), -9);
    EXPECT_EQ(text_of(screen.title_box()), "System Event Log Details");
    EXPECT_FALSE(screen.text_box(kSystemLogPlaceholderBox).hidden());
    // The third argument says that the newest entry is reached, so it is the reverse of the case's
    // flag.
    answer({record(9, "Loss of all SRM modules")}, false, !c.newer_exist);
    EXPECT_TRUE(screen.text_box(kSystemLogPlaceholderBox).hidden());
    EXPECT_FALSE(screen.text_box(kSystemLogDetailsBox).hidden());
    EXPECT_EQ(text_of(screen.text_box(kSystemLogDetailsBox)).rfind("Event Code 9\nLoss of all SRM modules\n\n", 0), 0u);
    if (c.by_back) {
      tap_back();
    } else {
      tap_enter();
    }
    EXPECT_EQ(get_current_window(), kLogWindow);
    EXPECT_EQ(screen.mode(), kSystemLogListMode);
    EXPECT_EQ(text_of(screen.title_box()), "System Event Log");
    EXPECT_EQ(requests(), std::vector<std::string>{c.return_request});
    // The offset must return to 0, or the next picked row would be combined with an old one.
    EXPECT_EQ(screen.detail_offset(), 0);
  }
}

TEST_F(SystemLogScreenTest, TapsOutsideTheReceivedRowsDoNothing) {
  SystemLogScreen& screen = open(0, 0);
  // Before the first page arrives there is no record behind a row, so the tap must not open the
  // details.
  tap_row(screen, 0);
  EXPECT_EQ(screen.mode(), kSystemLogListMode) << "no page yet";
  answer(records(3), true, true);
  take_log_lines();
  // Three records fill rows 0 to 2, so row 3 is the first empty one and row 11 the last on the
  // screen.
  tap_row(screen, 3);
  tap_row(screen, 11);
  EXPECT_EQ(screen.mode(), kSystemLogListMode);
  EXPECT_EQ(requests(), std::vector<std::string>{});
}

TEST_F(SystemLogScreenTest, AnEmptyLogLeavesTheListEmptyWithBothArrowsPlain) {
  SystemLogScreen& screen = open(0, 0);
  take_log_lines();
  answer({}, true, true);
  EXPECT_EQ(screen.selection_window().row_count(), 0);
  // An empty answer still counts as content. That sets it apart from no answer yet and takes the
  // placeholder away.
  EXPECT_TRUE(screen.has_content());
  EXPECT_TRUE(screen.text_box(kSystemLogPlaceholderBox).hidden());
  EXPECT_EQ(screen.up_state(), 0);
  EXPECT_EQ(screen.down_state(), 0);
  // Reads the raw lines, because requests() would filter this message out.
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "SYSLOG: GUI: The system log is empty"), lines.end());
}

TEST_F(SystemLogScreenTest, TheEventOfACodeOpensOnItsDetailsAndBackLeavesTheScreen) {
  SystemLogScreen& screen = open(kSingleEvent, 9);
  answer({record(9, "Loss of all SRM modules", true)}, false, true);
  EXPECT_EQ(text_of(screen.text_box(kSystemLogDetailsBox)).rfind("Event Code 9 - Active\n", 0), 0u);
  screen.draw(surface_.cr());
  EXPECT_GT(count_pixels(surface_, {6, 56, 533, 60}, kWhitePixel), 20) << "the details are drawn";
  // Opened straight on one event, the screen has no list to return to, so Back leaves it at once,
  // unlike Back from a picked row.
  tap_back();
  EXPECT_EQ(get_current_window(), kDashboardWindow);

  SystemLogScreen& again = open(kSingleEvent, 9);
  // An empty answer means that the log has no event of this code, and the details box says so
  // instead of staying blank.
  answer({}, true, true);
  EXPECT_EQ(text_of(again.text_box(kSystemLogDetailsBox)), "Details are not available for the selected event.");
  take_log_lines();
  tap_enter();
  EXPECT_EQ(get_current_window(), kLogWindow);
  EXPECT_EQ(again.mode(), kSystemLogListMode) << "Enter goes to the list";
  EXPECT_EQ(requests(), std::vector<std::string>{"SYSLOG: Requesting last page (12 entries)"});
  tap_enter();
  EXPECT_EQ(get_current_window(), kDashboardWindow) << "Enter in the list goes back";
}

TEST_F(SystemLogScreenTest, DamagedRecordsAreShownWithoutHarm) {
  SystemLogScreen& screen = open(0, 0);
  std::vector<SyslogEventRecord> page;
  page.push_back(record(-5, ""));
  // The bytes ff and fe never occur in UTF-8, and c3 opens a sequence that does not follow, so
  // this text is not valid UTF-8.
  page.push_back(record(99999, "\xff\xfe broken \xc3"));
  page.push_back(record(0, std::string(5000, 'x').c_str()));
  // The extreme times are marked as absolute, so they take the calendar path, where such values
  // lie far outside usual dates.
  page.back().start_time_absolute = INT64_MIN;
  page.back().end_time_absolute = INT64_MAX;
  page.back().start_absolute_valid = true;
  page.back().end_absolute_valid = true;
  answer(page, true, true);
  EXPECT_EQ(screen.selection_window().row_count(), 3);
  screen.draw(surface_.cr());
  // Opens the row with the broken text, so the details page has to deal with it as well as the
  // list.
  tap_row(screen, 1);
  answer({record(99999, "\xff\xfe broken \xc3")}, true, true);
  const std::string details = text_of(screen.text_box(kSystemLogDetailsBox));
  EXPECT_NE(details.find("Start Time:  Startup + 01:01:01\nEnd Time:  Startup + 02:02:02\n"), std::string::npos)
      << "a code without a definition has both times";
  screen.draw(surface_.cr());
}

TEST_F(SystemLogScreenTest, TheLogsOwnAnswersReachTheScreen) {
  // Here a running log answers in place of answer(), which checks that both sides agree on the
  // packets.
  RunningSystemEventLog log;
  ASSERT_EQ(syslog_post_event(2, -1, false, 0, nullptr, nullptr), 1);
  ASSERT_EQ(syslog_post_event(4, -1, false, 0, nullptr, nullptr), 1);
  SystemLogScreen& screen = open(0, 0);
  // The sync comes before the tick so that the log's answer is waiting when the model hands it
  // over.
  syslog_request_sync();
  model().tick();
  SelectionWindow& table = screen.selection_window();
  ASSERT_EQ(table.row_count(), 2);
  EXPECT_EQ(table.text_at(0, 2), "Started Trelix Orvane");
  EXPECT_EQ(table.text_at(1, 2), "Power Off");
  // Two events fit on one page, so neither arrow has more to show.
  EXPECT_EQ(screen.up_state(), 0);
  EXPECT_EQ(screen.down_state(), 0);
  tap_row(screen, 0);
  syslog_request_sync();
  model().tick();
  // The comparison stops after the label because the time is that of the real posting and differs
  // from run to run.
  EXPECT_EQ(text_of(screen.text_box(kSystemLogDetailsBox)).rfind("Event Code 2\nStarted Trelix Orvane\n\nTime:  ", 0),
            0u);
}

}  // namespace
}  // namespace Gui::test
