// The data import screen (window 65): two pages of tiles. The planting,
// system, crop and exported configurations go through the drive list and
// the file list of the drive's "Trelix Orvane" folder (exported ones: its
// "DisplayUnit_<n>" folders), the change check and a confirmation, then
// load from the drive; "Restore" loads a backup set of "./config/backup/".
// "Field Map Data" copies the recorded field-map data of the drive's
// client/farm folders by the years the operator ticks, "Prescription/
// Boundary" runs the prescription import, "Swath Coverage Map" merges an
// archive of "SendToTrelix" into the active field's coverage (one merge at
// a time) and "Demo Files" unpacks the demo files and adds the demo fields.
// GTK thread only; the listings, loads and copies run as data jobs.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "gui/config_screen/config_screen.h"
#include "gui/data_management/import_export/field_map_data_import.h"
#include "gui/data_management/jobs/usb_drive_picker.h"

namespace Gui {

// The rows of a kind's file list (kinds 0, 1 and 5) from the names of the
// folder's entries; *cursor is the row of the default file, or -1.
std::vector<std::string> config_import_rows(int kind, const std::vector<std::string>& names, int* cursor);
// The rows of the exported configurations: the "DisplayUnit_<digits>"
// folders of the drive's top folder that hold "Orvane_Config.txt".
std::vector<std::string> exported_config_rows(const std::string& drive_root);
// The backup rows of a folder: names of 8 characters or more ending in
// ".config", without it, sorted. False when the folder cannot be read.
bool backup_rows(const std::string& folder, std::vector<std::string>* rows);
// The file of an accepted row, relative to "Trelix Orvane" (kind 8: to
// the drive).
std::string config_import_file(int kind, const std::string& row);

// What a list of the screen shows: its rows and the row taking the cursor
// (-1: none), or the error that closes it.
struct ImportListing {
  std::vector<std::string> rows;
  int cursor = -1;
  std::string error;
};

class ConfigDataImportScreen final : public ConfigScreen {
 public:
  static constexpr int kCoverageListItem = 1;
  static constexpr int kYearListItem = 2;
  static constexpr int kDriveListItem = 3;
  static constexpr int kFileListItem = 4;
  static constexpr int kRestoreItem = 5;

  explicit ConfigDataImportScreen(int32_t window_id);
  ~ConfigDataImportScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void on_popup_answer(int tag, int button) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  int page() const { return page_; }
  int kind() const { return kind_; }
  const std::string& chosen_file() const { return chosen_file_; }
  const std::string& chosen_coverage() const { return chosen_coverage_; }
  // The client/farm entries of the field-map data import still to choose.
  const std::vector<FieldMapImportEntry>& field_map_entries() const { return field_map_entries_; }
  TextBox& text_box(int i) { return boxes_[static_cast<std::size_t>(i)]; }

 private:
  void show_page(int page);
  // Leaves the editor (a failed list, a finished import): the wizard's
  // step, back with param1 1, else closed; a non-empty message in a popup.
  void close_after_list(const std::string& message);
  // The editor of item shows what list, run as a data job, gives.
  void fill_editor_list(int item, std::function<ImportListing()> list);
  void fill_file_list();
  void fill_restore_list();
  // Asks about a firmware update or snapshots in progress, else answers
  // (step, 1) at once.
  void change_check(int step);
  void confirm(int step);
  void load_from_drive(int full);
  void restore(const std::string& row);
  void import_demo_files();
  void import_prescriptions();
  // The swath tile's description: "Import in progress." while one runs.
  void refresh_coverage_box();
  void fill_coverage_list();
  void accept_coverage(const std::string& row);
  void answer_merge(int button);
  // Field-map data: the drive searched, then the years of each entry.
  void search_field_maps();
  void open_year_list(SelectionWindow& editor);
  void import_years();
  void finish_field_map_entry(bool ok, int imported);

  int page_ = 1;
  int kind_ = 0;
  std::string chosen_file_;
  std::string chosen_coverage_;
  std::vector<FieldMapImportEntry> field_map_entries_;
  bool field_map_import_ok_ = true;
  int field_maps_imported_ = 0;
  std::string drive_path_ = "./usb";
  std::array<SettingButton, 6> tiles_;
  std::array<TextBox, 12> boxes_;
  UsbDrivePicker drives_;
};

}  // namespace Gui
