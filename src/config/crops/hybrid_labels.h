// The words and colours that screens give the seed hybrids (slots A to D),
// the two seed tanks and the liquid products, built from a planter
// configuration the caller holds. Texts are translated; nothing is changed
// or kept. A null text receives nothing.
#pragma once

#include <array>
#include <cstdint>

#include "util/rgb_color.h"

typedef struct _GString GString;

namespace veltrin::config {

class PlanterConfig;

inline constexpr int kHybridLabelSlots = 4;
inline constexpr int kSeedTanks = 2;
inline constexpr int kLiquidControlProducts = 2;
inline constexpr int kLiquidControlRows = 55;
inline constexpr int kFlowModules = 54;

// The colours of an indicator; the alternate pair is shown while it is flagged.
struct LabelColors {
  RgbColor text;
  RgbColor background;
  RgbColor alternate_text;
  RgbColor alternate_background;

  bool operator==(const LabelColors&) const = default;
};

// What the screens know of the liquid control of each row.
struct RowLiquidControlTable {
  using KdoseHdEntry = std::array<uint8_t, 8>;  // set when its first byte is not 0

  uint8_t kdose_row = 0xFF;
  std::array<std::array<KdoseHdEntry, kLiquidControlRows>, kLiquidControlProducts> kdose_hd_entries{};
  std::array<uint8_t, kLiquidControlRows> flow_module_of_row{};  // 0..53 name a module
  std::array<uint8_t, kFlowModules> flow_module_type{};          // 6 and 9 are Meridox sensors
};

// Whether the crop type is corn, seed corn or sweet corn, whose seed is a
// hybrid (a variety for the other types).
bool is_corn_crop_type(int crop_type);

// The seed of the active crop is a hybrid for corn, seed corn and sweet
// corn, else (and without a catalogue crop) a variety.
bool crop_seed_is_hybrid(const PlanterConfig& config);

bool is_advanced_hybrid_mode(const PlanterConfig& config);

// "Hybrid A".."Hybrid D" (or "Variety ..") per slot; "Hybrid" alone in
// single-hybrid mode of a two-tank drive; "Tank Orange Hybrid" and "Tank
// Blue Hybrid" for index 0 and 1 in dual mode. An index with no label leaves
// text unchanged.
void hybrid_slot_label(GString* text, const PlanterConfig& config, int index);

// The same, led by the active crop's catalogue name ("Corn Hybrid A").
void crop_hybrid_slot_label(GString* text, const PlanterConfig& config, int index);

// The names of the hybrids of tank (tank 0 in single-hybrid mode) that plant
// row (0..53; any other value means any planter row), in slot order joined
// by " / "; hybrids without a name are left out.
void hybrid_name_for_row(GString* text, const PlanterConfig& config, int row, int tank);

// The same; the tank's name when no hybrid is named.
void hybrid_name_for_row_or_tank(GString* text, const PlanterConfig& config, int row, int tank);

// "Orange", "Blue" or "Unknown", translated.
const char* tank_name(int tank);

// The colours of slot 0..3, whatever the label mode.
LabelColors hybrid_slot_table_colors(int slot);

// The slot's colours, or the tank's while tank or single labels apply.
LabelColors hybrid_slot_colors(const PlanterConfig& config, int index);

LabelColors tank_colors(int tank);
LabelColors product_colors(int product);

// Sets (or with append adds) the blend name of a fertility product; nothing
// for an index the configuration lacks.
void fertility_product_name(GString* text, const PlanterConfig& config, int product, bool append);

// The product's blend name; without one, "Product <index + 1>" for an
// existing product or, with always, for any index.
void product_label(GString* text, const PlanterConfig& config, int product, bool append, bool always);

// The translated name of the product's control style ("kDose HD" for an
// index the configuration lacks).
void fertility_product_type_name(GString* text, const PlanterConfig& config, int product, bool append);

// The translated name of how row of product is controlled: "kDose" on the
// kDose row, "kDose HD", "Meridox" by its flow module, else "Disabled".
void row_liquid_control_name(GString* text, const RowLiquidControlTable& table, int product, int row, bool append);

}  // namespace veltrin::config
