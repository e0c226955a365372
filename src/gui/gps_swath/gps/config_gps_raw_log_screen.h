// The raw GPS snapshot screen (window 75): one second of raw GPS input as
// text, shown once the data communication thread has sent its last piece;
// until then a popup asks to wait, and its "Cancel" leaves. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "packets/gui_popup.h"

namespace Gui {

class ConfigGPSRawLogScreen final : public ConfigScreen {
 public:
  static constexpr int kTextBoxes = 2;
  static constexpr int kSnapshotBox = 1;
  static constexpr int kSnapshotLines = 64;
  static constexpr const char* kWaitText = "Collecting GPS snapshot. Please wait...";

  explicit ConfigGPSRawLogScreen(int32_t window_id);
  ~ConfigGPSRawLogScreen() override;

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
  int scroll(int direction, int accelerated) override;

  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }

 private:
  void withdraw_wait_popup();

  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  Popup wait_popup_;
  bool waiting_ = false;
};

}  // namespace Gui
