// The kDose HD pump calibration (window 148) of one product (param3 0 or
// 1): the minimum and maximum application rates with their speeds, checked
// against what each kDose HD module can deliver, start the data processing
// thread's calibration after a confirmation; the run is followed through
// its record (the product's diagnostics page in its pump calibration view
// while it runs) to the proposed calibration points, which are saved all
// together or not at all; the results show the current and proposed
// points briefly or above the table of every measured step. The fifth Down
// in a row opens the settings (149).
// GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/widgets/text_box.h"

struct KDosePumpCalibrationRecord;

namespace Gui {

// The per-module flow range (gal/min) of the product at a rate and speed.
std::pair<float, float> kdose_module_flow_range(const GuiDataImpl& data, int product, float rate, float speed);

// The proposed calibration: both points in one change set, all or nothing.
veltrin::config::ValidationResult save_pump_calibration(
    const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>& handle, unsigned product, uint32_t min_duty,
    float min_flow, uint32_t max_duty, float max_flow);

class KDosePumpCalibrationScreen final : public KDoseProductScreen {
 public:
  enum State { kNotShown = -1, kPrepare, kStartSent, kInProgress, kComplete, kFailed, kJumpedTo };
  static constexpr int kButtons = 17;
  static constexpr int kBoxes = 27;
  static constexpr int kHeadlineBox = 6;
  static constexpr int kDetailedSaveButton = 16;
  static constexpr int kPumpShownResultsStyle = 11;
  static constexpr int kStartButton = 13;
  static constexpr int kSaveButton = 15;
  static constexpr int kConfirmTag = 0;
  static constexpr uint32_t kFirstRunNumber = 0x87B47F5Au;

  explicit KDosePumpCalibrationScreen(int32_t window_id);
  ~KDosePumpCalibrationScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void home() override;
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

  State state() const { return state_; }
  uint32_t run_number() const { return run_number_; }
  float module_min_flow() const { return module_min_flow_; }
  float module_max_flow() const { return module_max_flow_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  bool brief_view() const { return brief_view_; }
  // The detailed table's area, in screen coordinates.
  static Rect table_area();
  // The text boxes of the results views, into the screen's table.
  static void add_results_boxes(std::array<TextBoxDescriptor, kBoxes>* rows);
  // The proposed points, as shown on the results view.
  uint32_t proposed_min_duty() const { return proposed_min_duty_; }
  float proposed_min_flow() const { return proposed_min_flow_; }
  uint32_t proposed_max_duty() const { return proposed_max_duty_; }
  float proposed_max_flow() const { return proposed_max_flow_; }

 private:
  const KDosePumpCalibrationRecord* record() const;
  void follow_record();
  void take_proposed_results();
  void press_to_calibrate();
  void send_start();
  void send_stop() const;
  void abort_test_if_running();
  // abort_test_if_running, back to the prepare state with a forced update,
  // then the common end of an edit (a wizard's next step, the previous
  // window after a "param1" of 1, or the closed editor).
  void abort_and_prepare();
  void save();
  // The flow-constant range (gal/min), widened by the run's allowed errors.
  std::pair<double, double> flow_range() const;
  // A refusal's popup, or empty when the module flows can be delivered.
  std::string pump_flow_refusal(float rate, float speed) const;
  void set_state(State state);
  // The results views (kdose_pump_calibration_results.cpp): what they show of the run.
  void show_results();
  void show_proposed_pair(bool minimum, int duty_button, int flow_button, bool third_line);
  // The pair passes the checks of a save.
  bool pair_valid(bool minimum) const;
  // "Passed", "Failed", "Detailed Results" or none.
  const char* title_suffix() const;
  void set_pump_calibration_title();
  // One debug-log line "KDosePumpCalibrationScreen::<where> ..." with d_kdose_health_check.
  void log_state(const char* where) const;
  void show_view();

  std::array<SettingButtonDescriptor, kButtons> rows_{};
  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, kBoxes> box_rows_{};
  std::array<TextBox, kBoxes> boxes_;
  uint32_t run_number_ = kFirstRunNumber;
  State state_ = kNotShown;
  float min_rate_ = 0, min_speed_ = 0, max_rate_ = 0, max_speed_ = 0;
  float pump_min_flow_ = 0, pump_max_flow_ = 0, module_min_flow_ = 0, module_max_flow_ = 0;
  double flow_lower_limit_ = 0, flow_upper_limit_ = 0;
  uint32_t proposed_min_duty_ = 0, proposed_max_duty_ = 0;
  float proposed_min_flow_ = 0, proposed_max_flow_ = 0;
  bool min_edited_ = false, max_edited_ = false;
  bool has_results_ = false;
  bool min_found_ = false, max_found_ = false;
  bool brief_view_ = true;
  bool module_view_ = false;
  int settings_presses_ = 0;
};

}  // namespace Gui
