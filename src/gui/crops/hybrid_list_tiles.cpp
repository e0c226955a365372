/*
 * Fills and lays out the hybrid tiles. On update the producer derives the drive and mode flags
 * from the configuration, stores them and has the tiles in use rewrite their texts and colours;
 * produce then reads the stored flags to decide which tiles appear and in what order. The tiles
 * are built once and reused, so show has to reset what an earlier call left. A press on a tile
 * opens the edit window with its slot number.
 */
#include "gui/crops/hybrid_list_tiles.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "RyzelConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "config/planter/row_flags.h"
#include "config/text/enum_names/enum_names.h"
#include "config/drives/two_tank_drive.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/widgets/hybrid_label_colors.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "util/row_list_text.h"
#include "util/thousands_text.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_VariableRate;
using SeedHybrid = veltrin::config::PlanterConfig_Crop_SeedHybrid;

constexpr int kHybridTileWidth = 135;
constexpr int kHybridTileHeight = 190;
constexpr int kHybridFillerWidth = 270;
constexpr int kHybridTileStyle = 10;
constexpr int kHybridEditWindow = 19;
constexpr uint32_t kBeansSeedsPerUnit = 140000;
constexpr uint32_t kOtherSeedsPerUnit = 80000;
// A pound is 0.4536 kg, so dividing a per-pound count by this gives the count per kilogram: 1,000
// per pound becomes 2,205.
constexpr double kHybridPoundsPerKilogram = 0.4536;

const std::array<TextBoxDescriptor, 5> kHybridTileBoxes = {{
    {HybridListItem::kTitleBox, TextArg(), {5, 5, 121, 36}, kAlignCentre, 10, 6, -6, 1, kBoxGrey, kBlack, {}},
    {HybridListItem::kRowsBox, TextArg(), {5, 47, 121, 32}, kAlignCentre, 16, 14, 0, 1, kBoxGrey, kBlack, {}},
    {HybridListItem::kShapeBox, TextArg(), {5, 86, 121, 22}, kAlignCentre, 16, 14, 0, 0, kBlack, kWhite, {}},
    {HybridListItem::kLotBox, TextArg(), {5, 108, 121, 22}, kAlignCentre, 16, 14, 0, 0, kBlack, kWhite, {}},
    {HybridListItem::kSeedsBox, TextArg(), {5, 130, 121, 44}, kAlignCentre, 16, 14, 0, 0, kBlack, kWhite, {}},
}};

const std::array<SettingButtonDescriptor, 1> kHybridTileButton = {{
    {0, kHybridTileStyle, {0, 0, 132, 190}, TextArg(), TextArg(), 0, {}, -1, -1, -1, nullptr, 0},
}};

const std::array<SettingButtonDescriptor, 1> kHybridFillerPanel = {{
    {0, kHybridTileStyle, {0, 0, 403, 190}, TextArg(), TextArg(), 0, {}, -1, -1, -1, nullptr, 0},
}};

const char* hybrid_tile_text(const char* english) { return TextSpec{0, english, nullptr}.translated(); }

std::string hybrid_tile_count(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0lf", value);
  return insert_thousands_separators(text);
}

// "80,000 / unit", then the seeds per kilogram or pound when known.
std::string hybrid_tile_seeds(uint32_t per_unit, double per_pound, bool metric) {
  std::string text = insert_thousands_separators(std::to_string(per_unit)) + hybrid_tile_text(" / unit");
  if (per_pound > 0.0) {
    text += "\n";
    text += metric ? hybrid_tile_count(per_pound / kHybridPoundsPerKilogram) + hybrid_tile_text(" / kg")
                   : hybrid_tile_count(per_pound) + hybrid_tile_text(" / lb");
  }
  return text;
}

// Named row assignments use the enum's display name; a custom one is spelled out from the per-row
// flags. The count passed is the smaller of the planter's rows and the stored flags, so a short
// flag list is not read past its end: 16 rows with 12 flags gives 12.
std::string hybrid_tile_rows(const PlanterConfig& config, const SeedHybrid& hybrid) {
  if (hybrid.rows() != SeedHybrid::ASSIGNED_ROWS_CUSTOM) {
    return veltrin::config::lookup_enum_name(hybrid.rows()).translated();
  }
  return row_ranges_string(veltrin::config::row_values(hybrid.row_active()),
                           std::min(static_cast<int>(config.planter().num_rows()), hybrid.row_active_size()));
}

}  // namespace

// At most one of single and dual is true, since both test the same mode value; with any other mode
// both are false.
HybridListFlags hybrid_list_flags(const PlanterConfig& config) {
  HybridListFlags flags;
  flags.multi_hybrid = veltrin::config::is_kprism_or_wprism_drive(config);
  const auto mode = config.variable_rate().ksort_hybrid_mode();
  flags.single = mode == PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE;
  flags.dual = mode == PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_DUAL;
  return flags;
}

HybridListItem::HybridListItem(int slot) : Section(kHybridTileWidth, kHybridTileHeight, kHybridTileBoxes), slot_(slot) {
  set_setting_buttons(kHybridTileButton);
}

void HybridListItem::show(const PlanterConfig& config, const HybridListFlags& flags, bool metric) {
  GtkWidget* widget = parent();
  const SeedHybrid& hybrid = veltrin::config::active_seed_hybrid(config, slot_);
  GString* title = g_string_new(nullptr);
  veltrin::config::hybrid_slot_label(title, config, slot_);
  title_ = title->str;
  g_string_free(title, TRUE);

  auto boxes = text_boxes();
  TextBox& title_box = boxes[kTitleBox];
  if (flags.multi_hybrid && flags.single) {
    title_box.set_colors(kBoxGrey, kBlack);
  } else {
    apply_hybrid_or_tank_colors(title_box, config, slot_);
  }
  const bool named = !hybrid.ryzel().name().empty();
  // Set in both directions on each call, because the tile may have shown a named hybrid before and
  // an empty slot now.
  for (int i : {kRowsBox, kShapeBox, kLotBox}) boxes[static_cast<std::size_t>(i)].set_hidden(!named);
  if (!named) {
    title_box.set_fonts(16, 12, 0);
    title_box.set_text(widget, TextArg(title_.c_str()));
    // A slot without a hybrid name still shows seeds per unit: 140,000 for beans and 80,000 for
    // other crops, in place of the hybrid's own value.
    const bool beans = veltrin::config::active_crop(config).ryzel().type() == veltrin::config::RyzelCrop::TYPE_BEANS;
    seeds_ = hybrid_tile_seeds(beans ? kBeansSeedsPerUnit : kOtherSeedsPerUnit, hybrid.seeds_per_pound(), metric);
    boxes[kSeedsBox].set_text(widget, TextArg(seeds_.c_str()));
    return;
  }
  // Brings back the smaller fonts of the box table, since an earlier call without a name may have
  // set 16 and 12.
  title_box.set_fonts(10, 6, -6);
  title_ += "\n\n";
  const TextArg main(title_.c_str());
  const TextArg name(hybrid.ryzel().name().c_str());
  title_box.set_text(widget, &main, &name);

  rows_ = hybrid_tile_rows(config, hybrid);
  TextBox& rows_box = boxes[kRowsBox];
  // The tank name joins the rows only when the mode is neither single nor dual, and only for a
  // hybrid that has a tank set and rows assigned.
  const bool tank_shown = flags.multi_hybrid && !flags.single && !flags.dual && hybrid.has_active_tank() &&
                          hybrid.rows() != SeedHybrid::ASSIGNED_ROWS_NONE;
  if (tank_shown) {
    const int tank = static_cast<int>(hybrid.active_tank());
    rows_ += " ";
    rows_ += veltrin::config::tank_name(tank);
    apply_tank_colors(rows_box, tank);
  } else {
    // Clears a tank colour left by an earlier update.
    rows_box.set_colors(kBoxGrey, kBlack);
  }
  rows_box.set_text(widget, TextArg(rows_.c_str()));
  boxes[kShapeBox].set_text(widget, TextArg(hybrid.shape().c_str()));
  boxes[kLotBox].set_text(widget, TextArg(hybrid.lot_number().c_str()));
  seeds_ = hybrid_tile_seeds(hybrid.seeds_per_unit(), hybrid.seeds_per_pound(), metric);
  boxes[kSeedsBox].set_text(widget, TextArg(seeds_.c_str()));
}

void HybridListItem::button_pressed(int32_t) { show_window(kHybridEditWindow, slot_, 1, 1, -1); }

HybridListFiller::HybridListFiller() : Section(kHybridFillerWidth, kHybridTileHeight) {
  set_setting_buttons(kHybridFillerPanel);
}

HybridListProducer::HybridListProducer() {
  for (int slot = 0; slot < kHybridListSlots; ++slot) {
    items_[static_cast<std::size_t>(slot)] = std::make_unique<HybridListItem>(slot);
  }
}

// Null data leaves the tiles and flags as they were.
void HybridListProducer::update(GuiData data) {
  if (!data) return;
  const PlanterConfig& config = data->config().config.config();
  flags_ = hybrid_list_flags(config);
  const bool metric = data->display_config().display_units == 1;
  const bool two_slots = flags_.multi_hybrid && (flags_.single || flags_.dual);
  for (int slot = 0; slot < kHybridListSlots; ++slot) {
    // Single mode refreshes slot 0 only, dual mode slots 0 and 1; the skipped tiles keep their old
    // texts, and produce leaves them out under the same flags.
    if (flags_.multi_hybrid && flags_.single && slot > 0) break;
    if (two_slots && slot > 1) break;
    items_[static_cast<std::size_t>(slot)]->show(config, flags_, metric);
  }
}

// Depends on the flags of the last update; before the first one they are all false and the four
// slots are listed. The tiles stay owned by the producer, so the pointers must not outlive it.
// Dual mode puts slot 1 ahead of slot 0, and its two 135-wide tiles plus the 270-wide filler equal
// the width of four tiles, 540.
void HybridListProducer::produce(std::vector<Section*>& sections) {
  if (!flags_.multi_hybrid || (!flags_.single && !flags_.dual)) {
    for (auto& item : items_) sections.push_back(item.get());
    return;
  }
  if (flags_.dual) sections.push_back(items_[1].get());
  sections.push_back(items_[0].get());
  sections.push_back(&filler_);
}

}  // namespace Gui
