// The tiles of the seed hybrids screen: one tile per hybrid slot showing
// the slot's title, its hybrid's name, rows, shape, lot and seeds per unit,
// a filler tile beside them, and the producer that lays them out by drive
// and hybrid mode. A tap on a slot tile opens the hybrid edit screen for
// that slot. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/sections/core/section.h"
#include "gui/sections/core/section_producer.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

inline constexpr int kHybridListSlots = 4;

// How the drive and the hybrid mode shape the list.
struct HybridListFlags {
  bool multi_hybrid = false;
  bool single = false;
  bool dual = false;
};

HybridListFlags hybrid_list_flags(const veltrin::config::PlanterConfig& config);

class HybridListItem final : public Section {
 public:
  static constexpr int kTitleBox = 0;
  static constexpr int kRowsBox = 1;
  static constexpr int kShapeBox = 2;
  static constexpr int kLotBox = 3;
  static constexpr int kSeedsBox = 4;

  explicit HybridListItem(int slot);
  ~HybridListItem() override = default;

  void show(const veltrin::config::PlanterConfig& config, const HybridListFlags& flags, bool metric);
  void button_pressed(int32_t index) override;
  int slot() const { return slot_; }

 private:
  int slot_;
  std::string title_;
  std::string rows_;
  std::string seeds_;
};

class HybridListFiller final : public Section {
 public:
  HybridListFiller();
  ~HybridListFiller() override = default;
};

class HybridListProducer final : public SectionProducer {
 public:
  HybridListProducer();
  ~HybridListProducer() override = default;

  void update(GuiData data) override;
  void produce(std::vector<Section*>& sections) override;

  HybridListItem& item(int slot) { return *items_[static_cast<std::size_t>(slot)]; }
  const HybridListFlags& flags() const { return flags_; }

 private:
  std::array<std::unique_ptr<HybridListItem>, kHybridListSlots> items_;
  HybridListFiller filler_;
  HybridListFlags flags_;
};

}  // namespace Gui
