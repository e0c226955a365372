// The down-force control tile's tables, its refresh, its painting and its
// release.
#include "gui/dashboard/system_tiles/dashboard_nimbrel.h"

#include <array>
#include <numbers>

#include "PlanterConfig.pb.h"
#include "config/down_force/down_force_conversion.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/dashboard/tile_base/cab_switch_view.h"
#include "gui/dashboard/tile_base/planter_lift_view.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_system_info.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_DownForce;
using veltrin::config::PlanterConfig_Nimbrel;

// Shows whether down force is controlled, why it is not, and, while it runs, the control mode with
// a force figure. Each update derives presence, reachability and the blink phase first, because
// the state box and its flashing depend on them, then stores compressor and valve values for the
// small indicators. Painting reads those stored values and adds the flashing frame under the text
// and the dot and arrow over it. Presence decides what is shown, while reachability also decides
// whether a release opens the control screen.
constexpr uint32_t kNimbrelMask0 = 0x80c1500;
constexpr uint32_t kNimbrelMask1 = 0x440001;

// The indicators, relative to the tile.
constexpr Rect kWideDot{145, 1, 6, 6};
constexpr Rect kWideArrow{121, 58, 10, 10};
constexpr Rect kSmallDot{64, 1, 6, 6};
constexpr Rect kSmallArrow{58, 58, 10, 10};

// Box 1 carries the state; boxes 2 and 3 lie inside its area and carry the mode and the force
// while the control runs.
std::array<TileTextBoxFormat, DashboardNimbrel::kBoxCount> nimbrel_rows = {{
    {0, 0, kTileBoxGrey, kTileWhite, {}, {}, 0.0f, 1.0f, {}, {}, {}},
    {1, 1, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}},
    {2, 0, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}},
    {3, 0, kTileBoxGrey, kTileBlack, "%.0f", {}, 0.0f, kPoundsToKilograms, tile_text(" lbs"), tile_text(" kg"), "--"},
}};

// Entry 0 holds size class 1, entry 1 size class 2.
std::array<TileTextBoxLayout, DashboardNimbrel::kBoxCount> nimbrel_layouts = {{
    {0,
     {{{1, tile_text("Nimbrel"), {1, 2, 152, 34}, kTileBoxCentred, 21, 13, 6},
       {2, tile_text("Nimbrel"), {0, 2, 70, 34}, kTileBoxCentred, 15, 10, 3}}}},
    {1,
     {{{1, {}, {19, 36, 114, 48}, kTileBoxCentred, 21, 12, 6}, {2, {}, {0, 36, 71, 48}, kTileBoxCentred, 21, 12, 6}}}},
    {2,
     {{{1, {}, {21, 37, 110, 23}, kTileBoxCentred, 21, 12, 6}, {2, {}, {2, 37, 67, 23}, kTileBoxCentred, 21, 12, 6}}}},
    {3,
     {{{1, {}, {21, 60, 110, 23}, kTileBoxCentred, 21, 12, 6}, {2, {}, {2, 60, 67, 23}, kTileBoxCentred, 21, 12, 6}}}},
}};

// The combined type satisfies this test and has_lift_springs, so both contributions count for it.
bool has_down_springs(int32_t type) {
  return type == PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_ONLY ||
         type == PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT;
}

bool has_lift_springs(int32_t type) {
  return type == PlanterConfig_Nimbrel::AIR_SPRING_TYPE_LIFT_ONLY ||
         type == PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT;
}

// The force the manual targets apply: down less lift, by the springs fitted.
float manual_target_force(const PlanterConfig& config) {
  // With targets worth 300 pounds down and 100 pounds of lift, combined springs give 200 and
  // lift-only springs give -100. Without springs neither branch runs and the force is 0.
  const int32_t springs = config.nimbrel().air_spring_type();
  float force = 0.0f;
  if (has_down_springs(springs)) {
    force += veltrin::config::down_force_pressure_to_force(config, config.down_force().down_pressure_target(), false);
  }
  if (has_lift_springs(springs)) {
    force -= veltrin::config::down_force_pressure_to_force(config, config.down_force().lift_pressure_target(), true);
  }
  return force;
}

void fill_state_rect(cairo_t* cr, const Rect& rect, const RgbColor& color) {
  cairo_set_source_rgb(cr, color.red, color.green, color.blue);
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_fill(cr);
}

// Turns a tile-relative rectangle into drawing coordinates: for a tile at 200, 100 the wide dot at
// 145, 1 lands at 345, 101.
Rect placed_in_tile(const Rect& rect, const Rect& tile) { return {tile.x + rect.x, tile.y + rect.y, rect.w, rect.h}; }

}  // namespace

// The spring type starts as NONE to match the valve fields, which start at 0.
DashboardNimbrel::DashboardNimbrel() : BoxedTile(14), air_spring_type_(PlanterConfig_Nimbrel::AIR_SPRING_TYPE_NONE) {
  set_text_boxes(nimbrel_rows.data(), nimbrel_layouts.data(), boxes_, kBoxCount);
  set_status(kNeutralTileStatus);
}

void DashboardNimbrel::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, kNimbrelMask0, kNimbrelMask1, 0, 0);
}

// Every size class other than the small one takes the wide positions.
const Rect& DashboardNimbrel::dot_rect() const { return size_class() == kSmallTileClass ? kSmallDot : kWideDot; }

const Rect& DashboardNimbrel::arrow_rect() const { return size_class() == kSmallTileClass ? kSmallArrow : kWideArrow; }

void DashboardNimbrel::update(GuiData data, bool force) {
  if (!data) return;
  const system_info_data& info = data->live().system_info;
  const uint8_t present_bits = down_force_present_bits(info);
  const bool module_active = down_force_module_active(info);
  // Presence needs an active module or bit 0x2, while reachability below accepts any bit. With
  // bits 0x1 and no active module the tile reads Not Present, yet its release still opens the
  // screen.
  present_ = module_active || (present_bits & 0x2) != 0;
  // An online module that isn't active counts outside the demo alone.
  reachable_ = module_active || (!demo_available(info) && down_force_module_online(info)) || present_bits != 0;
  blink_phase_ = data->blink_phase_slow();
  // Cleared on each update because update_state sets it just in its stopped branch; a kept value
  // would go on flashing after the control starts or disappears.
  planting_flag_ = 0;
  set_enabled(!data->system_mode_is_2());
  const bool kalvorn = data->config().config.config().down_force().down_force_system() ==
                       PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
  // Comes after the blink phase and the presence flags are stored, since it reads all of them.
  update_state(data, kalvorn);
  update_indicators(data);
  static TextArg nimbrel = tile_text("Nimbrel");
  static TextArg kalvorn_title = tile_text("Kalvorn");
  const TextArg empty;
  boxes_[0].set_text(drawing_area(), kalvorn ? &kalvorn_title : &nimbrel, &empty);
  if (force) queue_redraw();
}

void DashboardNimbrel::update_state(GuiData data, bool kalvorn) {
  static TextArg disabled = tile_text("Disabled");
  static TextArg plant_off = tile_text("Master\nPlant\nOff");
  static TextArg lifted = tile_text("Planter\nLifted");
  static TextArg not_present = tile_text("Not Present");
  static TextArg not_present_small = tile_text("Not\nPresent");
  static TextArg enabled = tile_text("Enabled");
  const TextArg empty;
  GtkWidget* widget = drawing_area();
  const GuiDisplayData& live = data->live();
  const DownForceControlState& control = live.down_force_control_block;
  const PlanterConfig& config = data->config().config.config();
  TextBox& state = boxes_[1];
  const bool show = data->planting_data_record().kind != kReplayNothingRecorded;
  // This comes before the control values are looked at, so a missing module or an empty replay
  // record hides whatever they hold.
  if (!present_ || !reachable_ || !show) {
    state.set_appearance(1, 1, 0, kTileRed, kTileBlack);
    // The small tile takes the text with a line break because its box is just 71 pixels wide.
    state.set_text(widget, size_class() == kSmallTileClass ? &not_present_small : &not_present, &empty);
    boxes_[2].set_hidden(true);
    boxes_[3].set_hidden(true);
    return;
  }
  // The master plant switch stops a Kalvorn system here; for a Nimbrel its position is not
  // considered.
  const bool plant_switch_off = kalvorn && master_plant_off(live);
  const bool running = control.enabled != 0 && !plant_switch_off && !planter_is_lifted(live.lift_state);
  if (!running) {
    // The box flashes when the control is stopped while the planter is planting; flashing()
    // combines this flag with the blink phase.
    planting_flag_ = live.system_info.planting;
    const bool flash = flashing();
    // In the lit phase the appearance values are 0, and draw paints its own yellow fill and red
    // frame beneath the text.
    state.set_appearance(flash ? 0 : 1, flash ? 0 : 1, 0, kTileRed, kTileBlack);
    // Several reasons can hold at once and the first one is named: a disabled Kalvorn with the
    // plant switch off reads Disabled.
    const TextArg* text = control.enabled == 0 ? &disabled : plant_switch_off ? &plant_off : &lifted;
    state.set_text(widget, text, &empty);
    boxes_[2].set_hidden(true);
    boxes_[3].set_hidden(true);
    return;
  }
  // The state box stays as the green ground with no text of its own: on the wide tile it spans y
  // 36 to 84, with the mode from 37 to 60 and the force from 60 to 83 on it.
  state.set_appearance(1, 1, 0, kTileGreen, kTileBlack);
  state.set_text(widget, &empty, &empty);
  const int32_t mode = config.down_force().control_mode();
  // Modes above manual have no name looked up and read Enabled.
  const TextArg mode_name = mode <= PlanterConfig_DownForce::CONTROL_MODE_MANUAL
                                ? TextArg(veltrin::config::kDownForceControlModeNames.name(mode))
                                : enabled;
  boxes_[2].set_text(widget, &mode_name, &empty);
  // Manual mode shows the force worked out from the configured targets; the other modes show the
  // net force the control reports.
  const float force = mode == PlanterConfig_DownForce::CONTROL_MODE_MANUAL ? manual_target_force(config)
                                                                           : control.net_applied_force;
  boxes_[3].set_float_value(widget, data->display_config().display_units, 1, force);
  // The other two branches hide these boxes, so they have to be unhidden on each running update.
  boxes_[2].set_hidden(false);
  boxes_[3].set_hidden(false);
}

void DashboardNimbrel::update_indicators(GuiData data) {
  const DownForceControlState& control = data->live().down_force_control_block;
  // A change of compressor state redraws the dot's small area instead of the whole tile.
  if (control.compressor_running != compressor_) {
    compressor_ = control.compressor_running;
    queue_redraw_rect(dot_rect(), 0);
  }
  const int32_t springs = data->config().config.config().nimbrel().air_spring_type();
  if (control.valve_a != down_valve_1_ || control.valve_b != down_valve_2_ ||
      control.valve_c != lift_valve_1_ || control.valve_d != lift_valve_2_ ||
      springs != air_spring_type_) {
    const bool down = has_down_springs(springs);
    const bool lift = has_lift_springs(springs);
    // Valves of springs that aren't fitted are stored as 0, so they can't raise an arrow: with
    // down-only springs, a valve_c of 1 is kept as 0. The spring type is part of the test above
    // because changing it changes this masking.
    down_valve_1_ = down ? control.valve_a : 0;
    down_valve_2_ = down ? control.valve_b : 0;
    lift_valve_1_ = lift ? control.valve_c : 0;
    lift_valve_2_ = lift ? control.valve_d : 0;
    air_spring_type_ = springs;
    queue_redraw_rect(arrow_rect(), 0);
  }
}

int DashboardNimbrel::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  layout(size_class, rect);
  fill_tile_body(cr, this->rect(), status());
  cairo_save(cr);
  // The frame is painted before the text boxes so that the state text stays readable over it.
  if (flashing()) {
    const Rect& state = boxes_[1].rect();
    fill_state_rect(cr, state, kTileYellow);
    cairo_set_source_rgb(cr, kTileRed.red, kTileRed.green, kTileRed.blue);
    cairo_set_line_width(cr, 6);
    // Cairo centres a stroke on its path, so a 6 pixel line is inset by 3 on each side. For a box
    // 114 wide the path is 108 wide and the frame's outer edge meets the box's edge.
    cairo_rectangle(cr, state.x + 3, state.y + 3, state.w - 6, state.h - 6);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  draw_text_boxes(cr);
  cairo_save(cr);
  cairo_set_line_width(cr, 2);
  if (present_ && compressor_ == 1) {
    const Rect dot = placed_in_tile(dot_rect(), this->rect());
    cairo_set_source_rgb(cr, kTileYellow.red, kTileYellow.green, kTileYellow.blue);
    // The radius is half the width, so the 6 pixel rectangle holds a dot of radius 3.
    cairo_arc(cr, dot.x + dot.w / 2.0, dot.y + dot.h / 2.0, dot.w / 2.0, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
  }
  if (present_) {
    const Rect arrow = placed_in_tile(arrow_rect(), this->rect());
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Points up, with its tip at the top of the rectangle. It wins over the downward arrow below
    // if valves of both groups are at 1; with none at 1, no arrow is drawn.
    if (down_valve_1_ == 1 || lift_valve_2_ == 1) {
      cairo_move_to(cr, arrow.x + 5, arrow.y);
      cairo_line_to(cr, arrow.x + 10, arrow.y + 9);
      cairo_line_to(cr, arrow.x, arrow.y + 9);
      cairo_close_path(cr);
      cairo_fill(cr);
    } else if (down_valve_2_ == 1 || lift_valve_1_ == 1) {
      cairo_move_to(cr, arrow.x + 5, arrow.y + arrow.h);
      cairo_line_to(cr, arrow.x + 10, arrow.y + arrow.h - 9);
      cairo_line_to(cr, arrow.x, arrow.y + arrow.h - 9);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  return status();
}

void DashboardNimbrel::release(int32_t, GtkWidget*, GdkEventButton*) {
  // Follows reachability and not presence, so the control screen can be opened while the tile
  // reads Not Present.
  if (reachable_) open_tile_window(kDownForceControlWindow);
}

}  // namespace Gui
