/*
 * Turns a pressed tile into an export to the USB drive. A configuration tile leads through the
 * drive list and the name keyboard to export_configuration, while the swath and mapping tiles act
 * at once from apply_choice. The file work runs in data jobs that get copies of what they need.
 * When a job finds an existing target it posts a question and ends, and a Yes in on_popup_answer
 * starts a second job that no longer asks. pressed_tile_ ties these steps together and lets
 * answers for another tile be dropped.
 */
#include "gui/data_management/import_export/config_data_export_screen.h"

#include <gtk/gtk.h>

#include <utility>

#include "config_manager/config_backup.h"
#include "config_manager/config_writer.h"
#include "debuglog/debug_log.h"
#include "fieldmap/directory_copy.h"
#include "fieldmap/usb_drive.h"
#include "gui/data_management/jobs/swath_coverage_jobs.h"
#include "gui/data_management/jobs/swath_transfer_done.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/setup_data/field_store_edits.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/data_jobs.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "platform/clock.h"
#include "platform/removable_drives.h"
#include "util/file_name_check.h"

namespace Gui {

namespace {

constexpr uint32_t kExportMask0 = 0x10;
constexpr int kExportTab = 4;
constexpr int kExportTileStyle = 10;
constexpr int kExportTransferWindow = 14;
// These tags share one range with the popup_kind values 0 to 2 of kConfigExports, since
// on_popup_answer tells all questions apart by tag alone.
constexpr int kExportBrowseTag = 4;
constexpr int kExportSwathTag = 3;
constexpr int kExportMappingTag = 5;
constexpr int kExportYes = 1;
// Index of the swath tile's description in boxes_; it must match the position in export_boxes().
constexpr int kExportSwathBox = 9;
constexpr int kExportMappingFolderMode = 0777;
constexpr char kExportFolder[] = "Trelix Orvane";
constexpr char kExportMappingSource[] = "./mapping";
constexpr char kExportMappingFolder[] = "mapping";
constexpr char kExportSwathText[] = "Share Swath Coverage Map\nwith another Trelix System.";
constexpr Rect kExportPage{1, 97, 538, 382};
constexpr Rect kExportEditorRect{1, 97, 538, 382};
constexpr RgbColor kExportBoxText{1, 1, 1};
constexpr RgbColor kExportBoxBack{224 / 255.0, 224 / 255.0, 224 / 255.0};

// What a configuration tile exports.
struct ConfigExportKind {
  // Index of the tile in kExportTiles.
  int tile;
  // Tag of the overwrite question. It is separate from the tile number because the crop tile is 5,
  // which is already the tag of the mapping question.
  int popup_kind;
  int write_mode;
  // Goes behind the planter name; default_file is the whole name when no planter name was given.
  const char* suffix;
  const char* default_file;
  const char* overwrite_question;
};

constexpr std::array<ConfigExportKind, 3> kConfigExports = {{
    {0, 0, ThreadComm::CONFIG_WRITE_PLANTING, "_PlantCfg.cfg", "Orvane_PlantingConfig.cfg",
     "Do you want to export the planting configuration and overwrite the existing file on the USB drive?"},
    {1, 1, ThreadComm::CONFIG_WRITE_SYSTEM, "_SysCfg.cfg", "Orvane_SystemConfig.cfg",
     "Do you want to export the system configuration and overwrite the existing file on the USB drive?"},
    {5, 2, ThreadComm::CONFIG_WRITE_FIELD, "_FieldsCfg.cfg", "Orvane_FieldsConfig.cfg",
     "Do you want to export the crop configuration and overwrite the existing file on the USB drive?"},
}};

// Null for tiles that export no configuration; apply_choice relies on this to tell the two kinds
// of tile apart.
const ConfigExportKind* config_export_of_tile(int tile) {
  for (const ConfigExportKind& kind : kConfigExports) {
    if (kind.tile == tile) return &kind;
  }
  return nullptr;
}

const ConfigExportKind* config_export_of_popup(int popup_kind) {
  for (const ConfigExportKind& kind : kConfigExports) {
    if (kind.popup_kind == popup_kind) return &kind;
  }
  return nullptr;
}

// On the screen: the content area's origin is (1, 51).
SettingButtonDescriptor export_tile(int32_t index, int32_t x, int32_t y, int32_t window, int32_t param2) {
  // Moves content-area coordinates to the screen: tile 3 at (270, 142) is placed at (271, 193).
  return {index,     kExportTileStyle, {x + 1, y + 51, 268, 94},
          TextArg(), TextArg(),        kLabelOnlyLayout,
          {},        window,           param2,
          -1,        nullptr,          0};
}

// The position in the array must equal the index given to export_tile, as pressed tiles are
// reported by number. The two field-map tiles name the same window and differ in param2, 1 or 2.
const std::array<SettingButtonDescriptor, ConfigDataExportScreen::kTileCount> kExportTiles = {{
    export_tile(0, 0, 46, -1, -1),
    export_tile(1, 270, 46, -1, -1),
    export_tile(2, 0, 142, kExportTransferWindow, 1),
    export_tile(3, 270, 142, kExportTransferWindow, 2),
    export_tile(4, 0, 238, -1, -1),
    export_tile(5, 270, 238, -1, -1),
    export_tile(6, 0, 334, -1, -1),
    export_tile(7, 270, 334, -1, -1),
}};

TextBoxDescriptor export_box(int32_t id, const char* text, int32_t x, int32_t y, bool title) {
  return {id,
          TextSpec{0, text, nullptr},
          {x, y, 268, title ? 26 : 36},
          kAlignCentre,
          title ? 18 : 14,
          10,
          0,
          0,
          kExportBoxBack,
          kExportBoxText,
          {}};
}

// Boxes come in pairs: tile n has its title in box 2n and its description in box 2n + 1, for tiles
// 0 to 6. The swath tile, 4, so has boxes 8 and 9.
std::array<TextBoxDescriptor, ConfigDataExportScreen::kBoxCount> export_boxes() {
  return {{
      export_box(0, "Planting Config", 0, 57, true),
      export_box(1, "Save Planter, Field, Crop,\nand Seed Configurations", 0, 93, false),
      export_box(2, "System Config", 270, 57, true),
      export_box(3, "Save Display, Sound, and\nDown Force Settings", 270, 93, false),
      export_box(4, "Field Map Data", 0, 152, true),
      export_box(5, "Save Current Season\nPlanting Field Map Data", 0, 188, false),
      export_box(6, "Old Field Map Data", 270, 152, true),
      export_box(7, "Save Prior Seasons\nPlanting Field Map Data", 270, 188, false),
      export_box(8, "Swath Coverage Map", 0, 247, true),
      export_box(9, kExportSwathText, 0, 283, false),
      export_box(10, "Crop Config", 270, 247, true),
      export_box(11, "Save Field, Crop,\nand Seed Configurations", 270, 283, false),
      export_box(12, "Prescription and Boundary", 0, 342, true),
      export_box(13, "Save all imported prescription\nand boundary files to USB", 0, 383, false),
  }};
}

void post_export_question(const char* text, int tag) { field_question(TextSpec{0, text, nullptr}, tag).post(); }

// A drive that cannot be ejected stays as it is.
void eject_export_drive(const std::string& volume) {
  // The volume is empty when no drive has been picked yet, as can happen with the mapping export,
  // which skips the drive list.
  if (!volume.empty()) RemovableDriveWatcher::eject(volume);
}

// Off the GTK thread: "./mapping" copied by the field-map writer into the
// drive's "mapping" folder; the text for the operator.
std::string copy_mapping_to_drive() {
  std::string message;
  // Nothing is mounted after a failure, so this return skips the unmount; message holds what the
  // mount reported.
  if (mount_usb(&message) != 1) return message;
  const std::string folder = std::string(usb_root()) + "/" + kExportMappingFolder;
  // An existing folder also gives 0 here, so an export over older files goes on.
  if (g_mkdir_with_parents(folder.c_str(), kExportMappingFolderMode) != 0) {
    message = translate("Error creating export directory.");
    debug_printf(DLOG_TS "Error creating export directory (%s).\n", get_current_time_us(), folder.c_str());
  } else if (copy_directory_via_writer(kExportMappingSource, folder, &message) == 1) {
    message = translate("Prescription and Boundary files successfully exported to the USB drive");
  } else if (message.empty()) {
    // The fallback text, for a failed copy that left no message of its own.
    message = translate("Error copying file ");
  }
  // Reached after success and after both failures, and before the caller ejects the drive.
  unmount_usb();
  return message;
}

}  // namespace

// Tile 0 with the name "North" gives "North_PlantCfg.cfg", and with an empty name
// "Orvane_PlantingConfig.cfg". A tile without a configuration, such as 4, gives an empty text.
std::string data_export_file_name(int tile, const std::string& planter_name) {
  const ConfigExportKind* kind = config_export_of_tile(tile);
  if (kind == nullptr) return {};
  return planter_name.empty() ? std::string(kind->default_file) : planter_name + kind->suffix;
}

ConfigDataExportScreen::ConfigDataExportScreen(int32_t window_id) : ConfigScreen(window_id) {}

ConfigDataExportScreen::~ConfigDataExportScreen() {
  // The model holds a pointer to this screen from show_screen on, so it must be told before the
  // screen goes.
  if (GuiData model = gui_data()) model->unregister_subscriber(this);
}

void ConfigDataExportScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_tab_bar(1, kExportTab);
  // The boxes first: they make the screen framed, whose buttons are placed
  // on the screen.
  std::array<TextBoxDescriptor, kBoxCount> rows = export_boxes();
  set_text_boxes(rows.data(), boxes_.data(), kBoxCount);
  set_setting_buttons(kExportTiles.data(), tiles_.data(), kTileCount);
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kExportMask0, 0, 0, 0);
  set_title(TextSpec{0, "Data Export", nullptr});
  update(data, 1);
}

void ConfigDataExportScreen::refresh_swath_box() {
  show_swath_progress(boxes_[kExportSwathBox], drawing_area(), swath_export_in_progress(), "Export in progress.",
                      kExportSwathText, kExportBoxBack);
}

void ConfigDataExportScreen::update(GuiData data, int first) {
  if (!data) return;
  refresh_swath_box();
  // While the drive list is open, a data change also lets the picker add drives that have appeared
  // since.
  if (selection_window().active_item() == kDriveListItem) drives_.add_new_drives(selection_window());
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigDataExportScreen::draw(cairo_t* cr) {
  draw_tab_bar(cr);
  draw_button(cr, kExportPage, kExportTileStyle, 0);
  SelectionWindow& editor = selection_window();
  // The editor has the same rectangle as the page, so tiles and boxes are drawn only while it is
  // closed.
  if (editor.is_open()) {
    if (editor.draw(cr)) update_enter_label();
  } else {
    // The export's end arrives with no GUI data change of its own.
    refresh_swath_box();
    draw_setting_buttons(cr);
    draw_text_boxes(cr);
  }
  draw_frame(cr);
}

void ConfigDataExportScreen::update_enter_label() { update_nav_buttons(); }

// Sets the editor up for one of three states: the drive list, the name keyboard or, for other
// items, closed with the tiles on show.
void ConfigDataExportScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kExportEditorRect);
  if (item == kDriveListItem) {
    drives_.open(editor, kDriveListItem, "Select USB key for export", kExportBrowseTag);
  } else if (item == kPlanterNameItem) {
    editor.open(kPlanterNameItem, selection_mode::kKeyboard, TextSpec{0, "Name for this planter", nullptr}.translated(),
                -1, -1);
    // The keyboard starts with the translated word "Default"; apply_value turns that same word
    // back into an empty name.
    editor.set_edit_text(kPlanterNameLength, translate("Default"));
  } else {
    drives_.close();
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  update_enter_label();
}

// The returned item is where the screen goes next: a configuration tile answers with the drive
// list, the other cases with the item they came with.
int ConfigDataExportScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                         EditResult*) {
  if (item == kDriveListItem) {
    // A touch only marks the row; the drive is taken in apply_value.
    if (row >= 0) selection_window().select_row(row);
    return item;
  }
  if (item != 0 || button_index < 0) return item;
  // Kept for the later steps: the export reads it after the drive and name are entered, and popup
  // answers are checked against it.
  pressed_tile_ = button_index;
  if (config_export_of_tile(button_index) != nullptr) return kDriveListItem;
  if (button_index == kSwathTile) ask_swath_export();
  if (button_index == kMappingTile) export_mapping(true);
  refresh_swath_box();
  return item;
}

void ConfigDataExportScreen::ask_swath_export() {
  // Also tested here when on_popup_answer calls this function for an export that began while the
  // question stood; then only the notice appears.
  if (swath_export_in_progress()) {
    post_field_notice(
        translate("Swath Coverage Data is already being exported. Only one export may be performed simultaneously."));
    return;
  }
  post_export_question(
      "Are you sure you want to Export your Swath Coverage Data to a USB key? (This may take several minutes)",
      kExportSwathTag);
}

void ConfigDataExportScreen::export_mapping(bool ask) {
  // Copied on the GTK thread, because the job must not read the screen's members.
  const std::string volume = drive_volume_;
  run_data_job([ask, volume]() -> DataJobFinish {
    // Any result but 0 leads to the question. The job ends there without copying, and the Yes
    // starts export_mapping(false).
    if (ask && usb_file_exists(".", kExportMappingFolder) != 0) {
      post_export_question(
          "Do you want to export the prescriptions and boundaries and overwrite the existing files on the USB drive?",
          kExportMappingTag);
      return nullptr;
    }
    const std::string message = copy_mapping_to_drive();
    // Ejected only after copy_mapping_to_drive has unmounted, and before the operator reads the
    // result, so the drive can be pulled out once the notice shows.
    eject_export_drive(volume);
    post_field_notice(message);
    return nullptr;
  });
}

// Takes the two entries in turn: an accepted drive leads on to the planter name, and an accepted
// name closes the editor and starts the export.
int ConfigDataExportScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item == kDriveListItem) {
    const std::string drive = selection_window().text_at(selection_window().selected_row(), 0);
    // Staying on the same item keeps the drive list open with the message.
    if (drive.empty()) {
      result->message = translate("Please select a drive.");
      return item;
    }
    // Kept for the eject at the end of the export, and looked up before the picker is closed.
    drive_volume_ = drives_.volume_of(drive);
    drives_.close();
    drive_path_ = drive;
    return kPlanterNameItem;
  }
  if (item != kPlanterNameItem) return item;
  const std::string entered = text;
  // Compared in translated form, since the keyboard was filled that way. An empty entry and the
  // untouched word both select the default file name.
  planter_name_ = entered.empty() || entered == translate("Default") ? std::string() : entered;
  // The tiles come back before the job starts; pressed_tile_ still says which configuration to
  // export.
  select_item(0, -1, 0);
  export_configuration(true);
  return 0;
}

void ConfigDataExportScreen::export_configuration(bool ask) {
  const ConfigExportKind* kind = config_export_of_tile(pressed_tile_);
  if (kind == nullptr) return;
  // The name is joined to the drive's folder: it must name one file in it.
  if (!planter_name_.empty() && !is_plain_file_name(planter_name_, kPlanterNameLength)) {
    post_field_notice(translate("Only files and folders on the USB drive can be used."));
    return;
  }
  const std::string file = data_export_file_name(pressed_tile_, planter_name_);
  // The job gets its own copies of the table row, file name and volume, so it needs nothing of the
  // screen once it runs.
  const ConfigExportKind chosen = *kind;
  const std::string volume = drive_volume_;
  run_data_job([chosen, file, ask, volume]() -> DataJobFinish {
    // When the question is posted the drive is not ejected, as the export after a Yes still needs
    // it.
    if (ask && usb_file_exists(kExportFolder, file) != 0) {
      post_export_question(chosen.overwrite_question, chosen.popup_kind);
      return nullptr;
    }
    std::string message;
    // The message is shown whatever the result, so success and failure both reach the operator
    // through it.
    ThreadComm::export_config_files(chosen.write_mode, kExportFolder, file, "", "", &message);
    eject_export_drive(volume);
    post_field_notice(message);
    return nullptr;
  });
}

void ConfigDataExportScreen::on_popup_answer(int tag, int button) {
  // Handled before the button test, since this popup leads back to browsing whichever button was
  // pressed. If the list has been closed meanwhile, nothing happens.
  if (tag == kExportBrowseTag) {
    if (selection_window().active_item() == kDriveListItem) drives_.browse(selection_window());
    return;
  }
  if (button != kExportYes) return;
  if (tag == kExportSwathTag) {
    if (swath_export_in_progress()) {
      ask_swath_export();  // the refusal
    } else if (GuiData model = gui_data()) {
      start_swath_export(model->cff_selection(), model->live().system_info.serial_number);
    }
    refresh_swath_box();
    if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
    return;
  }
  if (tag == kExportMappingTag) {
    // An answer is dropped when another tile was pressed after the question was posted.
    if (pressed_tile_ == kMappingTile) export_mapping(false);
    return;
  }
  const ConfigExportKind* kind = config_export_of_popup(tag);
  // The tag must belong to a configuration and to the tile pressed last; tag 2, for example,
  // counts only while pressed_tile_ is 5.
  if (kind == nullptr || kind->tile != pressed_tile_) return;
  export_configuration(false);
}

void ConfigDataExportScreen::back() {
  // With the drive list or keyboard open, the first press only returns to the tiles; the next one
  // leaves the screen.
  if (selection_window().is_open()) {
    drives_.close();
    select_item(0, -1, 0);
    return;
  }
  show_previous_window(1);
}

int ConfigDataExportScreen::scroll(int, int) { return 0; }

}  // namespace Gui
