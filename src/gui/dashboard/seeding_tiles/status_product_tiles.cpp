// The product tiles' tables, refreshes and releases: insecticide, flow
// reducer and blowers, liquid rate control and tank level.
#include "gui/dashboard/seeding_tiles/status_product_tiles.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "config/drives/insecticide_drive.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_system_info.h"
#include "gui/shared/setup_data/kdose_status_figures.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Fertility_Product;
using veltrin::config::PlanterConfig_Insecticide;
using veltrin::protobuf::FieldConfig;

// The rates and volumes reach the boxes in imperial units, and the tables below pair each figure
// with its metric factor. For example, 100 lbs/acre corresponds to about 112.1 kg/ha and 10 gal/ac
// to about 93.5 L/ha.
constexpr float kPoundsPerAcreToKilogramsPerHectare = 1.12087f;
constexpr float kGallonsPerAcreToLitresPerHectare = 9.35396f;
constexpr float kGallonsToLitres = 3.78541f;
constexpr int32_t kInsecticideProductWindow = 31;
constexpr int32_t kKRotorSetupWindow = 114;
constexpr int32_t kKDoseMeridoxControlWindow = 195;

// The rate modes of the liquid products and the insecticide.
constexpr uint8_t kRateModeOff = 1;
constexpr uint8_t kRateModePrescription = 2;
constexpr uint8_t kRateModeDefault = 4;

// Such a row has no number format, no unit texts and no "--" entry, so the box lives on the text
// that its layout or a refresh gives it.
TileTextBoxFormat product_label_row(int32_t id, RgbColor fg = kTileBlack) {
  return {id, 0, kTileBoxGrey, fg, {}, {}, 0.0f, 1.0f, {}, {}, {}};
}

// A missing format becomes an empty TextArg, which suits a box that is given words and no figure,
// such as the flow reducer's state in box 2. With a format, the caller should pass the metric
// factor and both unit texts together, since the defaults leave a figure unconverted and without
// units.
TileTextBoxFormat framed_row(int32_t id, const char* format = nullptr, float factor = 1.0f, TextArg imperial = {},
                             TextArg metric = {}) {
  return {id,     1,        kTileBoxGrey, kTileBlack, format == nullptr ? TextArg() : TextArg(format), {}, 0.0f,
          factor, imperial, metric,       "--"};
}

// Text given here is fixed by the layout, which allows different wording for the wide and the
// small tile. Without it the box gets an empty TextArg and depends on update for its content.
TileBoxPlace at(Rect rect, int font, int min_font, int units_step, const char* text = nullptr) {
  return {text == nullptr ? TextArg() : TextArg(tile_text(text)), rect, kTileBoxCentred, font, min_font, units_step};
}

// Colour and text change together here, so a box that showed a red warning in one refresh cannot
// carry that colour into the next state's words.
void show_in(TextBox& box, GtkWidget* area, const TextArg& text, RgbColor bg) {
  box.set_appearance(1, 1, 0, bg, kTileBlack);
  box.set_text(area, text);
}

// A blower's pressure box while its figures are valid: the blower's own
// colours, black on green.
void set_blower_colours(TextBox& box) { box.set_appearance(1, 1, 0, kTileGreen, kTileBlack); }

// Insecticide.

// The boxes show nothing until the tile gives them a text or the rate.
std::array<TileTextBoxFormat, DashboardInsecticide::kBoxCount> insecticide_tile_formats = {{
    product_label_row(0, kTileWhite),
    {1, 1, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}},
    {2, 1, kTileBoxGrey, kTileBlack, "%.1f", {}, 0.0f, kPoundsPerAcreToKilogramsPerHectare, tile_text(" lbs/acre"),
     tile_text(" kg/ha"), {}},
}};

// Each entry gives the wide place first and the small place second, with rectangles as x, y, width
// and height. The ids follow the order of the format table and are the indices that update uses in
// boxes_.
std::array<TileTextBoxLayout, DashboardInsecticide::kBoxCount> insecticide_tile_placements = {{
    wide_and_small_layout(0, at({1, 0, 152, 25}, 21, 13, 6, "Insecticide"),
                          at({0, 2, 70, 25}, 15, 10, 3, "Insecticide")),
    wide_and_small_layout(1, at({17, 30, 120, 25}, 26, 16, 6), at({0, 30, 73, 25}, 21, 12, 6)),
    wide_and_small_layout(2, at({17, 58, 120, 25}, 26, 16, 6), at({0, 58, 73, 25}, 21, 12, 6)),
}};

// The field names an insecticide prescription of its own.
bool separate_insecticide_prescription(const FieldConfig& field) {
  // A name shared with the seeding or the sidedress prescription does not count. With a
  // prescription "A" and no sidedress name, an insecticide name "A" gives false and "B" gives
  // true. An empty name gives false.
  const std::string& name = field.insecticide_prescription_name();
  return !name.empty() && name != field.prescription_name() && name != field.sidedress_prescription_name();
}

// Flow reducer and blowers.

std::array<TileTextBoxFormat, DashboardFlowReducerBlowerControl::kBoxCount> flow_reducer_blower_tile_formats = {{
    {0, 0, kTileBoxGrey, kTileWhite, {}, {}, 0.0f, 1.0f, {}, {}, "--"},
    framed_row(1, "%.1f", kInchesOfWaterToKilopascals, tile_text(" inH2O"), tile_text("kPa")),
    framed_row(2),
    framed_row(3, "%.1f", kInchesOfWaterToKilopascals, tile_text(" inH2O"), tile_text("kPa")),
    framed_row(4, "%.1f", kInchesOfWaterToKilopascals, tile_text(" inH2O"), tile_text("kPa")),
}};

// Boxes 1 and 3 share one rectangle in both sizes, and so do boxes 2 and 4. That works because
// update shows at most one of the pairs 1 and 2 or 3 and 4; moving one box means checking its
// partner.
std::array<TileTextBoxLayout, DashboardFlowReducerBlowerControl::kBoxCount> flow_reducer_blower_tile_placements = {{
    wide_and_small_layout(0, at({0, 0, 152, 20}, 21, 13, 6, "CCS"), at({0, 2, 70, 20}, 21, 13, 6, "CCS")),
    wide_and_small_layout(1, at({18, 26, 116, 25}, 21, 13, 6), at({0, 26, 70, 25}, 15, 10, 3)),
    wide_and_small_layout(2, at({18, 53, 116, 25}, 21, 13, 6), at({0, 53, 70, 25}, 15, 10, 3)),
    wide_and_small_layout(3, at({18, 26, 116, 25}, 21, 13, 6), at({0, 26, 70, 25}, 15, 10, 3)),
    wide_and_small_layout(4, at({18, 53, 116, 25}, 21, 13, 6), at({0, 53, 70, 25}, 15, 10, 3)),
}};

// The flags of the flow reducer record, in its order.
constexpr int kFlowReducerInhibited = 0;
// This and its neighbours are indices into the record's flags array, not bit masks. More than one
// flag can be set at once, and update decides which one is shown.
constexpr int kFlowReducerFault = 1;
constexpr int kFlowReducerOpen = 2;
// The blowers' raw pressures in the fan pressure record.
constexpr int kFirstBlowerPressure = 1;

// The full scale is a double, so the 16-bit reading is divided without integer truncation. Raw 0
// gives 0.0, 32768 gives about 17.3 and 65535 gives 34.6 inches of water; the metric conversion is
// left to the box's factor.
float fan_pressure(uint16_t raw) {
  return static_cast<float>(raw / kBlowerRawFullScale * kBlowerFullScaleInchesOfWater);
}

// Liquid rate control.

std::array<TileTextBoxFormat, DashboardKDoseControl::kBoxCount> kdose_control_rows = {{
    product_label_row(0, kTileWhite),
    framed_row(1, "%.1f", kGallonsPerAcreToLitresPerHectare, tile_text(" gal/ac"), tile_text(" L/ha")),
    framed_row(2, "%.1f", kGallonsPerAcreToLitresPerHectare, tile_text(" gal/ac"), tile_text(" L/ha")),
}};

// "Liquid" is the title until the first update, which replaces it with the configured product's
// label through set_product_title.
std::array<TileTextBoxLayout, DashboardKDoseControl::kBoxCount> kdose_control_layouts = {{
    wide_and_small_layout(0, at({1, 0, 152, 25}, 15, 10, 3, "Liquid"), at({0, 2, 70, 25}, 15, 10, 3, "Liquid")),
    wide_and_small_layout(1, at({17, 30, 120, 25}, 21, 12, 6), at({0, 30, 73, 25}, 21, 12, 6)),
    wide_and_small_layout(2, at({17, 58, 120, 25}, 26, 16, 6), at({0, 58, 73, 25}, 26, 16, 6)),
}};

// The configured product `index`, or null beyond the products the tiles
// know (at most two).
const PlanterConfig_Fertility_Product* fertility_product(const PlanterConfig& config, int index) {
  // The count is capped before the index is tested, so a third configured product is ignored. With
  // one product configured, index 0 gives its entry while 1 and -1 give null. The pointer refers
  // into the caller's config and is valid no longer than that config is unchanged.
  const int count = std::min(config.fertility().product_size(), kKDoseProducts);
  return index >= 0 && index < count ? &config.fertility().product(index) : nullptr;
}

// The rows the record assigns to a section, and whether they share one target rate.
struct AssignedRows {
  // With no assigned row the defaults stay: count 0, same_rate true and rate 0. Callers therefore
  // have to look at count before they take rate for a real target.
  int count = 0;
  bool same_rate = true;
  float rate = 0.0f;
};

// The first assigned row supplies the reference rate and the later ones are compared with it
// exactly, without a tolerance. Targets of 10, 10 and 12 give count 3, rate 10 and same_rate
// false.
AssignedRows assigned_rows(const KDoseProductStatus& block) {
  AssignedRows rows;
  for (const KDoseRowStatus& row : block.rows) {
    // A negative section marks a row without an assignment. Skipping it keeps its target from
    // becoming the reference or from making equal rates look mixed.
    if (row.section < 0) continue;
    if (rows.count == 0) {
      rows.rate = row.vr_target;
    } else if (row.vr_target != rows.rate) {
      rows.same_rate = false;
    }
    ++rows.count;
  }
  return rows;
}

bool field_has_product_prescription(const FieldConfig& field, int product) {
  // The field needs both a prescription name and a non-empty attribute for this product, so a
  // prescription with an attribute for product 0 alone does not count for product 1. The size test
  // has to come before the attribute is indexed.
  return !field.kdose_prescription_name().empty() && product < field.kdose_prescription_attribute_size() &&
         !field.kdose_prescription_attribute(product).empty();
}

void set_product_title(TextBox& box, GtkWidget* area, const PlanterConfig& config, int product) {
  // This function owns the string buffer. Passing TRUE to g_string_free releases the characters
  // along with the GString, so the box has to be given the text before that call and name->str
  // must not be used after it.
  GString* name = g_string_new(nullptr);
  veltrin::config::product_label(name, config, product, false, true);
  box.set_text(area, TextArg(name->str));
  g_string_free(name, TRUE);
}

// The control screen of a product that has one, else 0.
int32_t product_control_window(const PlanterConfig& config, int product) {
  const PlanterConfig_Fertility_Product* entry = fertility_product(config, product);
  if (entry == nullptr) return 0;
  // The two KDOSE styles share one screen and MERIDOX has its own. A disabled product or a style
  // not listed here falls through to 0, which open_product_control takes as nothing to open.
  switch (entry->control_style()) {
    case PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD:
    case PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE:
      return kKDoseHdControlWindow;
    case PlanterConfig_Fertility_Product::CONTROL_STYLE_MERIDOX:
      return kKDoseMeridoxControlWindow;
    default:
      return 0;
  }
}

void open_product_control(int32_t window, int product) {
  // The product index goes along to the window because both products share the same control
  // screens.
  if (window != 0) show_window(window, product, 0, 1, -1);
}

// Liquid tank level.

std::array<TileTextBoxFormat, DashboardKDoseTankLevel::kBoxCount> tank_rows = {{
    product_label_row(0),
    {1, 0, kTileBoxGrey, kTileBlack, "%.0f", {}, 0.0f, kGallonsToLitres, {}, {}, "--"},
    product_label_row(2),
    product_label_row(3),
    product_label_row(4),
}};

// The places overlap on purpose. In the wide tile, box 2 spans 25 to 79, which is the area of the
// volume box and the caption below it, and boxes 3 and 4 share one rectangle for gallons and
// liters. The visibility rules in update keep the overlapping texts from being shown together.
std::array<TileTextBoxLayout, DashboardKDoseTankLevel::kBoxCount> tank_layouts = {{
    wide_and_small_layout(0, at({0, 0, 154, 23}, 18, 15, 3, "Product"), at({0, 0, 70, 18}, 14, 11, 3, "Product")),
    wide_and_small_layout(1, at({0, 25, 154, 35}, 26, 16, 6), at({0, 20, 70, 28}, 23, 15, 5)),
    wide_and_small_layout(2, at({0, 25, 154, 54}, 14, 11, 3, "Product Disabled"),
                          at({0, 20, 70, 60}, 14, 11, 3, "Product\nDisabled")),
    wide_and_small_layout(3, at({0, 62, 154, 17}, 14, 11, 3, "Gallons Remaining"),
                          at({0, 50, 70, 30}, 14, 11, 3, "Gallons\nRemaining")),
    wide_and_small_layout(4, at({0, 62, 154, 17}, 14, 11, 3, "Liters Remaining"),
                          at({0, 50, 70, 30}, 14, 11, 3, "Liters\nRemaining")),
}};

}  // namespace

DashboardInsecticide::DashboardInsecticide() : BoxedTile(kInsecticideTileId) {
  set_text_boxes(insecticide_tile_formats.data(), insecticide_tile_placements.data(), boxes_, kBoxCount);
  set_status(kNeutralTileStatus);
}

void DashboardInsecticide::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x410, 0, 0, 0x4);
}

// The two boxes are worked out independently. Box 1 reflects the configured enable switch, while
// box 2 gives the first condition that stands in the way of a rate, or else the rate itself. A
// disabled drive can therefore still show a rate below the yellow "Disabled".
void DashboardInsecticide::update(GuiData data, bool force) {
  if (!data) return;
  const PlanterConfig& config = data->config().config.config();
  const PlanterConfig_Insecticide& insecticide = config.insecticide();
  const KRotorInsecticideStatus& record = data->live().insecticide_status;
  GtkWidget* area = drawing_area();
  // Labels like these are built when control first reaches them and are then reused by later
  // refreshes.
  static TextArg enabled = tile_text("Enabled");
  static TextArg disabled = tile_text("Disabled");
  show_in(boxes_[1], area, insecticide.enabled() ? enabled : disabled,
          insecticide.enabled() ? kTileGreen : kTileYellow);

  int rows = 0;
  bool same_rate = true;
  float rate = 0.0f;
  for (const KRotorInsecticideRow& row : record.rows) {
    // Rows without a meter are left out of both the count and the comparison, so a leftover target
    // of theirs cannot turn a uniform rate into "multiple". Metered targets of 4, 4 and 5 give
    // three rows and same_rate false.
    if ((row.flags & kInsecticideMeterPresent) == 0) continue;
    if (rows == 0) {
      rate = row.vr_target;
    } else if (row.vr_target != rate) {
      same_rate = false;
    }
    ++rows;
  }

  static TextArg no_krotor = tile_text("No kRotor");
  static TextArg not_present = tile_text("Not Present");
  static TextArg cal_mass = tile_text("Cal Mass");
  static TextArg rate_off = tile_text("Rate Off");
  static TextArg unassigned = tile_text("unassigned");
  static TextArg multiple = tile_text("multiple");
  TextBox& state = boxes_[2];
  // The order of these tests is the order of precedence, and one message is shown at a time.
  // Without any kRotor bit the box says "No kRotor" even if the rate is also off. The rate in the
  // last branch relies on the earlier ones: at least one metered row exists and all metered rows
  // agree.
  if (insecticide_present_bits(data->live().system_info) == 0) {
    show_in(state, area, no_krotor, kTileMidGrey);
  } else if (insecticide.insecticide_system() == PlanterConfig_Insecticide::NONE) {
    show_in(state, area, not_present, kTileMidGrey);
  } else if (veltrin::config::insecticide_cal_mass_missing(config)) {
    show_in(state, area, cal_mass, kTileRed);
  } else if (record.vr_mode == kRateModeOff) {
    show_in(state, area, rate_off, kTileRed);
  } else if (rows == 0) {
    show_in(state, area, unassigned, kTileGreen);
  } else if (!same_rate) {
    show_in(state, area, multiple, kTileGreen);
  } else {
    // Yellow tells the operator that the field brings its own insecticide prescription while the
    // drive runs in another mode. The same rate is green when the prescription is followed or the
    // field has none of its own.
    const bool prescription =
        separate_insecticide_prescription(data->cff_selection().field()) && record.vr_mode != kRateModePrescription;
    state.set_appearance(1, 1, 0, prescription ? kTileYellow : kTileGreen, kTileBlack);
    state.set_float_value(area, data->display_config().display_units, 1, rate);
  }
  // The boxes were already handed the drawing area with their new content, so a redraw of the
  // whole tile is queued just when the caller forces it.
  if (force) queue_redraw();
}

void DashboardInsecticide::release(int32_t, GtkWidget*, GdkEventButton*) {
  open_tile_window(kInsecticideProductWindow);
}

DashboardFlowReducerBlowerControl::DashboardFlowReducerBlowerControl() : BoxedTile(kFlowReducerBlowerTileId) {
  set_text_boxes(flow_reducer_blower_tile_formats.data(), flow_reducer_blower_tile_placements.data(), boxes_, kBoxCount);
  set_status(kNeutralTileStatus);
}

void DashboardFlowReducerBlowerControl::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x8, 0, 0, 0);
}

// The tile has two faces, the flow reducer's pressure and state or the two fan pressures. With
// neither device present, boxes 1 to 4 are hidden and the title is left alone.
void DashboardFlowReducerBlowerControl::update(GuiData data, bool force) {
  if (!data) return;
  const GuiDisplayData& live = data->live();
  const uint8_t flow_reducer = flow_reducer_bits(live.system_info);
  const uint8_t blowers = blower_bits(live.system_info);
  const bool speed = speed_valid(*data);
  const int units = data->display_config().display_units;
  GtkWidget* area = drawing_area();
  const bool reducer_present = (flow_reducer & 0x1) != 0;
  // The flow reducer wins when both devices report themselves present, so the two faces exclude
  // each other. Their boxes occupy the same places and would otherwise overprint.
  const bool blowers_shown = !reducer_present && (blowers & 0x1) != 0;
  boxes_[1].set_hidden(!reducer_present);
  boxes_[2].set_hidden(!reducer_present);
  boxes_[3].set_hidden(!blowers_shown);
  boxes_[4].set_hidden(!blowers_shown);
  if (reducer_present) {
    // Mind which record feeds which face: the reducer's value and flags are read from
    // blower_control_status, whereas the fan pressures further down are read from
    // flow_reducer_status.
    const GuiBlowerStatusPacket& reducer = live.blower_control_status;
    // Presence alone is not enough for a figure: the second status bit must be set and the speed
    // must be valid. Otherwise both boxes are rewritten in grey, so no earlier green reading stays
    // on the tile.
    if ((flow_reducer & 0x2) != 0 && speed) {
      set_blower_colours(boxes_[1]);
      boxes_[1].set_float_value(area, units, 1, reducer.value);
      static TextArg open = tile_text("open");
      static TextArg fault = tile_text("fault");
      static TextArg inhibited = tile_text("inhibited");
      static TextArg normal = tile_text("normal");
      // The flags are tested in the order open, fault, inhibited, the reverse of their order in
      // the record. With both inhibited and fault set, the box therefore shows "fault" in yellow
      // and not "inhibited" in green.
      if (reducer.flags[kFlowReducerOpen] != 0) {
        show_in(boxes_[2], area, open, kTileYellow);
      } else if (reducer.flags[kFlowReducerFault] != 0) {
        show_in(boxes_[2], area, fault, kTileYellow);
      } else if (reducer.flags[kFlowReducerInhibited] != 0) {
        show_in(boxes_[2], area, inhibited, kTileGreen);
      } else {
        show_in(boxes_[2], area, normal, kTileGreen);
      }
    } else {
      boxes_[1].set_appearance(1, 1, 0, kTileMidGrey, kTileBlack);
      boxes_[1].set_float_value(area, units, 0, 0.0f);
      show_in(boxes_[2], area, TextArg(""), kTileMidGrey);
    }
  } else if (blowers_shown) {
    // One validity decision covers both fans, so they turn green or grey together.
    const bool valid = (blowers & 0x2) != 0 && speed;
    for (int blower = 0; blower < 2; ++blower) {
      TextBox& box = boxes_[3 + blower];
      if (valid) {
        set_blower_colours(box);
      } else {
        box.set_appearance(1, 1, 0, kTileMidGrey, kTileBlack);
      }
      // The loop shifts two indices by different offsets: blower 0 goes from status[1] to box 3,
      // and blower 1 from status[2] to box 4.
      const uint16_t raw = live.flow_reducer_status.status[kFirstBlowerPressure + blower];
      box.set_float_value(area, units, valid ? 1 : 0, fan_pressure(raw));
    }
  }
  if (force) queue_redraw();
}

void DashboardFlowReducerBlowerControl::release(int32_t, GtkWidget*, GdkEventButton*) {
  open_tile_window(kKRotorSetupWindow);
}

DashboardKDoseControl::DashboardKDoseControl(int product)
    : BoxedTile(kKDoseControlTileId + static_cast<uint32_t>(product)), product_(product) {
  // The tiles of both products are set up from the same two tables, so a change to a row or a
  // place affects tiles 38 and 39 alike. What differs between them comes from product_ at refresh
  // time.
  set_text_boxes(kdose_control_rows.data(), kdose_control_layouts.data(), boxes_, kBoxCount);
  set_status(kNeutralTileStatus);
}

void DashboardKDoseControl::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x1510, 0, 0, 0);
}

// A refresh ends in one of three states: no usable configuration (grey), a product that is
// switched off (red), or target and applied rate in boxes 1 and 2. The title and the control
// window are renewed beforehand, whichever state follows.
void DashboardKDoseControl::update(GuiData data, bool force) {
  if (!data) return;
  const PlanterConfig& config = data->config().config.config();
  GtkWidget* area = drawing_area();
  set_product_title(boxes_[0], area, config, product_);
  // The window is remembered for release, which has no access to the config. Until the first
  // refresh it is 0 and a press does nothing.
  control_window_ = product_control_window(config, product_);
  const PlanterConfig_Fertility_Product* entry = fertility_product(config, product_);
  // There is no range check at this point, so the constructor's product has to be 0 or 1.
  const KDoseProductStatus& block = data->live().kdose_flow.products[static_cast<std::size_t>(product_)];
  // A missing entry is treated as a disabled product, which makes usable false and spares the code
  // below a null test.
  const auto kind = entry != nullptr ? entry->control_style() : PlanterConfig_Fertility_Product::CONTROL_STYLE_DISABLED;
  const AssignedRows rows = assigned_rows(block);
  const bool hd = kind == PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD;
  const bool meridox = kind == PlanterConfig_Fertility_Product::CONTROL_STYLE_MERIDOX;
  // The HD style also needs at least one assigned row, because its target is taken from the rows.
  // KDOSE and MERIDOX use the block's own target and are usable without any.
  const bool usable = meridox || kind == PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE || (hd && rows.count > 0);
  const int units = data->display_config().display_units;
  static TextArg no_valid = tile_text("No Valid");
  static TextArg config_text = tile_text("Config");
  static TextArg product_text = tile_text("Product");
  static TextArg disabled = tile_text("Disabled");
  if (!usable) {
    show_in(boxes_[1], area, no_valid, kTileMidGrey);
    show_in(boxes_[2], area, config_text, kTileMidGrey);
  } else if (!meridox && block.enabled != 1) {
    show_in(boxes_[1], area, product_text, kTileRed);
    show_in(boxes_[2], area, disabled, kTileRed);
  } else {
    static TextArg rate_off = tile_text("Rate Off");
    static TextArg default_rate = tile_text("Dflt Rate");
    static TextArg vr_multi = tile_text("VR - Multi");
    static TextArg multi = tile_text("Multi");
    static TextArg auto_rxr = tile_text("Auto RxR");
    const auto& crop = veltrin::config::active_crop(config);
    // A MERIDOX product runs on the automatic rate when the active crop has no entry for it or
    // that entry's target is zero or negative. With one crop product and product_ 1 the size test
    // already decides, and the entry is not read.
    const bool auto_rate =
        meridox && (product_ >= crop.product_size() || crop.product(product_).meridox_target_or_auto() <= 0);
    // The colour is settled before the text because several texts share it. Red means the rate is
    // off; yellow means the default rate, or a field prescription that the current mode does not
    // follow; the rest is green. "Multi" can thus be yellow or green, depending on the field.
    RgbColor target_colour = kTileGreen;
    if (block.vr_mode == kRateModeOff) {
      target_colour = kTileRed;
    } else if (block.vr_mode == kRateModeDefault ||
               (field_has_product_prescription(data->cff_selection().field(), product_) &&
                block.vr_mode != kRateModePrescription)) {
      target_colour = kTileYellow;
    }
    if (block.vr_mode == kRateModeOff) {
      show_in(boxes_[1], area, rate_off, target_colour);
    } else if (block.vr_mode == kRateModeDefault) {
      show_in(boxes_[1], area, default_rate, target_colour);
    } else if (hd && !rows.same_rate) {
      // Differing row targets cannot be given as one figure, so words replace it, with "VR -
      // Multi" for the prescription mode. Past this branch an HD product's rows agree, and
      // rows.rate stands for them all.
      show_in(boxes_[1], area, block.vr_mode == kRateModePrescription ? vr_multi : multi, target_colour);
    } else if (auto_rate) {
      show_in(boxes_[1], area, auto_rxr, target_colour);
    } else {
      boxes_[1].set_appearance(1, 1, 0, target_colour, kTileBlack);
      boxes_[1].set_float_value(area, units, 1, hd ? rows.rate : block.target);
    }
    // States 6 and 4 hold their colour steadily, while 5 and 3 show it in one blink phase only.
    // Red takes precedence over yellow. With one state at 5 and the other at 4, the box is red in
    // the on phase and yellow in the off phase; with 5 and 1 it alternates between red and green.
    const bool on_phase = data->blink_phase_slow() == 1;
    RgbColor applied_colour = kTileGreen;
    const uint8_t flow_states[] = {block.flow_state_rate, block.flow_state_monitor};
    for (const uint8_t pump : flow_states) {
      if (pump == 6 || (pump == 5 && on_phase)) applied_colour = kTileRed;
    }
    if (applied_colour != kTileRed) {
      for (const uint8_t pump : flow_states) {
        if (pump == 4 || (pump == 3 && on_phase)) applied_colour = kTileYellow;
      }
    }
    boxes_[2].set_appearance(1, 1, 0, applied_colour, kTileBlack);
    boxes_[2].set_float_value(area, units, 1, kdose_applied_rate(block, meridox));
  }
  if (force) queue_redraw();
}

void DashboardKDoseControl::release(int32_t, GtkWidget*, GdkEventButton*) {
  open_product_control(control_window_, product_);
}

DashboardKDoseTankLevel::DashboardKDoseTankLevel(int product)
    : BoxedTile(kKDoseTankLevelTileId + static_cast<uint32_t>(product)), product_(product) {
  // Unlike the other tiles here, this one sets no neutral status, because update takes the status
  // from the product's tank state.
  set_text_boxes(tank_rows.data(), tank_layouts.data(), boxes_, kBoxCount);
}

void DashboardKDoseTankLevel::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x81c00, 0x40000, 0, 0x100);
}

void DashboardKDoseTankLevel::update(GuiData data, bool force) {
  if (!data) return;
  const PlanterConfig& config = data->config().config.config();
  GtkWidget* area = drawing_area();
  set_product_title(boxes_[0], area, config, product_);
  control_window_ = product_control_window(config, product_);
  const PlanterConfig_Fertility_Product* entry = fertility_product(config, product_);
  // Any style other than disabled counts, so a tank is shown even for a product without a control
  // screen of its own.
  const bool enabled =
      entry != nullptr && entry->control_style() != PlanterConfig_Fertility_Product::CONTROL_STYLE_DISABLED;
  const int units = data->display_config().display_units;
  const bool metric = units == 1;
  // Of boxes 1 to 4 either the volume and one unit caption are visible, or "Product Disabled"
  // alone. The caption is a separate box because the volume's row carries no unit texts.
  boxes_[1].set_hidden(!enabled);
  boxes_[2].set_hidden(enabled);
  boxes_[3].set_hidden(!enabled || metric);
  boxes_[4].set_hidden(!enabled || !metric);
  const GuiDisplayData& live = data->live();
  float gallons = 0.0f;
  // This status applies if product_ lies outside the known products; the volume then stays 0.
  int status_now = 1;
  if (product_ >= 0 && product_ < kKDoseProducts) {
    const auto index = static_cast<std::size_t>(product_);
    const auto remaining = static_cast<float>(live.kdose_tank_record.remaining_gallons[index]);
    // A reading that is NaN, infinite or negative is shown as an empty tank, so -3 becomes 0.
    const float measured = std::isfinite(remaining) && remaining > 0.0f ? remaining : 0.0f;
    // The configured tank volume caps the reading: 520 gallons in a 500 gallon tank show as 500.
    // Without a configured entry there is no cap, and a configured volume of 0 brings the figure
    // down to 0.
    gallons = entry != nullptr ? std::min(entry->tank_volume(), measured) : measured;
    status_now = live.kdose_flow.products[index].tank_state;
  }
  boxes_[1].set_float_value(area, units, 1, gallons);
  bool redraw = force;
  // The status is compared first so that a redraw is queued when it changes or the caller forces
  // one, not on each refresh.
  if (status_now != status()) {
    set_status(status_now);
    redraw = true;
  }
  if (redraw) queue_redraw();
}

void DashboardKDoseTankLevel::release(int32_t, GtkWidget*, GdkEventButton*) {
  open_product_control(control_window_, product_);
}

}  // namespace Gui
