// The rows of the aux sensor calibration: one per position (0 the planter
// module "pdm", 1..53 the rows) that reports aux readings, with its three
// raw readings (raw x 0.5 - 25, in percent) beside the gain and offset the
// configuration holds for each. A gain or offset cell opens its editor on
// the calibration screen. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/sections/core/section.h"
#include "gui/sections/core/section_producer.h"

namespace veltrin::config {
class PlanterConfig;
}

namespace Gui {

inline constexpr int kFirmerPositions = 54;
inline constexpr int kFirmerColumns = 10;
inline constexpr int kFirmerCalibrationCells = 6;
inline constexpr int32_t kFirmerCalWindow = 180;

// The shown percentage of a raw aux byte.
double firmer_raw_percent(uint8_t raw);

class FirmerPinSection final : public Section {
 public:
  explicit FirmerPinSection(int position);
  ~FirmerPinSection() override = default;

  // Cell k (0..5) opens the editor of item k + 1 for this position.
  void button_pressed(int32_t index) override;
  // The three raw readings (Aux 1, 2, 3) and the configuration's values.
  void show(GtkWidget* widget, const std::array<uint8_t, 3>& raw, const veltrin::config::PlanterConfig& config);
  int position() const { return position_; }

 private:
  int position_;
};

class FirmerPinProducer final : public SectionProducer {
 public:
  FirmerPinProducer();
  ~FirmerPinProducer() override;

  // A position is shown while any of its three raw bytes is not 0.
  void update(GuiData data) override;
  void produce(std::vector<Section*>& sections) override;

  FirmerPinSection& row(int position) { return *rows_[static_cast<std::size_t>(position)]; }
  bool shown(int position) const { return shown_[static_cast<std::size_t>(position)]; }

 private:
  std::array<std::unique_ptr<FirmerPinSection>, kFirmerPositions> rows_;
  std::array<bool, kFirmerPositions> shown_{};
};

}  // namespace Gui
