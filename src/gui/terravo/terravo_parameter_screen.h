// The Terravo Express parameter screen (window 84): the prescription
// attributes of the loaded field model five at a time, with their kind and
// area-weighted average; a touch on a name chooses the attribute whose
// rates the Terravo Express screen edits, one on the kind switches it
// between liquid and seeding. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/terravo/terravo_parameter_tables.h"

namespace Gui {

class TerravoParameterScreen final : public ConfigScreen {
 public:
  static constexpr int kRows = 5;

  explicit TerravoParameterScreen(int32_t window_id);
  ~TerravoParameterScreen() override;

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
  int top_row() const { return top_row_; }
  bool more_below() const { return more_below_; }

 private:
  void refresh();

  std::array<SettingButtonDescriptor, kTerravoParameterPanelCount> button_rows_;
  std::array<SettingButton, kTerravoParameterPanelCount> buttons_;
  TextBoxDescriptor title_row_;
  TextBox title_box_;
  int top_row_ = 0;
  bool more_below_ = false;
  bool metric_ = false;
};

}  // namespace Gui
