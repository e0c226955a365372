// The counters of the current field on the counter details screen: a
// 528 x 154 panel with the field's area, seeds or units, start date and
// planting time over the column headers, then one 32-pixel row per named
// hybrid, the no-hybrid row, one per named liquid product and the liquid
// total; the rows draw no separators, so they read as one table. Shown in
// every system mode. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gui/gui_data/gui_data.h"
#include "gui/sections/core/section.h"
#include "gui/sections/core/section_producer.h"

namespace Gui {

inline constexpr int32_t kFieldCounterSectionHeight = 154;
inline constexpr int32_t kCounterRowHeight = 32;
inline constexpr int kFieldCounterHybridRows = 16;
inline constexpr int kFieldCounterProductRows = 8;

class FieldCounterStatusSection : public Section {
 public:
  static constexpr int kTitleBox = 0;
  static constexpr int kAreaLabel = 1;
  static constexpr int kAmountLabel = 2;
  static constexpr int kRowsAreaHeader = 6;
  static constexpr int kAreaValue = 8;
  static constexpr int kAmountValue = 9;
  static constexpr int kDateValue = 10;
  static constexpr int kTimeValue = 11;

  FieldCounterStatusSection();

  void update(GuiData data);
};

// A hybrid row (index 0..15), the no-hybrid row (index -1) or a liquid
// product row (index 0..7 with is_product).
class HybridCounterSection : public Section {
 public:
  static constexpr int kRowLabel = 0;
  static constexpr int kNameValue = 1;
  static constexpr int kAreaValue = 2;
  static constexpr int kAmountValue = 3;

  HybridCounterSection(int32_t index, bool is_product);

  void update(GuiData data);

  int32_t index() const { return index_; }
  bool is_product() const { return is_product_; }
  bool has_data() const { return has_data_; }

 private:
  int32_t index_;
  bool is_product_;
  bool has_data_ = false;
};

class TotalLiquidCounterSection : public Section {
 public:
  static constexpr int kTotalValue = 1;

  TotalLiquidCounterSection();

  void update(GuiData data);
};

class FieldCounterStatus : public SectionProducer {
 public:
  FieldCounterStatus();

  void update(GuiData data) override;
  void produce(std::vector<Section*>& sections) override;

  FieldCounterStatusSection& field() { return field_; }
  HybridCounterSection& hybrid(int i) { return hybrids_[static_cast<std::size_t>(i)]; }
  HybridCounterSection& no_hybrid() { return no_hybrid_; }
  HybridCounterSection& product(int i) { return products_[static_cast<std::size_t>(i)]; }
  TotalLiquidCounterSection& total() { return total_; }

 private:
  FieldCounterStatusSection field_;
  std::array<HybridCounterSection, kFieldCounterHybridRows> hybrids_;
  HybridCounterSection no_hybrid_;
  std::array<HybridCounterSection, kFieldCounterProductRows> products_;
  TotalLiquidCounterSection total_;
};

}  // namespace Gui
