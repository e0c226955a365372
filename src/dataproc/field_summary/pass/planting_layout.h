// What the planting step reads of the planter configuration, worked out
// once per configuration: per row whether its exit has an active row,
// whether its active flag is set and the hybrid slot of each tank; per slot
// the configured hybrid; the widths.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace veltrin::config {
class PlanterConfig;
class PlanterConfig_Crop_SeedHybrid;
}  // namespace veltrin::config

struct PlantingLayout {
  static constexpr int kRows = 54;
  static constexpr int kSlots = 4;
  static constexpr int kTanks = 4;

  struct Row {
    bool exit_active = false;                   // its exit (0/1 or 2) has an active row
    bool flagged = false;                       // its active flag is set: it counts only while planting
    std::array<int8_t, kTanks> slot_by_tank{};  // -1: no slot
  };

  int rows = 0;  // the configured rows, at most 54
  double row_width_ft = 0.0;
  double planter_width_ft = 0.0;
  std::array<Row, kRows> row{};
  // The configured hybrid of each slot; the empty hybrid where none is set.
  std::array<const veltrin::config::PlanterConfig_Crop_SeedHybrid*, kSlots> hybrid{};
  // The slot's hybrid has a catalogue name and assigned rows.
  std::array<bool, kSlots> hybrid_counts{};
};

PlantingLayout planting_layout(const veltrin::config::PlanterConfig& config);

// The layout of the configuration last given, worked out again when the
// configuration changes. Holds the configuration that its hybrids point into.
class PlantingLayoutCache {
 public:
  const PlantingLayout& layout_of(const std::shared_ptr<const veltrin::config::PlanterConfig>& config);
  // Grows each time the layout is worked out; 0 before the first.
  uint64_t generation() const { return generation_; }

 private:
  std::shared_ptr<const veltrin::config::PlanterConfig> config_;
  uint64_t generation_ = 0;
  PlantingLayout layout_;
};
