// The hybrid edit screen's choice list, catalogue search, company list and
// new-name keyboard on the real main window: which rows the field record
// and the configured hybrids give, what a row, a result cell and a custom
// name store, the search panel's notices, labels and pages, and Back.
#include <cairo.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "config/catalogues/ryzel_catalogue.h"
#include "config/scoped_hybrid_catalogue.h"
#include "gui/crops/edit_hybrid_fixture.h"
#include "gui/crops/hybrid_choices.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/gui_config_packets.h"

namespace Gui::test {
namespace {

using veltrin::config::catalogue_files::ScopedHybridCatalogue;
using veltrin::config::catalogue_files::WrittenCatalogue;
using veltrin::protobuf::FieldConfig;

// The id ties the planter, the catalogue and the field record together. Hybrids of a field crop
// with another id, such as 48, are not offered even when the crop's name agrees.
constexpr int kCornId = 11;

std::string repeated(const char* text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// 36 and 58 characters, most of them two bytes long.
const std::string kLongHybrid = "Extra " + repeated("\xC3\xA9", 30);
// "Société " is 8 characters in 10 bytes, so with fifty more two-byte letters the name has 58
// characters in 110 bytes. Cutting by bytes and cutting by characters therefore give different
// results.
const std::string kLongCompany = "Soci\xC3\xA9t\xC3\xA9 " + repeated("\xC3\xA9", 50);

// Corn (id 11) with nine "DK 60n" hybrids of one company, a long-named one
// of two companies and one whose name holds a byte of no UTF-8 character;
// Soybeans with one hybrid.
WrittenCatalogue corn_catalogue() {
  // A hybrid is written as its id, its name, the position of its crop and the positions of its
  // companies. These are positions in the lists above, not ids: crop 0 is Corn, and companies {0,
  // 1} are the ids 10 and 12.
  WrittenCatalogue catalogue{
      {{kCornId, "Corn"}, {48, "Soybeans"}}, {{10, "Northfield Seeds"}, {12, kLongCompany}}, {}, {}};
  for (int i = 0; i < 9; ++i) catalogue.hybrids.push_back({600 + i, "DK 60" + std::to_string(i), 0, {0}});
  catalogue.hybrids.push_back({700, kLongHybrid, 0, {0, 1}});
  catalogue.hybrids.push_back({800, "DK 2433", 1, {0}});
  catalogue.hybrids.push_back({900,
                               "Broken\xFF"
                               "one",
                               0,
                               {0}});
  return catalogue;
}

// A hybrid id of -1 stands for a custom one. The crop is called Corn whatever `crop_id` says, so a
// test with another id shows that crops are matched by id and not by name.
FieldConfig field_with(const std::vector<std::pair<int, const char*>>& hybrids, int crop_id = kCornId) {
  FieldConfig field;
  auto* crop = field.add_crop();
  crop->mutable_ryzel()->set_id(crop_id);
  crop->mutable_ryzel()->set_name("Corn");
  for (const auto& [id, name] : hybrids) {
    auto* hybrid = crop->add_seed_hybrid()->mutable_ryzel();
    hybrid->set_id(id);
    hybrid->set_name(name);
    hybrid->mutable_company()->set_id(10);
    hybrid->mutable_company()->set_name("Northfield Seeds");
  }
  return field;
}

// edit_planter with the crop's catalogue id.
PlanterConfig corn_planter() {
  PlanterConfig config = edit_planter();
  config.mutable_crop(0)->mutable_ryzel()->set_id(kCornId);
  return config;
}

std::vector<std::string> row_texts(SelectionWindow& editor) {
  std::vector<std::string> texts;
  for (int row = 0; row < editor.row_count(); ++row) texts.push_back(editor.text_at(row, 0));
  return texts;
}

// Looks only at the first crop and returns its first hybrid of that name, or null. The pointer is
// good as long as the change set is.
const SeedHybrid* hybrid_named(const PlanterConfig& config, const std::string& name) {
  for (const auto& hybrid : config.crop(0).seed_hybrid()) {
    if (hybrid.ryzel().name() == name) return &hybrid;
  }
  return nullptr;
}

TEST(HybridChoicesTest, FieldHybridsSortedThenConfiguredOnesNoFieldChoiceStandsFor) {
  PlanterConfig config = corn_planter();
  // "Cat 9" twice in the field: the first takes the configured lot "A".
  const FieldConfig field = field_with({{-1, "Zed"}, {9, "Cat 9"}, {-1, "Ca"}, {9, "Cat 9"}});
  const HybridChoices built = hybrid_choices(field, config.crop(0), 0);
  struct Row {
    const char* name;
    const char* lot;
    bool from_field;
    bool matched;
  };
  // The field's four come first, sorted by name. The configured "Cat 9" gets no row of its own
  // because a field row already stands for it, and the two configured "P1" entries share one row.
  const Row rows[] = {{"Ca", "", true, false},
                      {"Cat 9", "A", true, true},
                      {"Cat 9", "", true, false},
                      {"Zed", "", true, false},
                      {"P1", "A", false, true}};
  ASSERT_EQ(built.choices.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(built.choices[i].hybrid.name(), rows[i].name);
    EXPECT_EQ(built.choices[i].lot, rows[i].lot);
    EXPECT_EQ(built.choices[i].from_field, rows[i].from_field);
    EXPECT_EQ(built.choices[i].matched, rows[i].matched);
    EXPECT_EQ(built.choices[i].row, static_cast<int>(i));
  }
  // None of the configured hybrids is planted in slot 0, so no row is selected.
  EXPECT_EQ(built.selected, -1);
  // Another crop's field hybrids are not offered.
  EXPECT_EQ(hybrid_choices(field_with({{-1, "Zed"}}, 48), config.crop(0), 0).choices.size(), 2u);
}

// Entry 1 is found on row 1 although that row stands for both "P1" entries. Entry 2 planted in
// slot 1 is not selected when slot 0 is asked for, and nothing planted gives -1.
TEST(HybridChoicesTest, TheHybridPlantedInTheSlotIsSelected) {
  struct Case {
    int planted;  // entry of the configured list in slot 1, -1 none
    int slot;
    int selected;
  };
  // Rows: "Cat 9" (field, entry 2), "P1" (entries 0 and 1).
  const Case cases[] = {{2, 1, 0}, {1, 1, 1}, {2, 0, -1}, {-1, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planted);
    PlanterConfig config = corn_planter();
    if (c.planted >= 0) config.mutable_crop(0)->mutable_seed_hybrid(c.planted)->set_active(1);
    EXPECT_EQ(hybrid_choices(field_with({{9, "Cat 9"}}), config.crop(0), c.slot).selected, c.selected);
  }
}

// The tests follow the operator's path: the choice list, then Enter to the catalogue search, then
// typed text and a tap on a result cell. A catalogue has to be set up before the search is opened,
// since without one Enter leads to the new-name keyboard instead.
class EditHybridChoiceTest : public EditHybridTest {
 protected:
  // Has to run before the screen is opened, so that the list is built with the field's hybrids in
  // it.
  void post_field(const FieldConfig& field) {
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    *selection.mutable_field() = field;
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    gui_data()->tick();
  }
  // The screen shown from a hybrid tile, its choice list open.
  EditHybrid& choice_list(const PlanterConfig& config = corn_planter(), int slot = 0) {
    EditHybrid& screen = edit(config, slot, EditHybrid::kChoiceList);
    EXPECT_EQ(screen.selection_window().active_item(), EditHybrid::kChoiceList);
    return screen;
  }
  // The search opened from the choice list, with text typed.
  EditHybrid& searched(const char* text, const PlanterConfig& config = corn_planter()) {
    EditHybrid& screen = choice_list(config);
    // Enter on the choice list is its "Add Hybrid" key and does not pick a row.
    tap_enter();
    EXPECT_EQ(screen.selection_window().active_item(), EditHybrid::kCatalogueSearch);
    type(screen, text);
    return screen;
  }
  // Setting the text replaces what was there, and the key release makes the screen take notice of
  // it. The key itself adds no letter: typed "zzqx" is stored as exactly that.
  static void type(EditHybrid& screen, const char* text) {
    screen.selection_window().set_edit_text(-1, text);
    key_release(GDK_KEY_a);
  }
  static std::string enter_label(EditHybrid& screen) { return text_in(screen.enter_box()); }
  // Draws the whole screen to read one point. The mask drops the top byte, which this cairo format
  // leaves undefined. Drawing also settles the search page, so some tests call this only for that
  // effect.
  static uint32_t pixel(EditHybrid& screen, int x, int y) {
    const ImageSurface surface(CAIRO_FORMAT_RGB24);
    screen.draw(surface.cr());
    return surface.raw(x, y) & 0xFFFFFF;
  }
  // The centre of result cell (column, row) of the panel.
  static void tap_cell(int column, int row) { tap(1 + 538 * (2 * column + 1) / 6, 51 + 135 * (2 * row + 1) / 6); }
};

TEST_F(EditHybridChoiceTest, TheListShowsFieldAndConfiguredHybridsUnderTheSlotTitle) {
  post_field(field_with({{-1, "Zed"}, {9, "Cat 9"}}));
  PlanterConfig config = corn_planter();
  // Slot 0 is slot A, so this makes "P1" the row selected when the list opens.
  config.mutable_crop(0)->mutable_seed_hybrid(0)->set_active(0);
  EditHybrid& screen = choice_list(config);
  SelectionWindow& editor = screen.selection_window();
  EXPECT_EQ(row_texts(editor), (std::vector<std::string>{"Cat 9", "Zed", "P1", "None"}));
  EXPECT_EQ(editor.text_at(editor.selected_row(), 0), "P1");
  EXPECT_EQ(std::string(editor.title_box().text()), "Select Hybrid A");
  EXPECT_EQ(enter_label(screen), "Add\nHybrid");
  // The title in slot A's colours, not the grey of other lists.
  const uint32_t title = pixel(screen, 20, 125);
  // The same screen is now drawn with another list open, so the same point shows that list's
  // title.
  tap_rect(edit(config).button(2).rect());  // the shape list
  EXPECT_NE(title, pixel(screen, 20, 125));
}

TEST_F(EditHybridChoiceTest, ARowSelectsItsHybridAddingOneKnownOnlyFromTheField) {
  struct Case {
    const char* row_text;
    bool added;
    uint32_t index;  // adding sorts the list: "Cat 9", "P1", "P1", "Zed"
  };
  // "Zed" is known only from the field and has to be added, making four hybrids. "Cat 9" is
  // already configured as entry 2, so only the selected index changes.
  const Case cases[] = {{"Zed", true, 3}, {"Cat 9", false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row_text);
    post_field(field_with({{-1, "Zed"}}));
    EditHybrid& screen = choice_list();
    const std::vector<std::string> rows = row_texts(screen.selection_window());
    // The row is looked up by its text, since its position depends on the sorting of the list.
    const int row = static_cast<int>(std::find(rows.begin(), rows.end(), c.row_text) - rows.begin());
    EditResult result;
    EXPECT_EQ(choose(screen, row, &result), 0) << result.message;
    // The change holds what it changed: the list only when a hybrid was added.
    const auto changes = committed();
    ASSERT_EQ(changes.size(), 1u);
    const auto& crop = changes[0].crop(0);
    EXPECT_EQ(crop.seed_selected_index(), c.index);
    EXPECT_EQ(crop.seed_hybrid_size(), c.added ? 4 : 0);
    if (c.added) {
      const auto& added = crop.seed_hybrid(static_cast<int>(c.index));
      EXPECT_EQ(added.ryzel().name(), "Zed");
      EXPECT_EQ(added.lot_number(), "");
      // The company comes along from the field record.
      EXPECT_EQ(added.ryzel().company().name(), "Northfield Seeds");
    }
    EXPECT_EQ(screen.selection_window().active_item(), 0);
  }
}

TEST_F(EditHybridChoiceTest, NoneClearsTheSlotAndReturnsToTheList) {
  PlanterConfig config = corn_planter();
  auto* crop = config.mutable_crop(0);
  auto* planted = crop->mutable_seed_hybrid(0);
  // The active field holds a slot number, so 0 means planted in slot A and not "off".
  planted->set_active(0);
  planted->set_rows(SeedHybrid::ASSIGNED_ROWS_ALL);
  for (int row = 0; row < 8; ++row) planted->add_row_active(true);
  // Slot to hybrid index: slot A holds hybrid 0, and -1 marks the other three as empty.
  for (int slot : {0, -1, -1, -1}) crop->add_seed_active_index(slot);
  EditHybrid& screen = choice_list(config);
  SelectionWindow& editor = screen.selection_window();
  EditResult result;
  // "None" is the last row, whatever the number of hybrids above it.
  choose(screen, editor.row_count() - 1, &result);
  EXPECT_TRUE(result.message.empty()) << result.message;
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  for (const auto& hybrid : changes[0].crop(0).seed_hybrid()) EXPECT_NE(hybrid.active(), 0) << hybrid.ryzel().name();
  EXPECT_EQ(get_current_window(), kHybridListWindow);
}

TEST_F(EditHybridChoiceTest, WithoutTheCropInTheCatalogueTheNewNameKeyboardAddsACustomHybrid) {
  PlanterConfig config = corn_planter();
  auto* known = config.mutable_crop(0)->add_seed_hybrid();
  // Given no lot number, so a new hybrid of the same name would be the same entry twice.
  known->mutable_ryzel()->set_name("Known");
  EditHybrid& screen = choice_list(config);
  tap_enter();
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), EditHybrid::kNewNameEntry);
  EXPECT_EQ(std::string(editor.title_box().text()), "New Seed Hybrid Name");
  EXPECT_EQ(editor.max_length(), 30);
  take_posted_popups();
  enter_text(screen, "Known");
  auto popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message,
            "The specified seed hybrid name already exists. Please assign a lot number to the existing seed hybrid "
            "before creating a new one with the same name.");
  // After the refusal the keyboard stays open, and the next name is typed into it.
  EXPECT_EQ(editor.active_item(), EditHybrid::kNewNameEntry);
  EXPECT_TRUE(committed().empty());
  enter_text(screen, "Mine");
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  const SeedHybrid* mine = hybrid_named(changes[0], "Mine");
  ASSERT_NE(mine, nullptr);
  // Neither the hybrid nor its company comes from a catalogue, so both ids are -1.
  EXPECT_EQ(mine->ryzel().id(), -1);
  EXPECT_EQ(mine->ryzel().company().id(), -1);
  EXPECT_EQ(editor.active_item(), 0);
}

TEST_F(EditHybridChoiceTest, TheSearchNoticesAndEnterFollowTheTypedWords) {
  const ScopedHybridCatalogue catalogue(corn_catalogue());
  struct Case {
    const char* typed;
    const char* notice;  // null: the result grid
    const char* enter;
  };
  // Three letters without a match only report "0 found", while four offer to add the text as a
  // custom hybrid. Capitals do not matter: "dk 60" finds DK 600 to DK 608.
  const Case cases[] = {
      {"", "To search, please enter the hybrid number below", " "},
      {"zzq", "No hybrids match your search", "0\nfound"},
      {"zzqx", "No hybrids match your search", "Add as\nCustom"},
      {"dk 60", nullptr, "9\nfound"},
      {"extra", nullptr, "1\nfound"},
      // Soybeans' "DK 2433" is not Corn's.
      {"2433", "No hybrids match your search", "Add as\nCustom"},
  };
  EditHybrid& screen = searched("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    type(screen, c.typed);
    const char* notice = screen.search().notice(true);
    // A null notice means that the grid is shown. It is replaced by a word because a string must
    // not be built from a null pointer.
    EXPECT_EQ(notice != nullptr ? std::string(notice) : "grid", c.notice != nullptr ? c.notice : "grid");
    EXPECT_EQ(enter_label(screen), c.enter);
  }
  // Grid cells are drawn as buttons where the notice is plain background.
  type(screen, "dk 60");
  const uint32_t cell = pixel(screen, 10, 60);
  type(screen, "zzq");
  EXPECT_NE(pixel(screen, 10, 60), cell);
}

// Enter follows its label: at "0 found" it does nothing and the search stays open, at "Add as
// Custom" it stores the text and closes.
TEST_F(EditHybridChoiceTest, EnterAddsTheTypedNameAsACustomHybridOnlyWhenNothingMatches) {
  const ScopedHybridCatalogue catalogue(corn_catalogue());
  EditHybrid& screen = searched("zzq");
  tap_enter();
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(screen.selection_window().active_item(), EditHybrid::kCatalogueSearch);
  type(screen, "zzqx");
  tap_enter();
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  const SeedHybrid* custom = hybrid_named(changes[0], "zzqx");
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->ryzel().id(), -1);
  EXPECT_EQ(custom->lot_number(), "");
  EXPECT_EQ(screen.selection_window().active_item(), 0);
}

TEST_F(EditHybridChoiceTest, ExactlyNineResultsFillOnePage) {
  const ScopedHybridCatalogue catalogue(corn_catalogue());
  EditHybrid& screen = searched("dk");
  ASSERT_EQ(screen.search().results().size(), 9u);
  EXPECT_EQ(screen.down_state(), 0);
  EXPECT_EQ(screen.up_state(), 0);
  // Down is counted even though there is no second page. The page stands at 1 until the next
  // drawing brings it back to 0, so the page number may only be relied on after a draw.
  tap_down();
  EXPECT_EQ(screen.search().page(), 1);
  pixel(screen, 0, 0);
  EXPECT_EQ(screen.search().page(), 0);
  EXPECT_EQ(screen.down_state(), 0);
  EXPECT_EQ(screen.up_state(), 0);
  // The last cell is the ninth hybrid.
  tap_cell(2, 2);
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NE(hybrid_named(changes[0], "DK 608"), nullptr);
}

// Twelve results give a second page of three. A state of 8 marks the direction in which there is
// another page, 0 the one without.
TEST_F(EditHybridChoiceTest, TheSecondPageListsTheTenthResultOnwardsInItsFirstCell) {
  WrittenCatalogue twelve{{{kCornId, "Corn"}}, {{10, "Northfield Seeds"}}, {}, {}};
  for (int i = 0; i < 12; ++i) twelve.hybrids.push_back({500 + i, "PG " + std::to_string(100 + i), 0, {0}});
  const ScopedHybridCatalogue catalogue(twelve);
  EditHybrid& screen = searched("pg");
  EXPECT_EQ(screen.down_state(), 8);
  EXPECT_EQ(screen.up_state(), 0);
  tap_down();
  // Called for the drawing, which confirms page 1 here because it has results to show.
  pixel(screen, 0, 0);
  EXPECT_EQ(screen.search().page(), 1);
  EXPECT_EQ(screen.down_state(), 0);
  EXPECT_EQ(screen.up_state(), 8);
  // Cells run along the row: nine results on the first page plus column 1 make index 10, which is
  // "PG 110".
  tap_cell(1, 0);
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NE(hybrid_named(changes[0], "PG 110"), nullptr);
}

TEST_F(EditHybridChoiceTest, AResultOfOneCompanyIsAddedAtOnceAndBecomesTheEditedHybrid) {
  const ScopedHybridCatalogue catalogue(corn_catalogue());
  EditHybrid& screen = searched("dk");
  tap_cell(1, 0);
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  const auto& crop = changes[0].crop(0);
  // The selected index has to point at the new hybrid, or the screen would go on editing the
  // previous one.
  const auto& added = crop.seed_hybrid(static_cast<int>(crop.seed_selected_index()));
  EXPECT_EQ(added.ryzel().name(), "DK 601");
  EXPECT_EQ(added.ryzel().id(), 601);
  EXPECT_EQ(added.ryzel().company().id(), 10);
  EXPECT_EQ(added.ryzel().company().name(), "Northfield Seeds");
  EXPECT_EQ(added.lot_number(), "");
  EXPECT_EQ(screen.selection_window().active_item(), 0);
}

// With two companies nothing is stored until one is chosen.
TEST_F(EditHybridChoiceTest, AResultOfSeveralCompaniesAsksForOneAndCutsNamesAtWholeCharacters) {
  const ScopedHybridCatalogue catalogue(corn_catalogue());
  EditHybrid& screen = searched("extra");
  tap_cell(0, 0);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), EditHybrid::kCompanyList);
  EXPECT_EQ(std::string(editor.title_box().text()), "Seed Company");
  EXPECT_EQ(row_texts(editor), (std::vector<std::string>{"Northfield Seeds", kLongCompany}));
  EXPECT_TRUE(committed().empty());
  choose(screen, 1);
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // 36 characters are cut to 30, which takes 54 bytes. Counting characters and not bytes keeps the
  // cut from splitting a two-byte letter.
  const SeedHybrid* added = hybrid_named(changes[0], "Extra " + repeated("\xC3\xA9", 24));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->ryzel().id(), 700);
  EXPECT_EQ(added->ryzel().company().id(), 12);
  // The company name has a limit of its own: 58 characters are cut to 48.
  EXPECT_EQ(added->ryzel().company().name(), "Soci\xC3\xA9t\xC3\xA9 " + repeated("\xC3\xA9", 40));
}

// The byte 0xFF never occurs in UTF-8. The search passes over it, so "brokenone" finds the hybrid,
// but the stored name ends before it.
TEST_F(EditHybridChoiceTest, ACatalogueNameIsStoredUpToItsFirstDamagedByte) {
  const ScopedHybridCatalogue catalogue(corn_catalogue());
  EditHybrid& screen = searched("brokenone");
  ASSERT_EQ(screen.search().results().size(), 1u);
  tap_cell(0, 0);
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  const SeedHybrid* added = hybrid_named(changes[0], "Broken");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->ryzel().id(), 900);
}

TEST_F(EditHybridChoiceTest, ACatalogueHybridAlreadyConfiguredWithoutLotIsReported) {
  const ScopedHybridCatalogue catalogue(corn_catalogue());
  PlanterConfig config = corn_planter();
  auto* known = config.mutable_crop(0)->add_seed_hybrid();
  // The same name as the first catalogue result and no lot number, which is what the added hybrid
  // would have too.
  known->mutable_ryzel()->set_name("DK 600");
  known->mutable_ryzel()->set_id(600);
  EditHybrid& screen = searched("dk", config);
  take_posted_popups();
  tap_cell(0, 0);
  const auto popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message,
            "The specified seed hybrid name already exists. Please assign a lot number to the existing seed hybrid "
            "before creating a new one with the same name.");
  EXPECT_TRUE(committed().empty());
  // The search stays open after the refusal, so another result can be picked.
  EXPECT_EQ(screen.selection_window().active_item(), EditHybrid::kCatalogueSearch);
}

TEST_F(EditHybridChoiceTest, ACatalogueClosedDuringTheSearchOffersNothing) {
  const ScopedHybridCatalogue catalogue(corn_catalogue());
  EditHybrid& screen = searched("zzqx");
  // Closed while the search still shows its "Add as Custom" state. The next key has to notice it:
  // the text is long enough for a custom name, yet Enter is blank and stores nothing, and so does
  // a tap on a cell.
  veltrin::config::close_hybrid_database();
  type(screen, "zzqxy");
  EXPECT_EQ(std::string(screen.search().notice(true)), "The hybrid list could not be loaded");
  EXPECT_EQ(enter_label(screen), " ");
  tap_enter();
  tap_cell(0, 0);
  EXPECT_TRUE(committed().empty());
}

TEST_F(EditHybridChoiceTest, BackLeadsFromTheCompaniesToTheSearchToTheListToTheHybridList) {
  const ScopedHybridCatalogue catalogue(corn_catalogue());
  EditHybrid& screen = searched("extra");
  tap_cell(0, 0);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), EditHybrid::kCompanyList);
  // Each Back goes up one step within the screen. Only from the choice list does it leave for the
  // hybrid list window.
  const int expected[] = {EditHybrid::kCatalogueSearch, EditHybrid::kChoiceList};
  for (int item : expected) {
    tap_back();
    EXPECT_EQ(editor.active_item(), item);
  }
  tap_back();
  EXPECT_EQ(get_current_window(), kHybridListWindow);
}

}  // namespace
}  // namespace Gui::test
