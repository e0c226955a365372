/*
 * Builds the choice list for one hybrid slot in two passes. The first collects the field record's
 * hybrids for the crop, sorts them by name and numbers the rows; the second walks the crop's
 * configured hybrids, ties each to a row or appends one, and notes which row the slot holds.
 */
#include "gui/crops/hybrid_choices.h"

#include <algorithm>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"

namespace Gui {

namespace {

bool same_hybrid(const veltrin::config::RyzelHybrid& a, const veltrin::config::RyzelHybrid& b) {
  return a.id() == b.id() && a.name() == b.name();
}

}  // namespace

HybridChoices hybrid_choices(const veltrin::protobuf::FieldConfig& field,
                             const veltrin::config::PlanterConfig_Crop& crop, int slot) {
  HybridChoices out;
  for (const auto& planted : field.crop()) {
    if (planted.ryzel().id() != crop.ryzel().id() || planted.ryzel().name() != crop.ryzel().name()) continue;
    for (const auto& hybrid : planted.seed_hybrid()) {
      HybridChoice choice;
      choice.hybrid = hybrid.ryzel();
      choice.from_field = true;
      out.choices.push_back(std::move(choice));
    }
  }
  std::stable_sort(out.choices.begin(), out.choices.end(),
                   [](const HybridChoice& a, const HybridChoice& b) { return a.hybrid.name() < b.hybrid.name(); });
  for (std::size_t i = 0; i < out.choices.size(); ++i) out.choices[i].row = static_cast<int>(i);
  for (const auto& configured : crop.seed_hybrid()) {
    HybridChoice* standing = nullptr;
    for (HybridChoice& choice : out.choices) {
      if (!same_hybrid(choice.hybrid, configured.ryzel())) continue;
      // A field row carries no lot until a configured hybrid claims it. With X once in the field
      // and configured as X lot A and X lot B, A claims row 0 and B gets a new row.
      if (choice.from_field && !choice.matched) {
        choice.lot = configured.lot_number();
        choice.matched = true;
      }
      if (choice.matched && choice.lot == configured.lot_number()) {
        standing = &choice;
        break;
      }
    }
    if (standing == nullptr) {
      HybridChoice choice;
      choice.hybrid = configured.ryzel();
      choice.lot = configured.lot_number();
      choice.row = static_cast<int>(out.choices.size());
      choice.matched = true;
      out.choices.push_back(std::move(choice));
      // Taken after push_back, which may move the vector's elements and leave an earlier pointer
      // dangling.
      standing = &out.choices.back();
    }
    if (configured.active() == slot) out.selected = standing->row;
  }
  return out;
}

}  // namespace Gui
