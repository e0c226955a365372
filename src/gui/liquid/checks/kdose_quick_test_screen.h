// The kDose quick test (window 146) of one product (param1 0 or 1): the
// start checks of "Press to Test", then the data processing thread's test
// followed through its record (chart, status box, sentence) until its
// results or its failure; every way off a running test stops it and the
// hub (144) opens with the product. In the prepare state the fifth Down in
// a row opens the quick-test settings (147, param3 = product), and every
// later Down at once. GTK thread only.
#pragma once

#include "gui/config_screen/voltage_current_test_screen.h"

struct KDoseQuickTestRecord;

namespace Gui {

class KDoseQuickTestScreen final : public VoltageCurrentTestScreen {
 public:
  static constexpr int kRowsPerResultsPage = 10;
  static constexpr int kStatusBox = 5;

  explicit KDoseQuickTestScreen(int32_t window_id);

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void update_enter_label() override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  void browse_down() override;

  int product_index() const { return product_index_; }
  bool settings_unlocked() const { return settings_presses_ >= kServiceChainDownReleases; }
  float full_scale() const { return full_scale_; }
  float time_left() const { return time_left_; }

 protected:
  int page_step() const override { return kRowsPerResultsPage; }
  int hub_param1() const override { return product_index_; }
  TextArg test_title() const override;
  VcRecordHead record_head(const GuiDataImpl& data) const override;
  void on_record_active(const GuiDataImpl& data) override;
  VcTestEnd end_of_test(const GuiDataImpl& data, int record_state) override;
  int results_row_count(const GuiDataImpl& data) const override;
  void update_progress_text(const GuiDataImpl& data) override;
  bool start_allowed(const GuiDataImpl& data) override;
  void post_start() override;
  void draw_progress(cairo_t* cr, const GuiDataImpl& data) override;
  void draw_results(cairo_t* cr, const GuiDataImpl& data) override;

 private:
  bool metric(const GuiDataImpl& data) const;
  // Elapsed seconds, clamped to the test's length.
  double test_elapsed(const GuiDataImpl& data) const;

  int product_index_ = 0;
  int settings_presses_ = 0;
  float full_scale_ = 0.0f;
  float time_left_ = 0.0f;
  std::string title_;
};

}  // namespace Gui
