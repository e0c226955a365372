// The Kalvorn voltage/current test (window 120): the test cycles power to
// each Kalvorn valve and the screen shows, per row module, the idle and
// active supply voltage and their drop, coloured by the test's limits,
// under a passed or failed heading. Cancel and Up go back one window in
// every state. GTK thread only.
#pragma once

#include "gui/downforce/kalvorn/kalvorn_test_base.h"
#include "gui/downforce/kalvorn/kalvorn_vc_results.h"

namespace Gui {

class KalvornVoltageCurrentTestScreen final : public KalvornTestBase {
 public:
  // The fixed start values: hold pressure (psi), hold and ramp times
  // (quarter seconds).
  static constexpr std::array<int32_t, 3> kStartValues{3100, 25, 20};

  explicit KalvornVoltageCurrentTestScreen(int32_t window_id);

  void browse_up() override;

  // What the results table reads besides the record.
  static KalvornVcInputs results_inputs(const GuiDataImpl& data);

 protected:
  int record_state(const GuiDataImpl& data) const override;
  std::vector<int32_t> start_payload(const GuiDataImpl& data) const override;
  std::string failure_text(const GuiDataImpl& data, int record_state) const override;
  void update_texts(const GuiDataImpl& data) override;
  bool shows_image(int state) const override;
  void state_shown(int state) override;
  void prepare_draw(const GuiDataImpl& data, int state) override;
  void draw_content(cairo_t* cr, const GuiDataImpl& data, int state) override;

 private:
  void draw_results(cairo_t* cr, const GuiDataImpl& data);
};

}  // namespace Gui
