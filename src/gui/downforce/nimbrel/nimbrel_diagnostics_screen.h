// The Nimbrel diagnostics screen (window 80): the module diagram coloured
// by status code (a touched component with a problem opens the system log
// filtered to it), five log pages, the hour counters with the service
// counter resets, the module reset, the Nimbrel health check and its
// event log. It reads the GUI data only and posts commands and events;
// while a health check runs, navigation waits for it. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/config_screen/config_screen.h"
#include "gui/downforce/nimbrel/nimbrel_diag_tables.h"

namespace Gui {

class NimbrelDiagnosticsScreen final : public ConfigScreen {
 public:
  static constexpr int kResetModulesTag = 0;
  static constexpr int kCancelCheckTag = 1;
  static constexpr int kWaterFilterTag = 2;
  static constexpr int kCompressorTag = 3;

  explicit NimbrelDiagnosticsScreen(int32_t window_id);
  ~NimbrelDiagnosticsScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  // The frame's texts, a running check's status, then the texts the open
  // page drew last.
  void collect_shown_texts(std::vector<std::string>* texts) override;
  void on_popup_answer(int tag, int button) override;
  void home() override;
  void back() override;
  void tab_pressed(int tab) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  int page() const { return page_; }
  int log_offset() const { return log_offset_; }
  bool rows_above() const { return rows_above_; }
  bool rows_below() const { return rows_below_; }
  bool check_running() const { return check_running_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

 private:
  // The wait popup while a check runs; true when it was shown.
  bool refused_while_checking() const;
  // The diagram, a log page or the hour counters.
  void draw_page(cairo_t* cr);
  void set_page(int page);
  void set_button_style(int i, int style);
  // The log offset clamped and the row flags of the open log page.
  void refresh_log_rows();
  void leave_page();
  void touch_diagram(int area);
  void touch_service_counter(int button_index);

  std::array<SettingButton, kNimbrelDiagButtons> buttons_;
  int page_ = 0;
  int log_offset_ = 0;
  bool rows_above_ = false;
  bool rows_below_ = false;
  bool check_running_ = false;
  std::string status_text_;
  std::vector<std::string> page_texts_;
};

}  // namespace Gui
