// The field setup screen's show, refresh, drawing, visibility and cells;
// the editors are in config_field_editing.cpp and the actions in
// config_field_actions.cpp.
#include "gui/data_management/field/config_field_screen.h"

#include <gtk/gtk.h>

#include "config/crops/hybrid_labels.h"
#include "gui/data_management/field/config_field_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

// Keeps the field setup screen in step with the selected client, farm and field. show_screen
// resets the per-visit state and subscribes to the data model; update then copies the live facts,
// fills the texts, sets visibility and key labels, and queues a redraw. What is shown depends on
// the selection window's active item, with kMainView standing for no open editor. Without a client
// or farm name, update leaves for the window that picks one.
constexpr int kClientWindow = 51;
constexpr int kFarmWindow = 50;
// Also serves as the background style in draw; a button is hidden by giving it kHiddenButtonStyle
// instead.
constexpr int kFieldShownStyle = 10;
constexpr int kSummaryStyle = 11;
constexpr int kFieldCellText = 1;
constexpr int kFieldCellLit = 8;
// Field sizes are held in acres and converted only for display.
constexpr double kFieldHectaresPerAcre = 0.404685642;
// With the display settings (0x800): the polygon modes' labels follow them.
constexpr uint32_t kFieldMask0 = 0x40009C00;
constexpr uint32_t kFieldMask1 = 0x1000;
constexpr uint32_t kFieldMask2 = 0x8000000;

// The windows that never become the return window.
bool is_cff_window(int window) {
  // Includes the client and farm windows that update itself opens. If one of them became the
  // return window, leaving this screen would lead back into the picking windows.
  return window == 49 || window == kFarmWindow || window == kClientWindow || window == 54 || window == 55;
}

}  // namespace

// The descriptors must be applied first, because the code after them adjusts the value and units
// boxes of buttons already set up.
ConfigFieldScreen::ConfigFieldScreen(int32_t window_id) : ConfigScreen(window_id) {
  const std::array<SettingButtonDescriptor, kFieldSetupButtons> rows = field_setup_buttons();
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
  std::array<TextBoxDescriptor, kFieldSetupBoxes> boxes = field_setup_boxes();
  set_text_boxes(boxes.data(), boxes_.data(), kBoxes);
  // show_screen sets the same two values again after Clear(), which resets them along with
  // everything else.
  move_copy_.set_file_format(1);
  move_copy_.set_file_revision(1);
  // The panels show their rows in the screen's own boxes.
  for (int panel : {kInsecticidePanel, kKDosePanel, kSeedingPanel}) {
    button(panel).value_box().set_hidden(true);
    button(panel).units_box().set_hidden(true);
  }
  // The tank buttons: two stacked texts in the tank's colours.
  for (const auto& [index, tank] : {std::pair{kTank1Button, 1}, std::pair{kTank0Button, 0}}) {
    SettingButton& tank_button = button(index);
    const veltrin::config::LabelColors colors = veltrin::config::tank_colors(tank);
    const Rect upper{1, 2, 208, 76};
    const Rect lower{1, 78, 208, 76};
    // The two halves meet exactly: the upper one starts at 2 and is 76 high, so the lower one
    // starts at 78.
    tank_button.value_box().set_geometry(&tank_button.rect(), &upper, kAlignCentre, 16, 12, 4);
    tank_button.units_box().set_geometry(&tank_button.rect(), &lower, kAlignCentre, 16, 12, 4);
    tank_button.value_box().set_colors(colors.background, colors.text);
    tank_button.units_box().set_colors(colors.background, colors.text);
  }
}

// The model was given this pointer in show_screen, so it has to be withdrawn before the screen
// goes away. If the model is already gone there is nothing to withdraw.
ConfigFieldScreen::~ConfigFieldScreen() {
  if (GuiData model = data()) model->unregister_subscriber(this);
}

// Without a model this returns the protobuf default instance, which exists for the life of the
// program, so callers get a valid reference and empty names rather than a null to check.
const veltrin::protobuf::ClientFarmFieldSingleConfig& ConfigFieldScreen::selection() const {
  const GuiData model = data();
  return model ? model->cff_selection() : veltrin::protobuf::ClientFarmFieldSingleConfig::default_instance();
}

int ConfigFieldScreen::current_item() const { return selection_window().active_item(); }

// Either of the two update flags being nonzero counts; without a model the answer is false.
bool ConfigFieldScreen::firmware_updating() const {
  const GuiData model = data();
  return model && (model->live().system_info.rum_updating != 0 || model->live().system_info.glimora_updating != 0);
}

void ConfigFieldScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  // Runs while move_copy_ still holds its contents; the Clear() below must stay after it.
  complete_move();
  move_copy_.Clear();
  move_copy_.set_file_format(1);
  move_copy_.set_file_revision(1);
  shown_at_pick_.reset();
  activate_after_pick_ = false;
  creation_refused_.reset();
  set_title(TextSpec{0, "Field Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), kFieldMask0, kFieldMask1, kFieldMask2, 0);
  // Coming back from a picking window keeps the earlier return window: entering from window 12,
  // going to 50 and returning leaves it at 12.
  if (!is_cff_window(prev_window())) return_window_ = prev_window();
}

// Copies the model's values into members that the other methods read. Without a model the previous
// values stay in place.
void ConfigFieldScreen::refresh_facts() {
  const GuiData model = data();
  if (!model) return;
  metric_ = model->display_config().display_units == 1;
  boundary_recording_ = !model->boundary_idle();
  snapshots_running_ = model->live().snapshot_status.active;
  gps_latitude_ = model->live().gps_state.latitude;
  gps_longitude_ = model->live().gps_state.longitude;
}

// The order matters: the facts come first because the size text needs metric_, and the client is
// checked before the farm. When either name is empty the screen is left without refilling
// anything.
void ConfigFieldScreen::update(GuiData, int first) {
  refresh_facts();
  if (selection().client().name().empty()) {
    show_window(kClientWindow, 0, 0, 1, -1);
    return;
  }
  if (selection().farm().name().empty()) {
    show_window(kFarmWindow, 0, 0, 1, -1);
    return;
  }
  fill_values();
  apply_visibility();
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  finish_pick();
  static_cast<void>(first);
}

void ConfigFieldScreen::fill_values() {
  GtkWidget* widget = drawing_area();
  const veltrin::protobuf::ClientFarmFieldSingleConfig& s = selection();
  const veltrin::protobuf::FieldConfig& field = s.field();
  button(kClientButton).value_box().set_text(widget, TextArg(s.client().name().c_str()));
  button(kFarmButton).value_box().set_text(widget, TextArg(s.farm().name().c_str()));
  button(kClientFarmButton).value_box().set_text(widget, TextArg(s.client().name().c_str()));
  button(kClientFarmButton).units_box().set_text(widget, TextArg(s.farm().name().c_str()));
  button(kFieldNameButton).value_box().set_text(widget, TextArg(field.name().c_str()));
  std::string entrance;
  // Latitude goes above longitude, so 41.5 and -93.25 appear as 41.50000 over -93.25000.
  string_printf(&entrance, "%.5lf\n%.5lf", field.entrance_latitude(), field.entrance_longitude());
  button(kEntranceButton).value_box().set_text(widget, TextArg(entrance.c_str()));
  button(kNumberButton).value_box().set_text(widget, TextArg(field.number().c_str()));
  button(kTillageButton).value_box().set_text(widget, TextArg(field.tillage().c_str()));
  std::string size;
  // In metric mode 100 acres are shown as 40.5; the button's label is switched by the same flag so
  // that number and unit agree.
  string_printf(&size, "%.1lf", metric_ ? field.size() * kFieldHectaresPerAcre : field.size());
  button(kSizeButton).value_box().set_text(widget, TextArg(size.c_str()));
  button(kSizeButton)
      .label_box()
      .set_text(widget, TextArg(TextSpec{0, metric_ ? "Field Hectares" : "Field Acres", nullptr}));
  // Reloading replaces the attributes held in memory with the stored ones. An update arriving
  // while a product or section list is open would otherwise wipe the choices made so far, so this
  // waits for the main view.
  if (current_item() == kMainView) {
    reload_motor_attributes();
    reload_product_attributes();
    fill_seeding_panel();
    fill_product_panels();
  }
}

// Derives visibility from the active item and the configuration, hiding first and then showing
// what applies. It has to run again after the active item changes.
void ConfigFieldScreen::apply_visibility() {
  GtkWidget* widget = drawing_area();
  const int item = current_item();
  const bool main_view = item == kMainView;
  // Relies on the button indices from kClientFarmButton to kSizeButton being contiguous; a button
  // inserted between them follows the main view too.
  for (int i = kClientFarmButton; i <= kSizeButton; ++i)
    button(i).set_style(widget, main_view ? kFieldShownStyle : kHiddenButtonStyle, 0);
  const int picking_style = item == kSelectField ? kFieldShownStyle : kHiddenButtonStyle;
  button(kClientButton).set_style(widget, picking_style, 0);
  button(kFarmButton).set_style(widget, picking_style, 0);
  // Hidden unless a rule below shows them.
  for (int i = kSizeButton + 1; i < kButtons; ++i) button(i).set_style(widget, kHiddenButtonStyle, 0);
  if (is_file_list(item)) {
    for (int i : {kStandardPolygonButton, kExteriorPolygonButton}) button(i).set_style(widget, kFieldShownStyle, 0);
    colour_polygon_modes(item);
  }
  const bool insecticide = main_view && insecticide_configured();
  const bool kdose = main_view && kdose_applies();
  for (int i : {kPrescriptionButton, kSeedingPanel, kBoundaryButton})
    button(i).set_style(widget, main_view ? kFieldShownStyle : kHiddenButtonStyle, 0);
  for (int i : {kInsecticideButton, kInsecticidePanel})
    button(i).set_style(widget, insecticide ? kFieldShownStyle : kHiddenButtonStyle, 0);
  for (int i : {kKDoseButton, kKDosePanel})
    button(i).set_style(widget, kdose ? kFieldShownStyle : kHiddenButtonStyle, 0);
  // A range test on the item numbers, so the seed and liquid attribute items must stay together in
  // their enumeration. Sidedress and two-tank setups offer neither of the two mode buttons.
  const bool attribute_list = item >= kSeedAttributeAll && item <= kLiquidAttributeMotor && !sidedress() && !two_tank();
  for (int i : {kTank1Button, kTank0Button})
    button(i).set_style(widget, item == kTankSummary ? kSummaryStyle : kHiddenButtonStyle, 0);
  const bool all_motors = item == kSeedAttributeAll || item == kLiquidAttributeAll;
  button(kSingleAttributeButton)
      .set_style(widget, attribute_list && !all_motors ? kFieldShownStyle : kHiddenButtonStyle, 0);
  button(kPerMotorButton).set_style(widget, attribute_list && all_motors ? kFieldShownStyle : kHiddenButtonStyle, 0);
  for (int i = 0; i < kBoxes; ++i) {
    const bool tanks = two_tank();
    // Boxes 0 to 8 belong to the insecticide panel, 9 to 17 to the kDose panel and 18 to the main
    // view in general. From 19 to 24 they serve the single-tank layout, and from 25 on the
    // two-tank one. A change to the box table has to be repeated here.
    const bool shown = (i <= 8 && insecticide) || (i >= 9 && i <= 17 && kdose) || (main_view && i == 18) ||
                       (main_view && !tanks && i >= 19 && i <= 24) || (main_view && tanks && i >= 25);
    text_box(i).set_hidden(!shown);
  }
  // Tested without the main view condition, so the wording does not change when an editor opens.
  const bool products = insecticide_configured() || kdose_applies();
  button(kPrescriptionButton)
      .label_box()
      .set_text(widget, TextArg(TextSpec{0, products ? "Seeding Prescription" : "Prescription", nullptr}));
}

// Sets the enter, up and down buttons for three cases: the tank summary, no open editor, and an
// open editor. It is called from update and also from draw.
void ConfigFieldScreen::update_enter_label() {
  SelectionWindow& editor = selection_window();
  const int item = current_item();
  if (item == kTankSummary) {
    update_nav_buttons();
    set_enter_button(kFieldCellText, kFieldCellLit, TextSpec{0, "Enter", nullptr});
    return;
  }
  if (!editor.is_open()) {
    if (field_is_active()) {
      set_enter_button(kFieldCellText, 0, TextSpec{0, "Enter", nullptr});
    } else {
      set_enter_button(kFieldCellText, kFieldCellLit, TextSpec{0, "Make\nActive", nullptr});
    }
    set_up_button(TextSpec{0, "Delete\nField", nullptr}, kFieldCellText, 0);
    set_down_button(TextSpec{0, "Delete\nCoverage\nMap", nullptr}, kFieldCellText, 0);
    // No editor is open, so flags left by the field list or the entrance editor must not stay set.
    editor.clear_routing_flags();
    return;
  }
  // Sets the ordinary labels first; the cases below replace some of them, so this call has to
  // precede them. Other items keep what it sets.
  update_nav_buttons();
  if (item == kSelectField) {
    set_enter_button(kFieldCellText, 0, TextSpec{0, "Create\nNew", nullptr});
    editor.set_enter_to_screen(1);
  } else if (item == kEntranceLongitude || item == kEntranceLatitude) {
    set_enter_button(kFieldCellText, 0, TextSpec{0, "Enter", nullptr});
    set_up_button(TextSpec{0, "Use\nCurrent\nGPS", nullptr}, kFieldCellText, 0);
    set_down_button(TextArg(), kFieldCellText, 0);
    editor.set_up_to_screen(1);
    editor.set_down_to_screen(1);
  }
}

// Later calls paint over earlier ones, so the background comes first and the frame last.
void ConfigFieldScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kFieldShownStyle, 0);
  // The editor is drawn only while open, and a true result from its draw refreshes the key labels
  // before the buttons are painted below.
  if (selection_window().is_open() && selection_window().draw(cr)) update_enter_label();
  if (current_item() == kSelectField) {
    picture_.draw(cr);
  }
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_frame(cr);
}

int ConfigFieldScreen::scroll(int, int) { return 0; }

}  // namespace Gui
