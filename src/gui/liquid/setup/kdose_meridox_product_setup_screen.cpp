/*
 * Draws and edits one fertility product under Meridox control: eight setting buttons, a tappable
 * wiring diagram that ties the product to a sensor, and lists, keypads and keyboards that replace
 * the page while open. update refreshes the configuration, then fill_values writes the button
 * texts and update_enter_label the side texts. open_editor builds the editor for an item;
 * apply_choice takes list picks and page taps, apply_value typed text and row checks, and both
 * return the item to show next. associated_sensor_ links painting and updating: it holds the
 * sensor last drawn, so update can tell when the diagram is stale.
 */
#include "gui/liquid/setup/kdose_meridox_product_setup_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/edits/fertility/fertility_edits.h"
#include "config/edits/fertility/fertility_row_edits.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/liquid/product/kdose_product_editors.h"
#include "gui/sections/core/panel_painters.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ValidationResult;
using Meridox = KDoseMeridoxProductSetupScreen;
using MeridoxProduct = veltrin::config::PlanterConfig_Fertility_Product;

// Configuration, display settings and units; the fourth word's 0x2.
constexpr uint32_t kMeridoxSetupMask0 = 0x1C00;
constexpr uint32_t kMeridoxSetupMask3 = 0x2;
constexpr int kMeridoxPanelStyle = 10;
constexpr int kMeridoxValueLayout = 1;
constexpr int kMeridoxTankMixWindow = 182;
constexpr int kMeridoxFlowAdjustmentWindow = 199;
constexpr int kMeridoxTargetWindow = 200;
constexpr int kMeridoxPositionWindow = 191;
constexpr int kMeridoxHDSetupWindow = 186;
constexpr int kHighlightedTile = 1;  // good (green): the associated sensor
constexpr int kPlainTile = 0;        // grey
constexpr const char* kMeridoxNoProduct = "---";
constexpr RgbColor kDiagramGreen{0.035, 0.392, 0.129};
constexpr RgbColor kSideGrey{0.5, 0.5, 0.5};

SettingButtonDescriptor meridox_button(int32_t index, int32_t x, int32_t y, const char* label, int32_t item,
                                       TextBoxFormat format = {}) {
  return {index, kMeridoxPanelStyle, {x, y, 135, 107}, TextSpec{0, label, nullptr}, TextArg(), kMeridoxValueLayout,
          format, -1, item, -1, nullptr, 0};
}

// Shows whole units only. Volumes are kept in gallons; fill_values passes 1 for metric, which
// picks the litre factor and the " liters" suffix, and 0 for " gal".
const TextBoxFormat kTankFormat{TextArg("%.0f"),
                                {},
                                0.0f,
                                static_cast<float>(kKDoseLitresPerGallon),
                                TextSpec{0, " gal", nullptr},
                                TextSpec{0, " liters", nullptr},
                                {}};

// fill_values and apply_choice address these entries by index, so moving a row means changing the
// matching index there too. The item number decides which case open_editor runs.
const std::array<SettingButtonDescriptor, Meridox::kButtons> kMeridoxButtons = {{
    meridox_button(0, 0, 0, "Control Style", Meridox::kControlStyleList),
    meridox_button(1, 135, 0, "Application\nNickname", Meridox::kNicknameList),
    meridox_button(2, 269, 0, "Tank Volume", Meridox::kTankVolumeEntry, kTankFormat),
    meridox_button(3, 404, 0, "Placement\nHardware", Meridox::kPlacementList),
    meridox_button(4, 0, 107, "Active Rows", Meridox::kActiveRowsList),
    meridox_button(5, 135, 107, "Row by Row\nVariation", 9),
    meridox_button(6, 269, 107, "Application\nPosition", 10),
    meridox_button(7, 404, 107, "Meridox ID", Meridox::kMeridoxIdList),
}};

const std::array<TextBoxDescriptor, 3> kMeridoxBoxes = {{
    {0, TextArg(), {550, 196, 80, 32}, kAlignCentre, 18, 16, 0, 0, kBlack, kSideGrey, {}},
    {1, TextArg(), {550, 292, 80, 32}, kAlignCentre, 18, 16, 0, 0, kBlack, kSideGrey, {}},
    {2, TextArg(), {26, 227, 484, 64}, kAlignCentre, 24, 18, 0, 1, kDiagramGreen, kWhite, {}},
}};

void diagram_tile(cairo_t* cr, const Rect& r, bool highlighted, const std::string& text) {
  const TextArg caption(text.c_str());
  draw_rounded_tile_default(cr, r, highlighted ? kHighlightedTile : kPlainTile, &caption);
}

// Only adds a segment to the current path; nothing appears until the caller strokes. The move
// starts a new subpath, so separate lines don't join.
void white_line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

}  // namespace

KDoseMeridoxProductSetupScreen::KDoseMeridoxProductSetupScreen(int32_t window_id)
    : KDoseProductScreen(window_id, ProductParam::kFirst), text_box_rows_(kMeridoxBoxes) {
  set_setting_buttons(kMeridoxButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), static_cast<int>(text_boxes_.size()));
}

KDoseMeridoxProductSetupScreen::~KDoseMeridoxProductSetupScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

int KDoseMeridoxProductSetupScreen::item() const { return selection_window().active_item(); }

void KDoseMeridoxProductSetupScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_product_screen(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kMeridoxSetupMask0, 0, 0, kMeridoxSetupMask3);
}

void KDoseMeridoxProductSetupScreen::update(GuiData data, int first) {
  refresh(data);
  set_title(TextArg(kdose_product_title(config(), product_index()).c_str()));
  fill_values();
  update_enter_label();
  // associated_sensor_ is set when the diagram is painted, so a difference means the picture is
  // out of date. While an editor covers the diagram it isn't repainted, so the difference remains
  // and later updates ask for a redraw again until the page has been drawn.
  const bool changed = product().row_monitor_module() != associated_sensor_;
  if ((first != 0 || changed) && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void KDoseMeridoxProductSetupScreen::fill_values() {
  GtkWidget* widget = drawing_area();
  using namespace veltrin::config;
  if (!product_exists()) {
    for (SettingButton& b : buttons_) b.value_box().set_text(widget, TextArg(kMeridoxNoProduct));
    return;
  }
  const MeridoxProduct& p = product();
  button(0).value_box().set_text(widget, TextArg(product_control_style_names.name(p.control_style()).translated()));
  button(1).value_box().set_text(widget, TextArg(p.blend_name().c_str()));
  button(2).value_box().set_float_value(widget, metric() ? 1 : 0, 1, p.tank_volume());
  button(3).value_box().set_text(widget, TextArg(kdose_placement_text(p).c_str()));
  button(4).value_box().set_text(widget, TextArg(kActiveRowsNames.name(p.enabled_rows()).translated()));
  const auto& crop = active_crop(config());
  // The target comes from the active crop rather than from the product, and the crop may list
  // fewer products. An index past its end reads as 0, which shows as "Auto" like any target of
  // zero or less; a positive one is shown with two decimals, such as "5.00 gal/acre".
  const float target = product_index() < crop.product_size() ? crop.product(product_index()).meridox_target_or_auto()
                                                             : 0.0f;
  const std::string target_text =
      target <= 0.0f ? std::string(TextSpec{0, "Auto", nullptr}.translated())
                     : format_with_number_and_text(TextSpec{0, "%.2f %s", nullptr},
                                                   shown(target, kKDoseLitresHectarePerGallonAcre),
                                                   TextSpec{0, metric() ? "ltr/hect" : "gal/acre", nullptr}.translated());
  button(kTargetButton).value_box().set_text(widget, TextArg(target_text.c_str()));
  button(kPositionButton).value_box().set_text(widget, TextArg(kdose_application_position_text(p, metric()).c_str()));
  button(kMeridoxIdButton)
      .value_box()
      .set_text(widget, TextArg(product_row_monitor_module_screen_names.name(p.row_monitor_module()).translated()));
  const bool first_sensor = p.row_monitor_module() == MeridoxProduct::ROW_MONITOR_MODULE_MERIDOX_1;
  button(kMeridoxIdButton).label_box().set_hidden(first_sensor);
  button(kMeridoxIdButton).value_box().set_hidden(first_sensor);
}

void KDoseMeridoxProductSetupScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kMeridoxPanelStyle, 0);
  const bool page = !selection_window().is_open();
  if (page) {
    draw_setting_buttons(cr);
  } else if (selection_window().draw(cr)) {
    update_enter_label();
  }
  draw_frame(cr);
  draw_text_boxes(cr);
  if (page) draw_sensor_diagram(cr);
}

void KDoseMeridoxProductSetupScreen::draw_sensor_diagram(cairo_t* cr) {
  const int sensor = product().row_monitor_module();
  diagram_tile(cr, kSrmBox, true, TextSpec{0, "SRM", nullptr}.translated());
  diagram_tile(
      cr, kFirstSensorBox, sensor == MeridoxProduct::ROW_MONITOR_MODULE_MERIDOX_1,
      format_message_with_string(TextSpec{0, "%s\nMeridox", nullptr}, TextSpec{0, "First", nullptr}.translated()));
  const bool second = sensor == MeridoxProduct::ROW_MONITOR_MODULE_MERIDOX_2;
  diagram_tile(cr, kSecondSensorBox, second,
               second ? format_message_with_string(TextSpec{0, "%s\nMeridox", nullptr},
                                                   TextSpec{0, "Second", nullptr}.translated())
                      : std::string(TextSpec{0, "Aux input", nullptr}.translated()));
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 2);
  const double srm_right = kSrmBox.x + kSrmBox.w;
  // Dividing by 2.0 keeps the half pixel of an odd height: 45 gives 22.5, where integer division
  // would give 22.
  const double srm_middle = kSrmBox.y + kSrmBox.h / 2.0;
  const double sensor_middle = kFirstSensorBox.y + kFirstSensorBox.h / 2.0;
  white_line(cr, srm_right, srm_middle, kFirstSensorBox.x, sensor_middle);
  white_line(cr, kFirstSensorBox.x + kFirstSensorBox.w, sensor_middle, kSecondSensorBox.x, sensor_middle);
  if (second) {
    white_line(cr, kFirstSensorBox.x + kFirstSensorBox.w / 2.0, kFirstSensorBox.y + kFirstSensorBox.h,
               kSecondSensorBox.x + kSecondSensorBox.w / 2.0, kSecondSensorBox.y + kSecondSensorBox.h);
  }
  // Strokes the two or three segments at once; the save and restore around them keep the white
  // colour and line width from reaching later painting.
  cairo_stroke(cr);
  cairo_restore(cr);
  // Recorded only here, so that it names what was painted and not merely what is configured;
  // setting it in update would hide a change that was never drawn.
  associated_sensor_ = sensor;
}

// Runs on updates, after open_editor and when the editor's draw asks for it. With an editor open
// it hides the three page boxes and stops, leaving the labels update_nav_buttons gave. On the page
// it also fills those boxes: the blend name, the flow adjustment, such as "95 %", and the sentence
// on the sensor.
void KDoseMeridoxProductSetupScreen::update_enter_label() {
  update_nav_buttons();
  GtkWidget* widget = drawing_area();
  const bool page = item() == kPage;
  for (int i = 0; i < 2; ++i) text_box(i).set_hidden(!page);
  text_box(2).set_hidden(!page);
  if (!page) return;
  set_up_button(TextSpec{0, "Tank Mix\nSetup\n\n", nullptr}, 1, 0);
  set_down_button(TextSpec{0, "Flow Rate\nAdjustment\n\n", nullptr}, 1, 0);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
  const auto& blends = config().fertility().liquid_blend_list();
  // The blend list is separate from the products and can be shorter, so the index is checked
  // before Get, which must not be given one out of range.
  if (product_index() < blends.size()) {
    text_box(0).set_text(widget, TextArg(blends.Get(product_index()).blend_name().c_str()));
  }
  const std::string adjustment =
      product_exists() ? format_with_number(TextArg("%d %%"), product().flow_rate_adjustment_pct()) : kMeridoxNoProduct;
  text_box(1).set_text(widget, TextArg(adjustment.c_str()));
  static const char* const kAssociations[] = {
      "This product is not associated with\nany Meridox connected with the SRMs",
      "This product is associated with the\nfirst Meridox connected to the SRMs",
      "This product is associated with the\nsecond Meridox connected to the SRMs"};
  const int sensor = product().row_monitor_module();
  // The sensor value indexes the sentences directly, so their order has to follow the enum: none,
  // first, second. A value outside 0 to 2 clears the box instead of reading past the array.
  text_box(2).set_text(widget, sensor >= 0 && sensor <= 2 ? TextArg(TextSpec{0, kAssociations[sensor], nullptr})
                                                          : TextArg(""));
}

void KDoseMeridoxProductSetupScreen::open_editor(int opened, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kEditorRect);
  // The first tap on a missing product only creates it: the item is reset to kPage, the switch
  // falls to its default and no editor opens. A later tap, with the product there, opens the
  // editor.
  if (!product_exists()) {
    create_missing_fertility_product(config(), product_index());
    opened = kPage;
  }
  const MeridoxProduct& p = product();
  switch (opened) {
    case kControlStyleList:
      open_control_style_list(editor, opened, p);
      break;
    case kNicknameList:
      open_nickname_list(editor, opened, p);
      break;
    case kCustomNickname:
      open_name_keyboard(editor, opened, TextSpec{0, "Custom Application Nickname", nullptr}.translated(),
                         p.blend_name());
      break;
    case kTankVolumeEntry:
      open_tank_volume_keypad(editor, opened, p, metric());
      break;
    case kPlacementList:
      open_placement_list(editor, opened, p);
      break;
    case kCustomPlacement:
      open_name_keyboard(editor, opened, TextSpec{0, "Custom Placement Hardware", nullptr}.translated(),
                         p.placement_hardware_name());
      break;
    case kActiveRowsList:
      open_active_rows_list(editor, opened, p);
      break;
    case kActiveRowsChecks:
      open_active_rows_checks(editor, opened, p, config().planter().num_rows());
      break;
    case kMeridoxIdList:
      editor.open(opened, selection_mode::kGrid,
                  TextSpec{0,
                           "Meridox ID\n\nSelect if this product is the first Meridox\nor Second Meridox plugged into "
                           "the SRMs",
                           nullptr}
                      .translated(),
                  -1, -1);
      // Each item carries its enum value, which apply_choice gets back through item_value.
      // select_row is given the same number, so row and value have to agree, which holds as long
      // as the enum starts at 0 and has no gaps.
      for (int v = MeridoxProduct::ROW_MONITOR_MODULE_NONE; v <= MeridoxProduct::ROW_MONITOR_MODULE_MERIDOX_2; ++v) {
        editor.add_item(v, veltrin::config::product_row_monitor_module_screen_names.name(v).translated(), nullptr, 0,
                        kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
        if (v == p.row_monitor_module()) editor.select_row(v);
      }
      break;
    default:
      editor.open(kPage, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  update_enter_label();
}

// On the page it handles button taps that open another window and taps on the diagram; with an
// editor open it stores the picked row. Each edit takes its own change set, and kdose_edit_outcome
// turns the verdict into the item to return.
int KDoseMeridoxProductSetupScreen::apply_choice(GdkEventButton* event, int shown_item, int row, const char*,
                                                 int button_index, EditResult* result) {
  using namespace veltrin::config;
  const int index = product_index();
  const auto product_number = static_cast<unsigned>(index);
  if (shown_item == kPage) {
    if (button_index == kTargetButton) {
      show_window(kMeridoxTargetWindow, index, 0, 1, -1);
    } else if (button_index == kPositionButton) {
      show_window(kMeridoxPositionWindow, index, 0, 1, -1);
    } else if (button_index < 0 && event != nullptr) {
      // Box order is the enum order: a tap on the SRM box stores 0, no Meridox, the first sensor's
      // box stores 1 and the second's 2. A null event has no position to test, so the condition
      // above rules it out.
      const Rect* boxes[] = {&kSrmBox, &kFirstSensorBox, &kSecondSensorBox};
      for (int sensor = 0; sensor < 3; ++sensor) {
        if (!kdose_point_in(*boxes[sensor], event->x, event->y)) continue;
        set_fertility_product_row_monitor_module(kdose_change_set(), product_number,
                                                 static_cast<MeridoxProduct::RowMonitorModule>(sensor));
      }
    }
    return kPage;
  }
  // The row checks aren't stored pick by pick; they stay in the editor until apply_value saves
  // them together. A negative row means no pick.
  if (row < 0 || shown_item == kActiveRowsChecks) return shown_item;
  const int value = selection_window().item_value(row);
  switch (shown_item) {
    case kControlStyleList: {
      const ValidationResult verdict = set_fertility_product_control_style(
          kdose_change_set(), product_number, static_cast<MeridoxProduct::ControlStyle>(value));
      // Once a style other than Meridox is stored, window 186 takes over for the same product, and
      // kPage is returned so that the list isn't shown again here. A rejected edit goes through
      // kdose_edit_outcome instead, and no window is opened.
      if (verdict.ok && value != MeridoxProduct::CONTROL_STYLE_MERIDOX) {
        show_window(kMeridoxHDSetupWindow, index, 0, 0, -1);
        return kPage;
      }
      return kdose_edit_outcome(verdict, shown_item, result);
    }
    case kNicknameList:
      if (value == kKDoseCustomNicknameRow) return kCustomNickname;
      return kdose_edit_outcome(store_nickname_row(kdose_change_set(), index, value), shown_item, result);
    case kPlacementList:
      // OTHER isn't stored here: apply_value writes it together with the typed name, so backing
      // out of the keyboard leaves the earlier placement in force.
      if (value == MeridoxProduct::PLACEMENT_HARDWARE_OTHER) return kCustomPlacement;
      return kdose_edit_outcome(store_placement(kdose_change_set(), index, value), shown_item, result);
    case kActiveRowsList: {
      const ValidationResult verdict = set_fertility_product_enabled_rows_option(
          kdose_change_set(), product_number, static_cast<PlanterConfig_ActiveRows>(value));
      const int next = kdose_edit_outcome(verdict, shown_item, result);
      // Custom is stored first and then leads to the row checks, so the option is already set when
      // they open. If the edit failed, the item from kdose_edit_outcome is returned instead.
      return verdict.ok && value == PlanterConfig_ActiveRows_ACTIVE_ROWS_CUSTOM ? kActiveRowsChecks : next;
    }
    case kMeridoxIdList:
      return kdose_edit_outcome(set_fertility_product_row_monitor_module(
                                    kdose_change_set(), product_number, static_cast<MeridoxProduct::RowMonitorModule>(value)),
                                shown_item, result);
    default:
      return shown_item;
  }
}

// Saves what a keyboard, the keypad or the row checks hold. The tank text goes along with
// metric(), because the typed number is in the units on display; the checks are read from the
// selection window and not from text.
int KDoseMeridoxProductSetupScreen::apply_value(int shown_item, const char* text, int, double, EditResult* result) {
  using namespace veltrin::config;
  const int index = product_index();
  switch (shown_item) {
    case kCustomNickname:
      return kdose_edit_outcome(set_fertility_product_blend_name(kdose_change_set(), static_cast<unsigned>(index), text),
                                shown_item, result);
    case kTankVolumeEntry:
      return kdose_edit_outcome(store_tank_volume(kdose_change_set(), index, text, metric()), shown_item, result);
    case kCustomPlacement:
      return kdose_edit_outcome(set_fertility_product_placement_hardware(kdose_change_set(), static_cast<unsigned>(index),
                                                                         MeridoxProduct::PLACEMENT_HARDWARE_OTHER, text),
                                shown_item, result);
    case kActiveRowsChecks:
      return kdose_edit_outcome(store_active_rows_checks(kdose_change_set(), index, selection_window()), shown_item,
                                result);
    default:
      return shown_item;
  }
}

void KDoseMeridoxProductSetupScreen::browse_enter() {
  if (item() == kPage) show_previous_window(1);
}

// Up and Down act on the page only; with an editor open the press does nothing here.
void KDoseMeridoxProductSetupScreen::browse_up() {
  if (item() == kPage) show_window(kMeridoxTankMixWindow, product_index(), -1, 1, -1);
}

void KDoseMeridoxProductSetupScreen::browse_down() {
  if (item() == kPage) show_window(kMeridoxFlowAdjustmentWindow, product_index(), 0, 1, -1);
}

// Goes up one level at a time. From the row checks, Back shows the Active Rows list, then the
// page, then the previous window; the two custom keyboards return to their lists likewise.
// kdose_wizard_moved_on is asked just before an editor would close to the page, and if it returns
// true nothing more is done.
void KDoseMeridoxProductSetupScreen::back() {
  const int shown_item = item();
  int parent = -1;
  if (shown_item == kCustomNickname) parent = kNicknameList;
  if (shown_item == kCustomPlacement) parent = kPlacementList;
  if (shown_item == kActiveRowsChecks) parent = kActiveRowsList;
  if (parent >= 0) {
    select_item(parent, -1, 0);
    return;
  }
  if (shown_item == kPage) {
    show_previous_window(1);
    return;
  }
  if (kdose_wizard_moved_on(*this)) return;
  select_item(kPage, -1, 0);
}

int KDoseMeridoxProductSetupScreen::scroll(int, int) { return 0; }

}  // namespace Gui
