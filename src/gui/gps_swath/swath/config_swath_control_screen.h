// The swath section setup screen (window 36): the control style, section
// count, timing calibration state and coverage pattern along the top, and
// five lines of sections (their rows, moved with "<" and ">") or, for
// custom electric clutches, of rows (their clutch output and section). Every
// edit is one change set. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "gui/config_screen/config_screen.h"
#include "gui/gps_swath/swath/swath_control_buttons.h"
#include "gui/shared/setup_data/swath_section_map.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigSwathControlScreen final : public ConfigScreen {
 public:
  static constexpr int kTextBoxes = 3 + 2 * kSwathControlSectionRows;
  // Items.
  static constexpr int kSectionRowsList = 1;
  static constexpr int kSectionCountList = 2;
  static constexpr int kSectionCountEntry = 3;
  static constexpr int kRowSectionList = 4;
  static constexpr int kRowOutputList = 5;
  // Buttons.
  static constexpr int kStyleButton = 0;
  static constexpr int kCountButton = 1;
  static constexpr int kCalibrationButton = 2;
  static constexpr int kCoverageButton = 3;
  static constexpr int kFirstLineButton = 4;
  static constexpr int kFirstOutputButton = 19;

  explicit ConfigSwathControlScreen(int32_t window_id);
  ~ConfigSwathControlScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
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

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  int first_line() const { return first_line_; }
  int selected() const { return selected_; }
  bool row_mode() const;

 private:
  const veltrin::config::PlanterConfig& config() const;
  int list_length() const;
  void show_top_values();
  void show_section_line(int k);
  void show_row_line(int k);
  void show_lines();
  // The guard popups of the top buttons; true when the touch may go on.
  bool may_edit_sections() const;
  bool refuses_hydraulic(EditResult* result) const;
  int touch_button(int button_index, EditResult* result);
  int move_row(int line, bool add, EditResult* result);
  // The row map edits build on: the one last sent until the configuration
  // shows it, else the configuration's.
  RowSwathSections row_map();
  // Lets the sent row map go once the configuration holds it.
  void drop_shown_row_map();
  // Sends the whole row map as one change set and holds it when valid.
  void send_row_map(const RowSwathSections& map, EditResult* result);

  std::array<SettingButton, kSwathControlButtonCount> buttons_;
  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  int units_ = 0;
  bool style_enabled_ = false;
  bool custom_sections_ = false;
  int first_line_ = 0;
  // The row map sent last, until the GTK thread's configuration holds it: an
  // edit made before then would otherwise undo the one sent.
  std::optional<RowSwathSections> sent_row_map_;
  int selected_ = 0;
  bool shown_once_ = false;
};

}  // namespace Gui
