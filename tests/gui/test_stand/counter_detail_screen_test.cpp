// The counter details screen (window 10) on the real main window: the
// counters A and B and the field counters drawn into a 640x480 image, their
// texts in both unit systems, which rows the field table lists, the test
// stand mode, and the reset question and the one command its "Yes" posts.
#include "gui/test_stand/counter_detail_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "ConnectCommands.pb.h"
#include "config/display/display_config.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/sections/service/counter_status.h"
#include "gui/sections/service/field_counter_status.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_live_records.h"
#include "support/local_zone.h"
#include "support/posted_popups.h"
#include "support/text_field.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

using veltrin::protobuf::SystemCommand;

// The tests feed the counter details screen with counter, summary, unit, mode and field packets,
// each followed by a tick of the GUI data, and then read the visible sections, their text boxes
// and the drawn pixels. The sections are found by position and kind: normally counter A, counter B
// and the field counters, then the hybrid and product rows, and the liquid total at the end. Taps
// go in at screen coordinates. What the screen sends out is collected from two places, the posted
// popups and the data processing inbox, and both are emptied so that each check counts only its
// own.
constexpr int kCounterWindow = 10;
constexpr Pixel kCounterValueGrey{224, 224, 224};

// Empties the whole inbox, not just the system commands: packets of other types are dropped and
// released too, so a test that wants one of those must not call this first.
std::vector<SystemCommand> take_system_commands() {
  std::vector<SystemCommand> commands;
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    // Each packet begins with its type as an int32_t, so the type is read before the cast to the
    // full packet.
    if (*static_cast<const int32_t*>(packet) == PROC_CMD_SYSTEM_COMMAND) {
      // The command is copied out here because the packet is released just below.
      commands.push_back(static_cast<const SystemCommandPacket*>(packet)->command);
    }
    release_data_proc_packet(packet);
  }
  return commands;
}

class CounterDetailScreenTest : public ConfigScreenTest {
 protected:
  void SetUp() override {
    ConfigScreenTest::SetUp();
    // Commands left from before the test would otherwise be counted as answers to its reset
    // question.
    take_system_commands();
  }
  void TearDown() override {
    // Emptied before the base class shuts down, so no packet stays in the shared inbox for the
    // next test.
    take_system_commands();
    ConfigScreenTest::TearDown();
  }

  // One tick makes the GUI data take in the posted packets. The post helpers below end with it, so
  // a test can read the new values as soon as they return.
  static void settle() { gui_data()->tick(); }

  static void post_counters(const GuiFieldCountersRecord& counters) {
    post_block(GUI_DATA_IN_FIELD_COUNTERS, counters);
    settle();
  }
  static void post_summary(const GuiSummaryFiguresRecord& summary) {
    post_block(GUI_DATA_IN_SUMMARY_FIGURES, summary);
    settle();
  }
  static void post_units(bool metric) {
    DisplayConfig display;
    display.display_units = metric ? 1 : 0;
    post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, display);
    settle();
  }
  static void post_system_mode(uint8_t mode) {
    system_info_data record{};
    record.system_mode = mode;
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, record);
    settle();
  }
  static void post_field(const char* name) {
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    selection.mutable_field()->set_name(name);
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    settle();
  }

  // The reference belongs to the registered screen, so tests keep using it while they post further
  // packets.
  static CounterDetailScreen& shown_screen() {
    CounterDetailScreen& screen = show_registry_screen<CounterDetailScreen>(kCounterWindow);
    settle();
    return screen;
  }
  // A position past the end gives null instead of an invalid read, so a list that is too short
  // fails an assertion and does not crash the test.
  static Section* visible(CounterDetailScreen& screen, std::size_t i) {
    const std::vector<Section*>& shown = screen.sections().visible();
    return i < shown.size() ? shown[i] : nullptr;
  }
  // The visible section i as a Kind; null when it is none.
  template <class Kind>
  static Kind* section_at(CounterDetailScreen& screen, std::size_t i) {
    // A dynamic_cast of null is null, so a missing section and one of another kind look the same
    // to the caller.
    return dynamic_cast<Kind*>(visible(screen, i));
  }
  // Counters A and B and the field counters as the list shows them, each
  // null where the list shows another kind.
  struct CounterRows {
    CounterStatusSection* a;
    CounterStatusSection* b;
    FieldCounterStatusSection* field;
  };
  // The positions 0, 1 and 2 hold only outside the test stand mode; there the field counters move
  // to position 0 and the counters are gone. Callers check the pointers before using them.
  static CounterRows counter_rows(CounterDetailScreen& screen) {
    return {section_at<CounterStatusSection>(screen, 0), section_at<CounterStatusSection>(screen, 1),
            section_at<FieldCounterStatusSection>(screen, 2)};
  }
};

// A has seeds but no units and B has units but no seeds, so one record covers both ways of showing
// an amount. Neither has a reset date.
GuiFieldCountersRecord two_counters() {
  GuiFieldCountersRecord counters{};
  counters.counters[0].acres = 1234.5;
  counters.counters[0].seeds = 1234567;
  counters.counters[1].acres = 20.0;
  counters.counters[1].units = 12.5;
  return counters;
}

TEST_F(CounterDetailScreenTest, CountersAAndBSitAboveTheFieldCountersInTheFrame) {
  post_counters(two_counters());
  post_field("North 40");
  CounterDetailScreen& screen = shown_screen();
  ASSERT_GE(screen.sections().visible().size(), 3u);
  const CounterRows rows = counter_rows(screen);
  ASSERT_TRUE(rows.a != nullptr && rows.b != nullptr && rows.field != nullptr);
  CounterStatusSection& a = *rows.a;
  CounterStatusSection& b = *rows.b;
  FieldCounterStatusSection& field = *rows.field;
  // The sections stack without gaps from y 54: A ends at 154, B at 254, and the field counters,
  // 154 high, at 408.
  EXPECT_EQ(a.rect(), (Rect{4, 54, 528, 100}));
  EXPECT_EQ(b.rect(), (Rect{4, 154, 528, 100}));
  EXPECT_EQ(field.rect(), (Rect{4, 254, 528, 154}));
  EXPECT_EQ(text_in(a.text_boxes()[CounterStatusSection::kTitleBox]), "Counter A");
  EXPECT_EQ(text_in(b.text_boxes()[CounterStatusSection::kTitleBox]), "Counter B");
  EXPECT_EQ(text_in(field.text_boxes()[FieldCounterStatusSection::kTitleBox]), "Field Counters - North 40");
  EXPECT_EQ(std::string(screen.title_box().text()), "Counter Details");

  ImageSurface image;
  screen.draw(image.cr());
  // The area value box of counter A, grey with a border.
  EXPECT_EQ(image.at(4 + 90 + 3, 54 + 30 + 3), kCounterValueGrey);
  // The white separator between the rows of A and B, across the list.
  EXPECT_EQ(image.at(10, 154 - 2), kWhitePixel);
  // This is the separator between B and the field counters, checked near the right end: the list
  // spans x 4 to 532.
  EXPECT_EQ(image.at(530, 254 - 2), kWhitePixel);
  // The Reset button of B: its light bevel on the left edge, the content
  // background beside it.
  const Rect reset = b.buttons()[CounterStatusSection::kResetButton].rect();
  EXPECT_EQ(reset, (Rect{4 + 430, 154 + 9, 76, 76}));
  const Pixel background = image.at(reset.x - 10, reset.y + 30);
  EXPECT_EQ(background, (Pixel{9, 100, 33}));
  bool bevel = false;
  // One bright pixel among the four is enough, so the test does not fix the bevel's exact column.
  // The background's red is 9, far below the limit of 60.
  for (int x = reset.x; x < reset.x + 4; ++x) bevel = bevel || image.at(x, reset.y + 30).red > 60;
  EXPECT_TRUE(bevel);
}

TEST_F(CounterDetailScreenTest, EnterAndBackLeaveTheScreen) {
  post_counters(two_counters());
  for (const bool enter : {true, false}) {
    SCOPED_TRACE(enter ? "Enter" : "Back");
    // Window 11 is shown again in each pass, because the pass before has left the counter screen
    // and both ways out must lead back to the window below it.
    show_window(11, 0, 0, 1, -1);
    CounterDetailScreen& screen = shown_screen();
    EXPECT_EQ(text_in(screen.enter_box()), "Enter");
    if (enter) {
      tap_enter();
    } else {
      screen.back();
    }
    EXPECT_EQ(get_current_window(), 11);
  }
}

TEST_F(CounterDetailScreenTest, CounterFiguresFollowTheUnitSystem) {
  struct Case {
    bool metric;
    const char* area_label;
    const char* area;
  };
  // 1234.5 acres times 0.404686 is 499.58 hectares, shown with one decimal as 499.6.
  const Case cases[] = {{false, "Acres", "1,234.5"}, {true, "Hectares", "499.6"}};
  post_counters(two_counters());
  CounterDetailScreen& screen = shown_screen();
  for (const Case& c : cases) {
    post_units(c.metric);
    // The sections are looked up again after each change of units, so the checks do not depend on
    // the list keeping the same section objects.
    const CounterRows rows = counter_rows(screen);
    ASSERT_TRUE(rows.a != nullptr && rows.b != nullptr);
    CounterStatusSection& a = *rows.a;
    CounterStatusSection& b = *rows.b;
    std::span<TextBox> boxes = a.text_boxes();
    EXPECT_EQ(text_in(boxes[CounterStatusSection::kAreaLabel]), c.area_label) << c.metric;
    EXPECT_EQ(text_in(boxes[CounterStatusSection::kAreaValue]), c.area) << c.metric;
    // No units: the seeds, grouped.
    EXPECT_EQ(text_in(boxes[CounterStatusSection::kAmountLabel]), "Seeds");
    EXPECT_EQ(text_in(boxes[CounterStatusSection::kAmountValue]), "1,234,567");
    // Counter B has 12.5 units, so the label changes from seeds to units and the amount gets two
    // decimals.
    EXPECT_EQ(text_in(b.text_boxes()[CounterStatusSection::kAmountLabel]), "Units");
    EXPECT_EQ(text_in(b.text_boxes()[CounterStatusSection::kAmountValue]), "12.50");
    EXPECT_EQ(a.units_setting(), c.metric ? 1 : 0);
  }
}

TEST_F(CounterDetailScreenTest, ResetDatesAndPlantingTimeReadInLocalTime) {
  // The texts are in local time, so without a fixed zone the expected hours would depend on the
  // machine running the test.
  const ScopedLocalZone utc{"UTC"};
  GuiFieldCountersRecord counters = two_counters();
  counters.counters[1].date_reset = 1'700'000'000;  // a Tuesday, 22:13:20 UTC
  post_counters(counters);
  GuiSummaryFiguresRecord summary{};
  // 86,400 seconds is one day after the epoch, hence 2 January 1970 at midnight. The planting time
  // is a duration: 3725 seconds is 1 hour, 2 minutes and 5 seconds.
  summary.start_time = 86'400;
  summary.planting_time = 3725;
  post_summary(summary);
  CounterDetailScreen& screen = shown_screen();
  const CounterRows rows = counter_rows(screen);
  ASSERT_TRUE(rows.a != nullptr && rows.b != nullptr && rows.field != nullptr);
  CounterStatusSection& a = *rows.a;
  CounterStatusSection& b = *rows.b;
  FieldCounterStatusSection& field = *rows.field;
  // Counter A has a reset date of zero, which shows as an empty text and not as 1 January 1970.
  EXPECT_EQ(text_in(a.text_boxes()[CounterStatusSection::kDateValue]), "");
  EXPECT_EQ(text_in(b.text_boxes()[CounterStatusSection::kDateValue]), " Tue Nov 14 2023 22:13:20");
  EXPECT_EQ(text_in(field.text_boxes()[FieldCounterStatusSection::kDateValue]), " Fri Jan 02 1970 00:00:00");
  EXPECT_EQ(text_in(field.text_boxes()[FieldCounterStatusSection::kTimeValue]), " 01:02:05");
}

TEST_F(CounterDetailScreenTest, ProductRowsShowTheirVolumeInGallonsOrLitres) {
  GuiSummaryFiguresRecord summary{};
  copy_text_field(summary.liquid_products[0].name, "Starter");
  summary.liquid_products[0].acres = 1234.5;
  summary.liquid_products[0].gallons = 10.0;
  post_summary(summary);
  CounterDetailScreen& screen = shown_screen();
  struct Case {
    bool metric;
    const char* area;
    const char* volume;
    const char* unit;
  };
  // 10 gallons times 3.78541 is 37.85 litres. The unit is in the box's suffix, so the number and
  // the unit are checked apart.
  for (const Case& c : {Case{false, "1,234.5", "10.00", " gal"}, Case{true, "499.6", "37.85", " L"}}) {
    post_units(c.metric);
    // A, B, the field, the no-hybrid row (no hybrid is named), the product,
    // the total.
    ASSERT_EQ(screen.sections().visible().size(), 6u);
    auto* found_row = section_at<HybridCounterSection>(screen, 4);
    ASSERT_NE(found_row, nullptr);
    auto& row = *found_row;
    // Products and hybrids share one section class; this flag and the "L" before the row number
    // tell them apart. Product index 0 reads "L1".
    EXPECT_TRUE(row.is_product());
    std::span<TextBox> boxes = row.text_boxes();
    EXPECT_EQ(text_in(boxes[HybridCounterSection::kRowLabel]), "L1");
    EXPECT_EQ(text_in(boxes[HybridCounterSection::kNameValue]), "Starter");
    EXPECT_EQ(text_in(boxes[HybridCounterSection::kAreaValue]), c.area);
    EXPECT_EQ(text_in(boxes[HybridCounterSection::kAmountValue]), c.volume);
    EXPECT_EQ(std::string(boxes[HybridCounterSection::kAmountValue].suffix()), c.unit);
  }
}

TEST_F(CounterDetailScreenTest, TheLiquidTotalShowsDashesUntilLiquidIsApplied) {
  struct Case {
    float gallons;
    bool metric;
    const char* shown;
  };
  // Zero and negative amounts both show dashes, in either unit system. 2.5 gallons is 9.46 litres,
  // shown with one decimal as 9.5.
  const Case cases[] = {
      {0.0f, false, "--"}, {0.0f, true, "--"}, {-1.0f, false, "--"}, {2.5f, false, "2.5"}, {2.5f, true, "9.5"}};
  CounterDetailScreen& screen = shown_screen();
  for (const Case& c : cases) {
    GuiSummaryFiguresRecord summary{};
    summary.lintrel_liquid_dispensed = c.gallons;
    post_summary(summary);
    post_units(c.metric);
    const std::vector<Section*>& shown = screen.sections().visible();
    // The total is taken from the end of the list because the number of rows before it varies with
    // the summary.
    auto* total = dynamic_cast<TotalLiquidCounterSection*>(shown.back());
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(text_in(total->text_boxes()[TotalLiquidCounterSection::kTotalValue]), c.shown) << c.gallons;
  }
}

TEST_F(CounterDetailScreenTest, TheFieldTableListsNamedHybridsAndTheNoHybridRowWhenItCounts) {
  struct Case {
    const char* name;
    bool named_hybrid;
    double no_hybrid_seeds;
    bool no_hybrid_shown;
  };
  // The no-hybrid row is left out in just one case: some hybrid has a name and no seeds were
  // counted without one. With no names at all it stays, even at zero, so the table is not empty.
  const Case cases[] = {
      {"no names, no seeds", false, 0.0, true},
      {"no names, seeds", false, 500.0, true},
      {"a name, no seeds", true, 0.0, false},
      {"a name and seeds", true, 500.0, true},
  };
  CounterDetailScreen& screen = shown_screen();
  for (const Case& c : cases) {
    // A fresh record per case clears the hybrid name of the case before it.
    GuiSummaryFiguresRecord summary{};
    if (c.named_hybrid) {
      // The name goes into slot 2 with slots 0 and 1 unnamed, so the row must keep its own slot:
      // index 2, labelled "3", though it is the first row listed.
      copy_text_field(summary.seed_hybrids[2].seed_name, "P1197");
      summary.seed_hybrids[2].acres = 12.0;
      summary.seed_hybrids[2].units = 3.25;
    }
    summary.no_seed_hybrid.seeds = c.no_hybrid_seeds;
    post_summary(summary);
    const std::vector<Section*>& shown = screen.sections().visible();
    // A, B, the field section, the rows, the liquid total.
    std::vector<int32_t> rows;
    // Starts after the three counter sections and stops before the liquid total. Writing i + 1 <
    // size avoids subtracting from an unsigned size, which would wrap around for an empty list.
    for (std::size_t i = 3; i + 1 < shown.size(); ++i) {
      auto* row = dynamic_cast<HybridCounterSection*>(shown[i]);
      ASSERT_NE(row, nullptr) << c.name;
      EXPECT_TRUE(row->no_separator());
      rows.push_back(row->index());
    }
    std::vector<int32_t> expected;
    if (c.named_hybrid) expected.push_back(2);
    // Index -1 marks the row for seed without a hybrid, and it comes after the named ones.
    if (c.no_hybrid_shown) expected.push_back(-1);
    EXPECT_EQ(rows, expected) << c.name;
    if (c.named_hybrid) {
      auto* found_row = section_at<HybridCounterSection>(screen, 3);
      ASSERT_NE(found_row, nullptr);
      auto& row = *found_row;
      EXPECT_EQ(text_in(row.text_boxes()[HybridCounterSection::kRowLabel]), "3");
      EXPECT_EQ(text_in(row.text_boxes()[HybridCounterSection::kNameValue]), "P1197");
      EXPECT_EQ(text_in(row.text_boxes()[HybridCounterSection::kAmountValue]), "3.25");
    }
  }
}

TEST_F(CounterDetailScreenTest, InTheTestStandModeOnlyTheFieldCountersShow) {
  post_counters(two_counters());
  // The mode is set before the screen opens here, and changed back below while it is open, so both
  // paths are covered.
  post_system_mode(4);
  CounterDetailScreen& screen = shown_screen();
  ASSERT_FALSE(screen.sections().visible().empty());
  EXPECT_NE(dynamic_cast<FieldCounterStatusSection*>(visible(screen, 0)), nullptr);
  // With A and B gone, the field counters take the top place at y 54 and keep their height of 154.
  EXPECT_EQ(visible(screen, 0)->rect(), (Rect{4, 54, 528, 154}));
  for (Section* section : screen.sections().visible()) {
    EXPECT_EQ(dynamic_cast<CounterStatusSection*>(section), nullptr);
  }
  post_system_mode(0);
  // Leaving the mode brings the counters back to the top of the open screen without showing it
  // again.
  EXPECT_NE(dynamic_cast<CounterStatusSection*>(visible(screen, 0)), nullptr);
}

TEST_F(CounterDetailScreenTest, YesOnTheResetQuestionPostsOneResetOfThatCounter) {
  struct Case {
    int counter;
    int answer;
    std::vector<int> resets;
  };
  // Answer 1 is the first button, "Yes", and 2 is "No". -1 matches neither button and must not
  // reset anything either.
  const Case cases[] = {
      {1, 1, {SystemCommand::COUNTER_B}},
      {0, 1, {SystemCommand::COUNTER_A}},
      {1, 2, {}},
      {0, -1, {}},
  };
  CounterDetailScreen& screen = shown_screen();
  for (const Case& c : cases) {
    // Popups from before this pass are removed, so the count of one below belongs to this tap.
    take_posted_popups();
    auto* pressed_section = section_at<CounterStatusSection>(screen, static_cast<std::size_t>(c.counter));
    ASSERT_NE(pressed_section, nullptr);
    auto& section = *pressed_section;
    const Rect reset = section.buttons()[CounterStatusSection::kResetButton].rect();
    // Aims at the middle of the button. For B, with its button at (434, 163) and 76 pixels square,
    // that is (472, 202).
    tap(reset.x + reset.w / 2, reset.y + reset.h / 2 + 1);
    std::vector<Popup> popups = take_posted_popups();
    ASSERT_EQ(popups.size(), 1u) << c.counter;
    const std::string letter = c.counter == 0 ? "A" : "B";
    EXPECT_EQ(popups[0].message, "Are you sure that you want to reset counter " + letter + "?");
    EXPECT_EQ(popups[0].buttons[0], "Yes");
    EXPECT_EQ(popups[0].buttons[1], "No");
    // Nothing is sent before the answer.
    EXPECT_TRUE(take_system_commands().empty());
    ASSERT_TRUE(popups[0].callback);
    // No popup window is involved: the test calls the callback itself with the number of the
    // answer.
    popups[0].callback(c.answer);
    std::vector<int> resets;
    const std::vector<SystemCommand> commands = take_system_commands();
    for (const SystemCommand& command : commands) {
      // One command can carry several counters, so they are gathered into one list. The limit on
      // the number of commands below also catches an extra command that names no counter.
      for (int counter : command.reset_counter()) resets.push_back(counter);
    }
    EXPECT_EQ(resets, c.resets) << c.counter << " " << c.answer;
    EXPECT_LE(commands.size(), 1u);
  }
}

TEST_F(CounterDetailScreenTest, ATouchBesideTheResetButtonAsksNothing) {
  shown_screen();
  take_posted_popups();
  // The first point is in the row of counter A, left of its button at x 434; the second is in the
  // field counters, which have no reset question to ask there.
  tap(100, 54 + 80);
  tap(300, 300);
  EXPECT_TRUE(take_posted_popups().empty());
  EXPECT_TRUE(take_system_commands().empty());
}

}  // namespace
}  // namespace Gui::test
