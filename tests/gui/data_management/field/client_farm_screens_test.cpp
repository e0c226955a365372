// The client screen (windows 51 and 55) and the farm screen (50 and 54)
// over a store the test fills: their lists, titles and cells, picking a
// client and then a farm on to the field setup screen, "More" paging that
// wraps, creating and renaming (checked in the store and the saved file),
// and deletions that ask first and are refused while they would take the
// last field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/config_screen/field_setup_fixture.h"
#include "gui/data_management/client_farm/config_client_screen.h"
#include "gui/data_management/client_farm/config_farm_screen.h"
#include "gui/data_management/field/config_field_screen.h"
#include "gui/navigation/current_window.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/screen_of_window.h"

namespace Gui::test {
namespace {

using Pick = ClientFarmPickScreen;

// The helpers take the common base Pick, so one test body can drive the client screen and the farm
// screen alike; only the window number and the expected texts differ between them.
class ClientFarmScreensTest : public FieldSetupTest {
 protected:
  template <class Screen>
  static Screen& shown(int window) {
    return shown_from<Screen>(11, window);
  }
  // Reads column 0 from the top row down, so comparing the result checks the order of the names as
  // well as the names.
  static std::vector<std::string> rows(Pick& screen) {
    std::vector<std::string> names;
    SelectionWindow& editor = screen.selection_window();
    for (int row = 0; row < editor.row_count(); ++row) names.push_back(editor.text_at(row, 0));
    return names;
  }
  // Hands the row straight to the screen in list mode, so it need not be visible or tapped. The
  // edit result is dropped; tests check the window and the selection that follow.
  static void choose(Pick& screen, int row) {
    EditResult result;
    screen.apply_choice(nullptr, Pick::kListMode, row, nullptr, -1, &result);
  }
  // Passes back the length limit already in force, so typing does not alter the limit the current
  // mode has set.
  static void type(Pick& screen, const char* text) {
    screen.selection_window().set_edit_text(screen.selection_window().max_length(), text);
  }
  // Reads the saved file and not the store, so a change that reached only memory gives false.
  // Deleted entries stay in the file with a flag, hence the check of it. A farm that is not itself
  // deleted counts even under a deleted client.
  static bool saved_names_hold(const std::string& name) {
    pb::ClientFarmFieldConfig saved;
    if (!saved.ParseFromString(read_file_text("config/cff_config.dat"))) return false;
    for (const pb::ClientConfig& client : saved.client()) {
      if (client.name() == name && !client.deleted()) return true;
      for (const pb::FarmConfig& farm : client.farm()) {
        if (farm.name() == name && !farm.deleted()) return true;
      }
    }
    return false;
  }
};

TEST_F(ClientFarmScreensTest, EachWindowHasItsTitleAndTheListOfItsClientsOrFarms) {
  struct Case {
    int window;
    const char* title;
    std::vector<std::string> rows;
    // The caption the Up box carries in list mode.
    const char* up;
  };
  fill_store();
  {
    // The store is changed under its lock, and the block ends before a screen is shown, so the
    // lock is free again by then.
    std::lock_guard<std::mutex> lock(cff_store().lock);
    cff_test::put(cff_store(), "Bea", "Dale", "Gone", "", "", 1);
    // Bea is client 1, after Ann. Marked as deleted she stays in the store but must be absent from
    // the rows expected below.
    cff_store().config.mutable_client(1)->set_deleted(true);
  }
  const Case cases[] = {{51, "Client Setup", {"Ann"}, "Edit\nClient"},
                        {55, "Select Client for Field", {"Ann"}, "Edit\nClient"},
                        {50, "Farm Setup", {"Home", "Away"}, "Edit\nFarm"},
                        {54, "Select Farm for Field", {"Home", "Away"}, "Edit\nFarm"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    // Both branches are cast to Pick because the conditional needs one common type.
    Pick& screen = c.window == 51 || c.window == 55 ? static_cast<Pick&>(shown<ConfigClientScreen>(c.window))
                                                    : static_cast<Pick&>(shown<ConfigFarmScreen>(c.window));
    EXPECT_EQ(text_in(screen.title_box()), c.title);
    ASSERT_EQ(screen.mode(), Pick::kListMode);
    EXPECT_EQ(rows(screen), c.rows);
    EXPECT_EQ(screen.selection_window().selected_row(), 0);
    EXPECT_EQ(text_in(screen.enter_box()), "Create\nNew");
    EXPECT_EQ(text_in(screen.up_box()), c.up);
    // The screen is drawn before the style of the More button is read; the paging test does the
    // same before it expects style 11 there.
    ImageSurface image;
    screen.draw(image.cr());
    EXPECT_EQ(screen.button(Pick::kMoreButton).style(), kHiddenButtonStyle);  // one page
  }
  ConfigFarmScreen& farm = shown<ConfigFarmScreen>(50);
  EXPECT_EQ(text_in(farm.button(Pick::kClientTile).value_box()), "Ann");
}

TEST_F(ClientFarmScreensTest, PickingAClientThenAFarmLeadsToTheFieldList) {
  struct Case {
    int client_window;
    int farm_window;
    // The item the field screen must stand on at the end. It depends on where the pick began: 1
    // after windows 51 and 50, 0 after 55 and 54.
    int field_item;
  };
  for (const Case& c : {Case{51, 50, 1}, Case{55, 54, 0}}) {
    SCOPED_TRACE(c.client_window);
    // The first pass ends with Away picked, so the store is emptied and filled again before the
    // second.
    clear_store();
    fill_store();
    ConfigClientScreen& clients = shown<ConfigClientScreen>(c.client_window);
    choose(clients, 0);
    ASSERT_EQ(current_window_id(), c.farm_window);
    // The screen is only looked up here, not shown: the choice itself must have opened its window.
    ConfigFarmScreen& farms = screen_of_window<ConfigFarmScreen>(c.farm_window);
    ASSERT_EQ(rows(farms), (std::vector<std::string>{"Home", "Away"}));
    // Row 1 and not row 0, which is the row selected when a list opens; a choice that was ignored
    // could not pass for Away.
    choose(farms, 1);
    ASSERT_EQ(current_window_id(), 49);
    EXPECT_EQ(gui_data()->cff_selection().farm().name(), "Away");
    EXPECT_EQ(screen_of_window<ConfigFieldScreen>(49).current_item(), c.field_item);
  }
}

TEST_F(ClientFarmScreensTest, TheFarmScreenWithoutAClientOpensTheMatchingClientScreen) {
  for (const auto& [farm_window, client_window] : {std::pair{50, 51}, std::pair{54, 55}}) {
    // An empty selection is posted, and the tick makes the GUI data take it in; both must come
    // before the farm window is shown.
    pb::ClientFarmFieldSingleConfig none;
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, none);
    gui_data()->tick();
    // Passing through window 11 keeps the second pair from starting on the client window the first
    // pair ended on.
    show_window(11, 0, 0, 1, -1);
    show_window(farm_window, 0, 0, 1, -1);
    EXPECT_EQ(current_window_id(), client_window) << farm_window;
  }
}

TEST_F(ClientFarmScreensTest, MorePagesThroughTheFarmsAndWrapsToTheFirstPage) {
  fill_store();
  {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    // Thirty farms join Home and Away, which makes 32 rows, more than one page holds.
    for (int i = 0; i < 30; ++i) cff_test::put(cff_store(), "Ann", "Farm " + std::to_string(i), "F", "", "", 1);
  }
  settle_selection();
  ConfigFarmScreen& screen = shown<ConfigFarmScreen>(50);
  ImageSurface image;
  screen.draw(image.cr());
  ASSERT_EQ(screen.button(Pick::kMoreButton).style(), 11);
  SelectionWindow& editor = screen.selection_window();
  const int first = editor.first_visible();
  std::vector<int> seen{first};
  // The list starts with the first page's top row, so its last entry equals first before any
  // press; the size test lets the first press through. With pages starting at 0, 10 and 20, say,
  // it would end as 0, 10, 20, 0. The limit of 40 stops a list that never wraps.
  for (int press = 0; press < 40 && (seen.size() < 2 || seen.back() != first); ++press) {
    tap_rect(screen.button(Pick::kMoreButton).rect());
    seen.push_back(editor.first_visible());
  }
  // Start, one further page and the return make three. A button that did nothing would leave two
  // equal entries and fail here.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_GT(seen[1], seen[0]);
  EXPECT_EQ(seen.back(), first);  // wrapped
}

TEST_F(ClientFarmScreensTest, CreatingAndRenamingAreStoredAndSaved) {
  fill_store();
  ConfigClientScreen& clients = shown<ConfigClientScreen>(51);
  tap_enter();
  ASSERT_EQ(clients.mode(), Pick::kNewNameMode);
  EXPECT_EQ(clients.selection_window().max_length(), 30);
  type(clients, "Cara");
  tap_enter();
  // Enter only requests the change. It is carried out by run_store_operations, so the rows and the
  // file are checked after that call.
  EXPECT_TRUE(run_store_operations().notices.empty());
  EXPECT_EQ(rows(clients), (std::vector<std::string>{"Ann", "Cara"}));
  EXPECT_TRUE(saved_names_hold("Cara"));

  tap_up();
  ASSERT_EQ(clients.mode(), Pick::kRenameMode);
  // Creating Cara did not move the selection: the rename starts from Ann's name.
  EXPECT_EQ(clients.selection_window().edit_text(), "Ann");
  type(clients, "Anna");
  tap_enter();
  EXPECT_TRUE(run_store_operations().notices.empty());
  EXPECT_EQ(gui_data()->cff_selection().client().name(), "Anna");
  EXPECT_TRUE(saved_names_hold("Anna"));

  ConfigFarmScreen& farms = shown<ConfigFarmScreen>(50);
  tap_enter();
  // The client already has a farm called Home, so the request is refused when the operations run,
  // and the refusal arrives as a notice.
  type(farms, "Home");
  tap_enter();
  EXPECT_EQ(run_store_operations().notices, std::vector<std::string>{"The specified farm already exists."});
}

TEST_F(ClientFarmScreensTest, DeletionAsksFirstAndIsRefusedWhileItWouldTakeTheLastField) {
  struct Case {
    bool other_farm;  // East under Ann / Away
    bool removed;
  };
  // Without East the fields of Home are the last ones, so its deletion is refused; with East under
  // Away a field remains and Home may go.
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.other_farm);
    clear_store();
    fill_store(true, c.other_farm);
    ConfigFarmScreen& farms = shown<ConfigFarmScreen>(50);
    tap_down();
    const std::vector<std::string> asked = popup_messages();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0],
              "Are you sure that you want to delete the entire Home farm?  This will delete the farm and ALL fields "
              "that are associated with this farm!");
    // Answer 2 declines and must leave no edit behind; answer 1 below confirms the same question.
    farms.on_popup_answer(Pick::kDeleteTag, 2);
    EXPECT_TRUE((*manager_)->take_store_edits().empty());
    farms.on_popup_answer(Pick::kDeleteTag, 1);
    const StoreOutcome outcome = run_store_operations();
    pb::FieldConfig north;
    // The north field belongs to Home, so it must be gone exactly when the farm was removed.
    EXPECT_EQ(stored_field(kNorthUuid, &north), !c.removed);
    if (c.removed) {
      EXPECT_TRUE(outcome.notices.empty());
      EXPECT_EQ(rows(farms), std::vector<std::string>{"Away"});
    } else {
      EXPECT_EQ(outcome.notices, std::vector<std::string>{"Error deleting farm."});
    }
  }
  // The second pass left Ann with only Away and its field East. Deleting Ann would take that last
  // field, so this too is refused after a confirmed question.
  ConfigClientScreen& clients = shown<ConfigClientScreen>(51);
  tap_down();
  popup_messages();
  clients.on_popup_answer(Pick::kDeleteTag, 1);
  EXPECT_EQ(run_store_operations().notices, std::vector<std::string>{"Error deleting client."});
}

TEST_F(ClientFarmScreensTest, EditAndDeleteWithoutASelectionOnlyExplain) {
  fill_store();
  ConfigClientScreen& clients = shown<ConfigClientScreen>(51);
  // The selection is emptied only after the screen is up, while the store still holds Ann: it is
  // the missing selection that counts, not an empty list.
  post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, pb::ClientFarmFieldSingleConfig());
  gui_data()->tick();
  tap_up();
  tap_down();
  EXPECT_EQ(popup_messages(), (std::vector<std::string>{"A client must be selected before it can be edited.",
                                                        "A client must be selected before it can be deleted."}));
  EXPECT_EQ(clients.mode(), Pick::kListMode);
}

}  // namespace
}  // namespace Gui::test
