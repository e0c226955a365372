// Puts the colours of seed hybrid slots, tanks and liquid products on text
// boxes, from the planter configuration the screen holds.
#pragma once

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class TextBox;

// The colours of slot 0..3 whatever the label mode (grey outside).
void apply_hybrid_slot_colors(TextBox& box, int slot);

// The slot's colours, or the tank's while tank or single labels apply.
void apply_hybrid_or_tank_colors(TextBox& box, const veltrin::config::PlanterConfig& config, int index);

void apply_tank_colors(TextBox& box, int tank);
void apply_product_colors(TextBox& box, int product);

// For slot 0..3: its colours as apply_hybrid_or_tank_colors gives them and
// its hybrid's name as the text, without a suffix; nothing otherwise.
void show_seed_hybrid(TextBox& box, const veltrin::config::PlanterConfig& config, int slot);

}  // namespace Gui
