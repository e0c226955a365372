// The kDose product swath setup screen (window 192): how a pump-controlled
// product is switched section by section: its swath control style, its
// number of sections, the rows of each section ("<", ">" and a rows list
// under the custom style), with links to the offsets (198) and the
// coverage (193). Sections tied to seeding show the planter's own. Every
// edit is one change set. GTK thread only.
#pragma once

#include <array>
#include <string>

#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/liquid/swath/kdose_product_swath_buttons.h"

namespace Gui {

class KDoseProductSetupSwathScreen final : public KDoseProductScreen {
 public:
  static constexpr int kStyleList = 1;
  static constexpr int kCountList = 2;
  static constexpr int kCountEntry = 3;
  static constexpr int kRowsChecks = 6;
  static constexpr int kTableRows = 5;
  static constexpr int kCountButton = 1;
  static constexpr int kOffsetsButton = 2;
  static constexpr int kCoverageButton = 3;
  static constexpr int kFirstTableButton = 4;

  explicit KDoseProductSetupSwathScreen(int32_t window_id);
  ~KDoseProductSetupSwathScreen() override;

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
  // Table row r's "<", ">" and rows box.
  SettingButton& less_button(int r) { return button(kFirstTableButton + 3 * r); }
  SettingButton& more_button(int r) { return button(kFirstTableButton + 1 + 3 * r); }
  SettingButton& rows_button(int r) { return button(kFirstTableButton + 2 + 3 * r); }
  int first_section() const { return first_section_; }
  int shown_count() const { return shown_count_; }
  int item() const;

 private:
  struct SwathState {
    bool exists = false;
    bool editable = false;
    bool custom = false;
    bool tied = false;
    bool dual_ends = false;
    bool hd = false;
    bool meridox = false;
  };
  void read_state();
  void show_values();
  void refresh_table();
  // The rows text and row count of section s.
  std::string section_rows(int s, int* count) const;
  bool more_sections() const;
  // "<" (add false) or ">" (add true) on section s.
  void move_row(int s, bool add, EditResult* result);
  void open_style_list();
  void open_count_list();

  std::array<SettingButton, kKDoseProductSwathButtonCount> buttons_;
  std::array<TextBoxDescriptor, kKDoseProductSwathBoxCount> text_box_rows_;
  std::array<TextBox, kKDoseProductSwathBoxCount> text_boxes_;
  SwathState state_;
  int shown_count_ = 0;
  int first_section_ = 0;
  int selected_section_ = 0;
};

}  // namespace Gui
