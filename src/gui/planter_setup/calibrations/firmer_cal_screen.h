// The aux sensor calibration screen (window 180): the positions that report
// aux readings, each with its three raw readings and the six gains and
// offsets the configuration holds; a cell reopens the screen on its
// position with the editor of that value. GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/config_screen.h"
#include "gui/sections/core/section_list.h"
#include "gui/sections/service/firmer_pin_sections.h"

namespace Gui {

class FirmerCalScreen final : public ConfigScreen {
 public:
  static constexpr int kHeaders = kFirmerColumns;

  explicit FirmerCalScreen(int32_t window_id);
  ~FirmerCalScreen() override;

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

  int position() const { return position_; }
  SectionList& list() { return list_; }
  FirmerPinProducer& producer() { return *producer_; }
  TextBox& header(int i) { return headers_[static_cast<std::size_t>(i)]; }

 private:
  SectionList list_;
  FirmerPinProducer* producer_;
  std::array<TextBoxDescriptor, kHeaders> header_rows_;
  std::array<TextBox, kHeaders> headers_;
  int32_t shown_position_ = 0;
  int position_ = 0;
};

}  // namespace Gui
