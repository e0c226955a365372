// The rows of the load-pin calibration screen (window 7): one section per
// planter row with its number, live load, calibration factor and state,
// and two touch areas (the factor, the state). The producer owns the 54
// rows and shows those with a valid reading, an ignored sensor on an active
// row or a faulted sensor. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/sections/core/section.h"
#include "gui/sections/core/section_producer.h"
#include "packets/down_force_blocks.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class KVPinSection final : public Section {
 public:
  static constexpr int kFactorButton = 0;
  static constexpr int kStateButton = 1;
  static constexpr int kRowBox = 0;
  static constexpr int kReadingBox = 1;
  static constexpr int kFactorBox = 2;
  static constexpr int kStateBox = 3;

  explicit KVPinSection(int row);

  // Copies the row's status and values; metric shows the load in kg.
  void refresh(const DownForceRowStatus& status, const veltrin::config::PlanterConfig& config, bool metric);
  void button_pressed(int32_t index) override;

  int row() const { return row_; }
  bool ignored() const { return ignored_; }

 private:
  void ask_disable() const;

  int row_;
  bool valid_ = false;
  bool ignored_ = false;
  bool faulted_ = false;
  bool kalvorn_ = false;
  int32_t make_ = 0;
  float factory_factor_ = 0.0f;
};

class KVPinProducer final : public SectionProducer {
 public:
  KVPinProducer();

  void update(GuiData data) override;
  void produce(std::vector<Section*>& sections) override;

  KVPinSection& row(int r) { return *rows_[static_cast<std::size_t>(r)]; }
  bool visible(int r) const { return visible_[static_cast<std::size_t>(r)]; }

 private:
  std::array<std::unique_ptr<KVPinSection>, kDownForceBlockRows> rows_;
  std::array<bool, kDownForceBlockRows> visible_{};
};

// A valid reading, else an ignored sensor on an active planter row, else a
// faulted sensor.
bool kv_pin_row_listed(const DownForceRowStatus& status, const veltrin::config::PlanterConfig& config, int row);

}  // namespace Gui
