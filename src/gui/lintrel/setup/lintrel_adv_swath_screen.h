// The Lintrel advanced swath tools (window 78): boundary recording,
// simulated headlands, the switch of how coverage is drawn, the planter
// direction change and shortcuts to four setup screens. No editors: every
// action is a button. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/lintrel/setup/lintrel_adv_swath_tables.h"
#include "gui/shared/setup_data/headlands_entry.h"

namespace Gui {

class LintrelAdvSwathScreen final : public ConfigScreen {
 public:
  static constexpr int kCoverageBox = 5;

  explicit LintrelAdvSwathScreen(int32_t window_id);
  ~LintrelAdvSwathScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int redraw) override;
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

  bool coverage_always() const { return coverage_always_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return boxes_[static_cast<std::size_t>(i)]; }

 private:
  static bool field_has_boundary(const GuiData& data);
  void act_on_headlands(HeadlandsEntry::Verdict verdict);

  std::array<SettingButton, kLintrelAdvSwathButtonCount> buttons_;
  std::array<TextBoxDescriptor, kLintrelAdvSwathBoxCount> box_rows_;
  std::array<TextBox, kLintrelAdvSwathBoxCount> boxes_;
  std::array<cairo_surface_t*, 2> pictures_{};
  bool pictures_tried_ = false;
  HeadlandsEntry headlands_;
  bool coverage_always_ = false;
};

}  // namespace Gui
