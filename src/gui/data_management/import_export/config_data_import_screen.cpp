/*
 * Runs a tile screen that brings data in from a USB drive or from backups on the machine. For a
 * configuration tile, control passes from apply_choice to the drive list, the file list,
 * change_check and confirm, and ends in load_from_drive. Each popup's tag tells on_popup_answer
 * which stage was answered, so the tag numbers and the step column of the import table must agree.
 * Slow work runs in data jobs, whose finishing functions check that the window and list they were
 * started for are still showing before they touch the screen. kind_ and chosen_file_ carry the
 * choice between stages, so both must be set before change_check, which may call confirm at once.
 */
#include "gui/data_management/import_export/config_data_import_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <regex>
#include <utility>

#include "config_manager/config_loading.h"
#include "debuglog/debug_log.h"
#include "fieldmap/usb_drive.h"
#include "gui/data_management/jobs/data_tile_pages.h"
#include "gui/data_management/jobs/swath_transfer_done.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/setup_data/field_store_edits.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/data_jobs.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "io/directory_reader.h"
#include "platform/clock.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr uint32_t kImportMask0 = 0x10;
constexpr uint32_t kImportMask2 = 0x8000000;
constexpr int kImportTab = 4;
constexpr int kImportTileStyle = 10;
constexpr int kImportArrowShown = 8;
// Popup tags share one number range: 1 to 4 are change checks, 5 to 8 confirmations, 9 the
// coverage merge and 10 the drive picker. A new tag must stay clear of all these.
constexpr int kImportBrowseTag = 10;
constexpr int kImportYes = 1;
constexpr char kImportFolder[] = "Trelix Orvane";
constexpr char kImportBackupFolder[] = "./config/backup/";
constexpr char kImportDefaultRow[] = "Default";
constexpr char kImportOldRow[] = "Old (2008) Configuration";
constexpr char kImportOldFile[] = "Orvane_FieldConfig.cfg";
constexpr char kExportedConfigFile[] = "Orvane_Config.txt";
constexpr Rect kImportPage{1, 97, 538, 382};
constexpr int32_t kImportQuestionWidth = 440;
constexpr int32_t kImportQuestionHeight = 300;
constexpr int kImportFieldMapTile = 2;
constexpr int kImportPrescriptionTile = 3;
constexpr int kImportDemoTile = 6;
constexpr int kImportMergeTag = 9;
// The year list sits below its heading.
constexpr Rect kImportYearListRect{1, 129, 538, 350};
// The heading ends at 97 + 32 = 129, where the year list starts, and the list ends at 129 + 350 =
// 479, the bottom of kImportPage (97 + 382). Change the three together.
constexpr Rect kImportYearHeading{1, 97, 538, 32};
constexpr int kImportCellText = 1;
constexpr int kImportCellLit = 8;

// The position in this table is the tile number used by apply_choice, the tile constants and
// kConfigImports, so moving an entry means changing those too. The swath and restore tiles name
// their list item here. The empty entries fill the second page.
constexpr std::array<DataTile, kDataTileCount> kImportTiles = {{
    {"Planting Config", "Read Planter, Field, Crop,\nand Seed Configurations", -1, -1, -1},
    {"System Config", "Read Display, Sound, and\nDown Force Settings", -1, -1, -1},
    {"Field Map Data", "Read Planting Field Map Data\nfor use in Ruzozed Replay", -1, -1, -1},
    {"Prescription/Boundary", "Read Prescriptions and\nBoundary Files", -1, -1, -1},
    {"Swath Coverage Map", "Read Swath Coverage Map\nfrom another Trelix System", -1,
     ConfigDataImportScreen::kCoverageListItem, -1},
    {"Crop Config", "Read Field, Crop,\nand Seed Configurations", -1, -1, -1},
    {"Demo Files", "Load Demo Files from\na ZIP file", -1, -1, -1},
    {"Restore", "Restore Configuration from\nInternal Storage", -1, ConfigDataImportScreen::kRestoreItem, -1},
    {"Exported Config", "Import a Complete Configuration\nFrom Another Trelix System", -1, -1, -1},
    {nullptr, nullptr, -1, -1, -1},
    {nullptr, nullptr, -1, -1, -1},
    {nullptr, nullptr, -1, -1, -1},
}};

// One row for each configuration import, tying its tile to its popup tags, file names and
// messages. In every row kind and tile are the same number.
struct ConfigImportKind {
  int kind;
  int tile;  // of all twelve
  // Also the tag of the change check popup, and step + 4 is the tag of the confirmation. The
  // values must therefore stay within 1 to 4 and be unique; the crop import has step 3 and
  // confirmation 7.
  int step;  // of the change check
  // Null for kind 8, as is the suffix, because its file is found through a folder name. Code that
  // builds a name from either must deal with kind 8 first.
  const char* default_file;
  const char* suffix;
  const char* empty_message;
  // Takes the file and then the directory, except for kind 8, which has a single %s. A translation
  // must keep the same placeholders.
  const char* confirmation;
};

constexpr std::array<ConfigImportKind, 4> kConfigImports = {{
    {0, 0, 2, "Orvane_PlantingConfig.cfg", "_PlantCfg.cfg", "No planter configurations were found on the USB drive.",
     "Are you sure that you want to import %s from the %s directory on the USB flash drive?  This will overwrite the "
     "planter, crops, and fields that are currently configured in the system."},
    {1, 1, 1, "Orvane_SystemConfig.cfg", "_SysCfg.cfg", "No system configurations were found on the USB drive.",
     "Are you sure that you want to import %s from the %s directory on the USB flash drive?  This will overwrite the "
     "display settings, sound settings, and down force calibration."},
    {5, 5, 3, "Orvane_FieldsConfig.cfg", "_FieldsCfg.cfg",
     "No crop and field configurations were found on the USB drive.",
     "Are you sure that you want to import %s from the %s directory on the USB flash drive?  This will overwrite the "
     "crops and fields that are currently configured in the system."},
    {8, 8, 4, nullptr, nullptr, "No exported configurations were found on the USB drive.",
     "Are you sure that you want to import %s from the USB flash drive?  This will overwrite all settings, "
     "calibrations, and fields."},
}};

const ConfigImportKind* import_kind(int kind) {
  for (const ConfigImportKind& entry : kConfigImports) {
    if (entry.kind == kind) return &entry;
  }
  return nullptr;
}

// Null tells apply_choice that the tile is not a configuration import and has its own handling.
const ConfigImportKind* import_kind_of_tile(int tile) {
  for (const ConfigImportKind& entry : kConfigImports) {
    if (entry.tile == tile) return &entry;
  }
  return nullptr;
}

const ConfigImportKind* import_kind_of_step(int step) {
  for (const ConfigImportKind& entry : kConfigImports) {
    if (entry.step == step) return &entry;
  }
  return nullptr;
}

// The name must be longer than the suffix, so a file called just "_SysCfg.cfg" is refused. It
// would otherwise give an empty row, which config_import_file takes to mean the default file.
bool ends_with_longer(const std::string& name, const std::string& suffix) {
  return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// An unreadable folder and an empty one both give no names; *opened is what tells them apart. The
// names keep the order in which the reader gives them.
std::vector<std::string> folder_entries(const std::string& folder, bool* opened) {
  std::vector<std::string> names;
  veltrin::io::DirectoryReader reader(folder);
  *opened = reader.isOpen();
  while (const char* entry = reader.next()) names.emplace_back(entry);
  return names;
}

}  // namespace

// For kind 0, "North_PlantCfg.cfg" becomes the row "North" and "Orvane_PlantingConfig.cfg" becomes
// the translated "Default". Names that fit no pattern are dropped. config_import_file does the
// reverse, so the two must change together.
std::vector<std::string> config_import_rows(int kind, const std::vector<std::string>& names, int* cursor) {
  std::vector<std::string> rows;
  *cursor = -1;
  const ConfigImportKind* entry = import_kind(kind);
  // Kind 8 stops here, since the suffix is used below without a further check.
  if (entry == nullptr || entry->suffix == nullptr) return rows;
  for (const std::string& name : names) {
    if (name == entry->default_file) {
      rows.push_back(translate(kImportDefaultRow));
      *cursor = static_cast<int>(rows.size()) - 1;
    } else if (kind == 0 && name == kImportOldFile) {
      // This row takes the cursor as well, so when both special files exist the later one in
      // folder order has it.
      rows.push_back(translate(kImportOldRow));
      *cursor = static_cast<int>(rows.size()) - 1;
    } else if (ends_with_longer(name, entry->suffix)) {
      rows.push_back(name.substr(0, name.size() - std::string(entry->suffix).size()));
    }
  }
  return rows;
}

// The opened flag is not passed on: an unreadable drive gives no rows, and fill_file_list then
// shows the kind's empty message.
std::vector<std::string> exported_config_rows(const std::string& drive_root) {
  static const std::regex kDisplayUnitFolder("^DisplayUnit_[0-9]+$");
  std::vector<std::string> rows;
  bool opened = false;
  for (const std::string& name : folder_entries(drive_root, &opened)) {
    // The whole name must match: "DisplayUnit_12" passes, "DisplayUnit_" and "DisplayUnit_12_old"
    // do not.
    if (!std::regex_match(name, kDisplayUnitFolder)) continue;
    const std::string folder = drive_root + "/" + name;
    if (g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR) == 0) continue;
    const std::string config = folder + "/" + kExportedConfigFile;
    if (g_file_test(config.c_str(), G_FILE_TEST_IS_REGULAR) != 0) rows.push_back(name);
  }
  return rows;
}

bool backup_rows(const std::string& folder, std::vector<std::string>* rows) {
  static const std::string kSuffix = ".config";
  bool opened = false;
  for (const std::string& name : folder_entries(folder, &opened)) {
    // The suffix has 7 characters, so "a.config" is the shortest name accepted and gives "a". The
    // companion files end in "_config" with no dot before it, so they add no rows of their own.
    if (name.size() >= 8 && ends_with_longer(name, kSuffix)) rows->push_back(name.substr(0, name.size() - 7));
  }
  // Compares case-folded text by the rules of the locale, so upper and lower case sort together.
  // Names that compare equal keep their folder order. Both folded copies are allocated by GLib and
  // must be freed on each comparison.
  std::stable_sort(rows->begin(), rows->end(), [](const std::string& a, const std::string& b) {
    gchar* fa = g_utf8_casefold(a.c_str(), -1);
    gchar* fb = g_utf8_casefold(b.c_str(), -1);
    const bool less = g_utf8_collate(fa, fb) < 0;
    g_free(fa);
    g_free(fb);
    return less;
  });
  return opened;
}

// Turns a list row back into a file name: for kind 5, "North" gives "North_FieldsCfg.cfg", and an
// empty row gives the default file. An unknown kind gives an empty string.
std::string config_import_file(int kind, const std::string& row) {
  const ConfigImportKind* entry = import_kind(kind);
  if (entry == nullptr) return {};
  // Must come before the lines below, because kind 8 has no default file or suffix to build a
  // string from.
  if (kind == 8) return row + "/" + kExportedConfigFile;
  if (row.empty() || row == translate(kImportDefaultRow)) return entry->default_file;
  if (kind == 0 && row == translate(kImportOldRow)) return kImportOldFile;
  return row + entry->suffix;
}

ConfigDataImportScreen::ConfigDataImportScreen(int32_t window_id) : ConfigScreen(window_id) {}

ConfigDataImportScreen::~ConfigDataImportScreen() {
  // The model may already be gone when the screen is destroyed, so it is tested before
  // unregistering.
  if (GuiData model = gui_data()) model->unregister_subscriber(this);
}

// Builds the tiles of a page from the table. It also brings the page back after a list closes, so
// it has to work when the page number has not changed.
void ConfigDataImportScreen::show_page(int page) {
  page_ = page;
  DataTilePage rows = data_tile_page(kImportTiles, page);
  // The boxes first: they make the screen framed, whose buttons are placed on the screen.
  set_text_boxes(rows.boxes.data(), boxes_.data(), rows.box_count);
  set_setting_buttons(rows.buttons.data(), tiles_.data(), static_cast<int>(tiles_.size()));
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  // The boxes have just been filled from the table, so the swath tile's progress text has to be
  // put back over its standard description.
  refresh_coverage_box();
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigDataImportScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_tab_bar(1, kImportTab);
  if (data) data->register_subscriber(this, window_id(), kImportMask0, 0, kImportMask2, 0);
  set_title(TextSpec{0, "Data Import", nullptr});
  show_page(1);
  update(data, 1);
}

void ConfigDataImportScreen::update(GuiData data, int first) {
  if (!data) return;
  refresh_coverage_box();
  // A drive plugged in while the drive list is open is added to it on the next update.
  if (selection_window().active_item() == kDriveListItem) drives_.add_new_drives(selection_window());
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigDataImportScreen::draw(cairo_t* cr) {
  if (selection_window().is_open()) {
    ConfigScreen::draw(cr);
    if (selection_window().active_item() == kYearListItem) {
      const TextArg heading(TextSpec{0, "The following data will be imported.", nullptr});
      draw_label(cr, &kImportYearHeading, 0, &heading, kAlignCentre, 18, 10, RgbColor{0, 0, 0}, RgbColor{1, 1, 1});
    }
    // An open list replaces the page, so no tiles are drawn beneath it.
    return;
  }
  // The merge's end arrives with no GUI data change of its own.
  refresh_coverage_box();
  draw_frame(cr);
  draw_tab_bar(cr);
  draw_button(cr, kImportPage, kImportTileStyle, 0);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
}

// Starts from the general button state and then changes it for this screen. The result depends on
// the active list and the page, so call it after either changes.
void ConfigDataImportScreen::update_enter_label() {
  update_nav_buttons();
  if (selection_window().active_item() == kYearListItem) {
    set_enter_button(kImportCellText, kImportCellLit, TextSpec{0, "IMPORT\nData", nullptr});
  }
  // The page arrows are set only with no list open: down on page 1, up on page 2.
  if (selection_window().is_open()) return;
  set_up_button(TextArg(), 0, page_ == 2 ? kImportArrowShown : 0);
  set_down_button(TextArg(), 0, page_ == 1 ? kImportArrowShown : 0);
  selection_window().set_enter_to_screen(1);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void ConfigDataImportScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), item == kYearListItem ? kImportYearListRect : kEditorRect);
  // Any list other than the drive list ends the picker, so it does not go on working behind
  // another list.
  if (item != kDriveListItem) drives_.close();
  set_title(TextSpec{0, item == kYearListItem ? "Import Field Map" : "Data Import", nullptr});
  switch (item) {
    case kCoverageListItem:
      editor.open(kCoverageListItem, selection_mode::kList, TextSpec{0, "Import Coverage File", nullptr}.translated(),
                  -1, -1);
      // The list is opened before it is filled, because a finished listing is dropped unless its
      // item is the active one.
      fill_coverage_list();
      break;
    case kYearListItem:
      open_year_list(editor);
      break;
    case kDriveListItem:
      drives_.open(editor, kDriveListItem, "Select USB key for import", kImportBrowseTag);
      break;
    case kFileListItem:
      editor.open(kFileListItem, selection_mode::kList, TextSpec{0, "Choose a Planter", nullptr}.translated(), -1, -1);
      fill_file_list();
      break;
    case kRestoreItem:
      editor.open(kRestoreItem, selection_mode::kList, TextSpec{0, "Configuration to Restore", nullptr}.translated(),
                  -1, -1);
      fill_restore_list();
      break;
    default:
      // Item 0 ends up here, which is how select_item(0, -1, 0) closes a list.
      editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  update_enter_label();
}

// Tries the ways out in order and takes the first that applies: the wizard's next step, the
// previous window, then this screen's own page. The message is posted first so that it appears
// whichever is taken.
void ConfigDataImportScreen::close_after_list(const std::string& message) {
  if (!message.empty()) post_field_notice(message);
  WizardHook* wizard = current_wizard();
  if (wizard != nullptr && !wizard->matches_current_step(window_id(), -1, 0)) {
    wizard->next_step(0);
    return;
  }
  if (return_after_edit() == 1) {
    show_previous_window(1);
    return;
  }
  // The list must close before show_page, because update_enter_label leaves the page arrows alone
  // while a list is open.
  select_item(0, -1, 0);
  show_page(page_);
}

void ConfigDataImportScreen::fill_file_list() {
  // Copied for the job, which must not read kind_ while the GTK thread may be changing it.
  const int kind = kind_;
  fill_editor_list(kFileListItem, [kind] {
    ImportListing listing;
    // A failed mount returns with the error that mount_usb filled in, and skips the unmount below.
    if (mount_usb(&listing.error) != 1) return listing;
    // Kind 8 lists the drive it loads from.
    if (kind == 8) {
      listing.rows = exported_config_rows(usb_root());
    } else {
      bool opened = false;
      listing.rows = config_import_rows(kind, folder_entries(std::string(usb_root()) + "/" + kImportFolder, &opened),
                                        &listing.cursor);
    }
    unmount_usb();
    // A missing folder and a folder without matching files both end here. The lookup cannot give
    // null, as kind_ starts at 0 and is otherwise set from a table row.
    if (listing.rows.empty()) listing.error = translate(import_kind(kind)->empty_message);
    return listing;
  });
}

// Works in two halves: list runs inside the job and must not touch the screen, then the returned
// function puts the rows into the editor. The shared pointer keeps the listing alive between the
// two.
void ConfigDataImportScreen::fill_editor_list(int item, std::function<ImportListing()> list) {
  const int32_t window = window_id();
  run_data_job([this, window, item, list = std::move(list)]() -> DataJobFinish {
    auto listing = std::make_shared<ImportListing>(list());
    return [this, window, item, listing] {
      // The operator may have left the window or closed the list while the job ran; the result is
      // then dropped, error included.
      if (!gui_data() || gui_data()->window() != window || selection_window().active_item() != item) return;
      if (!listing->error.empty()) {
        close_after_list(listing->error);
        return;
      }
      for (const std::string& row : listing->rows) selection_window().add_item(row.c_str());
      if (listing->cursor >= 0) selection_window().select_row(listing->cursor);
      update_enter_label();
    };
  });
}

void ConfigDataImportScreen::fill_restore_list() {
  fill_editor_list(kRestoreItem, [] {
    ImportListing listing;
    // Only an unreadable folder counts as an error. A readable one without backups leaves an empty
    // list open, where apply_value ignores Enter as no row is selected.
    if (!backup_rows(kImportBackupFolder, &listing.rows)) listing.error = translate("No backup files found.");
    return listing;
  });
}

// Returns the item to show next. A non-zero item means a list or a tile with its own list, so a
// given row is just marked; otherwise the pressed tile decides.
int ConfigDataImportScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                         EditResult*) {
  if (item != 0) {
    if (row >= 0) selection_window().select_row(row);
    return item;
  }
  if (button_index < 0) return item;
  // With six tiles to a page, button 2 on page 2 is (2 - 1) * 6 + 2 = 8, the exported
  // configuration.
  const int tile = (page_ - 1) * kDataTilesPerPage + button_index;
  if (const ConfigImportKind* entry = import_kind_of_tile(tile)) {
    kind_ = entry->kind;
    return kDriveListItem;
  }
  if (tile == kImportFieldMapTile) search_field_maps();
  if (tile == kImportPrescriptionTile) import_prescriptions();
  if (tile == kImportDemoTile) import_demo_files();
  refresh_coverage_box();
  // The calls above may have changed which list is open, so the item is read afresh.
  return selection_window().active_item();
}

// Handles Enter in a list. Returning the same item keeps that list, another item moves on to it,
// and 0 means that the list is done with.
int ConfigDataImportScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  SelectionWindow& editor = selection_window();
  if (item == kDriveListItem) {
    const std::string drive = editor.text_at(editor.selected_row(), 0);
    if (drive.empty()) {
      result->message = translate("Please select a drive.");
      return item;
    }
    drives_.close();
    drive_path_ = drive;
    return kFileListItem;
  }
  if (item == kFileListItem) {
    if (editor.selected_row() < 0) {
      result->message = translate("Please enter a planter name.");
      return item;
    }
    // Stored before change_check, which can reach confirm within the same call, and confirm puts
    // this name in its question.
    chosen_file_ = config_import_file(kind_, text);
    const int step = import_kind(kind_)->step;
    select_item(0, -1, 0);
    show_page(page_);
    change_check(step);
    return 0;
  }
  if (item == kRestoreItem) {
    if (editor.selected_row() < 0) return item;
    // The list stays open while the job loads; restore closes it after a successful load.
    restore(text);
    return item;
  }
  if (item == kCoverageListItem) {
    if (editor.selected_row() >= 0) accept_coverage(text);
    return item;
  }
  if (item == kYearListItem) import_years();
  return item;
}

// Asks one question at most, with a firmware update taking priority over snapshots. A missing
// model counts as nothing in progress.
void ConfigDataImportScreen::change_check(int step) {
  const GuiData model = gui_data();
  const char* question = nullptr;
  if (model && (model->live().system_info.rum_updating != 0 || model->live().system_info.glimora_updating != 0)) {
    question =
        "A firmware update is in progress.  Would you like to abort the update and proceed with the configuration "
        "change?";
  } else if (model && model->live().snapshot_status.active > 0) {
    question =
        "One or more snapshots are in progress.  Would you like to abort the snapshots and proceed with the "
        "configuration change?";
  }
  if (question == nullptr) {
    // With nothing to ask, goes on as if Yes had been pressed, so both routes reach confirm
    // through on_popup_answer.
    on_popup_answer(step, kImportYes);
    return;
  }
  field_question(TextSpec{0, question, nullptr}, step).post();
}

void ConfigDataImportScreen::confirm(int step) {
  const ConfigImportKind* entry = import_kind_of_step(step);
  if (entry == nullptr) return;
  // Kept in a named string because TextArg is given a pointer into it below.
  const std::string format = translate(entry->confirmation);
  const std::string text = entry->kind == 8
                               ? format_message_with_string(TextArg(format.c_str()), chosen_file_.c_str())
                               : format_with_texts(TextArg(format.c_str()), chosen_file_.c_str(), kImportFolder);
  // The offset moves the tag into the confirmation range: planting asks its change check with 2
  // and its confirmation with 6.
  Popup popup = field_question(TextArg(text.c_str()), step + 4);
  // The longest question needs more than the default 320 by 240.
  popup.width = kImportQuestionWidth;
  popup.height = kImportQuestionHeight;
  popup.post();
}

void ConfigDataImportScreen::load_from_drive(int full) {
  // With full 1 the chosen name already starts at the top of the drive, as in
  // "DisplayUnit_3/Orvane_Config.txt"; otherwise the import folder goes in front.
  const std::string path = full == 1 ? chosen_file_ : std::string(kImportFolder) + "/" + chosen_file_;
  run_data_job([path, full]() -> DataJobFinish {
    std::string message;
    ThreadComm::load_config_from_usb(path, full, &message);
    post_field_notice(message);
    // No finishing step is needed, since apply_value brought the page back before the questions
    // were asked.
    return nullptr;
  });
}

// A backup is three files with one base name: row "June" loads "June.config",
// "June.planter_config" and "June.cff_config" from the backup folder.
void ConfigDataImportScreen::restore(const std::string& row) {
  const std::string base = std::string(kImportBackupFolder) + row;
  const int32_t window = window_id();
  run_data_job([this, base, window]() -> DataJobFinish {
    const std::string text = base + ".config";
    const std::string planter = base + ".planter_config";
    const std::string cff = base + ".cff_config";
    debug_printf(DLOG_TS "Loading backup config %s\n", get_current_time_us(), text.c_str());
    std::string message;
    const bool loaded = ThreadComm::load_config_files(text.c_str(), planter.c_str(), cff.c_str(), 0, 1, &message, 1, 1);
    post_field_notice(message);
    // After a failed load the list stays open, so another backup can be chosen.
    if (!loaded) return nullptr;
    return [this, window] {
      if (!gui_data() || gui_data()->window() != window || selection_window().active_item() != kRestoreItem) return;
      select_item(0, -1, 0);
      show_page(page_);
    };
  });
}

// Moves an import on by tag. Planting goes 2, then confirm, then 6, then a load from the import
// folder; the exported configuration goes 4, then 8, then a load from the top of the drive.
void ConfigDataImportScreen::on_popup_answer(int tag, int button) {
  if (tag == kImportBrowseTag) {
    // The popup can outlast the drive list, so browsing goes ahead only if that list is still
    // active.
    if (selection_window().active_item() == kDriveListItem) drives_.browse(selection_window());
    return;
  }
  if (tag == kImportMergeTag) {
    // Handled before the Yes test because answer_merge needs to see the other buttons too.
    answer_merge(button);
    return;
  }
  // For the change checks and confirmations, any other button ends the import here with nothing
  // loaded.
  if (button != kImportYes) return;
  if (tag >= 1 && tag <= 4) {
    confirm(tag);
  } else if (tag >= 5 && tag <= 7) {
    load_from_drive(0);
  } else if (tag == 8) {
    load_from_drive(1);
  }
}

void ConfigDataImportScreen::browse_enter() {
  // With no list open, Enter leaves the screen.
  if (!selection_window().is_open()) show_previous_window(1);
}

void ConfigDataImportScreen::browse_up() {
  if (!selection_window().is_open() && page_ != 1) show_page(1);
}

void ConfigDataImportScreen::browse_down() {
  if (!selection_window().is_open() && page_ != 2) show_page(2);
}

int ConfigDataImportScreen::scroll(int, int) { return 0; }

// With a list open, goes back to the tiles, unless the screen was opened to return after one edit;
// then, or with no list open, it leaves for the previous window.
void ConfigDataImportScreen::back() {
  if (selection_window().is_open()) {
    drives_.close();
    // The entries left are abandoned without a report.
    field_map_entries_.clear();
    set_title(TextSpec{0, "Data Import", nullptr});
    if (return_after_edit() != 1) {
      select_item(0, -1, 0);
      show_page(page_);
      return;
    }
  }
  show_previous_window(1);
}

}  // namespace Gui
