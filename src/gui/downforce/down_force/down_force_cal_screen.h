// The load-pin calibration screen (window 7): the planter's load sensors
// row by row with their live load, calibration factor and state. Enter
// zeroes them all (after a question), a row's factor opens its keypad,
// and its state takes the sensor out of use (after a question) or puts it
// back. Factors and the enabled state are change sets; the zeroing and
// the re-enabling are downforce commands. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/downforce/down_force/down_force_cal_header.h"
#include "gui/sections/core/section_list.h"

namespace Gui {

class KVPinProducer;

class DownForceCalScreen final : public ConfigScreen {
 public:
  static constexpr int kFactorEntry = 1;
  static constexpr int kZeroAllTag = 0;

  explicit DownForceCalScreen(int32_t window_id);
  ~DownForceCalScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  void on_popup_answer(int tag, int button) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  int edited_row() const { return edited_row_; }
  SectionList& list() { return list_; }
  KVPinProducer& producer() { return *producer_; }
  TextBox& header_box(int i) { return header_[static_cast<std::size_t>(i)]; }

 private:
  SectionList list_;
  KVPinProducer* producer_;
  std::array<TextBox, kDownForceCalHeaderBoxCount> header_;
  int edited_row_ = 0;
};

// The stored factor of an entry (the factor × 1000): divided by 1000 and
// clamped to 0.01 .. 0.5; an entry that is no decimal number (an exponent
// or hex too) counts as 0.
float load_pin_factor_of_entry(const char* text);

}  // namespace Gui
