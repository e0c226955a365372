// The kRotor insecticide row adjustment and set point screen (window 30):
// with param1 2 the eight set points, each edited on a keypad; otherwise
// each planter row's flow adjustment in whole percent (within +-15), six
// rows a page, kept in a working list until Enter stores all 54. GTK thread
// only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigKRotorInsecticideRowAdjustScreen final : public ConfigScreen {
 public:
  static constexpr int kSetPointEntry = 2;
  static constexpr int kSetPoints = 8;
  static constexpr int kRowsPerPage = 6;
  static constexpr int kRows = 54;
  static constexpr int kButtons = 21;
  static constexpr int kBoxes = 13;
  static constexpr int kFirstMinus = 8;
  static constexpr int kFirstPlus = 14;
  static constexpr int kResetButton = 20;

  explicit ConfigKRotorInsecticideRowAdjustScreen(int32_t window_id);
  ~ConfigKRotorInsecticideRowAdjustScreen() override;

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
  TextBox& box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  bool set_point_mode() const { return set_point_mode_; }
  int page() const { return page_; }
  int page_count() const { return page_count_; }
  bool changed() const { return changed_; }
  float working(int row) const { return working_[static_cast<std::size_t>(row)]; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  // The planter's rows the screen adjusts.
  int shown_rows() const;
  double shown_rate(double pounds_per_acre) const;

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBox, kBoxes> boxes_;
  std::array<float, kRows> working_{};
  bool set_point_mode_ = false;
  bool changed_ = false;
  int page_ = 0;
  int page_count_ = 1;
  int edited_set_point_ = -1;
  int entry_item_ = 0;
  int32_t units_ = 0;
};

}  // namespace Gui
