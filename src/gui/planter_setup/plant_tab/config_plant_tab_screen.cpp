/*
 * Sums up the setup in four panels that double as buttons. update copies the mode, the units and
 * the acres out of the GUI data and writes the Planter panel's texts; draw then paints from those
 * members and the configuration that panel_config picks. A press comes in through apply_choice and
 * goes to press_panel, which opens a window or posts a popup. The sidedress flag steers all three:
 * which configuration is shown, which panels are darkened and which presses are refused.
 */
#include "gui/planter_setup/plant_tab/config_plant_tab_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config/planter/planter_texts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/planter_setup/plant_tab/plant_tab_panels.h"
#include "gui/sections/core/planter_rows.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/gui_popup.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;

constexpr uint32_t kEverySecondMask = 0x10;
constexpr int kSidedressMode = 2;
constexpr int kPanelStyle = 12;
constexpr int kBackgroundStyle = 10;
constexpr Rect kContentBelowTabs{1, 97, 538, 382};
constexpr int kDiagramX = 4;
constexpr int kDiagramY = 357;
constexpr int kDeviceStatusWindow = 15;
constexpr int kPlanterWindow = 21;
constexpr int kFieldWindow = 49;
constexpr int kPopulationWindow = 172;
constexpr int kHybridsWindow = 18;

// The buttons carry no text of their own; they supply the rectangle and the press, and draw paints
// the contents over them.
SettingButtonDescriptor panel_row(int32_t index, Rect rect) {
  return {index, kPanelStyle, rect, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0};
}

// The order must match the panel constants, since the same index selects the rectangle in draw and
// the case in press_panel.
const std::array<SettingButtonDescriptor, ConfigPlantTabScreen::kPanels> kPanelRows = {{
    panel_row(0, {4, 50, 250, 135}),
    panel_row(1, {280, 50, 250, 135}),
    panel_row(2, {4, 194, 250, 140}),
    panel_row(3, {280, 194, 250, 140}),
}};

TextBoxDescriptor label_row(int32_t id, TextSpec text, Rect rect, int32_t font, int32_t min_font) {
  return {id, text, rect, kAlignCentre, font, min_font, 0, 0, kPanelGreen, kWhite, {}};
}

TextBoxDescriptor value_row(int32_t id, Rect rect) {
  return {id, TextArg(), rect, kAlignCentre, 16, 14, 0, 1, kBoxGrey, kBlack, {}};
}

// Values sit at the even indexes 2, 4, 6 and 8, each after its label; show_planter_values computes
// its box numbers from this layout.
const std::array<TextBoxDescriptor, ConfigPlantTabScreen::kTextBoxes> kPlanterBoxRows = {{
    label_row(0, {0, "Planter", nullptr}, {4, 53, 250, 22}, 16, 14),
    label_row(1, {0, "Rows", nullptr}, {8, 72, 116, 25}, 14, 12),
    value_row(2, {8, 97, 116, 29}),
    label_row(3, {0, "Active", nullptr}, {133, 72, 116, 25}, 14, 12),
    value_row(4, {133, 97, 116, 29}),
    label_row(5, {0, "Spacing", nullptr}, {8, 127, 116, 25}, 14, 12),
    value_row(6, {8, 152, 116, 29}),
    label_row(7, {0, "Width", nullptr}, {133, 127, 116, 25}, 14, 12),
    value_row(8, {133, 152, 116, 29}),
}};

// Filled in the panel green, outlined, with a shadow below and right.
void paint_panel(cairo_t* cr, const Rect& r) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, kPanelGreen.red, kPanelGreen.green, kPanelGreen.blue);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  // Keeps the rectangle as the current path, so the stroke below can outline it without building
  // it again.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The stroke has used up the path, so the shadow starts a new one, 1 outside the lower and right
  // edges. For the panel at 4, 50 sized 250 by 135 it runs from (5, 186) to (255, 186) and up to
  // (255, 51).
  cairo_move_to(cr, r.x + 1, r.y + r.h + 1);
  cairo_line_to(cr, r.x + r.w + 1, r.y + r.h + 1);
  cairo_line_to(cr, r.x + r.w + 1, r.y + 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void veil(cairo_t* cr, const Rect& r) {
  cairo_save(cr);
  // Half-transparent black darkens what is already painted and leaves it readable, so it must be
  // drawn after the panel's contents.
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_fill(cr);
  cairo_restore(cr);
}

void refuse(const TextSpec& message) {
  Popup popup;
  popup.set_text(message);
  popup.post();
}

}  // namespace

ConfigPlantTabScreen::ConfigPlantTabScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kPlanterBoxRows) {
  set_setting_buttons(kPanelRows.data(), panels_.data(), kPanels);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes);
}

ConfigPlantTabScreen::~ConfigPlantTabScreen() {
  // Takes the object's address out of the subscriptions before it becomes invalid; without GUI
  // data there is nothing to take it out of.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void ConfigPlantTabScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kEverySecondMask, 0, 0, 0);
  set_title(TextSpec{0, "Setup & Configuration", nullptr});
  set_tab_bar(1, 0);
}

void ConfigPlantTabScreen::update(GuiData data, int) {
  // Without data the flags and acres keep their last values, while the texts below come from the
  // default configuration.
  if (data) {
    sidedress_ = data->live().system_info.system_mode == kSidedressMode;
    metric_ = data->display_config().display_units == 1;
    planted_acres_ = static_cast<float>(data->live().summary_figures.acres);
  }
  // Must follow the assignments above, because panel_config reads sidedress_ and the spacing and
  // width texts read metric_.
  show_planter_values(panel_config());
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

const PlanterConfig& ConfigPlantTabScreen::panel_config() const {
  // The default instance lives as long as the program, so returning a reference to it is fine for
  // callers.
  if (!data()) return PlanterConfig::default_instance();
  return sidedress_ ? data()->replay_config().config.config() : data()->config().config.config();
}

void ConfigPlantTabScreen::show_planter_values(const PlanterConfig& config) {
  GtkWidget* widget = drawing_area();
  // The array keeps the strings alive while the loop passes their character pointers on. Entry i
  // goes to box 2 + 2 * i, so 0 fills box 2 and 3 fills box 8.
  const std::string texts[] = {veltrin::config::planter_model_name(config), plant_tab_active_rows_text(config),
                               plant_tab_spacing_text(config, metric_), plant_tab_width_text(config, metric_)};
  for (int i = 0; i < 4; ++i) text_box(2 + 2 * i).set_text(widget, TextArg(texts[i].c_str()));
}

void ConfigPlantTabScreen::draw(cairo_t* cr) {
  // While the selection window is open the base class draws the whole screen and the panels are
  // skipped.
  if (selection_window().is_open()) {
    ConfigScreen::draw(cr);
    return;
  }
  const PlanterConfig& config = panel_config();
  // Outside sidedress mode this is the same object as config; in sidedress mode the hybrids panel
  // receives both the planting-time and the current one.
  const PlanterConfig& current = data() ? data()->config().config.config() : PlanterConfig::default_instance();
  draw_tab_bar(cr);
  draw_button(cr, kContentBelowTabs, kBackgroundStyle, 0);
  draw_tab_bar(cr);
  draw_setting_buttons(cr);

  // Each panel is filled before its contents are drawn, as the fill would cover them. The text
  // boxes belong to the Planter panel and so follow its fill directly.
  paint_panel(cr, panel(kPlanterPanel).rect());
  draw_text_boxes(cr);
  paint_panel(cr, panel(kFieldPanel).rect());
  const veltrin::protobuf::FieldConfig& field =
      data() ? data()->cff_selection().field() : veltrin::protobuf::FieldConfig::default_instance();
  draw_field_panel(cr, panel(kFieldPanel).rect(), field, planted_acres_, metric_);
  paint_panel(cr, panel(kPopulationPanel).rect());
  draw_population_panel(cr, panel(kPopulationPanel).rect(), config, metric_);
  paint_panel(cr, panel(kHybridsPanel).rect());
  draw_hybrids_panel(cr, panel(kHybridsPanel).rect(), config, current);

  draw_planter_rows(cr, kDiagramX, kDiagramY, config, false);
  if (sidedress_) {
    // The field panel is left out because it can still be opened in sidedress mode.
    for (int i : {kPlanterPanel, kPopulationPanel, kHybridsPanel}) veil(cr, panel(i).rect());
  }
  draw_frame(cr);
}

void ConfigPlantTabScreen::update_enter_label() {
  update_nav_buttons();
  set_enter_to_version();
}

void ConfigPlantTabScreen::open_editor(int item, int) {
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
}

int ConfigPlantTabScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  // An index outside 0 to 3 is ignored. The item is returned unchanged either way, as a panel
  // press edits nothing.
  if (button_index >= 0 && button_index < kPanels) press_panel(button_index);
  return item;
}

void ConfigPlantTabScreen::press_panel(int index) {
  switch (index) {
    case kPlanterPanel:
      if (sidedress_) {
        refuse({0,
                "Planter Configuration is disabled when in sidedress mode. The information displayed is from the "
                "time of planting.",
                nullptr});
        return;
      }
      show_window(kPlanterWindow, 0, 0, 1, -1);
      return;
    // The one panel without a sidedress test, matching the one draw leaves undarkened.
    case kFieldPanel:
      ::FieldConfig::browse_selected_field();
      show_window(kFieldWindow, 0, 1, 1, -1);
      return;
    case kPopulationPanel:
      if (sidedress_) {
        refuse({0,
                "Population Configuration is disabled when in sidedress mode. The information displayed is from "
                "the time of planting.",
                nullptr});
        return;
      }
      show_window(kPopulationWindow, 0, 0, 1, -1);
      return;
    // Stands for the hybrids panel: apply_choice lets only 0 to 3 through and the other three have
    // their own cases.
    default:
      if (sidedress_) {
        refuse({0,
                "Seed Hybrid Configuration is disabled when in sidedress mode. The information displayed is from "
                "the time of planting.",
                nullptr});
        return;
      }
      show_window(kHybridsWindow, 0, 0, 1, -1);
      return;
  }
}

int ConfigPlantTabScreen::apply_value(int, const char*, int, double, EditResult*) { return 0; }

void ConfigPlantTabScreen::browse_enter() { show_window(kDeviceStatusWindow, 0, 0, 1, -1); }
int ConfigPlantTabScreen::scroll(int, int) { return 0; }

}  // namespace Gui
