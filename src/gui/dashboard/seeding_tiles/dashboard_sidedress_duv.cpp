#include "gui/dashboard/seeding_tiles/dashboard_sidedress_duv.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "ClientFarmFieldConfig.pb.h"
#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/rates/rate_mode_edits.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/commit_verdicts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "gui/widgets/button_painting.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_live_records.h"
#include "packets/gui_popup.h"
#include "thread_comm/thread_inboxes.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::protobuf::VariableRateCommand;

constexpr uint32_t kSidedressStripTileId = 84;
// The sidedress liquid block.
constexpr uint32_t kSidedressLiquidMask = 0x20;

constexpr int kRateBox = 1;
constexpr int kPressureBox = 3;
constexpr int kDeepButtonStyle = 11;
constexpr int kInsetButtonStyle = 12;
// The panels behind the rate and the pressure, relative to the strip.
constexpr Rect kRatePanel{387, 0, 81, 86};
constexpr Rect kPressurePanel{470, 0, 81, 86};

constexpr int32_t kModeNotPresent = 0;
constexpr int32_t kModeMasterPlantOff = kLintrelLiquidSwitchedOff;
constexpr int32_t kModeAutomatic = kLintrelLiquidVariableRate;
constexpr int32_t kModeManual = kLintrelLiquidManualRate;
constexpr int32_t kModeAutomaticHold = kLintrelLiquidDefaultRate;

const TextBoxFormat kNoValue{{}, {}, 0.0f, 1.0f, {}, {}, {}};
const TextBoxFormat kRateValue{"%.1f", {}, 0.0f, 1.0f, {}, {}, "--"};

SettingButtonDescriptor button_row(int32_t index, int style, const char* label, int layout,
                                   const TextBoxFormat& format) {
  SettingButtonDescriptor row{};
  row.index = index;
  row.style = style;
  row.label = tile_text(label);
  row.layout = layout;
  row.value_format = format;
  row.target_window = -1;
  row.target_item = -1;
  return row;
}

const std::array<SettingButtonDescriptor, DashboardSidedressDUV::kButtonCount> sidedress_buttons = {{
    button_row(0, kDeepButtonStyle, "Variable\nRate", 1, kNoValue),
    button_row(1, kInsetButtonStyle, "Current Rx", 5, kRateValue),
    button_row(2, kInsetButtonStyle, "Next Rx", 5, kRateValue),
    button_row(3, kInsetButtonStyle, "Target Rate", 5, kRateValue),
    button_row(4, kDeepButtonStyle, "+0.5\nAdjust", 0, kNoValue),
    button_row(5, kDeepButtonStyle, "-0.5\nAdjust", 0, kNoValue),
}};

TileSettingButtonLayout strip_button(int32_t index, const Rect& rect) {
  return {index, {{{kBottomStripClass, rect, {}, {}}}}};
}

std::array<TileSettingButtonLayout, DashboardSidedressDUV::kButtonCount> sidedress_button_layouts = {{
    strip_button(0, {1, 1, 111, 85}),
    strip_button(1, {117, 10, 130, 67}),
    strip_button(2, {252, 10, 130, 67}),
    strip_button(3, {185, 10, 130, 67}),
    strip_button(4, {318, 10, 64, 67}),
    strip_button(5, {117, 10, 64, 67}),
}};

std::array<TileTextBoxLayout, DashboardSidedressDUV::kBoxCount> sidedress_layouts = {{
    {0, {{{kBottomStripClass, {}, {392, 4, 70, 23}, kTileBoxCentred, 14, 11, 3}}}},
    {1, {{{kBottomStripClass, {}, {392, 30, 70, 32}, kTileBoxCentred, 21, 12, 6}}}},
    {2, {{{kBottomStripClass, {}, {475, 4, 70, 23}, kTileBoxCentred, 14, 11, 3}}}},
    {3, {{{kBottomStripClass, {}, {475, 30, 70, 32}, kTileBoxCentred, 21, 12, 6}}}},
}};

std::array<TileTextBoxFormat, DashboardSidedressDUV::kBoxCount> sidedress_rows = {{
    {0, 0, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}},
    {1, 0, kTileBoxGrey, kTileBlack, "%.1f", {}, 0.0f, 9.35396f, {}, {}, "--"},
    {2, 0, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}},
    {3, 0, kTileBoxGrey, kTileBlack, "%.0f", {}, 0.0f, 6.89476f, {}, {}, "--"},
}};

void post_popup(const char* message) {
  Popup popup;
  popup.set_text(tile_text(message));
  popup.post();
}

void paint_panel(cairo_t* cr, const Rect& tile, const Rect& panel, int style) {
  draw_button(cr, {tile.x + panel.x, tile.y + panel.y, panel.w, panel.h}, style, 0);
}

}  // namespace

DashboardSidedressDUV::DashboardSidedressDUV() : BoxedTile(kSidedressStripTileId) {
  set_text_boxes(sidedress_rows.data(), sidedress_layouts.data(), boxes_, kBoxCount);
  set_setting_buttons(sidedress_buttons.data(), sidedress_button_layouts.data(), buttons_, kButtonCount);
  set_status(kTileStatusDarkRed);
}

void DashboardSidedressDUV::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0, kSidedressLiquidMask, 0, 0);
  clear_framed();
}

void DashboardSidedressDUV::update(GuiData data, bool force) {
  if (!data) return;
  GtkWidget* widget = drawing_area();
  step_ = data->config().config.config().variable_rate().liquid_quick_adjust_increment();
  const std::string plus = format_with_number(tile_text("+%.01f\nAdjust"), step_);
  const std::string minus = format_with_number(tile_text("-%.01f\nAdjust"), step_);
  buttons_[kPlusButton].label_box().set_text(widget, plus.c_str());
  buttons_[kMinusButton].label_box().set_text(widget, minus.c_str());

  const int units = data->display_config().display_units;
  boxes_[0].set_text(widget, units == 1 ? tile_text("L / Hectare") : tile_text("Gal / Acre"));
  boxes_[2].set_text(widget, units == 1 ? tile_text("kPa") : tile_text("PSI"));

  const GuiLiquidStatusRecord& liquid = data->live().sidedress_lintrel_liquid_block;
  if (liquid.rate_status != rate_status_) queue_redraw_rect(kRatePanel, 0);
  if (liquid.pressure_status != pressure_status_) queue_redraw_rect(kPressurePanel, 0);
  rate_status_ = liquid.rate_status;
  pressure_status_ = liquid.pressure_status;
  boxes_[kRateBox].set_float_value(widget, units, liquid.flow_present != 0 ? 1 : 0, liquid.smoothed_rate);
  boxes_[kPressureBox].set_float_value(widget, units, liquid.pressure_present != 0 ? 1 : 0, liquid.smoothed_pressure);
  liquid_configured_ = liquid.drive_configured != 0;
  motor_present_ = liquid.drive_flag_bit4 != 0;
  mode_ = liquid.vr_mode;
  module_detected_ = liquid.drive_flag_bit0 != 0;
  target_rate_ = static_cast<float>(liquid.target_rate);
  prescription_ = !data->cff_selection().field().sidedress_prescription_name().empty();

  show_mode(widget);
  const int valid = liquid_configured_ ? 1 : 0;
  buttons_[kCurrentRxButton].value_box().set_float_value(widget, units, valid, static_cast<float>(liquid.target_rate));
  buttons_[kNextRxButton].value_box().set_float_value(widget, units, valid, static_cast<float>(liquid.second_rate));
  buttons_[kTargetButton].value_box().set_float_value(widget, units, valid, target_rate_);
  show_visibility(widget);
  if (force) queue_redraw();
}

void DashboardSidedressDUV::show_mode(GtkWidget* widget) {
  TextBox& value = buttons_[kModeButton].value_box();
  RgbColor background = kTileGreen;
  RgbColor text = kTileBlack;
  const char* label = "Manual";
  if (!module_detected_ || mode_ == kModeNotPresent) {
    label = "No LNM";
    background = kTileMidGrey;
  } else if (!motor_present_) {
    label = "No Liquid";
    background = kTileMidGrey;
  } else if (mode_ == kModeMasterPlantOff) {
    label = "Switch Off";
    background = kTileRed;
    text = kTileWhite;
  } else if (mode_ == kModeAutomatic) {
    label = "Enabled";
  } else if (mode_ == kModeAutomaticHold) {
    label = "Dflt Rate";
    background = kTileYellow;
  } else if (prescription_) {
    background = kTileYellow;
  }
  value.set_text(widget, tile_text(label));
  value.set_appearance(1, 1, 0, background, text);
}

void DashboardSidedressDUV::show_visibility(GtkWidget* widget) {
  const bool manual = mode_ == kModeManual;
  const bool rx_shown = motor_present_ && !manual;
  const bool adjust_shown = motor_present_ && manual;
  buttons_[kCurrentRxButton].set_style(widget, rx_shown ? kInsetButtonStyle : kHiddenButtonStyle, 0);
  buttons_[kNextRxButton].set_style(widget, rx_shown ? kInsetButtonStyle : kHiddenButtonStyle, 0);
  buttons_[kTargetButton].set_style(widget, adjust_shown ? kInsetButtonStyle : kHiddenButtonStyle, 0);
  buttons_[kPlusButton].set_style(widget, adjust_shown ? kDeepButtonStyle : kHiddenButtonStyle, 0);
  buttons_[kMinusButton].set_style(widget, adjust_shown ? kDeepButtonStyle : kHiddenButtonStyle, 0);
}

int DashboardSidedressDUV::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  layout(size_class, rect);
  const Rect& tile = this->rect();
  fill_tile_body(cr, tile, status());
  cairo_save(cr);
  // The panels reach past a narrow strip: they stay on the tile.
  cairo_rectangle(cr, tile.x, tile.y, tile.w, tile.h);
  cairo_clip(cr);
  paint_panel(cr, tile, kRatePanel, rate_status_);
  paint_panel(cr, tile, kPressurePanel, pressure_status_);
  cairo_restore(cr);
  draw_text_boxes(cr);
  draw_setting_buttons(cr);
  return status();
}

void DashboardSidedressDUV::release(int32_t, GtkWidget*, GdkEventButton*) {
  open_tile_window(kLintrelLiquidControlWindow);
}

bool DashboardSidedressDUV::setting_button_released(int32_t, int index, GtkWidget*, GdkEventButton*) {
  switch (index) {
    case kModeButton:
      switch_mode();
      return true;
    case kPlusButton:
      adjust_target(step_);
      return true;
    case kMinusButton:
      adjust_target(-step_);
      return true;
    default:
      return false;
  }
}

void DashboardSidedressDUV::switch_mode() {
  if (!module_detected_) {
    post_popup("No LNM is detected");
  } else if (!motor_present_) {
    post_popup(liquid_configured_
                   ? "The liquid motor was not detected.  Please refer to Setup / Diagnose / Lintrel for more details."
                   : "To enable Variable Rate, it must first be configured in Setup / Systems / Lintrel Setup.");
  } else if (mode_ == kModeNotPresent) {
    post_popup("Lintrel is not present");
  } else if (mode_ == kModeMasterPlantOff) {
    post_popup("The switch on your switchbox is down. To enable motor drives, toggle the Master Plant switch UP.");
  } else if (mode_ == kModeAutomatic || mode_ == kModeAutomaticHold) {
    send_change(kModeManual, std::nullopt);
  } else if (!prescription_) {
    post_popup(
        "In order to enable the drives for variable rate, a prescription file must be associated with the active "
        "field. To associate a prescription with the active field go to Setup / Field / Prescription.");
  } else {
    send_change(kModeAutomatic, std::nullopt);
  }
}

void DashboardSidedressDUV::adjust_target(float delta) {
  if (!motor_present_) return;
  const float target = target_rate_ + delta;
  if (!(target > 0.0f)) return;
  send_change(std::nullopt, target);
}

void DashboardSidedressDUV::send_change(std::optional<int32_t> new_mode, std::optional<double> new_rate) {
  auto* packet = new_data_proc_command_packet<VariableRateCommandPacket>();
  VariableRateCommand& command = packet->command;
  command.set_vr_type(VariableRateCommand::VR_TYPE_SIDEDRESS);
  if (new_mode && *new_mode != mode_) command.set_new_vr_mode(static_cast<uint32_t>(*new_mode));
  if (new_rate) command.add_section()->set_new_manual_rate(*new_rate);
  ThreadComm::data_proc_in_post(packet);

  const int32_t saved_mode = new_mode.value_or(mode_);
  const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> change_set;
  change_set.on_commit(show_refused_commit());
  if (saved_mode >= kModeMasterPlantOff && saved_mode <= kModeAutomaticHold) {
    veltrin::config::set_variable_rate_saved_liquid_mode(
        change_set, static_cast<veltrin::config::PlanterConfig_VariableRate_VRMode>(saved_mode));
  }
  if (new_rate) veltrin::config::set_variable_rate_saved_liquid_manual_rate(change_set, *new_rate);
}

}  // namespace Gui
