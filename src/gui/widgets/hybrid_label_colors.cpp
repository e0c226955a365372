/*
 * Looks up the colours of a slot, tank or product and puts them on a text box. Each path ends in
 * apply_colors, so the normal and alternate pairs change together.
 */
#include "gui/widgets/hybrid_label_colors.h"

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "gui/widgets/text_box.h"

namespace Gui {

namespace {

using veltrin::config::LabelColors;

void apply_colors(TextBox& box, const LabelColors& colors) {
  // Background comes first in both setters; the two share a type, so a swap would still compile.
  box.set_colors(colors.background, colors.text);
  box.set_alternate_colors(colors.alternate_background, colors.alternate_text);
}

}  // namespace

void apply_hybrid_slot_colors(TextBox& box, int slot) {
  apply_colors(box, veltrin::config::hybrid_slot_table_colors(slot));
}

void apply_hybrid_or_tank_colors(TextBox& box, const veltrin::config::PlanterConfig& config, int index) {
  apply_colors(box, veltrin::config::hybrid_slot_colors(config, index));
}

void apply_tank_colors(TextBox& box, int tank) { apply_colors(box, veltrin::config::tank_colors(tank)); }

void apply_product_colors(TextBox& box, int product) { apply_colors(box, veltrin::config::product_colors(product)); }

void show_seed_hybrid(TextBox& box, const veltrin::config::PlanterConfig& config, int slot) {
  if (slot < 0 || slot >= veltrin::config::kHybridLabelSlots) return;
  apply_hybrid_or_tank_colors(box, config, slot);
  const TextArg name(veltrin::config::active_seed_hybrid(config, slot).ryzel().name().c_str());
  // The box copies plain text, so the name need only last for this call. The null widget keeps the
  // stored one.
  box.set_text(nullptr, &name, nullptr);
}

}  // namespace Gui
