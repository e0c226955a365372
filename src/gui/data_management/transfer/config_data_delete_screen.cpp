/*
 * Lists recorded boundaries, imported files or old coverage maps and deletes one row or all rows
 * after a question. Rows are read in a data job and shown only if the list they were read for is
 * still open. A confirmed deletion first clears the files from the fields that name them, then
 * publishes delete events row by row. deletions_pending_ counts the answers still due: no new
 * question is asked while it is above zero, and the list is read again when it is back at zero.
 */
#include "gui/data_management/transfer/config_data_delete_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/cff/prescriptions/cff_imported_map_uses.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config/field_data/fendrix_map_path.h"
#include "config/field_data/field_map_folder.h"
#include "config_manager/swath_deletion.h"
#include "event/event_bus.h"
#include "fieldmap/field_map_file_events.h"
#include "gui/data_management/jobs/data_tile_pages.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/setup_data/field_store_edits.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/data_jobs.h"
#include "gui/window/gui_thread.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"

namespace Gui {

namespace {

constexpr uint32_t kDeleteSystemInfoMask0 = 0x40000;
constexpr int kDeleteTab = 4;
constexpr int kDeleteTileStyle = 10;
constexpr int kDeleteArrowShown = 8;
constexpr int kDeleteTransferWindow = 14;
constexpr Rect kDeletePage{1, 97, 538, 382};
// The list leaves room below for "Delete" and "Delete All".
constexpr Rect kDeleteListRect{1, 51, 538, 372};

// The tiles' targets; their texts are the boxes below.
constexpr std::array<DataTile, kDataTileCount> kDeleteTiles = {{
    {nullptr, nullptr, kDeleteTransferWindow, 4, -1},
    {nullptr, nullptr, kDeleteTransferWindow, 3, -1},
    {nullptr, nullptr, -1, ConfigDataDeleteScreen::kBoundaryList, -1},
    {nullptr, nullptr, -1, ConfigDataDeleteScreen::kImportedList, -1},
    {nullptr, nullptr, -1, ConfigDataDeleteScreen::kOldCoverageList, -1},
    {nullptr, nullptr, -1, -1, -1},
    {nullptr, nullptr, -1, ConfigDataDeleteScreen::kAllDataItem, -1},
    {nullptr, nullptr, -1, -1, -1},
    {nullptr, nullptr, -1, -1, -1},
    {nullptr, nullptr, -1, -1, -1},
    {nullptr, nullptr, -1, -1, -1},
    {nullptr, nullptr, -1, -1, -1},
}};

// A title (font 18) or description (font 14) of a tile, in the content
// area; y is where a box 26 high (title) or 36 high (description) starts.
struct DeleteTileText {
  const char* text;
  int32_t x;
  int32_t y;
  bool title;
};

// Extra height of a title's box, split evenly above and below: a title at y 76 gets a box from 71
// to 107, still centred on 89.
constexpr int32_t kDeleteTitleGrowth = 10;

// A text's position in the array becomes its box index, and the notice box takes the next one: 10
// for this page, 2 for the second.
constexpr std::array<DeleteTileText, 10> kDeleteFirstPageTexts = {{
    {"Field Map Data", 0, 76, true},
    {"Current planting season", 0, 112, false},
    {"Old Field Map\nData", 270, 76, true},
    {"Previous planting seasons", 270, 112, false},
    {"Trelix Recorded\nBoundaries", 0, 206, true},
    {"Boundary files that were\nrecorded with the Trelix", 0, 240, false},
    {"Imported Prescription and\nBoundary Files", 270, 206, true},
    {"Prescriptions and boundaries that\nwere imported into the Trelix", 270, 240, false},
    {"Old Coverage Map\nData", 0, 336, true},
    {"Previous planting seasons", 0, 370, false},
}};

constexpr std::array<DeleteTileText, 2> kDeleteSecondPageTexts = {{
    {"All Data", 0, 76, true},
    {"All user data\nstored on this device", 0, 112, false},
}};

// Kept hidden until a list opens; on the screen.
SettingButtonDescriptor delete_list_button(int32_t index, int32_t x, const char* label) {
  // The button starts at y 423, where the list's rectangle ends (51 + 372). At 134 wide, the one
  // at x 1 ends where the one at x 135 begins.
  return {index,
          kHiddenButtonStyle,
          {x, 423, 134, 56},
          TextSpec{0, label, nullptr},
          TextArg(),
          kLabelOnlyLayout,
          {},
          -1,
          -1,
          -1,
          nullptr,
          0};
}

// The questions are English texts that delete_question translates before it adds the names of the
// fields.
struct DeleteListTexts {
  const char* title;
  const char* one_row;
  const char* all_rows;
};

// By list, 1 to 3.
constexpr std::array<DeleteListTexts, 3> kDeleteListTexts = {{
    {"Trelix Recorded Boundaries",
     "Deleting a recorded boundary is an irreversible operation.\n\nAre you sure you want to delete this boundary?",
     "Deleting all recorded boundaries is an irreversible operation.\n\nAre you sure you want to delete all recorded "
     "boundaries?"},
    {"Imported Prescriptions and Boundaries",
     "Deleting a prescription or boundary is an irreversible operation.\n\nAre you sure you want to delete this "
     "prescription or boundary?",
     "Deleting all imported prescriptions or boundaries is an irreversible operation.\n\nAre you sure you want to "
     "delete all imported prescriptions and boundaries?"},
    {"Old Coverage Maps",
     "Deleting a previous field coverage map is an irreversible operation.\n\nAre you sure you want to delete this "
     "field's previous coverage maps?",
     "Deleting all previous field coverage maps is an irreversible operation.\n\nAre you sure you want to delete all "
     "previous coverage maps?"},
}};

// Relies on the three lists being numbered without a gap. Item 0, no open editor, lies outside the
// range.
bool is_delete_list(int item) {
  return item >= ConfigDataDeleteScreen::kBoundaryList && item <= ConfigDataDeleteScreen::kOldCoverageList;
}

// Call only when is_delete_list(item) holds. Items count from 1 and the array from 0, so item 3
// reads entry 2, while item 0 would turn into a huge index.
const DeleteListTexts& delete_list_texts(int item) { return kDeleteListTexts[static_cast<std::size_t>(item - 1)]; }

// The fields naming any of the rows' files, each once, in row order.
std::vector<std::string> users_of(const std::vector<DataDeleteRow>& rows) {
  std::vector<std::string> users;
  for (const DataDeleteRow& row : rows) {
    for (const std::string& user : row.users) {
      // A plain search keeps the order of first sight: rows used by A, B and then by B, C give A,
      // B, C.
      if (std::find(users.begin(), users.end(), user) == users.end()) users.push_back(user);
    }
  }
  return users;
}

// The files of the rows that fields name.
std::vector<std::string> named_files_of(const std::vector<DataDeleteRow>& rows) {
  std::vector<std::string> files;
  for (const DataDeleteRow& row : rows) {
    // A used row gives all its files, and a row without users gives none. An empty result
    // therefore means that no field has to change before the deletion.
    if (!row.users.empty()) files.insert(files.end(), row.files.begin(), row.files.end());
  }
  return files;
}

// The question, naming the fields that will be left without their file.
std::string delete_question(const char* english, const std::vector<std::string>& users) {
  std::string text = TextSpec{0, english, nullptr}.translated();
  if (users.empty()) return text;
  text += "\n\n";
  text += TextSpec{0, "Fields using it:", nullptr}.translated();
  // With the users North and South the English text ends in "Fields using it: North, South".
  for (std::size_t i = 0; i < users.size(); ++i) text += (i == 0 ? " " : ", ") + users[i];
  return text;
}

// Called inside a data job, so it takes all it needs as arguments and must not touch widgets or
// the screen's members.
std::vector<DataDeleteRow> gather_delete_rows(int item, int season_year, uint32_t start_month) {
  if (item == ConfigDataDeleteScreen::kBoundaryList) return recorded_boundary_rows(kFieldMapDataFolder, start_month);
  veltrin::protobuf::ClientFarmFieldConfig fields;
  if (item == ConfigDataDeleteScreen::kImportedList) {
    std::vector<DataDeleteRow> rows = imported_map_rows(FieldConfig::kImportMapFolder);
    // One copy of the field store serves all rows, so every row's users come from the same state
    // of the fields.
    FieldConfig::cff_copy_all(&fields);
    for (DataDeleteRow& row : rows) row.users = FieldConfig::fields_naming_files(fields, row.files);
    return rows;
  }
  FieldConfig::list_overview_locked(&fields, false);
  return old_coverage_rows(fields, season_year, start_month);
}

}  // namespace

ConfigDataDeleteScreen::ConfigDataDeleteScreen(int32_t window_id) : ConfigScreen(window_id) {}

ConfigDataDeleteScreen::~ConfigDataDeleteScreen() {
  // Ends the subscription while the model still exists, so that it is not left with a pointer to a
  // destroyed screen.
  if (GuiData model = gui_data()) model->unregister_subscriber(this);
}

// Builds the page anew: texts, tiles and the two list buttons are all set again, with the list's
// controls hidden. open_editor also calls it when a list closes, which brings the tiles back.
void ConfigDataDeleteScreen::show_page(int page) {
  page_ = page;
  DataTilePage tiles = data_tile_page(kDeleteTiles, page);
  // The boxes first: they make the screen framed, whose buttons are placed
  // on the screen.
  std::array<TextBoxDescriptor, 2 * 6 + 1> rows{};
  const DeleteTileText* texts = page == 1 ? kDeleteFirstPageTexts.data() : kDeleteSecondPageTexts.data();
  tile_boxes_ = static_cast<int>(page == 1 ? kDeleteFirstPageTexts.size() : kDeleteSecondPageTexts.size());
  for (int i = 0; i < tile_boxes_; ++i) {
    const DeleteTileText& t = texts[i];
    // A title's box is as tall as a description's, about the same middle,
    // so that its two lines lie inside it.
    const Rect rect =
        t.title ? Rect{t.x, t.y - kDeleteTitleGrowth / 2, 268, 26 + kDeleteTitleGrowth} : Rect{t.x, t.y, 268, 36};
    rows[static_cast<std::size_t>(i)] = data_tile_box(i, t.text, rect, t.title ? 18 : 14);
  }
  // The notice follows the page's own texts, so loops that stop at tile_boxes_ leave it out.
  notice_box_ = tile_boxes_;
  rows[static_cast<std::size_t>(notice_box_)] = data_tile_box(notice_box_, "No files found", {0, 171, 538, 32}, 18);
  // The index of the last box plus one is the number of boxes in use: 11 on page 1 and 3 on page
  // 2.
  set_text_boxes(rows.data(), boxes_.data(), notice_box_ + 1);
  std::array<SettingButtonDescriptor, 8> buttons{};
  for (int i = 0; i < kDataTilesPerPage; ++i)
    buttons[static_cast<std::size_t>(i)] = tiles.buttons[static_cast<std::size_t>(i)];
  buttons[kDeleteButton] = delete_list_button(kDeleteButton, 1, "Delete");
  buttons[kDeleteAllButton] = delete_list_button(kDeleteAllButton, 135, "Delete All");
  set_setting_buttons(buttons.data(), buttons_.data(), static_cast<int>(buttons.size()));
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  for (SettingButton& b : buttons_) b.set_widget(drawing_area());
  show_list_controls(false);
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Swaps the tiles and their texts for "Delete" and "Delete All", or back. It goes by tile_boxes_,
// so show_page must have set the count for the current page first.
void ConfigDataDeleteScreen::show_list_controls(bool list) {
  GtkWidget* widget = drawing_area();
  for (int i = 0; i < kDataTilesPerPage; ++i)
    button(i).set_style(widget, list ? kHiddenButtonStyle : kDeleteTileStyle, 0);
  for (int i = 0; i < tile_boxes_; ++i) text_box(i).set_hidden(list);
  for (int i : {kDeleteButton, kDeleteAllButton})
    button(i).set_style(widget, list ? kDeleteTileStyle : kHiddenButtonStyle, 0);
  // Hidden in both cases at first: whether a list is empty is known only after the read, when
  // show_rows decides.
  empty_notice().set_hidden(true);
}

void ConfigDataDeleteScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Delete", nullptr});
  set_tab_bar(1, kDeleteTab);
  if (data) data->register_subscriber(this, window_id(), kDeleteSystemInfoMask0, 0, 0, 0);
  selection_window().init(window_id(), drawing_area(), kDeleteListRect);
  show_page(1);
  update(data, 1);
}

void ConfigDataDeleteScreen::update(GuiData data, int first) {
  if (!data) return;
  // Kept for fill_list, which falls back on it when there is no data at hand.
  season_year_ = data->live().system_info.planting_season;
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigDataDeleteScreen::draw(cairo_t* cr) {
  SelectionWindow& editor = selection_window();
  if (editor.is_open()) {
    draw_button(cr, kEditorRect, kDeleteTileStyle, 0);
    if (editor.draw(cr)) update_enter_label();
  } else {
    draw_tab_bar(cr);
    draw_button(cr, kDeletePage, kDeleteTileStyle, 0);
  }
  // Drawn with or without a list, as the controls of the other view are hidden by their own style
  // or flag.
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_frame(cr);
}

void ConfigDataDeleteScreen::update_enter_label() {
  update_nav_buttons();
  if (selection_window().is_open()) {
    // Enter gets a blank label and goes to the screen, where browse_enter ignores it while a list
    // is open.
    set_enter_button(1, 0, TextArg(" "));
    selection_window().set_enter_to_screen(1);
    return;
  }
  // The arrows show where the other page lies: Down on page 1, Up on page 2.
  set_up_button(TextArg(), 0, page_ == 2 ? kDeleteArrowShown : 0);
  set_down_button(TextArg(), 0, page_ == 1 ? kDeleteArrowShown : 0);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

// Opens one of the three lists and starts reading its rows. Any other item closes the editor and
// brings back the tiles.
void ConfigDataDeleteScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kDeleteListRect);
  if (!is_delete_list(item)) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    set_title(TextSpec{0, "Delete", nullptr});
    // page_ has not changed while the list was open, so closing it returns to the page it was
    // opened from.
    show_page(page_);
    if (item == kAllDataItem) {
      Popup popup;
      popup.priority = true;
      popup.set_text(TextSpec{0,
                              "Deleting all data on the Trelix is an irreversible operation.  All field data, "
                              "Clients/Farms/Fields, and Trelix configuration will be deleted.\n\nAre you sure you "
                              "want to continue?",
                              nullptr});
      popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
      popup.callback = [](int) {};
      popup.post();
    }
    return;
  }
  // Rows of an earlier list must not stay behind the new one: until the read is done, "Delete"
  // finds no row and returns without a question.
  rows_.clear();
  show_list_controls(true);
  editor.open(item, selection_mode::kTable, TextSpec{0, delete_list_texts(item).title, nullptr}.translated(), -1, -1);
  if (item == kBoundaryList) {
    editor.add_column(378, TextSpec{0, "Name", nullptr});
    editor.add_column(160, TextSpec{0, "Year Created", nullptr});
  } else {
    // These lists have a single column across the full width; show_rows looks at the column count
    // and leaves out the year.
    editor.add_column(538, TextSpec{0, item == kImportedList ? "Name" : "Field", nullptr});
  }
  fill_list();
  update_enter_label();
}

// Reads the open list in a data job, so the GTK thread does not wait for the files. What the job
// needs is copied here first; the function it returns checks that the result is still wanted
// before it shows the rows.
void ConfigDataDeleteScreen::fill_list() {
  const int item = selection_window().active_item();
  if (!is_delete_list(item)) return;
  // Remembered so that the cursor can go back to the same row number after the list is read again.
  const int selected = selection_window().selected_row();
  if (data()) season_year_ = data()->live().system_info.planting_season;
  const int season_year = season_year_;
  const uint32_t start_month = data() ? data()->config().config.config().advanced().planting_season_start_month() : 1;
  const int32_t window = window_id();
  // Each read takes a new number and a result with an older one is dropped: if read 4 ends after
  // read 5 has begun, its rows are not shown.
  const int round = ++fill_round_;
  if (item == kOldCoverageList) {
    waiting_popup_ = Popup();
    waiting_popup_.priority = true;
    waiting_popup_.set_text(TextSpec{0, "         Please wait...", nullptr});
    waiting_popup_.set_buttons(TextArg(), TextArg(), TextArg());
    waiting_popup_.post();
  }
  // The job carries its own copy, since a later fill assigns a new popup to waiting_popup_.
  const Popup waiting = item == kOldCoverageList ? waiting_popup_ : Popup();
  const bool started =
      run_data_job([this, item, season_year, start_month, window, round, selected, waiting]() -> DataJobFinish {
        // Held by a shared pointer, so copying the returned function does not copy the rows.
        auto rows = std::make_shared<std::vector<DataDeleteRow>>(gather_delete_rows(item, season_year, start_month));
        return [this, item, window, round, selected, waiting, rows] {
          // Comes before the checks, so the popup goes away even when the rows are thrown away.
          waiting.withdraw();
          // The window number was captured by value and is compared before any member is read, as
          // the operator may have left the screen during the read.
          if (!gui_data() || gui_data()->window() != window || round != fill_round_) return;
          // Closing a list does not raise fill_round_, so a list closed since the read began is
          // caught here.
          if (selection_window().active_item() != item) return;
          show_rows(*rows, selected);
        };
      });
  // Without a thread the list stays empty, as its rows were never read.
  if (!started) waiting.withdraw();
}

// Fills rows_ and the table in the same order. ask depends on this, as it uses the selected row
// number as an index into rows_.
void ConfigDataDeleteScreen::show_rows(const std::vector<DataDeleteRow>& rows, int selected) {
  SelectionWindow& editor = selection_window();
  rows_ = rows;
  editor.clear_rows();
  for (const DataDeleteRow& row : rows_) {
    // An empty first cell would add no row.
    editor.add_item(row.name.empty() ? " " : row.name.c_str());
    if (editor.column_count() > 1) {
      editor.set_item_in_last_row(1, row.year.c_str(), nullptr, kSelectionTextColour, kSelectionButtonColour);
    }
  }
  // The old position is taken up only if it still exists: with row 4 selected before and four rows
  // left, 0 to 3, nothing is selected here.
  if (selected >= 0 && selected < editor.row_count()) editor.select_row(selected);
  empty_notice().set_hidden(!rows_.empty());
  editor.redraw();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Copies the rows in question into asked_ before the popup goes up, so the answer applies to what
// the operator was asked about even if the list is read again meanwhile.
void ConfigDataDeleteScreen::ask(int question) {
  const int item = selection_window().active_item();
  if (!is_delete_list(item) || deletions_pending_ > 0) return;
  const int selected = selection_window().selected_row();
  if (question == kDeleteRowQuestion) {
    // With no row selected, or a row number that rows_ does not reach, there is nothing to ask.
    if (selected < 0 || selected >= static_cast<int>(rows_.size())) return;
    asked_ = {rows_[static_cast<std::size_t>(selected)]};
  } else {
    asked_ = rows_;
  }
  const DeleteListTexts& texts = delete_list_texts(item);
  const std::string text =
      delete_question(question == kDeleteRowQuestion ? texts.one_row : texts.all_rows, users_of(asked_));
  Popup popup;
  popup.set_text(TextArg(text.c_str()));
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  // The question's number is also the popup's tag, by which on_popup_answer knows its own
  // questions.
  popup.set_screen_callback(question);
  popup.post();
}

void ConfigDataDeleteScreen::on_popup_answer(int tag, int button) {
  if (tag != kDeleteRowQuestion && tag != kDeleteAllQuestion) return;
  // Emptied on either answer, "No" included, so that no later answer can act on these rows again.
  std::vector<DataDeleteRow> asked = std::exchange(asked_, {});
  if (button != 1 || !is_delete_list(selection_window().active_item())) return;
  const std::vector<std::string> named = named_files_of(asked);
  if (named.empty()) {
    delete_rows(asked);
    return;
  }
  // The fields let go of the files first, as their "None" does; no other
  // deletion is asked meanwhile.
  ++deletions_pending_;
  submit_field_store_operation([named](std::string* error) { return FieldConfig::clear_names_of_files(named, error); },
                               [this, asked](int32_t) {
                                 // deletions_pending_ is changed on the GUI thread, so the rest is
                                 // posted there whatever thread the completion runs on.
                                 post_to_gui_thread([this, asked] {
                                   // Must come before delete_rows, which reads the list again only
                                   // at a count of zero when it publishes nothing.
                                   --deletions_pending_;
                                   delete_rows(asked);
                                 });
                               });
}

// Publishes one delete event for each row that has files, except for the coverage of the selected
// field, and returns without waiting. The answers arrive one by one in on_row_deleted.
void ConfigDataDeleteScreen::delete_rows(const std::vector<DataDeleteRow>& rows) {
  // The field selected now: its coverage is the mapping control thread's
  // to delete.
  const std::string current =
      data() ? FieldConfig::field_folder_file(data()->cff_selection().field().uuid(), "planted.tm") : std::string();
  for (const DataDeleteRow& row : rows) {
    if (row.files.empty()) continue;
    // Only the first file is compared, so this relies on a coverage row naming its "planted.tm"
    // first. Without data current is empty and no row matches.
    if (!current.empty() && row.files.front() == current) {
      // No answer is counted for this row, so it does not hold back the next read of the list.
      delete_selected_swath();
      continue;
    }
    auto request = std::make_shared<veltrin::event::FieldMapFileDeleteEvent>(nullptr, [this](const std::string* error) {
      // A null error means success. Only this bool goes on to the GUI thread, since the text
      // behind the pointer need not outlive the callback.
      const bool removed = error == nullptr;
      post_to_gui_thread([this, removed] { on_row_deleted(removed); });
    });
    data_delete_paths(row, &request->paths(), &request->quietPaths());
    // Counted before the event is published, so the answer finds its own entry in the count
    // however soon it comes.
    ++deletions_pending_;
    veltrin::event::EventBus::instance().publish(request);
  }
  // If no event went out, no answer will come to start the next read, so it starts here.
  if (deletions_pending_ == 0) fill_list();
}

void ConfigDataDeleteScreen::on_row_deleted(bool removed) {
  if (deletions_pending_ > 0) --deletions_pending_;
  // Each failed row posts its own popup; the list is still read again afterwards and shows what is
  // left.
  if (!removed) {
    Popup popup;
    popup.set_text(TextSpec{0, "Failed to remove one or more files.", nullptr});
    popup.post();
  }
  // With three events out, the answers bring the count to 2, 1 and 0, and only the third reads the
  // list. Nothing is read once another window is shown.
  if (deletions_pending_ == 0 && gui_data() && gui_data()->window() == window_id()) fill_list();
}

int ConfigDataDeleteScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                         EditResult*) {
  if (!is_delete_list(item)) return item;
  // ask goes by the table's selection and not by this argument, so the clicked row is selected
  // before the buttons are looked at.
  if (row >= 0) selection_window().select_row(row);
  if (button_index == kDeleteButton) ask(kDeleteRowQuestion);
  if (button_index == kDeleteAllButton) ask(kDeleteAllQuestion);
  return item;
}

int ConfigDataDeleteScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void ConfigDataDeleteScreen::browse_enter() {
  // With a list open Enter neither deletes nor leaves; back closes the list.
  if (!selection_window().is_open()) show_previous_window(1);
}

void ConfigDataDeleteScreen::browse_up() {
  // With two pages, up and down both lead to the other one: 1 gives 2 and 2 gives 1. The page must
  // not change under an open list, as show_page would hide the list's buttons.
  if (!selection_window().is_open()) show_page(page_ == 1 ? 2 : 1);
}

void ConfigDataDeleteScreen::browse_down() {
  if (!selection_window().is_open()) show_page(page_ == 1 ? 2 : 1);
}

int ConfigDataDeleteScreen::scroll(int, int) { return 0; }

void ConfigDataDeleteScreen::back() {
  // An open list closes first, and the window is left only when none is open. Deletions already
  // published go on, as nothing here takes them back.
  if (selection_window().is_open()) {
    select_item(0, -1, 0);
    return;
  }
  show_previous_window(1);
}

}  // namespace Gui
