/*
 * Feeds the two down-force screens: a strip of planter-wide figures and the row charts above it.
 * Each update first runs refresh, which points input_ at the live records and reads the mode,
 * units and validity. The screen then lines up its figures with its button table and lets
 * show_button_values write them, before the base update queues the redraw. draw_gauges later
 * passes the same input_ to the chart painter, which also receives the row rectangles that touches
 * are matched against. The Nimbrel screen additionally turns Enter into a hold button, whose label
 * and action depend on the control record.
 */
#include "gui/dashboard_base/level_two/level2_down_force_screens.h"

#include <map>
#include <string>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/dashboard_base/row_charts/level2_row_chart.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_system_info.h"
#include "packets/data_proc_packets.h"
#include "packets/down_force_blocks.h"
#include "thread_comm/thread_inboxes.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig_DownForce;

// The strip's measures count from the content area's corner, kStripOrigin. The top at 326
// therefore lies at 51 + 326 = 377 on the screen, and the strip ends at 377 + 94 = 471, inside the
// content's lower edge at 479.
constexpr int kStripButtonStyle = 12;
constexpr int kStripValueLayout = 1;
constexpr int kStripButtonY = 326;
constexpr int kStripButtonHeight = 94;
constexpr Point kStripOrigin{kLevel2Content.x, kLevel2Content.y};
// Factors from the imperial figures to the metric ones: 100 lbs is 45.36 and reads 45 kg, 20 psi
// is 137.9 and reads 138 kPa.
constexpr float kButtonKilograms = 0.4536f;
constexpr float kKilopascals = 6.8948f;
constexpr int kHoldWhite = 1;
constexpr int kHoldGrey = 3;
constexpr int kHoldYellow = 8;
// Tested by refresh against the present bits; an active down-force module counts as Nimbrel
// present even without this bit.
constexpr uint8_t kNimbrelPresentBit = 0x02;

// Whole numbers in either unit system; the last text, two dashes, stands in for a figure that is
// not valid.
TextBoxFormat strip_format(const char* units, const char* metric_units, float factor) {
  return {TextArg("%.0f"), TextArg(), 0.0f, factor, TextArg(units), TextArg(metric_units), TextArg("--")};
}
// These formats must stay above the button tables: objects in one source file are initialised in
// the order of their definition, and the tables read the formats while they are being built.
const TextBoxFormat kModeFormat{TextArg(), TextArg(), 0.0f, 1.0f, TextArg(), TextArg(), TextSpec{0, "Disabled", nullptr}};
const TextBoxFormat kPounds = strip_format(" lbs", " kg", kButtonKilograms);
const TextBoxFormat kPercent = strip_format("%", "%", 1.0f);
const TextBoxFormat kPressure = strip_format(" psi", " kPa", kKilopascals);

// Places button index at index * width, so a strip has no gaps: button 2 of a 90 wide strip starts
// at 180. A window of -1 gives the button no window to open.
SettingButtonDescriptor strip_button(int index, int width, const char* label, const TextBoxFormat& format,
                                     int32_t window) {
  return {index,
          kStripButtonStyle,
          {index * width, kStripButtonY, width, kStripButtonHeight},
          TextSpec{0, label, nullptr},
          TextArg(),
          kStripValueLayout,
          format,
          window,
          -1,
          -1,
          nullptr,
          0};
}

// The order is shared with the values and valid arrays in Level2NimbrelScreen::update, which are
// matched to the buttons by index alone. Change both together. Six buttons of 90 fill 540.
const SettingButtonDescriptor kNimbrelButtons[Level2NimbrelScreen::kButtons] = {
    strip_button(0, 90, "Control\nMode", kModeFormat, kDownForceControlWindow),
    strip_button(1, 90, "Tank\nPressure", kPressure, kDownForceControlWindow),
    strip_button(2, 90, "Avg Down\nForce", kPounds, kDownForceControlWindow),
    strip_button(3, 90, "Planter\nMargin", kPounds, kDownForceControlWindow),
    strip_button(4, 90, "Ground\nContact", kPercent, kDownForceControlWindow),
    strip_button(5, 90, "Applied\nNet Force", kPounds, kDownForceControlWindow),
};

// Ordered like the arrays in Level2KalvornScreen::update. Five buttons of 108 fill the same 540 as
// the Nimbrel strip, but here only the control mode button has a target window.
const SettingButtonDescriptor kKalvornButtons[Level2KalvornScreen::kButtons] = {
    strip_button(0, 108, "Control\nMode", kModeFormat, kDownForceControlWindow),
    strip_button(1, 108, "Applied\nNet Force", kPounds, -1),
    strip_button(2, 108, "Applied\nLift Force", kPounds, -1),
    strip_button(3, 108, "Planter\nMargin", kPounds, -1),
    strip_button(4, 108, "Ground\nContact", kPercent, -1),
};

// With status 0 or 13 the figure is not to be shown, and its button gets the placeholder instead
// of the number.
bool figure_shown(int32_t status) { return status != 0 && status != 13; }

// Hold requests act only while control is enabled.
bool hold_available(const DownForceControlState& control) { return control.enabled != 0; }

// The same request serves every state of the hold button, so the data processing side decides
// whether it starts or ends a hold. The packet is handed over by the post and must not be used
// here afterwards.
void post_hold_request() {
  auto* packet = new_data_proc_command_packet<DownForceCommandPacket>();
  packet->command.set_issue_hold_request(true);
  ThreadComm::data_proc_in_post(packet);
}

}  // namespace

// The table is built once, on the first call, and holds untranslated texts; show_button_values
// translates the name each time it writes the button.
TextSpec down_force_control_mode_name(int32_t mode) {
  static const std::map<int32_t, TextSpec> names{
      {PlanterConfig_DownForce::CONTROL_MODE_LIGHT, {0, "Light", nullptr}},
      {PlanterConfig_DownForce::CONTROL_MODE_STANDARD, {0, "Standard", nullptr}},
      {PlanterConfig_DownForce::CONTROL_MODE_HEAVY, {0, "Heavy", nullptr}},
      {PlanterConfig_DownForce::CONTROL_MODE_CUSTOM, {0, "Custom", nullptr}},
      {PlanterConfig_DownForce::CONTROL_MODE_MANUAL, {0, "Manual", nullptr}},
  };
  const auto found = names.find(mode);
  return found != names.end() ? found->second : TextSpec{0, "Unknown", nullptr};
}

void Level2DownForceScreen::show_screen(GuiData data, GtkWidget* widget) {
  Level2BaseScreen::show_screen(data, widget);
  set_title(TextSpec{0, "DownForce Details", nullptr});
}

// Without data everything keeps its last state, so input_ may still be empty before the first
// refresh with data. The callers therefore test the record pointers before reading through them.
void Level2DownForceScreen::refresh(GuiData data) {
  if (!data) return;
  const GuiDisplayData& live = data->live();
  const system_info_data& info = live.system_info;
  const bool module_active = down_force_module_active(info);
  const uint8_t present_bits = down_force_present_bits(info);
  // Pointers into the live data, not copies: they are valid only as long as that data is, and a
  // redraw between two updates reads what the records hold then.
  input_.rows = &live.down_force;
  input_.control = &live.down_force_control_block;
  // No target bounds lookup exists in the project yet: the charts draw
  // without a target zone.
  input_.target = nullptr;
  input_.control_mode = data->config().config.config().down_force().control_mode();
  // Applies to the whole strip: while it is false, show_button_values marks even figures invalid
  // whose own status is good.
  input_.values_valid = down_force_control_available(info);
  input_.metric = data->display_config().display_units == 1;
  // Any unit setting other than 1 counts as imperial, so the value boxes and the charts agree on
  // the units.
  display_units_ = input_.metric ? 1 : 0;
  nimbrel_present_ = module_active || (present_bits & kNimbrelPresentBit) != 0;
}

// The buttons take their descriptors first and their rectangles second, since the descriptor's
// rectangle is relative and needs the strip's origin.
void Level2DownForceScreen::place_buttons(const SettingButtonDescriptor* rows, SettingButton* buttons, int count) {
  set_setting_buttons(rows, buttons, count);
  for (int i = 0; i < count; ++i) buttons[i].set_rect(rows[i].rect, &kStripOrigin);
}

// Entry 0 of values and valid is never read, because button 0 shows the mode as text; the arrays
// carry a filler there so that their indexes equal the button indexes.
void Level2DownForceScreen::show_button_values(SettingButton* buttons, int count, const float* values,
                                               const bool* valid) {
  GtkWidget* widget = drawing_area();
  const std::string mode = down_force_control_mode_name(input_.control_mode).translated();
  const TextArg mode_text(mode.c_str());
  buttons[0].value_box().set_text(widget, &mode_text, nullptr);
  buttons[0].set_validity(input_.values_valid);
  for (int i = 1; i < count; ++i) {
    buttons[i].value_box().set_float_value(widget, display_units_, input_.values_valid && valid[i] ? 1 : 0, values[i]);
  }
}

Level2NimbrelScreen::Level2NimbrelScreen(int32_t window_id) : Level2DownForceScreen(window_id) {}

void Level2NimbrelScreen::show_screen(GuiData data, GtkWidget* widget) {
  Level2DownForceScreen::show_screen(data, widget);
  place_buttons(kNimbrelButtons, buttons_.data(), kButtons);
}

// Refreshing comes first, since the figures, the Enter label and the redraw queued by the base
// update all depend on it. Without data the figures are written again from the last records, and
// the page cycle still runs.
void Level2NimbrelScreen::update(GuiData data, int first) {
  refresh(data);
  if (input_.rows != nullptr && input_.control != nullptr) {
    const DownForceStatus& r = *input_.rows;
    const DownForceControlState& c = *input_.control;
    const float values[kButtons] = {
        0, c.tank_pressure, r.average_load, r.average_margin, r.average_ground_contact, c.net_applied_force};
    // Figures with a status of their own follow it. Ground contact must also not be negative: an
    // average of -1 gives the placeholder even under a good status.
    const bool valid[kButtons] = {true,
                                  true,
                                  figure_shown(r.overall_status),
                                  figure_shown(r.margin_status),
                                  figure_shown(r.ground_contact_status) && !(r.average_ground_contact < 0),
                                  true};
    show_button_values(buttons_.data(), kButtons, values, valid);
  }
  // Renewed at every update because the hold state and the remaining seconds change without any
  // touch.
  update_enter_label();
  Level2BaseScreen::update(data, first);
}

// The order of the tests decides the label: disabled control wins over any hold, and an automatic
// hold over the operator's. leave relies on the same two conditions, Nimbrel present and hold
// available, so keep them in step.
void Level2NimbrelScreen::update_enter_label() {
  if (!nimbrel_present_ || input_.control == nullptr) {
    Level2BaseScreen::update_enter_label();
    return;
  }
  update_nav_buttons();
  const DownForceControlState& c = *input_.control;
  if (!hold_available(c)) {
    set_enter_button(kHoldGrey, 0, TextSpec{0, "Hold", nullptr});
  } else if (c.auto_hold != 0) {
    // A hold request ends the automatic hold.
    set_enter_button(kHoldYellow, 0, TextSpec{0, "Cancel\nAuto\nHold", nullptr});
  } else if (c.operator_hold != 0) {
    // Adding 0.49 before rounding to a whole number practically rounds up: 4.2 becomes 4.69 and
    // reads 5 sec, while exactly 4 becomes 4.49 and stays 4 sec.
    const std::string text =
        format_with_number(TextSpec{0, "Hold\n%.0f sec", nullptr}, static_cast<double>(c.hold_time_remaining) + 0.49);
    set_enter_button(kHoldYellow, 0, TextArg(text.c_str()));
  } else {
    set_enter_button(kHoldWhite, 0, TextSpec{0, "Hold", nullptr});
  }
}

// A touch on the strip ends here, so that the base class does not go on to treat it as a touch on
// a row bar.
int Level2NimbrelScreen::apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                                      EditResult* result) {
  if (button_index >= 0) return item;
  return Level2BaseScreen::apply_choice(event, item, row, row_text, button_index, result);
}

// Matches the label: where Enter reads as the grey Hold, pressing it does nothing.
void Level2NimbrelScreen::leave() {
  if (!nimbrel_present_) {
    Level2BaseScreen::leave();
    return;
  }
  if (input_.control != nullptr && hold_available(*input_.control)) post_hold_request();
}

void Level2NimbrelScreen::draw_gauges(cairo_t* cr) { draw_nimbrel_charts(cr, input_, &mutable_row_rects()); }

Level2KalvornScreen::Level2KalvornScreen(int32_t window_id) : Level2DownForceScreen(window_id) {}

void Level2KalvornScreen::show_screen(GuiData data, GtkWidget* widget) {
  Level2DownForceScreen::show_screen(data, widget);
  place_buttons(kKalvornButtons, buttons_.data(), kButtons);
}

// Enter keeps the base class's label and row selection here, so unlike the Nimbrel screen no label
// is renewed.
void Level2KalvornScreen::update(GuiData data, int first) {
  refresh(data);
  if (input_.rows != nullptr && input_.control != nullptr) {
    const DownForceStatus& r = *input_.rows;
    const DownForceControlState& c = *input_.control;
    // Same order as kKalvornButtons. The two applied forces have no status of their own and depend
    // on values_valid alone.
    const float values[kButtons] = {0, c.net_applied_force, c.lift_force, r.average_margin, r.average_ground_contact};
    const bool valid[kButtons] = {true, true, true, figure_shown(r.margin_status),
                                  figure_shown(r.ground_contact_status) && !(r.average_ground_contact < 0)};
    show_button_values(buttons_.data(), kButtons, values, valid);
  }
  Level2BaseScreen::update(data, first);
}

void Level2KalvornScreen::draw_gauges(cairo_t* cr) { draw_kalvorn_charts(cr, input_, &mutable_row_rects()); }

}  // namespace Gui
