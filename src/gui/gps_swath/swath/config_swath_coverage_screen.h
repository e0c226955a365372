// The swath coverage pattern screen (window 39): four coverage offsets
// (none, half a row, one row, custom) and three coverage patterns as
// picture buttons, and a view of the resulting coverage. Every choice is
// written to the active crop's planter and then to the main swath control,
// except in crop mode with an inactive crop. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
class PlanterConfig_SwathControl;
}  // namespace veltrin::config

namespace Gui {

// The view picture's number, 1 to 12, for an offset choice (0 none, 1 half
// row, 2 one row, 3 custom) and a coverage pattern.
int swath_coverage_view(int offset_choice, int pattern);

class ConfigSwathCoverageScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 7;
  static constexpr int kTextBoxes = 9;
  static constexpr int kCropMode = 1;
  static constexpr int kCustomEntry = 2;
  static constexpr int kCustomButton = 3;
  static constexpr int kFirstPatternButton = 4;

  explicit ConfigSwathCoverageScreen(int32_t window_id);
  ~ConfigSwathCoverageScreen() override;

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
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  int offset_choice() const { return offset_choice_; }
  int pattern() const { return pattern_; }
  int view() const { return swath_coverage_view(offset_choice_, pattern_); }
  bool crop_mode() const { return crop_mode_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  const veltrin::config::PlanterConfig_SwathControl& shown_swath() const;
  bool writes_main() const;
  EditResult write_offset(uint32_t offset);
  EditResult write_pattern(int pattern);
  cairo_surface_t* load(const char* path) const;
  void leave_item();

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  std::array<cairo_surface_t*, kButtons> option_pictures_{};
  bool options_loaded_ = false;
  cairo_surface_t* view_picture_ = nullptr;
  int offset_choice_ = -1;
  int pattern_ = -1;
  uint32_t offset_ = 0;
  bool crop_mode_ = false;
};

}  // namespace Gui
