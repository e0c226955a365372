// The test stand's advanced settings screen (window 61): how the meter
// motor and blower run, the spacing figure shown, the report's layout and
// header lines, the chart shown after a run, the torque calibration, each
// set through the test stand's setters, and the deletion of the whole test
// log by a command to the data processing thread. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "config/test_stand/test_stand_settings.h"
#include "gui/config_screen/config_screen.h"

namespace Gui {

class ConfigCalvexUltraAdvScreen final : public ConfigScreen {
 public:
  enum ButtonIndex {
    kMotorButton, kBlowerButton, kHeaderButton, kSpacingButton, kPrintButton, kCompletionButton, kTorqueButton,
    kLeftBlank, kMiddleBlank, kClearLogButton, kButtonCount
  };
  enum Editor {
    kNoEditor, kMotorList, kBlowerList, kSpacingList, kPrintList, kCompletionList, kTorqueEntry, kFirstHeaderLine,
    kLastHeaderLine = kFirstHeaderLine + veltrin::config::kTestStandHeaderLines - 1
  };
  static constexpr int kClearLogTag = 0;

  explicit ConfigCalvexUltraAdvScreen(int32_t window_id);
  ~ConfigCalvexUltraAdvScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void on_popup_answer(int tag, int button) override;
  void back() override;
  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

 private:
  const veltrin::config::CalvexUltraSettings& settings() const;
  void show_values();
  void open_list(int item, const char* title, std::span<const char* const> names, uint8_t current);
  void clear_test_log();

  std::array<SettingButton, kButtonCount> buttons_;
};

}  // namespace Gui
