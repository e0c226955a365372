// The data export screen (window 66): eight tiles; the planting, system
// and crop configurations go through the drive list and the planter-name
// entry into the folder "Trelix Orvane" of the drive, asking before an
// existing file is overwritten; the two field-map tiles open the transfer
// screen (14); the swath coverage of the current field goes to
// "SendToTrelix", one export at a time, and "./mapping" to the drive's
// "mapping" folder. The drive is ejected after a configuration or mapping
// export. The planter name becomes a file name: a name that is not a plain
// file name is refused before any file is made. GTK thread only; the file
// work runs as data jobs.
#pragma once

#include <array>
#include <string>

#include "gui/config_screen/config_screen.h"
#include "gui/data_management/jobs/usb_drive_picker.h"

namespace Gui {

// The file of a configuration export, by the pressed tile (0 planting,
// 1 system, 5 crop) and the planter name (empty: the default file).
std::string data_export_file_name(int tile, const std::string& planter_name);

class ConfigDataExportScreen final : public ConfigScreen {
 public:
  static constexpr int kTileCount = 8;
  static constexpr int kBoxCount = 14;
  static constexpr int kDriveListItem = 1;
  static constexpr int kPlanterNameItem = 2;
  static constexpr int kPlanterNameLength = 20;
  static constexpr int kSwathTile = 4;
  static constexpr int kMappingTile = 6;

  explicit ConfigDataExportScreen(int32_t window_id);
  ~ConfigDataExportScreen() override;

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
  int scroll(int direction, int accelerated) override;

  TextBox& text_box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  SettingButton& tile(int i) { return tiles_[static_cast<std::size_t>(i)]; }
  const std::string& drive_path() const { return drive_path_; }
  const std::string& planter_name() const { return planter_name_; }

 private:
  // The export of the remembered tile; with ask, an existing file is first
  // asked about.
  void export_configuration(bool ask);
  // The swath tile's description: "Export in progress." while one runs.
  void refresh_swath_box();
  void ask_swath_export();
  // "./mapping" into the drive's "mapping"; with ask, an existing folder
  // is first asked about.
  void export_mapping(bool ask);

  std::array<SettingButton, kTileCount> tiles_;
  std::array<TextBox, kBoxCount> boxes_;
  UsbDrivePicker drives_;
  int pressed_tile_ = -1;
  std::string drive_path_ = "./usb";
  std::string drive_volume_;
  std::string planter_name_;
};

}  // namespace Gui
