// The Data tab (window 64): two pages of six large tiles that open the
// export, import, web setup, delete and backup screens, and the list of
// software updates on the USB drive, whose accepted row starts the update,
// and the two repairs of the field-map files in a folder the operator picks.
// Enter opens the device status screen; Up and Down switch the pages.
// GTK thread only; the drive listing and the update start run as data jobs.
// A reboot agreed to while the update starts shuts the program down once
// the installer has answered: no system reboot runs here.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "dataproc/replay/field_map_cleaning.h"
#include "dataproc/software_update/update_image_name.h"
#include "gui/config_screen/config_screen.h"

namespace Gui {

class ConfigDataScreen final : public ConfigScreen {
 public:
  static constexpr int kTilesPerPage = 6;  // kDataTilesPerPage
  static constexpr int kUpdateListItem = 1;

  explicit ConfigDataScreen(int32_t window_id);
  ~ConfigDataScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;
  void back() override;
  void on_popup_answer(int tag, int button) override;

  int page() const { return page_; }
  TextBox& text_box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  SettingButton& tile(int i) { return tiles_[static_cast<std::size_t>(i)]; }

 private:
  void show_page(int page);
  // The update list's failure: the wizard's step, back with param1 1,
  // else the empty list stays.
  void on_update_list_failed(const std::string& message);
  void fill_update_list(const std::vector<UpdateImage>& images, int selected);
  // The explanation of a field-map cleaning tile; its answer opens the folder chooser.
  void explain_cleaning(int tag);
  // The installer has answered: the program shuts down for a reboot asked meanwhile.
  void end_install();

  int page_ = 1;
  std::array<SettingButton, kTilesPerPage> tiles_;
  std::array<TextBox, 2 * kTilesPerPage> boxes_;
  std::vector<UpdateImage> updates_;
  // While the update's start runs; a reboot asked meanwhile comes at its end.
  bool installing_ = false;
  bool reboot_asked_ = false;
};

// The report of a field-map cleaning run.
std::string field_map_cleaning_message(const FieldMapCleaningCount& count, FieldMapCleaningMode mode);

}  // namespace Gui
