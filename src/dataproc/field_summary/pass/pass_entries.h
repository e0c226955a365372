// Where the running pass keeps each hybrid slot's and liquid product's
// entry, found by name once per pass and planting layout, so that a step
// does not compare names.
#pragma once

#include <google/protobuf/repeated_field.h>

#include <array>
#include <cstdint>

#include "dataproc/field_summary/pass/planting_layout.h"
#include "dataproc/field_summary/product_step.h"

struct PassEntryIndexes {
  static constexpr int kUnknown = -1;

  std::array<int, PlantingLayout::kSlots> hybrid;
  std::array<int, kLiquidProducts> liquid;

  PassEntryIndexes() { clear(); }
  // For a pass whose entries were replaced.
  void clear() {
    hybrid.fill(kUnknown);
    liquid.fill(kUnknown);
  }
  // Clears the indexes when the layout has been worked out again since.
  void follow_layout(uint64_t layout_generation) {
    if (layout_generation == layout_generation_) return;
    layout_generation_ = layout_generation;
    clear();
  }

 private:
  uint64_t layout_generation_ = 0;
};

// The entry at index; when index is unknown (or out of range), the first
// entry that matches, or a new one that fill names, and index becomes its.
template <typename Entry, typename Matches, typename Fill>
Entry& indexed_entry(google::protobuf::RepeatedPtrField<Entry>& entries, int& index, Matches matches, Fill fill) {
  if (index >= 0 && index < entries.size()) return entries[index];
  for (int i = 0; i < entries.size(); ++i) {
    if (!matches(entries[i])) continue;
    index = i;
    return entries[i];
  }
  Entry& added = *entries.Add();
  fill(added);
  index = entries.size() - 1;
  return added;
}
