// The web setup screen (window 69): display sharing on the port of
// --sharing_port (1219 unless given), either this display sharing its
// screen (the sharing server) or viewing another display unit whose IPv4
// address the operator enters (the viewer), never both. The tiles show the running role and its address; starting the
// viewer turns demo mode off. Below them, the companion app's pairing
// panel. GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/config_screen.h"
#include "gui/data_management/import_export/companion_pairing_panel.h"

namespace Gui {

class ConfigDataWebScreen final : public ConfigScreen {
 public:
  static constexpr int kViewerItem = 1;
  static constexpr int kAddressItem = 2;
  static constexpr int kSharingItem = 3;
  static constexpr int kAddressLength = 15;
  // The pairing panel's key box and its two tiles.
  static constexpr int kPairingKeyBox = 7;
  static constexpr int kNewKeyTile = 3;
  static constexpr int kClearKeyTile = 4;

  explicit ConfigDataWebScreen(int32_t window_id);
  ~ConfigDataWebScreen() override;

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
  int scroll(int direction, int accelerated) override;

  TextBox& text_box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  const CompanionPairingPanel& pairing() const { return pairing_; }

 private:
  // The tiles' texts from the sharing state.
  void refresh();
  int choose_sharing(int row, EditResult* result);
  int choose_viewer(int row, EditResult* result);

  std::array<SettingButton, 5> tiles_;
  std::array<TextBox, 10> boxes_;
  CompanionPairingPanel pairing_;
};

}  // namespace Gui
