// The planter model: the chain of elements from the GPS antenna through
// the tractor, its articulation joint and rear section and the hitch to the
// planter, and the elements attached to the planter (seed-exit lines, drive
// sections, serial drives, swath sections, rows and the product sections
// of two products). Each fix's antenna state is carried along the chain and
// then to every attachment. All elements live in fixed arrays; nothing is
// allocated after construction.
#pragma once

#include <array>
#include <cstdint>

#include "planter_model/heading_trig_cache.h"
#include "planter_model/planter_element.h"
#include "planter_model/planter_model_config.h"

namespace veltrin::planting::planter_model {

inline constexpr int kPlanterModelChainElements = 6;
inline constexpr int kPlanterModelExitLines = 6;

// A row carries the swath section it belongs to (-1 for none).
struct PlanterRowElement : PlanterElement {
  using PlanterElement::PlanterElement;
  int8_t swath_section_index = kNoSection;
};

class PlanterModel {
 public:
  PlanterModel();
  PlanterModel(const PlanterModel&) = delete;
  PlanterModel& operator=(const PlanterModel&) = delete;

  // Rebuilds every element when the record differs from the one in force
  // in its first kPlanterModelConfigCompared bytes; the states are kept.
  void set_configuration(const PlanterModelConfig& config);
  // Carries the antenna state along the chain to the planter.
  void update_chain(const PlanterElementState& root);
  // Carries the planter's state to every attached element in use.
  void update_attachments();

  const PlanterModelConfig& configuration() const { return config_; }

  const PlanterElement& antenna() const { return chain_[0]; }
  const PlanterElement& tractor_origin() const { return chain_[1]; }
  const PlanterElement& articulation_joint() const { return chain_[2]; }
  const PlanterElement& rear_section() const { return chain_[3]; }
  const PlanterElement& hitch() const { return chain_[4]; }
  const PlanterElement& planter() const { return chain_[5]; }
  // Left, centre and right of exit line 1, then of exit line 2.
  const PlanterElement& exit_line(int i) const { return exits_[i]; }
  const PlanterElement& drive_section(int i) const { return drives_[i]; }
  const PlanterElement& serial_drive(int i) const { return serial_drives_[i]; }
  int active_drive_count() const { return active_drive_count_; }
  int seeding_drive_count() const { return seeding_drive_count_; }
  // The planter control thread writes the section states it keeps.
  PlanterElement& swath_section(int i) { return swath_sections_[i]; }
  const PlanterElement& swath_section(int i) const { return swath_sections_[i]; }
  int swath_section_count() const { return swath_section_count_; }
  const PlanterRowElement& row(int i) const { return rows_[i]; }
  int row_count() const { return row_count_; }
  const PlanterElement& product_section(int product, int i) const { return product_sections_[product][i]; }
  int product_section_count(int product) const { return product_section_counts_[product]; }
  int product_count() const { return product_count_; }
  // The elements whose state is valid.
  int element_count() const;

 private:
  void rebuild();

  PlanterModelConfig config_{};
  std::array<PlanterElement, kPlanterModelChainElements> chain_;
  std::array<PlanterElement, kPlanterModelDriveSections> drives_;
  std::array<PlanterElement, kPlanterModelSerialDrives> serial_drives_;
  int active_drive_count_ = 0;
  int seeding_drive_count_ = 0;
  std::array<PlanterElement, kPlanterModelRows> swath_sections_;
  int swath_section_count_ = 0;
  std::array<PlanterRowElement, kPlanterModelRows> rows_;
  int row_count_ = 0;
  std::array<std::array<PlanterElement, kPlanterModelRows>, kPlanterModelProducts> product_sections_;
  std::array<int, kPlanterModelProducts> product_section_counts_{};
  int product_count_ = 0;
  std::array<PlanterElement, kPlanterModelExitLines> exits_;
  HeadingTrigCache trig_;
};

}  // namespace veltrin::planting::planter_model
