// The configuration screen base on the real main window: the window
// parameters of a show, the editor's Enter from the cell and from a
// keyboard, the return after an edit, the arrows and their press-and-hold
// repeat, the hand-over to a running wizard, messages, the version cell and
// the units of the display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_screen_fixture.h"
#include "gui/gui_data/gui_data_packets.h"
#include "gui/popups/popup_manager.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_helpers.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/gui_config_packets.h"
#include "support/posted_popups.h"

namespace Gui::test {
namespace {

using Calls = std::vector<std::string>;

// Each row gives the parameters of a show and the state expected after it. The log has the same
// shape throughout: update 0, the Enter label, the opening of the item, then update 1, so the
// label is set before the editor is open.
TEST_F(ConfigScreenTest, TheWindowParametersOfAShowAreTakenOrPutAside) {
  struct Case {
    int param1;
    int param2;
    int keep_aside;
    bool keep_param1_aside;
    int return_after_edit;
    int open_item;
    int side_param1;
    int side_param2;
    Calls calls;
  };
  // With {1, -2}, param1 of 1 sets return_after_edit, and the negative param2 opens item 0. With
  // {5, 7} and keep_aside, both numbers go to the side parameters and item 0 opens. With {5, 7}
  // and param1 alone put aside, 5 goes to side_param1 while 7 still opens as the item.
  const Case cases[] = {
      {0, 3, 0, false, 0, 3, 0, 0, {"update 0", "label", "open 3 -1", "update 1"}},
      {1, -2, 0, false, 1, 0, 0, 0, {"update 0", "label", "open 0 -1", "update 1"}},
      {1, 0, 0, false, 1, 0, 0, 0, {"update 0", "label", "open 0 -1", "update 1"}},
      {5, 7, 1, false, 0, 0, 5, 7, {"update 0", "label", "open 0 -1", "update 1"}},
      {5, 7, 0, true, 0, 7, 5, 0, {"update 0", "label", "open 7 -1", "update 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.param1 << " " << c.param2 << " " << c.keep_aside << c.keep_param1_aside);
    // A new screen for each row keeps flags such as return_after_edit from carrying over.
    RecordingConfigScreen screen;
    screen.keep_aside = c.keep_aside;
    screen.keep_param1_aside = c.keep_param1_aside;
    show(screen, c.param1, c.param2, 9, 6);
    EXPECT_EQ(screen.take_calls(), c.calls);
    EXPECT_EQ(screen.return_after_edit(), c.return_after_edit);
    EXPECT_EQ(screen.open_item(), c.open_item);
    EXPECT_EQ(screen.side_param1(), c.side_param1);
    EXPECT_EQ(screen.side_param2(), c.side_param2);
    EXPECT_EQ(screen.param3(), 9);
    EXPECT_EQ(screen.prev_window(), 6);
    // Item 0 is the browse state, so the editor counts as open for every other item.
    EXPECT_EQ(screen.selection_window().is_open(), c.open_item != 0);
    EXPECT_EQ(screen.selection_window().active_item(), c.open_item);
    EXPECT_EQ(screen.selection_window().rect(), (Rect{1, 51, 538, 428}));
    EXPECT_EQ(screen.tab_bar_shown(), 0);
    EXPECT_EQ(screen.active_tab(), 0);
  }
}

TEST_F(ConfigScreenTest, AParam1Of1ReturnsToThePreviousWindowWhenTheEditorCloses) {
  for (int param1 : {0, 1}) {
    SCOPED_TRACE(param1);
    // Showing 5 and then 6 leaves 5 as the window to go back to. The recording screen then takes
    // the place of 6.
    show_window(5, 0, 0, 1, -1);
    show_window(6, 0, 0, 1, -1);
    RecordingConfigScreen screen;
    // The spaces must be gone by the time apply_value gets the text: " 42.5 " arrives as "42.5",
    // with 42 as the integer and 42.5 as the double.
    screen.edit_text = " 42.5 ";
    show(screen, param1, 3);
    screen.take_calls();
    tap_enter();
    if (param1 == 1) {
      // No "open 0" follows the value here, because the screen is left instead of being put back
      // in its browse state.
      EXPECT_EQ(screen.take_calls(), (Calls{"value 3 '42.5' 42 42.500000"}));
      EXPECT_EQ(get_current_window(), 5);
      EXPECT_NE(current_screen(), &screen);
    } else {
      EXPECT_EQ(screen.take_calls(), (Calls{"value 3 '42.5' 42 42.500000", "open 0 -1", "label"}));
      EXPECT_EQ(current_screen(), &screen);
      EXPECT_FALSE(screen.selection_window().is_open());
    }
  }
}

TEST_F(ConfigScreenTest, EnterInBrowseStateOrRoutedToTheScreenIsTheScreens) {
  RecordingConfigScreen screen;
  show(screen, 0, 0);
  screen.take_calls();
  tap_enter();
  EXPECT_EQ(screen.take_calls(), (Calls{"browse enter"}));
  screen.select_item(4, -1, 0);
  // The route is set after select_item, because select_item runs update_enter_label, whose
  // update_nav_buttons clears the routing flags. Set earlier, it would be lost and Enter would go
  // to the editor.
  screen.selection_window().set_enter_to_screen(1);
  screen.take_calls();
  tap_enter();
  EXPECT_EQ(screen.take_calls(), (Calls{"browse enter"}));
}

TEST_F(ConfigScreenTest, ReturnAndKeypadEnterActAsEnterOnlyWhileAnEditorIsOpen) {
  struct Case {
    guint keyval;
    bool editing;
    int handled;
    Calls calls;
  };
  // Both Enter keys apply the edit and close the editor just as the Enter cell does. A letter, or
  // Enter with no editor open, gives 0 and leaves the log empty.
  const Case cases[] = {
      {GDK_Return, true, 1, {"value 2 '17' 17 17.000000", "open 0 -1", "label"}},
      {GDK_KP_Enter, true, 1, {"value 2 '17' 17 17.000000", "open 0 -1", "label"}},
      {GDK_a, true, 0, {}},
      {GDK_Return, false, 0, {}},
      {GDK_KP_Enter, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keyval << " " << c.editing);
    RecordingConfigScreen screen;
    screen.edit_text = "17";
    // A param2 of 2 opens that item's keyboard, and 0 leaves the screen in browse state.
    show(screen, 0, c.editing ? 2 : 0);
    screen.take_calls();
    EXPECT_EQ(key_release(c.keyval), c.handled);
    EXPECT_EQ(screen.take_calls(), c.calls);
  }
}

TEST_F(ConfigScreenTest, PhysicalKeysReachTheEditorsKeyboardOnlyWhileItIsOpen) {
  for (bool editing : {true, false}) {
    SCOPED_TRACE(editing);
    RecordingConfigScreen screen;
    show(screen, 0, editing ? 2 : 0);
    GdkEventKey event{};
    event.type = GDK_KEY_PRESS;
    event.keyval = GDK_7;
    // GdkEventKey holds a non-const string, hence the cast. The literal must not be written to.
    event.string = const_cast<gchar*>("7");
    event.length = 1;
    EXPECT_EQ(on_BaseScreen_key_press_event(box(), &event, nullptr), editing ? TRUE : FALSE);
    EXPECT_EQ(screen.selection_window().edit_text(), editing ? "7" : "");
  }
}

TEST_F(ConfigScreenTest, AMessageOfAnEditIsShownInAPopupWithOK) {
  RecordingConfigScreen screen;
  screen.edit_text = "999";
  screen.message = "Value out of range";
  // Answering with the item already open means no "open" and no "label" are logged, and the editor
  // stays open so the user can correct the value.
  screen.value_next = 2;  // stays on the item
  show(screen, 0, 2);
  // Packets left from the show are dropped, so the popups taken below come from the Enter.
  drain();
  screen.take_calls();
  tap_enter();
  EXPECT_EQ(screen.take_calls(), (Calls{"value 2 '999' 999 999.000000"}));
  const std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "Value out of range");
  EXPECT_EQ(popups[0].buttons[0], "OK");
  EXPECT_EQ(popups[0].buttons[1], "");
  EXPECT_TRUE(screen.selection_window().is_open());
}

TEST_F(ConfigScreenTest, TheNextItemIsSelectedOnlyWhileTheScreenIsTheModelsWindow) {
  RecordingConfigScreen screen;
  screen.edit_text = "1";
  screen.value_next = 6;
  show(screen, 0, 2);
  // With 30 as the model's window, the value is still applied but the move to item 6 is not made.
  // The editor keeps its text, so the second Enter applies the same "1" again and this time goes
  // on.
  gui_data()->set_window(30, -1);
  screen.take_calls();
  tap_enter();
  EXPECT_EQ(screen.take_calls(), (Calls{"value 2 '1' 1 1.000000"}));
  gui_data()->set_window(kRecordingWindow, -1);
  tap_enter();
  EXPECT_EQ(screen.take_calls(), (Calls{"value 2 '1' 1 1.000000", "open 6 -1", "label"}));
  EXPECT_EQ(screen.selection_window().active_item(), 6);
}

TEST_F(ConfigScreenTest, SelectItemOpensAnotherItemOnlyWhenAskedOrForced) {
  RecordingConfigScreen screen;
  show(screen, 0, 3);
  screen.take_calls();
  // Item 3 is already open, so without the force argument just the label is refreshed. With it,
  // the item is opened again and the new sub value 1 is passed on.
  screen.select_item(3, 1, 0);
  EXPECT_EQ(screen.take_calls(), (Calls{"label"}));
  screen.select_item(3, 1, 1);
  EXPECT_EQ(screen.take_calls(), (Calls{"open 3 1", "label"}));
  // An item of -1 means no change, and even force does not open anything.
  screen.select_item(-1, 0, 1);
  EXPECT_EQ(screen.take_calls(), (Calls{"label"}));
  screen.select_item(0, -1, 0);
  EXPECT_EQ(screen.take_calls(), (Calls{"open 0 -1", "label"}));
}

// The wizard is asked about window 20 with parameters -1 and 0, the state the screen would have
// once the editor is closed. If that is not the current step, next_step(0) is called and the
// editor's closing is left out. If it matches, the editor closes normally and the wizard does not
// move.
TEST_F(ConfigScreenTest, ClosingTheEditorInAWizardStepAdvancesTheWizard) {
  struct Case {
    bool matches;
    Calls calls;
    std::vector<int> next_steps;
  };
  const Case cases[] = {
      {false, {"value 22 '5' 5 5.000000"}, {0}},
      {true, {"value 22 '5' 5 5.000000", "open 0 -1", "label"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.matches);
    RecordingWizard wizard;
    wizard.matches = c.matches;
    RecordingConfigScreen screen;
    screen.edit_text = "5";
    show(screen, -1, 22);
    // The wizard is set after the show, so the single question recorded comes from the Enter.
    set_current_wizard(&wizard);
    screen.take_calls();
    tap_enter();
    EXPECT_EQ(screen.take_calls(), c.calls);
    EXPECT_EQ(wizard.next_steps, c.next_steps);
    EXPECT_EQ(wizard.matched, (std::vector<std::vector<int>>{{kRecordingWindow, -1, 0}}));
    EXPECT_EQ(current_screen(), &screen);
    set_current_wizard(nullptr);
  }
}

// The fifth release calls next_step(1), and so does the sixth, since the count is not reset by
// advancing. The keyboard editor opened here does not use the arrows itself, and scroll_result of
// 0 says the screen's content did not either.
TEST_F(ConfigScreenTest, TheFifthConsecutiveUnconsumedDownReleaseAdvancesTheWizard) {
  RecordingWizard wizard;
  RecordingConfigScreen screen;
  show(screen, -1, 22);
  set_current_wizard(&wizard);
  for (int i = 1; i <= 4; ++i) tap_down();
  EXPECT_EQ(screen.down_release_count(), 4);
  EXPECT_TRUE(wizard.next_steps.empty());
  tap_down();
  EXPECT_EQ(wizard.next_steps, (std::vector<int>{1}));
  tap_down();
  EXPECT_EQ(wizard.next_steps, (std::vector<int>{1, 1}));

  // An up release starts the count again.
  wizard.next_steps.clear();
  tap_up();
  // The up release clears the down count and starts its own, so five more downs are needed.
  EXPECT_EQ(screen.down_release_count(), 0);
  EXPECT_EQ(screen.up_release_count(), 1);
  for (int i = 1; i <= 4; ++i) tap_down();
  EXPECT_TRUE(wizard.next_steps.empty());
  tap_down();
  EXPECT_EQ(wizard.next_steps, (std::vector<int>{1}));

  // Releases the screen's content consumes never advance it.
  wizard.next_steps.clear();
  // A scroll result of 1 reports the release as consumed, and even six in a row leave the wizard
  // where it is.
  screen.scroll_result = 1;
  for (int i = 1; i <= 6; ++i) tap_down();
  EXPECT_TRUE(wizard.next_steps.empty());
  EXPECT_EQ(screen.take_calls().back(), "scroll -1 0");
}

TEST_F(ConfigScreenTest, ArrowsGoToTheScreenInBrowseStateOrWhenRouted) {
  RecordingWizard wizard;
  RecordingConfigScreen screen;
  show(screen, 0, 0);
  set_current_wizard(&wizard);
  screen.take_calls();
  // Six downs are one more than would advance the wizard with an editor open. In browse state they
  // all go to browse_down instead.
  for (int i = 1; i <= 6; ++i) tap_down();
  tap_up();
  Calls expected(6, "browse down");
  expected.push_back("browse up");
  EXPECT_EQ(screen.take_calls(), expected);
  EXPECT_TRUE(wizard.next_steps.empty());

  screen.select_item(4, -1, 0);
  // Both flags are set after select_item, which clears them. The down tap leaves the up route in
  // place for the tap after it.
  screen.selection_window().set_down_to_screen(1);
  screen.selection_window().set_up_to_screen(1);
  screen.take_calls();
  tap_down();
  tap_up();
  EXPECT_EQ(screen.take_calls(), (Calls{"browse down", "browse up"}));
}

TEST_F(ConfigScreenTest, ArrowsTheEditorDoesNotScrollGoToTheScreensContent) {
  RecordingConfigScreen screen;
  show(screen, 0, 4);
  screen.take_calls();
  tap_up();
  tap_down();
  // The direction is 1 for up and -1 for down, and the second number is 0 for a single release.
  EXPECT_EQ(screen.take_calls(), (Calls{"scroll 1 0", "scroll -1 0"}));
  // In browse state only when the arrows scroll the screen.
  screen.select_item(0, -1, 0);
  // The call comes after item 0 is selected, so it applies to the browse state. The down tap then
  // reaches scroll instead of browse_down.
  screen.selection_window().set_arrows_scroll_screen();
  screen.take_calls();
  tap_down();
  EXPECT_EQ(screen.take_calls(), (Calls{"scroll -1 0"}));
}

TEST_F(ConfigScreenTest, AListScrollsByARowAtAReleaseAndByAPageWhileHeld) {
  RecordingConfigScreen screen;
  screen.editor_mode = selection_mode::kList;
  for (int i = 0; i < 40; ++i) screen.rows.push_back("Row " + std::to_string(i));
  show(screen, 0, 5);
  screen.selection_window().select_row(0);
  ImageSurface surface;
  screen.draw(surface.cr());
  const int page = screen.selection_window().page_size();
  // With a page of one row, a page step could not be told from a row step.
  ASSERT_GT(page, 1);
  screen.take_calls();

  tap_down();
  EXPECT_EQ(screen.selection_window().selected_row(), 1);

  // Held: each repeat pages down; the release that ends the hold adds nothing.
  press(590, 330);
  // Calling the timeout handler directly takes the place of waiting for the repeat timer.
  scroll_repeat_timeout(event_box());
  const int paged = screen.selection_window().selected_row();
  EXPECT_GT(paged, 1);
  scroll_repeat_timeout(event_box());
  EXPECT_GT(screen.selection_window().selected_row(), paged);
  const int held = screen.selection_window().selected_row();
  release(590, 330);
  EXPECT_EQ(screen.selection_window().selected_row(), held);
  // The list used every arrow itself, so the screen's scroll hook was not called.
  EXPECT_EQ(screen.take_calls(), Calls{});

  // The next press clears the hold.
  tap_down();
  // One row further shows that this release was handled as a single step again. The list needs a
  // row left below the held position for that, which the 40 rows provide.
  EXPECT_EQ(screen.selection_window().selected_row(), held + 1);
}

// The repeat calls scroll with the accelerated flag at 1. When the hook answers 1 the hold counts
// as used and the release adds nothing. When it answers 0 the release still makes its own single
// step, logged as "scroll 1 0".
TEST_F(ConfigScreenTest, AHeldArrowTheEditorDoesNotScrollScrollsTheScreen) {
  RecordingConfigScreen screen;
  screen.scroll_result = 1;
  show(screen, 0, 4);
  screen.take_calls();
  press(590, 240);
  scroll_repeat_timeout(event_box());
  release(590, 240);
  EXPECT_EQ(screen.take_calls(), (Calls{"scroll 1 1"}));
  screen.scroll_result = 0;
  press(590, 240);
  scroll_repeat_timeout(event_box());
  release(590, 240);
  EXPECT_EQ(screen.take_calls(), (Calls{"scroll 1 1", "scroll 1 0"}));
}

TEST_F(ConfigScreenTest, TouchesInTheEditorReportTheRowAndItsText) {
  RecordingConfigScreen screen;
  screen.editor_mode = selection_mode::kList;
  screen.rows = {"alpha", "beta", "gamma"};
  screen.choice_next = -1;  // no change of item
  show(screen, 0, 5);
  ImageSurface surface;
  screen.draw(surface.cr());
  const Rect row = screen.selection_window().place_of(2);
  // An empty place would put the tap somewhere other than on the row.
  ASSERT_FALSE(row.empty());
  screen.take_calls();
  tap(row.x + row.w / 2.0, row.y + row.h / 2.0 + 1);
  // The log holds item 5, the zero-based row 2, its text, and -1 as the button index. The label is
  // refreshed although -1 from the hook leaves the item unchanged.
  EXPECT_EQ(screen.take_calls(), (Calls{"choice 5 2 gamma -1", "label"}));
  EXPECT_EQ(screen.selection_window().selected_row(), 2);
}

// The mark belongs to the latest press, so an ordinary press afterwards clears it.
TEST_F(ConfigScreenTest, APressNotesADoubleClick) {
  RecordingConfigScreen screen;
  show(screen, 0, 0);
  press(200, 200, GDK_2BUTTON_PRESS);
  EXPECT_EQ(screen.double_click(), 1);
  press(200, 200);
  EXPECT_EQ(screen.double_click(), 0);
}

TEST_F(ConfigScreenTest, TheCellsShowWhetherTheEditorTakesEnterAndCanScroll) {
  struct Case {
    int mode;
    int rows;
    int enter_state;
    int down_state;
  };
  // The list and the keyboard take Enter, while the grid and the closed editor do not. Down is lit
  // for 40 rows but not for 2, which fit without scrolling. Up stays at 0 throughout because the
  // list starts at its top.
  const Case cases[] = {
      {selection_mode::kClosed, 0, 0, 0}, {selection_mode::kList, 40, 8, 8},    {selection_mode::kList, 2, 8, 0},
      {selection_mode::kGrid, 2, 0, 0},   {selection_mode::kKeyboard, 0, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    RecordingConfigScreen screen;
    screen.editor_mode = c.mode;
    for (int i = 0; i < c.rows; ++i) screen.rows.push_back("Row " + std::to_string(i));
    show(screen, 0, c.mode == selection_mode::kClosed ? 0 : 5);
    ImageSurface surface;
    screen.draw(surface.cr());
    // The show sets the label before it opens the editor, so the cell states have to be worked out
    // again once the rows are in and drawn.
    screen.update_nav_buttons();
    EXPECT_EQ(screen.enter_state(), c.enter_state);
    EXPECT_EQ(screen.down_state(), c.down_state);
    EXPECT_EQ(screen.up_state(), 0);
    EXPECT_TRUE(screen.up_shows_arrow());
    EXPECT_TRUE(screen.down_shows_arrow());
    EXPECT_STREQ(screen.enter_box().text(), "Enter");
  }
}

// A route lasts until the next update of the buttons, so a screen that wants one has to set it
// after that call.
TEST_F(ConfigScreenTest, UpdateNavButtonsClearsTheRoutingFlags) {
  RecordingConfigScreen screen;
  show(screen, 0, 4);
  SelectionWindow& editor = screen.selection_window();
  editor.set_enter_to_screen(1);
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
  screen.update_nav_buttons();
  EXPECT_EQ(editor.enter_to_screen(), 0);
  EXPECT_EQ(editor.up_to_screen(), 0);
  EXPECT_EQ(editor.down_to_screen(), 0);
}

TEST_F(ConfigScreenTest, TheVersionCellShowsTheMajorAndMinorVersionAndTheBuildDate) {
  RecordingConfigScreen screen;
  show(screen, 0, 0);
  // The cell first gets another text and a state of 8, so the checks show that the version
  // replaces both.
  screen.set_enter_button(4, 8, TextArg("Save"));
  screen.set_enter_to_version();
  EXPECT_STREQ(screen.enter_box().text(), "Version\n2017.1\n");
  EXPECT_STREQ(screen.enter_box().suffix(), "Mar 16 2017");
  EXPECT_EQ(screen.enter_state(), 0);
  EXPECT_EQ(screen.enter_box().fg(), palette_color(1));
}

// The display units reach the GUI data as a packet, so the conversion changes only after the tick
// that takes it in. For units of 1, 30 times 2.54 is 76.2, which the integer form cuts to 76. For
// units of 0 the value comes back unchanged.
TEST_F(ConfigScreenTest, ValuesAreConvertedOnlyForAMetricDisplay) {
  RecordingConfigScreen screen;
  for (int8_t units : {int8_t{0}, int8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(units));
    DisplayConfig display;
    display.display_units = units;
    void* memory = ThreadComm::gui_in_alloc(sizeof(GuiDisplayConfigPacket));
    // The packet is built in memory from the inbox's own allocator and then posted, so the test
    // does not free it.
    ThreadComm::gui_in_post(new (memory) GuiDisplayConfigPacket{GUI_DATA_IN_DISPLAY_CONFIG, display});
    gui_data()->tick();
    const bool metric = units == 1;
    EXPECT_EQ(screen.to_display_units(30, 2.54), metric ? 76 : 30);
    EXPECT_FLOAT_EQ(screen.to_display_units(30.0f, 2.54f), metric ? 76.2f : 30.0f);
    EXPECT_DOUBLE_EQ(screen.to_display_units(-30.0, 2.54), metric ? -76.2 : -30.0);
  }
}

TEST_F(ConfigScreenTest, InputIsIgnoredWhileAPopupIsShown) {
  show_window(5, 0, 0, 1, -1);  // none over the splash screen
  RecordingConfigScreen screen;
  screen.edit_text = "3";
  show(screen, 0, 2);
  Popup popup;
  popup.set_text(TextArg("Wait"));
  popup.post();
  // Posting just queues the popup, and it is shown once the tick has handled it.
  gui_data()->tick();
  ASSERT_TRUE(popup_shown());
  screen.take_calls();
  EXPECT_EQ(key_release(GDK_Return), 0);
  // This call and the release below go straight to the screen, so its own check for a popup is
  // tested as well as the window's handlers.
  screen.key_release(event_box(), nullptr);
  tap_down();
  screen.release(event_box(), nullptr);
  EXPECT_EQ(screen.press_setting_button(nullptr), -1);
  EXPECT_EQ(screen.take_calls(), Calls{});
  // The down tap must not be counted either, or touches made under a popup would add up towards
  // advancing a wizard.
  EXPECT_EQ(screen.down_release_count(), 0);
  // Cancelling takes effect through the queue as well, so one more tick follows before the popup
  // object goes out of scope.
  popup.cancel();
  gui_data()->tick();
}

}  // namespace
}  // namespace Gui::test
