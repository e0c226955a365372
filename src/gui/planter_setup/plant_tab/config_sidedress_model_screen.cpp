/*
 * Edits the sidedress toolbar's hitch style, wheel and application distances and bar width, and
 * shows them around a drawing of the toolbar. The selection window holds the open item: the page,
 * the hitch choice or one of three keypad entries. open_editor() sets that item, and layout(),
 * draw() and the key handlers branch on it. apply_choice() and apply_value() check and store an
 * edit and return the item to show next. update() refreshes the cached units, frame type and hitch
 * type from the configuration and lays the screen out again.
 */
#include "gui/planter_setup/plant_tab/config_sidedress_model_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/modules/sidedress_edits.h"
#include "config/edits/planter/gps_tractor_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/offset_limits.h"
#include "config/limits/shown_value.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/planter_setup/plant_tab/config_planter_model_screen.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Tractor = veltrin::config::PlanterConfig_Tractor;
using Sidedress = ConfigSidedressModelScreen;

constexpr uint32_t kSidedressMask = 0x400 | 0x1000;
constexpr int kSidedressBackground = 10;
constexpr int kSidedressPlain = 10;
constexpr int kSidedressSmall = 11;
constexpr int kSidedressValueLayout = 1;
constexpr int kSidedressTextColour = 1;
constexpr double kSidedressMetresPerFoot = 0.3048;
constexpr int kLiquidSetupWindow = 40;
constexpr Rect kSidedressKeypadRect{1, 151, 260, 328};
constexpr Rect kToolbarRect{4, 136, 530, 230};
constexpr Rect kExplanationRect{271, 56, 260, 220};
constexpr int kSidedressTractorY = 371;
constexpr int kSidedressHitchPictureMargin = 9;
constexpr RgbColor kSidedressChosen{1, 1, 0};

SettingButtonDescriptor sidedress_button(int32_t index, int32_t style, Rect rect, TextSpec label, int32_t layout,
                                         TextBoxFormat format, int32_t item) {
  return {index, style, rect, label, TextArg(), layout, format, -1, item, 0, nullptr, 0};
}

// The value handed to the box is imperial in both unit systems; the factor turns it into the
// metric one. With 2.54 a distance of 30 reads "30 in" or "76 cm".
TextBoxFormat sidedress_format(const char* unit, const char* metric_unit, double factor) {
  return {TextArg("%.0f"),
          TextArg("%.0f"),
          0.0f,
          static_cast<float>(factor),
          TextSpec{0, unit, nullptr},
          TextSpec{0, metric_unit, nullptr},
          TextArg()};
}

// Row order must match the button constants in the header, which index this table. Rows 0 to 4
// belong to the page and rows 5 to 7 to the hitch choice; their rectangles overlap, so layout()
// has to hide one group whenever it shows the other.
const std::array<SettingButtonDescriptor, Sidedress::kButtons> kSidedressButtons = {{
    sidedress_button(0, kSidedressPlain, {0, 0, 178, 94}, {0, "Frame Type", nullptr}, kSidedressValueLayout, {}, -1),
    sidedress_button(1, kSidedressPlain, {360, 0, 178, 94}, {0, "Hitch Style", nullptr}, kSidedressValueLayout, {},
                     Sidedress::kHitchChoice),
    sidedress_button(2, kSidedressSmall, {7, 345, 96, 78}, {0, "Wheel\nDistance", nullptr}, kSidedressValueLayout,
                     sidedress_format(" in", " cm", kCentimetresPerInch), Sidedress::kWheelEntry),
    sidedress_button(3, kSidedressSmall, {114, 345, 96, 78}, {0, "Application\nDistance", nullptr},
                     kSidedressValueLayout, sidedress_format(" in", " cm", kCentimetresPerInch),
                     Sidedress::kApplicationEntry),
    sidedress_button(4, kSidedressSmall, {221, 345, 96, 78}, {0, "Bar\nWidth", nullptr}, kSidedressValueLayout,
                     sidedress_format(" ft", " m", kSidedressMetresPerFoot), Sidedress::kBarWidthEntry),
    sidedress_button(5, kSidedressSmall, {9, 66, 168, 355}, {}, 0, {}, -1),
    sidedress_button(6, kSidedressSmall, {186, 66, 168, 355}, {}, 0, {}, -1),
    sidedress_button(7, kSidedressSmall, {363, 66, 168, 355}, {}, 0, {}, -1),
}};

TextBoxDescriptor sidedress_text(int32_t id, TextArg text, Rect rect) {
  return {id, text, rect, kAlignCentre, 18, 16, 0, 0, kBoxGrey, kWhite, {}};
}

// Boxes 0 to 2 serve the keypad entries as label, typed value and prompt, and open_entry() fills
// them. Boxes 3 to 6 serve the hitch choice: its title, then one caption per option, so option i
// has box 4 + i.
const std::array<TextBoxDescriptor, Sidedress::kTextBoxes> kSidedressTextBoxes = {{
    sidedress_text(0, TextArg(), {270, 230, 260, 65}),
    {1, TextArg(), {350, 295, 100, 32}, kAlignCentre, 20, 20, 0, 1, kBoxGrey, kBlack, {}},
    {2, TextArg(), {270, 330, 260, 90}, kAlignCentre, 16, 14, 0, 0, kBoxGrey, kWhite, {}},
    sidedress_text(3, TextSpec{0, "Select Planter Hitch Type", nullptr}, {8, 2, 524, 62}),
    sidedress_text(4, TextSpec{0, "Drawn", nullptr}, {8, 66, 168, 82}),
    sidedress_text(5, TextSpec{0, "2 - Point\nPivot", nullptr}, {186, 66, 168, 82}),
    sidedress_text(6, TextSpec{0, "3 - Point", nullptr}, {363, 66, 168, 82}),
}};

// Pictures: three tractors, three explanations, three hitch samples.
constexpr int kSidedressTractorPictures = 0;
constexpr int kSidedressExplanationPictures = 3;
// The hitch samples follow the order of the hitch option buttons, since draw() adds the option
// number to this base.
constexpr int kSidedressHitchPictures = 6;
constexpr std::array<const char*, Sidedress::kPictures> kSidedressPicturePaths = {
    "./images/TractorA.png",
    "./images/TractorB.png",
    "./images/TractorC.png",
    "./images/SidedressGPSWheelDistance.png",
    "./images/SidedressGPSApplicationPoint.png",
    "./images/SidedressGPSBarWidth.png",
    "./images/HitchDrawnSample.png",
    "./images/Hitch2ptSample.png",
    "./images/Hitch3ptSample.png",
};

// The texts of one keypad entry. The prompt is the same in both unit systems; only the label names
// the unit.
struct SidedressEntryTexts {
  TextSpec prompt;
  TextSpec label_imperial;
  TextSpec label_metric;
};

// Any item other than the application and bar width entries gets the wheel texts, so a new entry
// needs its own branch here.
SidedressEntryTexts sidedress_entry_texts(int entry) {
  if (entry == Sidedress::kApplicationEntry) {
    return {{0, "Enter the distance from the\npivot point to the application\npoint when the bar is lowered", nullptr},
            {0, "Application Point (in)", nullptr},
            {0, "Application Point (cm)", nullptr}};
  }
  if (entry == Sidedress::kBarWidthEntry) {
    return {
        {0, "Enter the width of the liquid\napplication. I may be more or\nless than the width of the bar", nullptr},
        {0, "Bar Width (ft)", nullptr},
        {0, "Bar Width (m)", nullptr}};
  }
  return {{0, "Enter the distance from the\npivot point to the lift wheels\nwhen the bar is lowered", nullptr},
          {0, "Wheel (in)", nullptr},
          {0, "Wheel (cm)", nullptr}};
}

// Tells the keypad items from the page and the hitch choice. Opening, layout, drawing and storing
// all ask this, so an entry left out here would open as the page and never store its value.
bool is_sidedress_entry(int item) {
  return item == Sidedress::kWheelEntry || item == Sidedress::kApplicationEntry || item == Sidedress::kBarWidthEntry;
}

// Copies the verdict to the caller. The message is written only on a refusal, so an accepted edit
// leaves it as it was.
void sidedress_report(EditResult* result, const ValidationResult& verdict) {
  result->ok = verdict.ok;
  if (!verdict.ok) result->message = verdict.message;
}

// A null surface paints nothing, which covers a picture file that could not be read. The save and
// restore pair keeps the source surface from leaking into later drawing.
void paint_sidedress_picture(cairo_t* cr, cairo_surface_t* surface, double x, double y) {
  if (surface == nullptr) return;
  cairo_save(cr);
  cairo_set_source_surface(cr, surface, x, y);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

ConfigSidedressModelScreen::ConfigSidedressModelScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kSidedressTextBoxes), toolbar_(false, true, false, false, false) {
  set_setting_buttons(kSidedressButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes);
}

// The screen registered itself with the data in show_screen(), so it must unregister before it
// goes, or an update could reach a destroyed object.
ConfigSidedressModelScreen::~ConfigSidedressModelScreen() {
  free_pictures();
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Without data this yields the message's default instance, so layout() and open_entry() can read
// fields without a null check.
const PlanterConfig& ConfigSidedressModelScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

// The selection window is the only holder of the open item; the screen keeps no copy that could
// fall out of step.
int ConfigSidedressModelScreen::item() const { return selection_window().active_item(); }

void ConfigSidedressModelScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kSidedressMask, 0, 0, 0);
  set_title(TextSpec{0, "GPS Setup - Sidedress", nullptr});
}

// Without data the last known unit system stays in force. The cached types start at -1, so the
// first real types count as a change.
void ConfigSidedressModelScreen::update(GuiData data, int) {
  if (data) metric_ = data->display_config().display_units == 1;
  const auto& sidedress = config().sidedress();
  const int frame = sidedress.frame_type();
  const int hitch = sidedress.hitch_type();
  // The toolbar drawing depends on both types, so a change in either repaints the whole area.
  if (frame != frame_type_ || hitch != hitch_type_) {
    frame_type_ = frame;
    hitch_type_ = hitch;
    if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  }
  // Runs on every update, not just after a type change, because the distances, the width or the
  // units may have changed alone.
  layout();
}

// Sets values first, then shows only what belongs to the open item, then brings the toolbar
// drawing up to date. It reads the item from the selection window, so it must run after an item is
// opened.
void ConfigSidedressModelScreen::layout() {
  GtkWidget* widget = drawing_area();
  const auto& sidedress = config().sidedress();
  const int units = metric_ ? 1 : 0;
  button(kFrameButton).value_box().set_text(widget, TextArg(frame_type_display_text(frame_type_).c_str()));
  button(kHitchButton).value_box().set_text(widget, TextArg(hitch_type_display_text(hitch_type_).c_str()));
  // Offsets are stored in feet and are negative behind the pivot, while the buttons show positive
  // distances. A stored x of -2.5 is passed on as 30 inches, and the button's format does the
  // metric conversion.
  button(kWheelButton)
      .value_box()
      .set_float_value(widget, units, 1,
                       static_cast<float>(-kOffsetInchesPerFoot * static_cast<double>(sidedress.wheel_offset().x())));
  button(kApplicationButton)
      .value_box()
      .set_float_value(widget, units, 1,
                       static_cast<float>(-kOffsetInchesPerFoot * static_cast<double>(sidedress.exit_offset().x())));
  // The width is stored as positive feet and needs neither a sign change nor a factor here; in
  // metric the format shows 40 ft as "12 m".
  button(kBarWidthButton)
      .value_box()
      .set_float_value(widget, units, 1, static_cast<float>(sidedress.effective_width()));
  const int shown_item = item();
  const bool page = shown_item == kPage;
  button(kFrameButton).set_style(widget, page ? kSidedressPlain : kHiddenButtonStyle, 0);
  button(kHitchButton).set_style(widget, page ? kSidedressPlain : kHiddenButtonStyle, 0);
  for (int b = kWheelButton; b <= kBarWidthButton; ++b) {
    button(b).set_style(widget, page ? kSidedressSmall : kHiddenButtonStyle, 0);
  }
  for (int b = kFirstHitchOption; b < kButtons; ++b) {
    button(b).set_style(widget, shown_item == kHitchChoice ? kSidedressSmall : kHiddenButtonStyle, 0);
  }
  for (int i = 0; i <= 2; ++i) text_box(i).set_hidden(!is_sidedress_entry(shown_item));
  for (int i = 3; i <= 6; ++i) text_box(i).set_hidden(shown_item != kHitchChoice);
  if (data()) toolbar_.set_configuration(data()->config().config);
  toolbar_.set_sidedress(true);
  // The types come from the cached fields because apply_choice() sets hitch_type_ itself, so the
  // drawing follows an accepted choice without waiting for update().
  toolbar_.set_frame_type_override(frame_type_);
  toolbar_.set_hitch_type_override(hitch_type_);
  toolbar_.update();
}

// Keypad entries use the base class's labels. The page and the hitch choice set their own, and the
// down label appears only on the page, the one place where browse_downs() counterpart acts on it.
void ConfigSidedressModelScreen::update_enter_label() {
  const int shown_item = item();
  if (shown_item != kPage && shown_item != kHitchChoice) {
    update_nav_buttons();
    return;
  }
  set_enter_button(kSidedressTextColour, 0, TextSpec{0, "Enter", nullptr});
  set_up_button(TextArg(), kSidedressTextColour, 0);
  set_down_button(shown_item == kPage ? TextArg(TextSpec{0, "LN Liquid\nSetup", nullptr}) : TextArg(),
                  kSidedressTextColour, 0);
  SelectionWindow& editor = selection_window();
  // Clearing comes first so that no routing from the previously open item survives; Enter, up and
  // down are then all directed to this screen.
  editor.clear_routing_flags();
  editor.set_enter_to_screen(1);
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

// Enter leaves the screen from the page. From the hitch choice it only returns to the page,
// because a hitch is stored when its button is pressed.
void ConfigSidedressModelScreen::browse_enter() {
  if (item() == kPage) {
    show_previous_window(1);
    return;
  }
  select_item(kPage, -1, 0);
}

void ConfigSidedressModelScreen::browse_down() {
  if (item() == kPage) show_window(kLiquidSetupWindow, 0, 0, 1, -1);
}

int ConfigSidedressModelScreen::scroll(int, int) { return 0; }

// Steps back one level: an open choice or entry closes to the page without storing anything, and
// the page closes to the previous window.
void ConfigSidedressModelScreen::back() {
  if (item() == kPage) {
    show_previous_window(1);
    return;
  }
  select_item(kPage, -1, 0);
}

// Opens an item and rebuilds the screen around it. The pictures of the item being left are
// released first, and drawing loads those the new item needs. An item that is neither an entry nor
// the hitch choice opens as the page.
void ConfigSidedressModelScreen::open_editor(int opened, int) {
  free_pictures();
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kEditorRect);
  // Detaches the typed-value box of an earlier entry; open_entry() attaches it again when a keypad
  // is opened.
  editor.set_edit_box(nullptr);
  if (is_sidedress_entry(opened)) {
    open_entry(opened);
  } else {
    editor.open(opened == kHitchChoice ? kHitchChoice : kPage, selection_mode::kClosed, nullptr, -1, -1);
    if (opened == kHitchChoice) {
      // The caption of the current hitch type turns yellow. This relies on hitch types 0 to 2
      // having the same order as the options.
      for (int i = 0; i < 3; ++i) text_box(4 + i).set_colors(kBoxGrey, i == hitch_type_ ? kSidedressChosen : kWhite);
    }
  }
  // Both calls read the open item, so they must follow the opening above.
  layout();
  update_enter_label();
}

// Initialises the selection window a second time, now with the smaller keypad rectangle, which
// leaves room for the picture, label and prompt on the right.
void ConfigSidedressModelScreen::open_entry(int entry) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kSidedressKeypadRect);
  editor.open(entry, selection_mode::kDigitPad, nullptr, -1, -1);
  editor.set_edit_box(&text_box(1));
  const SidedressEntryTexts texts = sidedress_entry_texts(entry);
  GtkWidget* widget = drawing_area();
  text_box(2).set_text(widget, TextArg(texts.prompt));
  text_box(0).set_text(widget, TextArg(metric_ ? texts.label_metric : texts.label_imperial));
  const auto& sidedress = config().sidedress();
  double shown = 0.0;
  // The edit text is a plain string that bypasses the buttons' formats, so the unit conversion is
  // done here: a stored 40 ft gives 12.192 and starts the metric entry as "12".
  if (entry == kBarWidthEntry) {
    shown = static_cast<double>(sidedress.effective_width());
    if (metric_) shown *= kSidedressMetresPerFoot;
  } else {
    const float x = entry == kWheelEntry ? sidedress.wheel_offset().x() : sidedress.exit_offset().x();
    // The sign is flipped as in layout(), but the value goes in as feet, and shown_offset() does
    // the conversion to the displayed unit.
    shown = shown_offset(-static_cast<double>(x), metric_);
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", shown);
  editor.set_edit_text(-1, text);
}

// Returns the item to show next: the same one keeps the screen where it is, kPage closes the
// choice. The frame button changes nothing and only explains the restriction in a popup.
int ConfigSidedressModelScreen::apply_choice(GdkEventButton*, int shown_item, int, const char*, int button_index,
                                             EditResult* result) {
  if (shown_item == kPage && button_index == kFrameButton) {
    Popup popup;
    popup.set_text(TextSpec{0, "Sidedress mode only supports single frame types.", nullptr});
    popup.post();
    return shown_item;
  }
  if (shown_item != kHitchChoice || button_index < kFirstHitchOption || button_index >= kButtons) return shown_item;
  // The option's position is the hitch type itself: button 6, the two-point pivot, gives 6 - 5 =
  // 1. Reordering the buttons would therefore store the wrong type.
  const int hitch = button_index - kFirstHitchOption;
  const ValidationResult verdict =
      veltrin::config::set_tractor_hitch_type(setup_change_set(), static_cast<Tractor::HitchType>(hitch));
  sidedress_report(result, verdict);
  if (!verdict.ok) return shown_item;
  // Cached only after the change was accepted, so a refused choice leaves the highlight and the
  // drawing on the old hitch.
  hitch_type_ = hitch;
  return kPage;
}

// Checks the typed text against the limits of the open entry, then stores it. A refusal at either
// step reports its message and keeps the entry open for correction; success returns to the page.
int ConfigSidedressModelScreen::apply_value(int shown_item, const char* text, int, double, EditResult* result) {
  if (!is_sidedress_entry(shown_item)) return shown_item;
  namespace cfg = veltrin::config;
  const cfg::ValueLimits<float> limits =
      shown_item == kBarWidthEntry ? cfg::PlanterConfig_CTSidedress_effective_width_limits()
      : shown_item == kWheelEntry ? cfg::offset_limits_in_inches(cfg::PlanterConfig_CTOffset_x_limits_sidedress_wheel())
                                  : cfg::offset_limits_in_inches(cfg::PlanterConfig_CTOffset_x_limits_sidedress_exit());
  const cfg::TypedValue<float> typed = cfg::typed_value(limits, text != nullptr ? text : "");
  // Text that fails the check ends here, before a change set is requested.
  if (!typed.verdict.ok) {
    sidedress_report(result, typed.verdict);
    return shown_item;
  }
  const auto& sidedress = config().sidedress();
  ValidationResult verdict;
  if (shown_item == kBarWidthEntry) {
    verdict = cfg::set_sidedress_effective_width(setup_change_set(), typed.stored);
  } else {
    // Turns the positive distance back into the negative stored direction. The setters take all
    // three coordinates, so the stored y and z are passed back unchanged; otherwise editing the
    // distance would overwrite them.
    const float x = -typed.stored;
    const cfg::PlanterConfig_Offset& stored =
        shown_item == kWheelEntry ? sidedress.wheel_offset() : sidedress.exit_offset();
    verdict = shown_item == kWheelEntry ? cfg::set_sidedress_wheel_offset(setup_change_set(), x, stored.y(), stored.z())
                                        : cfg::set_sidedress_exit_offset(setup_change_set(), x, stored.y(), stored.z());
  }
  sidedress_report(result, verdict);
  return verdict.ok ? kPage : shown_item;
}

// The cast turns a negative index into a very large one, so the single comparison rejects both
// ends of the range and yields null.
cairo_surface_t* ConfigSidedressModelScreen::picture(int index) {
  const auto i = static_cast<std::size_t>(index);
  return i < kSidedressPicturePaths.size() ? pictures_.get(i, kSidedressPicturePaths[i]) : nullptr;
}

void ConfigSidedressModelScreen::free_pictures() { pictures_.release_all(); }

bool ConfigSidedressModelScreen::holds_pictures() const { return pictures_.holds_any(); }

// Paints the tractors on the page or the explanation beside a keypad. The hitch samples are left
// to draw(), because they must go on after the buttons.
void ConfigSidedressModelScreen::draw_pictures(cairo_t* cr, int shown_item) {
  if (shown_item == kPage) {
    const int xs[] = {47, 154, 261};
    for (int i = 0; i < 3; ++i) {
      paint_sidedress_picture(cr, picture(kSidedressTractorPictures + i), xs[i], kSidedressTractorY);
    }
    return;
  }
  if (!is_sidedress_entry(shown_item)) return;
  // Relies on the three entry items being consecutive and in picture order: the bar width entry
  // gives 3 + 4 - 2 = 5.
  if (cairo_surface_t* surface = picture(kSidedressExplanationPictures + shown_item - kWheelEntry)) {
    const int h = cairo_image_surface_get_height(surface);
    // Centres the picture vertically in its area: one 200 pixels high starts at 56 + (220 - 200) /
    // 2 = 66.
    paint_sidedress_picture(cr, surface, kExplanationRect.x, kExplanationRect.y + (kExplanationRect.h - h) / 2.0);
  }
}

// Paints from back to front: background, toolbar or selection window, pictures, buttons, text
// boxes and finally the frame.
void ConfigSidedressModelScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kSidedressBackground, 0);
  const int shown_item = item();
  if (shown_item == kPage) {
    toolbar_.draw(cr, kToolbarRect.x, kToolbarRect.y, kToolbarRect.w, kToolbarRect.h);
  } else if (selection_window().draw(cr)) {
    update_enter_label();
  }
  draw_pictures(cr, shown_item);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  // The samples lie inside the option buttons, so they are painted after them or the buttons would
  // cover them.
  if (shown_item == kHitchChoice) {
    for (int i = 0; i < 3; ++i) {
      cairo_surface_t* surface = picture(kSidedressHitchPictures + i);
      if (surface == nullptr) continue;
      const Rect& r = button(kFirstHitchOption + i).rect();
      const int w = cairo_image_surface_get_width(surface);
      const int h = cairo_image_surface_get_height(surface);
      // Centred across the button and standing 9 pixels above its lower edge. A 100 by 100 sample
      // in the first option lands at x = 9 + 34 = 43 and y = 66 + 355 - 9 - 100 = 312.
      paint_sidedress_picture(cr, surface, r.x + (r.w - w) / 2.0, r.y + r.h - kSidedressHitchPictureMargin - h);
    }
  }
  draw_frame(cr);
}

}  // namespace Gui
