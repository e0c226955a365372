// The completed run edit screen (window 60): its title and meter-setting
// tile by the shown run, and the writes it hands the data processing
// thread, column by column, for lists, texts, the seed and Clear All.
#include "gui/test_stand/config_calvex_ultra_edit_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config_manager/test_stand_ops.h"
#include "dataproc/test_stand/test_log_columns.h"
#include "dataproc/test_stand/test_stand.h"
#include "gui/config_screen/settings_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "support/text_field.h"

namespace Gui::test {
namespace {

using EditScreen = ConfigCalvexUltraEditScreen;
using Write = std::pair<std::string, std::string>;
// Feeds the screen a run as two posted blocks, a status and a record, then taps tiles and rows and
// looks at the field updates it sends out. The fixture's hook collects those updates as column and
// value pairs, with their failure texts in a second list. No test here applies a write to a log,
// so a change in the shown run comes from another post_run() or from the screen itself. The order
// of the writes is part of what is expected, as the vectors are compared element by element.
constexpr int kCxEditWindow = 60;

class CalvexUltraEditScreenTest : public SettingsScreenTest {
 protected:
  void SetUp() override {
    SettingsScreenTest::SetUp();
    config_test::reset_test_stand();
    // Packets of other types are ignored. Column and value go into one list and the failure text
    // into the other, in step, so equal positions belong to the same write.
    on_data_proc_packet = [this](const void* packet) {
      const auto* field = static_cast<const DataProcTestFieldPacket*>(packet);
      if (field->type != PROC_CMD_UPDATE_STORED_TEST_FIELD) return;
      writes_.emplace_back(field->column.data(), field->value.data());
      failures_.emplace_back(field->failure.data());
    };
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture, so it is removed before the reset and before the
    // fixture goes away.
    on_data_proc_packet = nullptr;
    config_test::reset_test_stand();
    SettingsScreenTest::TearDown();
  }
  // A completed run loaded from the log, or (completed false) no run.
  void post_run(uint32_t number, int32_t meter_type, const char* crop = "Corn", bool completed = true) {
    // Status and record are both posted before the single settle(), so the screen has the pair
    // when the caller goes on. With completed false the run still has its number and texts, but
    // the status says idle and not selected.
    CalvexUltraTestStatus status{};
    status.test_state = completed ? CXULTRA_TEST_COMPLETE : CXULTRA_TEST_IDLE;
    status.completed_test_selected = completed ? 1 : 0;
    status.loaded_from_log = completed ? 1 : 0;
    post_block(GUI_DATA_IN_CXULTRA_TEST_STATE, status);
    CalvexUltraTestRecord run{};
    run.test_number = number;
    run.meter_type = meter_type;
    copy_text_field(run.crop_name, crop);
    // The customer comes from the fixture's member, not from a parameter: a test sets customer_
    // first and then posts the run again.
    copy_text_field(run.customer_name, customer_);
    copy_text_field(run.disk_setting, "852435");
    post_block(GUI_DATA_IN_CXULTRA_TEST_DATA, run);
    settle();
  }
  EditScreen& open() {
    show_window(59, 0, 0, 1, -1);
    return shown<EditScreen>(kCxEditWindow, 0, 0);
  }
  // The writes posted since the last call; each names a column of the log.
  std::vector<Write> take_writes() {
    // A misspelt column would otherwise pass as long as the test's expectation had the same
    // mistake, so each name is looked up in the log's own column table.
    for (const Write& w : writes_) EXPECT_NE(find_test_log_column(w.first), nullptr) << w.first;
    // Both lists restart together. A test that wants the failure texts has to read them before it
    // calls take_writes().
    failures_.clear();
    return std::exchange(writes_, {});
  }
  std::string title(EditScreen& screen) {
    const char* text = screen.selection_window().title_box().text();
    return text != nullptr ? text : "";
  }
  static bool shown_button(EditScreen& screen, int index) {
    return screen.button(index).style() != kHiddenButtonStyle;
  }

  // Empty stands for a run without a customer, which is how each test starts.
  const char* customer_ = "";
  std::vector<Write> writes_;
  std::vector<std::string> failures_;
};

TEST_F(CalvexUltraEditScreenTest, TheTitleNamesTheRunAndOneMeterSettingTileShowsByMeterType) {
  struct Case {
    int32_t meter_type;
    int shown;
  };
  // Types 0 and 3 share the brush tile; the other three have a tile of their own.
  const Case cases[] = {{0, EditScreen::kBrushButton},
                        {1, EditScreen::kSingulatorButton},
                        {2, EditScreen::kDiskButton},
                        {3, EditScreen::kBrushButton},
                        {4, EditScreen::kPlateButton}};
  // The screen is opened once and the runs arrive afterwards, so it must change title and tile
  // while it is showing.
  EditScreen& screen = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meter_type);
    post_run(12, c.meter_type);
    EXPECT_STREQ(screen.text_box(EditScreen::kTitleBox).text(), "Completed Test Run 12");
    // The loop relies on the meter-setting tiles having consecutive indices from brush to plate.
    for (int b = EditScreen::kBrushButton; b <= EditScreen::kPlateButton; ++b) {
      EXPECT_EQ(shown_button(screen, b), b == c.shown) << b;
    }
  }
  // The last run posted has meter type 4, so the disk tile is hidden by now, yet it still holds
  // the record's disk setting.
  EXPECT_STREQ(screen.button(EditScreen::kDiskButton).value_box().text(), "852435");
}

TEST_F(CalvexUltraEditScreenTest, ChoosingACustomerWritesItEmptiesThePlanterAndOpensItsTextEntry) {
  ASSERT_EQ(ThreadComm::calvex_ultra_add_customer("Farmers' Co-op", "North"), 1);
  ASSERT_EQ(ThreadComm::calvex_ultra_add_customer("J. Smith & Sons", ""), 1);
  EditScreen& screen = open();
  post_run(12, 0);
  tap_rect(screen.button(EditScreen::kCustomerButton).rect());
  ASSERT_EQ(screen.selection_window().active_item(), EditScreen::kCustomerList);
  EXPECT_EQ(title(screen), "Customer for Test Run 12");
  ASSERT_EQ(screen.selection_window().row_count(), 4);  // two customers, Other, None
  // The posted run has no customer, so the list opens on None, its last row.
  EXPECT_EQ(screen.selection_window().selected_row(), 3);
  tap_row(screen, 0);
  // Planters are listed under a customer, so a new customer also empties the planter. Two writes
  // go out, the customer first.
  EXPECT_EQ(take_writes(), (std::vector<Write>{{"customer_name", "Farmers' Co-op"}, {"planter_name", ""}}));
  EXPECT_EQ(screen.selection_window().active_item(), EditScreen::kCustomerText);
  EXPECT_EQ(screen.selection_window().edit_text(), "Farmers' Co-op");
  EXPECT_EQ(title(screen), "Edit Customer for Test Run 12");

  // The list is opened again by its item number because the choice above has moved on to the text
  // entry.
  screen.select_item(EditScreen::kCustomerList, -1, 0);
  tap_row(screen, 3);  // None
  EXPECT_EQ(take_writes(), (std::vector<Write>{{"customer_name", ""}, {"planter_name", ""}}));
  // None leaves no name to edit, so the window closes instead of opening the text entry.
  EXPECT_FALSE(screen.selection_window().is_open());
}

TEST_F(CalvexUltraEditScreenTest, APlanterNeedsACustomerAndAChosenPlanterOpensItsTextEntry) {
  ASSERT_EQ(ThreadComm::calvex_ultra_add_customer("Farmers' Co-op", "North"), 1);
  EditScreen& screen = open();
  post_run(12, 0);
  take_popups();
  tap_rect(screen.button(EditScreen::kPlanterButton).rect());
  EXPECT_EQ(take_popups(), (std::vector<std::string>{"A customer must be specified before selecting a planter."}));
  EXPECT_FALSE(screen.selection_window().is_open());

  // The screen learns of the customer from the run's record, so the run is posted again with the
  // name filled in.
  customer_ = "Farmers' Co-op";
  post_run(12, 0);
  tap_rect(screen.button(EditScreen::kPlanterButton).rect());
  ASSERT_EQ(screen.selection_window().active_item(), EditScreen::kPlanterList);
  EXPECT_EQ(title(screen), "Planter for Test Run 12");
  EXPECT_EQ(screen.selection_window().row_count(), 3);  // North, Other, None
  tap_row(screen, 0);
  EXPECT_EQ(take_writes(), (std::vector<Write>{{"planter_name", "North"}}));
  // No new record was posted after the tap, so the screen has to remember the chosen planter
  // itself.
  EXPECT_EQ(screen.current_planter(), "North");
  EXPECT_EQ(screen.selection_window().active_item(), EditScreen::kPlanterText);
  // Back undoes one level at a time: text entry to list, list to closed, and then this window to
  // window 59.
  tap_back();
  EXPECT_EQ(screen.selection_window().active_item(), EditScreen::kPlanterList);
  tap_back();
  EXPECT_FALSE(screen.selection_window().is_open()) << "Back closes a list opened here";
  EXPECT_EQ(get_current_window(), kCxEditWindow);
  tap_back();
  EXPECT_EQ(get_current_window(), 59);
}

TEST_F(CalvexUltraEditScreenTest, TypedTextsAreWrittenAsTypedAndRefusedWithoutACompletedRun) {
  EditScreen& screen = open();
  post_run(7, 0);
  tap_rect(screen.button(EditScreen::kMemoButton).rect());
  tap_row(screen, 2);  // Other
  ASSERT_EQ(screen.selection_window().active_item(), EditScreen::kMemoText);
  // The apostrophe and the double quotes must arrive in the packet unchanged, with no escaping
  // added on the screen's side.
  type_and_enter(screen, "Farmers' \"dusty\" Co-op");
  EXPECT_EQ(take_writes(), (std::vector<Write>{{"memo", "Farmers' \"dusty\" Co-op"}}));
  EXPECT_FALSE(screen.selection_window().is_open());

  // The run keeps number 7 but is no longer a completed one. List and text entry still open; the
  // refusal comes at Enter, with a popup and no write, and the entry stays open.
  post_run(7, 0, "Corn", false);
  take_popups();
  tap_rect(screen.button(EditScreen::kMemoButton).rect());
  tap_row(screen, 2);
  type_and_enter(screen, "Calibrated again");
  EXPECT_TRUE(take_writes().empty());
  EXPECT_EQ(take_popups(), (std::vector<std::string>{"Error setting the memo text."}));
  EXPECT_EQ(screen.selection_window().active_item(), EditScreen::kMemoText);
}

TEST_F(CalvexUltraEditScreenTest, ARefusedWriteCarriesItsEditorsFailureText) {
  EditScreen& screen = open();
  post_run(7, 0);
  tap_rect(screen.button(EditScreen::kRowButton).rect());
  tap_row(screen, 3);
  // Read before take_writes() clears the list. The error text travels inside the packet with the
  // write, before its outcome is known.
  ASSERT_EQ(failures_, (std::vector<std::string>{"Error setting the planter row."}));
  // Rows are numbered from 1, so the list's index 3 writes "4".
  EXPECT_EQ(take_writes(), (std::vector<Write>{{"row", "4"}}));
}

TEST_F(CalvexUltraEditScreenTest, TheSeedListFollowsTheCropWordAndWritesNameAndDescription) {
  commit_config([](veltrin::config::PlanterConfig& config) {
    if (config.crop_size() == 0) config.add_crop();
    config.set_crop_active_index(0);
    auto* crop = config.mutable_crop(0);
    // The old hybrids are removed to fix the row numbers: 0 is AG2433, 1 is P22T41 and 2 is None.
    crop->clear_seed_hybrid();
    auto* first = crop->add_seed_hybrid();
    first->mutable_ryzel()->set_name("AG2433");
    first->set_seeds_per_pound(2800);
    first->set_shape("Round");
    crop->add_seed_hybrid()->mutable_ryzel()->set_name("P22T41");
  });
  EditScreen& screen = open();
  post_run(7, 0, "Soybeans");
  tap_rect(screen.button(EditScreen::kSeedButton).rect());
  ASSERT_EQ(screen.selection_window().active_item(), EditScreen::kSeedList);
  EXPECT_EQ(title(screen), "Select Seed Variety for Test Run 7");
  ASSERT_EQ(screen.selection_window().row_count(), 3);
  EXPECT_EQ(screen.selection_window().selected_row(), 2);  // None
  tap_row(screen, 0);
  // The expected description comes from the shared formatter, so this checks which values are
  // passed on and not the wording they get.
  EXPECT_EQ(take_writes(), (std::vector<Write>{{"seed_name", "AG2433"},
                                               {"seed_description", format_seed_description(2800, "Round", false)}}));

  // The word in the title follows the run's crop name: "Soybeans" gave Variety, "Seed Corn" gives
  // Hybrid. The configured hybrids are the same in both cases.
  post_run(7, 0, "Seed Corn");
  tap_rect(screen.button(EditScreen::kSeedButton).rect());
  EXPECT_EQ(title(screen), "Select Seed Hybrid for Test Run 7");
  tap_row(screen, 2);
  // For None the description is emptied before the name, the reverse of the order used for a
  // chosen seed.
  EXPECT_EQ(take_writes(), (std::vector<Write>{{"seed_description", ""}, {"seed_name", ""}}));
}

TEST_F(CalvexUltraEditScreenTest, ClearAllEmptiesTheRunsTextsAndOnlyItsMetersSetting) {
  EditScreen& screen = open();
  // Meter type 2 uses the disk setting, so the question names it and the writes below include
  // disk_setting but no other meter's column.
  post_run(12, 2);
  take_popups();
  tap_up();
  const std::vector<std::string> asked = take_popups();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("and Disk Setting?"), std::string::npos) << asked[0];
  screen.on_popup_answer(EditScreen::kClearAllTag, 1);
  settle();
  EXPECT_EQ(take_writes(), (std::vector<Write>{{"customer_name", ""},
                                               {"planter_name", ""},
                                               {"memo", ""},
                                               {"row", ""},
                                               {"seed_name", ""},
                                               {"seed_description", ""},
                                               {"disk_setting", ""}}));
  // The earlier writes were taken above, so an empty list here shows that answer 2 sent nothing.
  screen.on_popup_answer(EditScreen::kClearAllTag, 2);
  settle();
  EXPECT_TRUE(take_writes().empty());
}

TEST_F(CalvexUltraEditScreenTest, BlankTilesDoNothingAndDownOpensThePrintPreview) {
  EditScreen& screen = open();
  post_run(12, 0);
  for (const int blank : {EditScreen::kTopBlank, EditScreen::kMiddleBlank, EditScreen::kRightBlank,
                          EditScreen::kBottomBlank}) {
    // A blank tile takes the tap without opening an editor or leaving the window; the check after
    // the loop adds that nothing was written.
    tap_rect(screen.button(blank).rect());
    EXPECT_FALSE(screen.selection_window().is_open()) << blank;
    EXPECT_EQ(get_current_window(), kCxEditWindow);
  }
  EXPECT_TRUE(take_writes().empty());
  tap_down();
  EXPECT_EQ(get_current_window(), 13);
}

}  // namespace
}  // namespace Gui::test
