// The switch toggle test screen (window 174): per in-cab switch how often it
// changed between off, on and auto since the counters were last cleared,
// refreshed every GUI tick; Enter asks the data processing thread to clear
// the counters. GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/config_screen.h"
#include "gui/sections/core/section_list.h"
#include "gui/sections/service/switch_toggle_sections.h"

namespace Gui {

class SwitchToggleTestScreen final : public ConfigScreen {
 public:
  static constexpr int kHeaders = kSwitchToggleColumns;

  explicit SwitchToggleTestScreen(int32_t window_id);
  ~SwitchToggleTestScreen() override;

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

  SectionList& list() { return list_; }
  SwitchToggleCounterProducer& producer() { return *producer_; }
  TextBox& header(int i) { return headers_[static_cast<std::size_t>(i)]; }

 private:
  SectionList list_;
  SwitchToggleCounterProducer* producer_;
  std::array<TextBoxDescriptor, kHeaders> header_rows_;
  std::array<TextBox, kHeaders> headers_;
};

}  // namespace Gui
