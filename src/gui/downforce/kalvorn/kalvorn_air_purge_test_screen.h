// The Kalvorn air purge test (window 117): the test cycles power to each
// Kalvorn valve so that the cylinders push their trapped air out. The
// start asks first when the supply pressure is not above the hold
// pressure; a test started anyway ("Ignore") is aborted when the pressure
// is still too low 20 s after the test turned active. Cancel returns to
// the hub. GTK thread only.
#pragma once

#include "gui/downforce/kalvorn/kalvorn_test_base.h"

namespace Gui {

class KalvornAirPurgeTestScreen final : public KalvornTestBase {
 public:
  // The tag of the low supply pressure popup.
  static constexpr int kLowPressureTag = 1;
  // A started test the pressure never rose for is aborted this long after
  // its start.
  static constexpr int64_t kLowPressureAbortUs = 20'000'000;

  explicit KalvornAirPurgeTestScreen(int32_t window_id);

  void on_popup_answer(int tag, int button) override;

  bool ignoring_low_pressure() const { return ignore_low_pressure_; }

 protected:
  int record_state(const GuiDataImpl& data) const override;
  std::vector<int32_t> start_payload(const GuiDataImpl& data) const override;
  std::string failure_text(const GuiDataImpl& data, int record_state) const override;
  void update_texts(const GuiDataImpl& data) override;
  bool shows_image(int state) const override;
  void state_shown(int state) override;
  bool start_ready(const GuiDataImpl& data) override;

 private:
  bool ignore_low_pressure_ = false;
};

}  // namespace Gui
