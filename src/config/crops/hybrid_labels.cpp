/*
 * Turns an index, a row or a product number into the text and colours a screen shows for it.
 * label_mode decides from the drive and the kSort hybrid mode whether an index means a slot or a
 * tank, or does not matter to the words; slot_label and hybrid_slot_colors both ask it, so words
 * and colours follow the same reading. Text functions write into the caller's GString and return
 * at once when it is null, while colour functions return values and answer an index outside their
 * table with grey. The liquid control name of a row comes from the caller's RowLiquidControlTable
 * instead of the configuration.
 */
#include "config/crops/hybrid_labels.h"

#include <glib.h>

#include <algorithm>
#include <climits>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/planter/planter_texts.h"
#include "config/text/enum_names/enum_names.h"
#include "config/drives/two_tank_drive.h"
#include "i18n/language.h"
#include "i18n/text_spec.h"
#include "util/format_check.h"

namespace veltrin::config {

namespace {

using VariableRate = PlanterConfig_VariableRate;

// Caps the rows searched in active_on_any_row and marks where hybrid_name_for_row starts to read a
// row number as "any row": 53 is the last single row.
constexpr int kNamedRows = 54;

constexpr const char* kSlotLetters[kHybridLabelSlots] = {"A", "B", "C", "D"};

constexpr RgbColor kBlack{0, 0, 0};
constexpr RgbColor kWhite{1, 1, 1};
constexpr RgbColor kGrey{0.5, 0.5, 0.5};
constexpr RgbColor kMagenta{1, 0, 1};
constexpr RgbColor kCyan{0, 1, 1};
constexpr RgbColor kGreen{0, 1, 0};
constexpr RgbColor kYellow{1, 1, 0};
constexpr RgbColor kOrangeTank{0.8823, 0.4235, 0.0392};
constexpr RgbColor kBlueTank{0.0, 0.4392, 0.7529};

constexpr RgbColor kSlotBackgrounds[kHybridLabelSlots] = {kMagenta, kCyan, kGreen, kYellow};
constexpr RgbColor kTankBackgrounds[kSeedTanks] = {kOrangeTank, kBlueTank};
constexpr RgbColor kProductBackgrounds[kLiquidControlProducts] = {kMagenta, kCyan};

constexpr LabelColors kOutOfTableColors{kGrey, kGrey, kGrey, kGrey};

enum class LabelMode { kSlot, kSingle, kTank };

// The drive is tested first, so a hybrid mode left in the configuration of a planter with another
// drive has no effect and the slot letters stay.
LabelMode label_mode(const PlanterConfig& config) {
  if (!is_kprism_or_wprism_drive(config)) return LabelMode::kSlot;
  switch (config.variable_rate().ksort_hybrid_mode()) {
    case VariableRate::VR_KSORT_HYBRID_MODE_SINGLE:
      return LabelMode::kSingle;
    case VariableRate::VR_KSORT_HYBRID_MODE_DUAL:
      return LabelMode::kTank;
    default:
      return LabelMode::kSlot;
  }
}

// The alternate pair keeps the background and only turns the text grey, so a flagged indicator is
// still recognisable by its slot, tank or product colour.
LabelColors colors_on(RgbColor text, RgbColor background) { return {text, background, kGrey, background}; }

const char* non_null(const char* text) { return text != nullptr ? text : ""; }

// Sets text to the translation of format filled with one or two texts; the
// English format when the translation takes other values.
void gstring_printf_translated(GString* text, const char* format, const char* first, const char* second = nullptr) {
  const int count = second == nullptr ? 1 : 2;
  const PrintfArgConversions conversions(static_cast<std::size_t>(count), {"s"});
  const char* translated = translate(format);
  // A translation is used as a format only after its conversions are checked against the
  // arguments. One that asked for a number, or for more strings than are passed, would make the
  // printf call below read arguments wrongly.
  const char* chosen = check_printf_args(nullptr, conversions, TextArg(translated)) ? translated : format;
  g_string_truncate(text, 0);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  // The calls differ only in the number of arguments, which must match the count the format was
  // checked against.
  if (count == 1) {
    g_string_append_printf(text, chosen, non_null(first));
  } else {
    g_string_append_printf(text, chosen, non_null(first), non_null(second));
  }
#pragma GCC diagnostic pop
}

void put_text(GString* text, bool append, const char* value) {
  if (append) {
    g_string_append(text, non_null(value));
  } else {
    g_string_assign(text, non_null(value));
  }
}

// The label of index with the crop name in front when crop is given.
void slot_label(GString* text, const PlanterConfig& config, int index, const char* crop) {
  // Chooses between the hybrid and variety wording in every mode. Whole sentences are translated
  // instead of joined words, so a translation is looked up for each complete pattern.
  const bool hybrid = crop_seed_is_hybrid(config);
  switch (label_mode(config)) {
    case LabelMode::kSlot: {
      // Leaving before any write is what keeps the caller's text unchanged for an index without a
      // label; the test also guards the kSlotLetters lookup.
      if (index < 0 || index >= kHybridLabelSlots) return;
      const char* letter = translate(kSlotLetters[index]);
      if (crop == nullptr) {
        gstring_printf_translated(text, hybrid ? "Hybrid %s" : "Variety %s", letter);
      } else {
        gstring_printf_translated(text, hybrid ? "%s Hybrid %s" : "%s Variety %s", crop, letter);
      }
      return;
    }
    // The index is not examined here: with a single hybrid every index gets the same words, even
    // one outside the slots.
    case LabelMode::kSingle:
      if (crop == nullptr) {
        g_string_assign(text, translate(hybrid ? "Hybrid" : "Variety"));
      } else {
        gstring_printf_translated(text, hybrid ? "%s Hybrid" : "%s Variety", crop);
      }
      return;
    case LabelMode::kTank:
      // Only two tanks exist, so slots 2 and 3 have no label in this mode and the text stays as it
      // was.
      if (index < 0 || index >= kSeedTanks) return;
      if (crop == nullptr) {
        gstring_printf_translated(text, hybrid ? "Tank %s Hybrid" : "Tank %s Variety", tank_name(index));
      } else {
        gstring_printf_translated(text, hybrid ? "%s Tank %s Hybrid" : "%s Tank %s Variety", crop, tank_name(index));
      }
      return;
  }
}

// The hybrid's row list may be shorter than the planter, and a row past its end counts as not
// planted. The size test must come first, and row must not be negative.
bool active_on_row(const PlanterConfig_Crop_SeedHybrid& hybrid, int row) {
  return row < hybrid.row_active_size() && hybrid.row_active(row);
}

bool active_on_any_row(const PlanterConfig& config, const PlanterConfig_Crop_SeedHybrid& hybrid) {
  // The minimum is taken while the count is still unsigned, so a huge num_rows becomes 54 and
  // cannot turn negative in the cast.
  const int rows = static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kNamedRows));
  for (int row = 0; row < rows; ++row) {
    if (active_on_row(hybrid, row)) return true;
  }
  return false;
}

bool has_product(const PlanterConfig& config, int product) {
  return product >= 0 && product < config.fertility().product_size();
}

// Flow module types 6 and 9 are the Meridox sensors.
bool is_meridox_sensor(uint8_t module_type) { return module_type == 6 || module_type == 9; }

// The sources are tried in a fixed order: the kDose row, then the product's kDose HD entry, then
// the row's flow module. If kdose_row is 3, row 3 is named kDose even when its HD entry is set.
// The product matters only for the HD entry; one outside the table skips that step and can still
// get a result from the other two.
int row_liquid_control_style(const RowLiquidControlTable& table, int product, int row) {
  constexpr int kKdoseHd = PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD;
  constexpr int kKdose = PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE;
  constexpr int kMeridox = PlanterConfig_Fertility_Product::CONTROL_STYLE_MERIDOX;
  constexpr int kDisabled = PlanterConfig_Fertility_Product::CONTROL_STYLE_DISABLED;
  if (row < 0 || row >= kLiquidControlRows) return kDisabled;
  const auto at_row = static_cast<std::size_t>(row);
  // The table's default kdose_row of 0xFF is 255, beyond the last row 54, so it matches no row.
  if (row == table.kdose_row) return kKdose;
  if (product >= 0 && product < kLiquidControlProducts &&
      table.kdose_hd_entries[static_cast<std::size_t>(product)][at_row][0] != 0) {
    return kKdoseHd;
  }
  const uint8_t module = table.flow_module_of_row[at_row];
  // A module number of 54 or more names no module and must not reach the type table below.
  if (module >= kFlowModules) return kDisabled;
  const uint8_t type = table.flow_module_type[module];
  return is_meridox_sensor(type) ? kMeridox : kDisabled;
}

}  // namespace

bool is_corn_crop_type(int crop_type) {
  switch (crop_type) {
    case RyzelCrop::TYPE_CORN:
    case RyzelCrop::TYPE_SEED_CORN:
    case RyzelCrop::TYPE_SWEET_CORN:
      return true;
    default:
      return false;
  }
}

bool crop_seed_is_hybrid(const PlanterConfig& config) {
  const PlanterConfig_Crop& crop = active_crop(config);
  // Without a catalogue crop the type is not consulted, and the seed is called a variety.
  return crop.has_ryzel() && is_corn_crop_type(crop.ryzel().type());
}

bool is_advanced_hybrid_mode(const PlanterConfig& config) {
  return config.variable_rate().ksort_hybrid_mode() == VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED;
}

void hybrid_slot_label(GString* text, const PlanterConfig& config, int index) {
  if (text == nullptr) return;
  slot_label(text, config, index, nullptr);
}

void crop_hybrid_slot_label(GString* text, const PlanterConfig& config, int index) {
  if (text == nullptr) return;
  // The crop name is passed as a non-null pointer, and that is what makes slot_label pick the
  // patterns with a leading crop name.
  slot_label(text, config, index, active_crop(config).ryzel().name().c_str());
}

void hybrid_name_for_row(GString* text, const PlanterConfig& config, int row, int tank) {
  if (text == nullptr) return;
  const bool single = config.variable_rate().ksort_hybrid_mode() == VariableRate::VR_KSORT_HYBRID_MODE_SINGLE;
  // A signed 64-bit value keeps the comparison with the hybrid's tank exact: a tank of -1 matches
  // nothing, where an unsigned comparison would turn it into 4294967295.
  const int64_t wanted_tank = single ? 0 : tank;
  const bool any_row = row < 0 || row >= kNamedRows;
  g_string_truncate(text, 0);
  for (int slot = 0; slot < kHybridLabelSlots; ++slot) {
    const PlanterConfig_Crop_SeedHybrid& hybrid = active_seed_hybrid(config, slot);
    // A hybrid with no tank set is skipped outright, so the value an unset field reads as cannot
    // be taken for a real tank.
    if (!hybrid.has_active_tank() || hybrid.active_tank() != wanted_tank) continue;
    if (!(any_row ? active_on_any_row(config, hybrid) : active_on_row(hybrid, row))) continue;
    const std::string& name = hybrid.ryzel().name();
    if (name.empty()) continue;
    // The separator depends on text already written, not on the slot number, so skipped slots
    // leave no gap: names in slots 0 and 2 alone give "first / second".
    if (text->len > 0) g_string_append(text, " / ");
    g_string_append(text, name.c_str());
  }
}

void hybrid_name_for_row_or_tank(GString* text, const PlanterConfig& config, int row, int tank) {
  if (text == nullptr) return;
  hybrid_name_for_row(text, config, row, tank);
  // An empty result means no named hybrid matched, since hybrid_name_for_row clears the text
  // before it searches.
  if (text->len == 0) g_string_assign(text, tank_name(tank));
}

const char* tank_name(int tank) {
  switch (tank) {
    case 0:
      return translate("Orange");
    case 1:
      return translate("Blue");
    default:
      return translate("Unknown");
  }
}

LabelColors hybrid_slot_table_colors(int slot) {
  if (slot < 0 || slot >= kHybridLabelSlots) return kOutOfTableColors;
  return colors_on(kBlack, kSlotBackgrounds[slot]);
}

// Outside slot mode the index is read as a tank: index 1 gives blue instead of cyan, and indices 2
// and 3 give grey.
LabelColors hybrid_slot_colors(const PlanterConfig& config, int index) {
  return label_mode(config) == LabelMode::kSlot ? hybrid_slot_table_colors(index) : tank_colors(index);
}

LabelColors tank_colors(int tank) {
  if (tank < 0 || tank >= kSeedTanks) return kOutOfTableColors;
  return colors_on(kWhite, kTankBackgrounds[tank]);
}

LabelColors product_colors(int product) {
  if (product < 0 || product >= kLiquidControlProducts) return kOutOfTableColors;
  return colors_on(kWhite, kProductBackgrounds[product]);
}

void fertility_product_name(GString* text, const PlanterConfig& config, int product, bool append) {
  if (text == nullptr || !has_product(config, product)) return;
  put_text(text, append, config.fertility().product(product).blend_name().c_str());
}

void product_label(GString* text, const PlanterConfig& config, int product, bool append, bool always) {
  if (text == nullptr) return;
  const bool exists = has_product(config, product);
  // An existing product with an empty blend name falls through to the numbered label; a missing
  // one gets that label only with always set.
  if (exists && !config.fertility().product(product).blend_name().empty()) {
    fertility_product_name(text, config, product, append);
    return;
  }
  if (!exists && !always) return;
  // The numbered label is built in a string of its own, so that put_text can either append it or
  // replace the caller's text.
  GString* numbered = g_string_new(nullptr);
  // Products count from 0 but are shown from 1, so product 0 reads "Product 1". INT_MAX is left as
  // it is because adding 1 would overflow.
  const int number = product < INT_MAX ? product + 1 : product;
  printf_translatable(numbered, TextSpec{0, "Product %d", nullptr}, number);
  put_text(text, append, numbered->str);
  g_string_free(numbered, TRUE);
}

void fertility_product_type_name(GString* text, const PlanterConfig& config, int product, bool append) {
  if (text == nullptr) return;
  // A missing product is given style number 0, so unlike the blend name this function still writes
  // a text for it.
  const int style = has_product(config, product) ? config.fertility().product(product).control_style() : 0;
  put_text(text, append, product_control_style_names.name(style).translated());
}

void row_liquid_control_name(GString* text, const RowLiquidControlTable& table, int product, int row, bool append) {
  if (text == nullptr) return;
  put_text(text, append, product_control_style_names.name(row_liquid_control_style(table, product, row)).translated());
}

}  // namespace veltrin::config
