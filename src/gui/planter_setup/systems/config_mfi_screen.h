// The companion module settings screen (window 135): the serial number of
// the companion accessory module (CLM) typed twice in two number entries;
// when both agree the previous window shows again. The agreed number is
// not kept or sent anywhere. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace Gui {

class ConfigMFIScreen final : public ConfigScreen {
 public:
  // Editor items.
  static constexpr int kSerialEntry = 1;
  static constexpr int kSerialConfirmation = 2;

  explicit ConfigMFIScreen(int32_t window_id);

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  int32_t first_entry() const { return first_entry_; }

 private:
  int32_t first_entry_ = 0;
};

}  // namespace Gui
