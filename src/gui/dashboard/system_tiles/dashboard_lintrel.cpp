// The rate-control tile's two box layouts, its rate and swath states, its
// row strip and its release.
#include "gui/dashboard/system_tiles/dashboard_lintrel.h"

#include <algorithm>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/crops/hybrid_labels.h"
#include "config/drives/drive_sections.h"
#include "config/drives/two_tank_drive.h"
#include "config_manager/change_classes.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/drive_state_views.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_system_info.h"
#include "gui/widgets/hybrid_label_colors.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_SwathControl;
using veltrin::config::PlanterConfig_VariableRate;
using veltrin::config::PlanterConfig_VariableRate_DriveSection;
using veltrin::protobuf::FieldConfig;

// Shows the planter's rate and swath control as a tile of stacked text boxes and, for a two-tank
// drive, a strip of coloured row segments. Each update first picks the box layout from the
// configuration, then gathers the facts behind the rate and the swath into two comparable structs
// and repaints a state box when its struct changed or the layout was swapped. The strip keeps its
// last row states and colours, so an unchanged planter queues no strip redraw. Painting works from
// what the last update stored, apart from placing the boxes.
constexpr uint32_t kLintrelMask0 = 0xc0400;
constexpr uint32_t kLintrelMask1 = 0x4000c;
constexpr int32_t kLintrelControlWindow = 77;
constexpr int kStripBox = 3;
constexpr int kCountedDriveSections = 6;

// Both layouts share these formats; a layout swap changes positions and label texts alone. Entry 1
// is the one with a number format and a unit factor, because the manual rate is written there as a
// figure.
std::array<TileTextBoxFormat, DashboardLintrel::kBoxCount> lintrel_rows = {{
    {0, 0, kTileBoxGrey, kTileWhite, {}, {}, 0.0f, 1.0f, {}, {}, "--"},
    {1, 1, kTileYellow, kTileBlack, "%.0f", {}, 0.0f, kPerAcreToPerHectare, {}, {}, "--"},
    {2, 1, kTileYellow, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, "--"},
    {3, 0, kTileBoxGrey, kTileWhite, {}, {}, 0.0f, 1.0f, {}, {}, {}},
}};

// Pairs the entries of the two size classes for one box; the order of the arguments is the order
// of the entries.
TileTextBoxLayout lintrel_layout(int32_t index, TileLayoutEntry wide, TileLayoutEntry small) {
  return {index, {{wide, small}}};
}

// Entry 0 holds size class 1, entry 1 size class 2. Without a two-tank
// drive the strip is not placed.
std::array<TileTextBoxLayout, DashboardLintrel::kBoxCount> normal_layouts = {{
    lintrel_layout(0, {1, tile_text("Lintrel"), {1, 0, 152, 25}, kTileBoxCentred, 21, 13, 6},
                   {2, tile_text("Lintrel"), {0, 2, 70, 25}, kTileBoxCentred, 15, 10, 3}),
    lintrel_layout(1, {1, {}, {17, 30, 120, 25}, kTileBoxCentred, 15, 10, 3},
                   {2, {}, {0, 30, 73, 25}, kTileBoxCentred, 14, 11, 3}),
    lintrel_layout(2, {1, {}, {17, 58, 120, 25}, kTileBoxCentred, 15, 10, 3},
                   {2, {}, {0, 58, 73, 25}, kTileBoxCentred, 14, 11, 3}),
    lintrel_layout(3, {1, {}, {}, kTileBoxCentred, 15, 10, 3}, {2, {}, {}, kTileBoxCentred, 14, 11, 3}),
}};

// The rate and swath boxes shrink from 25 to 20 pixels high here, which makes room for the strip
// between them: rate from y 24, strip from y 43, swath from y 66.
std::array<TileTextBoxLayout, DashboardLintrel::kBoxCount> two_tank_layouts = {{
    lintrel_layout(0, {1, tile_text("kPrism Select"), {1, 0, 152, 20}, kTileBoxCentred, 21, 13, 6},
                   {2, tile_text("kPrism Select"), {0, 2, 70, 20}, kTileBoxCentred, 15, 10, 3}),
    lintrel_layout(1, {1, {}, {17, 24, 120, 20}, kTileBoxCentred, 15, 10, 3},
                   {2, {}, {0, 24, 73, 20}, kTileBoxCentred, 14, 11, 3}),
    lintrel_layout(2, {1, {}, {17, 66, 120, 20}, kTileBoxCentred, 15, 10, 3},
                   {2, {}, {0, 66, 73, 20}, kTileBoxCentred, 14, 11, 3}),
    lintrel_layout(3, {1, {}, {18, 43, 116, 20}, kTileBoxCentred, 15, 10, 3},
                   {2, {}, {1, 43, 69, 20}, kTileBoxCentred, 14, 11, 3}),
}};

// The texts are static because the result is a reference whose address update passes on, so it has
// to outlive the call. The title set this way takes the place of the one in the layout table,
// which can't tell wPrism from kPrism or kRotor from Lintrel.
const TextArg& system_title(const PlanterConfig& config) {
  static TextArg wprism = tile_text("wPrism");
  static TextArg kprism = tile_text("kPrism Select");
  static TextArg krotor = tile_text("kRotor");
  static TextArg lintrel = tile_text("Lintrel");
  // Tested before the electric drives, so a two-tank planter gets its own name whatever
  // has_electric_drives says about it.
  if (veltrin::config::is_kprism_or_wprism_drive(config)) {
    return config.planter().drive_system() == PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM ? wprism : kprism;
  }
  return ThreadComm::has_electric_drives(config) ? krotor : lintrel;
}

// Shared by the rate and swath boxes, so both name the same missing module.
const TextArg& no_module_text(bool electric) {
  static TextArg no_krotor = tile_text("No kRotor");
  static TextArg no_lnm = tile_text("No LNM");
  return electric ? no_krotor : no_lnm;
}

bool benchmark_running(const FieldConfig& field) {
  const auto& strips = field.check_strip_status();
  // One strip in progress is enough; an empty list gives false.
  return std::any_of(strips.begin(), strips.end(),
                     [](int status) { return status == FieldConfig::CHECK_STRIP_IN_PROGRESS; });
}

// The first present row drive's manual rate of hybrid A, else of B; else
// the first present serial drive's.
bool find_manual_rate(const vr_drive_state_t& drives, double* rate) {
  // A present drive with no positive rate in any tank is passed over rather than ending the
  // search. With rates 0 and 0 on the first drive and 0 and 32000 on the second, the result is
  // 32000.
  for (const vr_drive_slot_t& slot : drives.drive) {
    if (!drive_present(slot)) continue;
    for (const vr_drive_tank_t& tank : slot.tank) {
      if (tank.manual_rate > 0.0) {
        *rate = tank.manual_rate;
        return true;
      }
    }
  }
  // Reached when no present row drive has a positive rate. Here presence alone decides, so a
  // serial drive with rate 0 still counts as found.
  for (const vr_serial_drive_t& serial : drives.serial) {
    if (!drive_present(serial)) continue;
    *rate = serial.manual_rate;
    return true;
  }
  // The output is left untouched; the caller's RateInputs starts it at 0.0, so two updates without
  // a rate compare equal.
  return false;
}

// Drive sections 0 to 5 that serve a row, are in the active list and seed.
int seeding_sections(const PlanterConfig& config) {
  std::array<bool, kCountedDriveSections> served{};
  // The row count is clamped while still unsigned, so a huge configured value can't turn negative
  // in the cast or take the loop past kGuiRecordRows.
  const int rows = static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kGuiRecordRows));
  for (int row = 0; row < rows; ++row) {
    const int section = veltrin::config::row_drive_section(config, row);
    // Rows sharing a section set the same flag, so sections are counted and not rows: eight rows
    // on section 0 and eight on section 1 give at most 2. A negative section or one of 6 and above
    // is ignored.
    if (section >= 0 && section < kCountedDriveSections) served[static_cast<std::size_t>(section)] = true;
  }
  const auto& sections = veltrin::config::active_drive_sections(config);
  int count = 0;
  // The list may hold fewer than six sections, so its size bounds the loop as well as the array.
  for (int s = 0; s < kCountedDriveSections && s < sections.size(); ++s) {
    if (served[static_cast<std::size_t>(s)] &&
        sections.Get(s).state() == PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING) {
      ++count;
    }
  }
  return count;
}

// A null text changes the colours and leaves the box's content alone, for the case where update
// writes a figure into it.
void show_state(TextBox& box, GtkWidget* widget, const RgbColor& color, const TextArg* text) {
  box.set_appearance(1, 1, 0, color, kTileBlack);
  if (text == nullptr) return;
  const TextArg empty;
  box.set_text(widget, text, &empty);
}

}  // namespace

// Binds the normal layouts, which must agree with two_tank_layout_ starting as false; otherwise
// choose_layout would take the wrong tables as already bound.
DashboardLintrel::DashboardLintrel() : BoxedTile(15) {
  set_text_boxes(lintrel_rows.data(), normal_layouts.data(), boxes_, kBoxCount);
  set_status(kNeutralTileStatus);
}

void DashboardLintrel::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, kLintrelMask0, kLintrelMask1, 0, 0);
}

bool DashboardLintrel::choose_layout(bool two_tank) {
  if (two_tank == two_tank_layout_) return false;
  two_tank_layout_ = two_tank;
  // The size class and rectangle are copied before the boxes are bound anew, then used to place
  // the new boxes where the tile already stands, without waiting for the next draw.
  const int placed_class = size_class();
  const Rect placed_rect = rect();
  set_text_boxes(lintrel_rows.data(), two_tank ? two_tank_layouts.data() : normal_layouts.data(), boxes_, kBoxCount);
  layout(placed_class, placed_rect);
  // The state inputs can be equal before and after a swap, so the flag makes update fill the newly
  // bound boxes regardless.
  states_stale_ = true;
  return true;
}

void DashboardLintrel::update(GuiData data, bool force) {
  if (!data) return;
  const PlanterConfig& config = data->config().config.config();
  const GuiDisplayData& live = data->live();
  const FieldConfig& field = data->cff_selection().field();
  GtkWidget* widget = drawing_area();
  set_enabled(!data->system_mode_is_2());
  // choose_layout stands left of the || on purpose: with force first, a forced update would skip
  // the call and keep the old layout.
  bool redraw = choose_layout(veltrin::config::is_kprism_or_wprism_drive(config)) || force;
  const TextArg empty;
  boxes_[0].set_text(widget, &system_title(config), &empty);

  const bool reachable = row_drives_reachable(live.system_info);
  const vr_drive_state_t& drives = live.drive_section_block;
  RateInputs rate;
  rate.vr_mode = drives.vr_mode;
  rate.vr_manual_mode = config.variable_rate().vr_manual_mode();
  rate.drive_system = config.planter().drive_system();
  // A replay record with nothing recorded counts like unreachable drives here, and the state boxes
  // then show the missing module text.
  rate.shown = reachable && data->planting_data_record().kind != kReplayNothingRecorded;
  rate.benchmark = benchmark_running(field);
  // One detected tank or one present serial drive makes variable rate available, provided the row
  // drives can be reached.
  rate.available = reachable && (drives.detected_tanks > 0 ||
                                 std::any_of(drives.serial.begin(), drives.serial.end(),
                                             [](const vr_serial_drive_t& serial) { return drive_present(serial); }));
  rate.prescription = !field.prescription_name().empty();
  rate.manual_found = find_manual_rate(drives, &rate.manual_rate);
  rate.seeding_sections = seeding_sections(config);
  const bool electric = ThreadComm::has_electric_drives(config);
  // The comparison covers every field, including drive_system, which show_rate_state doesn't read
  // itself. states_stale_ starts true, so the first update paints even if the inputs equal the
  // defaults.
  if (!(rate == rate_) || states_stale_) {
    rate_ = rate;
    show_rate_state(rate, electric);
  }
  const bool multiple = rate.vr_manual_mode == PlanterConfig_VariableRate::VR_MANUAL_MODE_MULTIPLE;
  // The figure is written on each update that qualifies, not just on changed inputs, because
  // display_units isn't part of RateInputs. It follows show_rate_state so that it is the last
  // write to the box: in multiple mode with one seeding section, the Manual text set there gives
  // way to the rate.
  if (rate.available && rate.vr_mode == PlanterConfig_VariableRate::VR_MODE_MANUAL && rate.manual_found &&
      (!multiple || rate.seeding_sections <= 1)) {
    boxes_[1].set_float_value(widget, data->display_config().display_units, 1, static_cast<float>(rate.manual_rate));
  }

  const SwathSectionStatus& sections = live.drive_control_status;
  SwathInputs swath;
  swath.swath_mode = sections.swath_mode;
  swath.drive_system = rate.drive_system;
  swath.shown = rate.shown;
  // Needs a style other than disabled and at least one controller section, besides reachable
  // drives outside system mode 2.
  swath.available = reachable && !data->system_mode_is_2() &&
                    config.swath_control().control_style() != PlanterConfig_SwathControl::CONTROL_DISABLED &&
                    sections.controller_section_count > 0;
  if (!(swath == swath_) || states_stale_) {
    swath_ = swath;
    show_swath_state(swath, electric);
  }
  // Cleared after both state boxes have been handled; clearing it after the rate would leave the
  // swath box unfilled following a layout swap.
  states_stale_ = false;

  // Runs after choose_layout, so the strip box already has its two-tank rectangle when its redraw
  // area is worked out.
  if (two_tank_layout_) update_strip(data);
  if (redraw) queue_redraw();
}

void DashboardLintrel::show_rate_state(const RateInputs& inputs, bool electric) {
  static TextArg no_vr = tile_text("No VR");
  static TextArg rate_off = tile_text("Rate Off");
  static TextArg benchmark = tile_text("Benchmark");
  static TextArg var_rate = tile_text("Var Rate");
  static TextArg default_rate = tile_text("Dflt Rate");
  static TextArg multi = tile_text("Multi");
  static TextArg manual = tile_text("Manual");
  TextBox& box = boxes_[1];
  GtkWidget* widget = drawing_area();
  // The branches run from the strongest reason to the weakest and the first match wins. With the
  // master plant switch off during a benchmark, the box reads Rate Off and not Benchmark.
  if (!inputs.shown || inputs.vr_mode == PlanterConfig_VariableRate::VR_MODE_NOT_PRESENT) {
    show_state(box, widget, kTileMidGrey, &no_module_text(electric));
  } else if (!inputs.available) {
    show_state(box, widget, kTileMidGrey, &no_vr);
  } else if (inputs.vr_mode == PlanterConfig_VariableRate::VR_MODE_MASTER_PLANT_OFF) {
    show_state(box, widget, kTileRed, &rate_off);
  } else if (inputs.benchmark) {
    show_state(box, widget, kTileGreen, &benchmark);
  } else if (inputs.vr_mode == PlanterConfig_VariableRate::VR_MODE_AUTOMATIC) {
    show_state(box, widget, kTileGreen, &var_rate);
  } else if (inputs.vr_mode == PlanterConfig_VariableRate::VR_MODE_AUTOMATIC_HOLD) {
    show_state(box, widget, kTileYellow, &default_rate);
  } else {
    const bool multiple = inputs.vr_manual_mode == PlanterConfig_VariableRate::VR_MANUAL_MODE_MULTIPLE;
    // A single manual rate needs no text, since update writes the figure right after this call.
    const bool rate_shown =
        inputs.vr_mode == PlanterConfig_VariableRate::VR_MODE_MANUAL && inputs.manual_found && !multiple;
    // Multiple mode with three seeding sections reads Multi, with one it passes Manual, and single
    // mode without a found rate also reads Manual. A loaded prescription that isn't being followed
    // turns the box yellow instead of green.
    const TextArg* text = rate_shown ? nullptr : multiple && inputs.seeding_sections > 1 ? &multi : &manual;
    show_state(box, widget, inputs.prescription ? kTileYellow : kTileGreen, text);
  }
}

void DashboardLintrel::show_swath_state(const SwathInputs& inputs, bool electric) {
  static TextArg no_swath = tile_text("No Swath");
  static TextArg swath_off = tile_text("Swath Off");
  static TextArg swath_hold = tile_text("Swath Hold");
  static TextArg swath_on = tile_text("Swath");
  static TextArg manual = tile_text("Manual");
  TextBox& box = boxes_[2];
  GtkWidget* widget = drawing_area();
  // Mode 0 is handled like a tile with nothing to show, before availability is looked at. Modes 1,
  // 4 and 2 have their own texts below; another value, such as 3, ends in the yellow Manual
  // branch.
  if (!inputs.shown || inputs.swath_mode == 0) {
    show_state(box, widget, kTileMidGrey, &no_module_text(electric));
  } else if (!inputs.available) {
    show_state(box, widget, kTileMidGrey, &no_swath);
  } else if (inputs.swath_mode == 1) {
    show_state(box, widget, kTileRed, &swath_off);
  } else if (inputs.swath_mode == 4) {
    show_state(box, widget, kTileYellow, &swath_hold);
  } else if (inputs.swath_mode == 2) {
    show_state(box, widget, kTileGreen, &swath_on);
  } else {
    show_state(box, widget, kTileYellow, &manual);
  }
}

void DashboardLintrel::update_strip(GuiData data) {
  const PlanterConfig& config = data->config().config.config();
  const vr_drive_state_t& drives = data->live().drive_section_block;
  const auto& active = config.planter().row_active();
  // row_active can be shorter than the configured row count, and the local arrays hold kStripRows
  // entries, so the smallest of the three bounds the loop.
  const int rows = std::min(
      {static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kStripRows)), active.size(), kStripRows});
  // Zero-filled so that the entries past count are equal from one update to the next and the whole
  // arrays can be compared below.
  std::array<int8_t, kStripRows> states{};
  int count = 0;
  // Sums up the rows: -1 for no tank so far, 0 or 1 for a single tank, 2 for a mix. Rows with
  // tanks 0, 0, 1 take it through 0 and 0 to 2, where it stays.
  int8_t combined = -1;
  for (int row = 0; row < rows; ++row) {
    if (!active.Get(row)) continue;
    const auto state = static_cast<int8_t>(drive_slot_tank(drives.drive[static_cast<std::size_t>(row)]));
    // Inactive rows are skipped and the rest packed together, so an index here is a segment and
    // not a row number: with rows 0 and 2 active, row 2 is segment 1.
    states[static_cast<std::size_t>(count++)] = state;
    if (combined < 0) {
      combined = state;
    } else if (combined != 2 && state != combined) {
      combined = 2;
    }
  }
  TextBox& strip = boxes_[kStripBox];
  if ((combined == 0 || combined == 1) &&
      config.variable_rate().ksort_hybrid_mode() != PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED) {
    show_seed_hybrid(strip, config, combined);
  } else {
    const TextArg empty;
    strip.set_text(drawing_area(), &empty, &empty);
  }
  std::array<RgbColor, kStripRows> colors{};
  for (int i = 0; i < count; ++i) {
    const int8_t state = states[static_cast<std::size_t>(i)];
    // A row without a tank has a negative state and no hybrid slot to look up, so it gets grey.
    colors[static_cast<std::size_t>(i)] =
        state >= 0 ? veltrin::config::hybrid_slot_colors(config, state).background : kTileMidGrey;
  }
  // The colours are compared too, since a hybrid's colour can change while the tanks stay the
  // same, and the count because it sets the segment width.
  if (count == strip_rows_ && states == row_states_ && colors == row_colors_) return;
  strip_rows_ = count;
  row_states_ = states;
  row_colors_ = colors;
  const Rect& r = strip.rect();
  // The box rectangle includes the tile's origin, which is subtracted because the redraw area is
  // given relative to the tile.
  queue_redraw_rect({r.x - rect().x, r.y - rect().y, r.w, r.h}, 0);
}

int DashboardLintrel::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  // Places the boxes before the strip rectangle is read from one of them.
  layout(size_class, rect);
  fill_tile_body(cr, this->rect(), status());
  if (two_tank_layout_) {
    const Rect& box = boxes_[kStripBox].rect();
    Rect strip{box.x, box.y - 1, box.w, box.h + 1};
    // Whole segments, the spare pixels split on both sides; no rows: the whole rect.
    const int spare = strip_rows_ > 0 ? strip.w % strip_rows_ : 0;
    const int segment = strip_rows_ > 0 ? strip.w / strip_rows_ : 0;
    strip.x += spare / 2;
    strip.w -= spare;
    cairo_save(cr);
    // The grey base is what remains visible when there are no rows.
    cairo_set_source_rgb(cr, kTileMidGrey.red, kTileMidGrey.green, kTileMidGrey.blue);
    cairo_rectangle(cr, strip.x, strip.y, strip.w, strip.h);
    cairo_fill(cr);
    for (int i = 0; i < strip_rows_; ++i) {
      const RgbColor& color = row_colors_[static_cast<std::size_t>(i)];
      cairo_set_source_rgb(cr, color.red, color.green, color.blue);
      cairo_rectangle(cr, strip.x + i * segment, strip.y, segment, strip.h);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  // Drawn after the strip so that the hybrid's name lies on top of the segments.
  draw_text_boxes(cr);
  draw_setting_buttons(cr);
  return status();
}

void DashboardLintrel::release(int32_t, GtkWidget*, GdkEventButton*) { open_tile_window(kLintrelControlWindow); }

}  // namespace Gui
