// The serial number screen (window 181): the display unit's serial number
// (second show parameter 1, or 0) or the Nimbrel module's (3), typed twice.
// Each entry must lie in its serial's range; when both agree the number
// goes to the data processing thread and the previous window shows.
// Leaving before that asks first. GTK thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "gui/config_screen/config_screen.h"

namespace Gui {

class ConfigSerialNumberScreen final : public ConfigScreen {
 public:
  // Editor items.
  static constexpr int kDisplayEntry = 1;
  static constexpr int kDisplayConfirmation = 2;
  static constexpr int kNimbrelEntry = 3;
  static constexpr int kNimbrelConfirmation = 4;

  explicit ConfigSerialNumberScreen(int32_t window_id);

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void back() override;
  // Asks "Are you sure ...?"; proceed gets the pressed button (1 "Yes").
  void confirm_leave(std::function<void(int)> proceed) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  uint32_t first_entry() const { return first_entry_; }

 private:
  uint32_t first_entry_ = 0;
};

}  // namespace Gui
