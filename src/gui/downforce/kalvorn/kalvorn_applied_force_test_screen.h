// The Kalvorn applied force tests: the standard test (window 118) lifts
// every row unit with a fixed force and lowers them one after another, the
// advanced test (window 116) lifts and lowers one row unit at a time.
// While a test runs the screen animates where each row unit should be, so
// that the operator can compare it with the planter, with the progress and
// the supply pressure below; at the end it asks to verify the movements.
// Cancel returns to the hub. GTK thread only.
#pragma once

#include <optional>
#include <string>

#include "gui/downforce/kalvorn/kalvorn_test_base.h"
#include "packets/gui_test_records.h"

namespace Gui {

class KalvornForceTestScreen : public KalvornTestBase {
 public:
  KalvornForceTestScreen(int32_t window_id, bool advanced);

  // Seconds since the record's start while in progress, else 0.
  float test_seconds() const { return test_seconds_; }

 protected:
  int record_state(const GuiDataImpl& data) const override;
  std::vector<int32_t> start_payload(const GuiDataImpl& data) const override;
  std::string failure_text(const GuiDataImpl& data, int record_state) const override;
  void update_texts(const GuiDataImpl& data) override;
  bool shows_image(int state) const override;
  void state_shown(int state) override;
  void draw_content(cairo_t* cr, const GuiDataImpl& data, int state) override;

 private:
  const GuiKalvornForceTestRecord& record(const GuiDataImpl& data) const;
  void draw_rows(cairo_t* cr, const GuiDataImpl& data);

  bool advanced_;
  float test_seconds_ = 0.0f;
};

class KalvornAppliedForceTestScreen final : public KalvornForceTestScreen {
 public:
  explicit KalvornAppliedForceTestScreen(int32_t window_id) : KalvornForceTestScreen(window_id, false) {}
};

class KalvornAdvancedAppliedForceTestScreen final : public KalvornForceTestScreen {
 public:
  explicit KalvornAdvancedAppliedForceTestScreen(int32_t window_id) : KalvornForceTestScreen(window_id, true) {}
};

// "Supply Pressure: %.0f %s" in psi, or in kPa on a metric display;
// "Supply Pressure: --" before any module reported it.
std::string kalvorn_supply_pressure_text(std::optional<float> psi, bool metric);

}  // namespace Gui
