// The kDose product swath coverage screen (window 193): the product's
// coverage offset (one row of overlap, none, one row of offset or a typed
// number of rows) and coverage pattern, chosen on picture cells, with a
// preview of the combination and the section strip under it. Each choice
// is stored in its own change set. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>

#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/liquid/swath/kdose_swath_coverage_tables.h"

namespace Gui {

class KDoseProductSetupSwathCoverageScreen final : public KDoseProductScreen {
 public:
  static constexpr int kCustomEntry = 1;
  static constexpr int kCustomOffsetButton = 3;
  static constexpr int kFirstPatternButton = 4;

  explicit KDoseProductSetupSwathCoverageScreen(int32_t window_id);
  ~KDoseProductSetupSwathCoverageScreen() override;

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
  int offset_choice() const { return offset_choice_; }
  int pattern_choice() const { return pattern_choice_; }
  // The preview picture of the two choices.
  const char* preview_path() const;
  // Four sections under the custom swath style, else eight.
  int strip_sections() const;

 private:
  // The offset (clamped to −1000..1000) and pattern (1 for one outside
  // 0..2) as the screen's choices; a changed choice reloads the preview.
  void select_coverage(int offset, int pattern);
  void draw_pictures(cairo_t* cr);
  void draw_strip(cairo_t* cr) const;

  std::array<SettingButton, kKDoseSwathCoverageButtonCount> buttons_;
  std::array<TextBoxDescriptor, kKDoseSwathCoverageBoxCount> text_box_rows_;
  std::array<TextBox, kKDoseSwathCoverageBoxCount> text_boxes_;
  std::array<cairo_surface_t*, kKDoseSwathCoverageButtonCount> option_pictures_{};
  bool options_loaded_ = false;
  cairo_surface_t* preview_ = nullptr;
  int coverage_offset_ = 0;
  int coverage_pattern_ = 1;
  int offset_choice_ = 1;
  int pattern_choice_ = 1;
};

}  // namespace Gui
