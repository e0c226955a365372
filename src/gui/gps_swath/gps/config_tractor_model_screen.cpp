/*
 * Shows and edits the tractor part of the planter configuration, with one item number linking a
 * button, its editor, its limits and its setter. open_editor() sets up a list, keyboard or digit
 * pad for the item, and apply_choice() or apply_value() passes the answer to a validating setter,
 * returning 0 when it is accepted and the same item when it is refused. Offsets are stored signed
 * but shown and typed as magnitudes, so variant_ carries the signs of the GPS offsets while they
 * are edited. show_values() derives variant_ from the stored tractor, and draw() picks the
 * pictures by it.
 */
#include "gui/gps_swath/gps/config_tractor_model_screen.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/planter/gps_tractor_edits.h"
#include "config/limits/offset_limits.h"
#include "config/limits/shown_value.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/selection_window/selection_window_source.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using veltrin::config::ValidationResult;
using Tractor = veltrin::config::PlanterConfig_Tractor;
using TractorScreen = ConfigTractorModelScreen;

constexpr uint32_t kTractorMask = 0x400;
constexpr int kTractorBackground = 10;
constexpr int kTractorWhite = 1;
constexpr int kTractorSidedressMode = 2;
constexpr int kTractorNameLength = 50;
constexpr int kTractorPadLength = 15;
constexpr int kTractorDimensionStyle = 11;
constexpr int kTractorTopStyle = 10;
constexpr Rect kTractorPadRight{271, 151, 260, 328};
constexpr Rect kTractorPadLeft{1, 151, 260, 328};
constexpr Rect kTractorTopArea{39, 155, 163, 226};
constexpr Rect kTractorSideArea{301, 184, 180, 133};
// Indexed by variant_, so the order must match tractor_picture_variant(). Variant 7, for example,
// gives TractorModelTop2ptL.png.
constexpr const char* kVariantSuffixes[10] = {"1", "2", "3", "4", "DrawnR", "DrawnL", "2ptR", "2ptL", "3ptR", "3ptL"};

TextBoxFormat tractor_inches_format() {
  return {TextArg("%.1f"), TextArg("%.1f"), 0.0f, 2.54f, TextSpec{0, "in", nullptr}, TextSpec{0, "cm", nullptr},
          TextArg()};
}

SettingButtonDescriptor tractor_button(int32_t index, Rect rect, const char* label, int32_t style, int32_t layout,
                                       int32_t item, bool inches) {
  return {index,
          style,
          rect,
          TextSpec{0, label, nullptr},
          TextArg(),
          layout,
          inches ? tractor_inches_format() : TextBoxFormat{},
          -1,
          item,
          -1,
          nullptr,
          0};
}

// Buttons 3 to 6 serve a tractor that is not articulated and 7 to 12 an articulated one. The two
// sets overlap on the same strip, so lay_out() shows one at a time. Both Hitch buttons, 3 and 9,
// carry the same item because they edit the same field. Code elsewhere addresses buttons by
// number, so a row's position and its index must stay equal. Flip has item -1 and is recognised by
// its button index instead.
const std::array<SettingButtonDescriptor, TractorScreen::kButtons> kTractorButtons = {{
    tractor_button(0, {0, 0, 178, 94}, "Tractor Make", 10, 1, TractorScreen::kMakeList, false),
    tractor_button(1, {180, 0, 178, 94}, "Tractor Model", 10, 1, TractorScreen::kModelEntry, false),
    tractor_button(2, {360, 0, 178, 94}, "Steering", 10, 1, TractorScreen::kSteeringList, false),
    tractor_button(3, {30, 355, 100, 68}, "Hitch", 11, 5, TractorScreen::kHitch, true),
    tractor_button(4, {276, 355, 100, 68}, "Forward", 11, 5, TractorScreen::kGpsForward, true),
    tractor_button(5, {160, 355, 100, 68}, "Center", 11, 5, TractorScreen::kGpsCenter, true),
    tractor_button(6, {392, 355, 100, 68}, "Height", 11, 5, TractorScreen::kGpsHeight, true),
    tractor_button(7, {8, 355, 80, 68}, "    Pivot", 11, 5, TractorScreen::kPivot, true),
    tractor_button(8, {96, 355, 80, 68}, "    R Axle", 11, 5, TractorScreen::kRearAxle, true),
    tractor_button(9, {184, 355, 80, 68}, "    Hitch", 11, 5, TractorScreen::kHitch, true),
    tractor_button(10, {268, 355, 80, 68}, "    Center", 11, 5, TractorScreen::kArtGpsCenter, true),
    tractor_button(11, {356, 355, 80, 68}, "    F Axle", 11, 5, TractorScreen::kArtGpsForward, true),
    tractor_button(12, {444, 355, 80, 68}, "    Height", 11, 5, TractorScreen::kArtGpsHeight, true),
    tractor_button(13, {30, 350, 60, 60}, "Flip", 11, 0, -1, false),
}};

TextBoxDescriptor tractor_label(int32_t id, Rect rect) {
  return {id, TextArg(), rect, kAlignCentre, 16, 14, 0, 0, kBlack, kWhite, {}};
}
TextBoxDescriptor tractor_value(int32_t id, Rect rect) {
  return {id, TextArg(), rect, kAlignCentre, 18, 16, 0, 1, kBoxGrey, kBlack, {}};
}

// From box 4 on, the boxes come in pairs, an even label followed by its value, and open_editor()
// relies on the value being label_box + 1. Pairs 4 to 13 share one place, so only the pair being
// edited may be visible. The height pair stands further right because its digit pad opens on the
// left.
const std::array<TextBoxDescriptor, TractorScreen::kTextBoxes> kTractorBoxes = {{
    tractor_value(0, {550, 290, 80, 32}),
    tractor_label(1, {0, 0, 1, 1}),
    tractor_label(2, {0, 0, 1, 1}),
    tractor_label(3, {0, 0, 1, 1}),
    tractor_label(4, {125, 315, 120, 72}),
    tractor_value(5, {125, 375, 120, 36}),
    tractor_label(6, {125, 315, 120, 72}),
    tractor_value(7, {125, 375, 120, 36}),
    tractor_label(8, {125, 315, 120, 72}),
    tractor_value(9, {125, 375, 120, 36}),
    tractor_label(10, {125, 315, 120, 72}),
    tractor_value(11, {125, 375, 120, 36}),
    tractor_label(12, {125, 315, 120, 72}),
    tractor_value(13, {125, 375, 120, 36}),
    tractor_label(14, {250, 315, 120, 72}),
    tractor_value(15, {250, 375, 120, 36}),
}};

struct DimensionItem {
  int item;
  int label_box;
  const char* label_in;
  const char* label_cm;
};

// This table also decides which items count as distances. The articulated and the ordinary GPS
// items of one axis share a box pair, since they edit the same stored offset and are not open
// together.
constexpr DimensionItem kDimensionItems[] = {
    {TractorScreen::kGpsForward, 12, "Forward\nOffset (in)", "Forward\nOffset (cm)"},
    {TractorScreen::kArtGpsForward, 12, "Forward\nOffset (in)", "Forward\nOffset (cm)"},
    {TractorScreen::kGpsCenter, 10, "Center\nOffset (in)", "Center\nOffset (cm)"},
    {TractorScreen::kArtGpsCenter, 10, "Center\nOffset (in)", "Center\nOffset (cm)"},
    {TractorScreen::kGpsHeight, 14, "Height\nOffset (in)", "Height\nOffset (cm)"},
    {TractorScreen::kArtGpsHeight, 14, "Height\nOffset (in)", "Height\nOffset (cm)"},
    {TractorScreen::kHitch, 8, "Hitch\nOffset (in)", "Hitch\nOffset (cm)"},
    {TractorScreen::kRearAxle, 6, "Rear Axle\nOffset (in)", "Rear Axle\nOffset (cm)"},
    {TractorScreen::kPivot, 4, "Pivot\nOffset (in)", "Pivot\nOffset (cm)"},
};

const DimensionItem* dimension_item(int item) {
  for (const DimensionItem& row : kDimensionItems) {
    if (row.item == item) return &row;
  }
  // Null marks an item that is not a distance. open_editor() then closes the selection window, and
  // apply_value() hands the item back without storing anything.
  return nullptr;
}

bool is_forward(int item) { return item == TractorScreen::kGpsForward || item == TractorScreen::kArtGpsForward; }
bool is_center(int item) { return item == TractorScreen::kGpsCenter || item == TractorScreen::kArtGpsCenter; }
bool is_height(int item) { return item == TractorScreen::kGpsHeight || item == TractorScreen::kArtGpsHeight; }

// The stored value an item edits, in feet.
double stored_feet(const Tractor& tractor, int item) {
  if (is_forward(item)) return tractor.gps_offset().x();
  if (is_center(item)) return tractor.gps_offset().y();
  if (is_height(item)) return tractor.gps_offset().z();
  if (item == TractorScreen::kHitch) return tractor.hitch_offset().x();
  if (item == TractorScreen::kRearAxle) return tractor.rear_axle_offset().x();
  // Only the pivot is left here, because open_editor() asks for a value after dimension_item() has
  // accepted the item. A new distance item needs its own test above, or it would read the pivot.
  return tractor.pivot_offset().x();
}

// The limits of the offset a dimension item edits.
veltrin::config::ValueLimits<float> dimension_limits(int item) {
  namespace cfg = veltrin::config;
  switch (item) {
    case TractorScreen::kHitch:
      return cfg::PlanterConfig_CTOffset_x_limits_hitch();
    case TractorScreen::kRearAxle:
      return cfg::PlanterConfig_CTOffset_x_limits_rear_axle();
    case TractorScreen::kPivot:
      return cfg::PlanterConfig_CTOffset_x_limits_tractor_pivot();
    // The six GPS items land here, so forward, center and height share one range.
    default:
      return cfg::PlanterConfig_CTOffset_x_limits_gps();
  }
}

void tractor_report(EditResult* result, const ValidationResult& verdict) {
  result->ok = verdict.ok;
  // The message is written only on a refusal; on success the text already in result stays as it
  // was.
  if (!verdict.ok) result->message = verdict.message;
}

}  // namespace

int tractor_picture_variant(const Tractor& tractor) {
  // Zero counts as not negative, so a centred receiver gets the picture for positive y. On the
  // tractor, bit 0 is the sign of x and bit 1 the sign of y: x = -2 and y = -1 give 1 + 2 = 3. On
  // the planter only the sign of y is kept: a three-point hitch with y = -1 gives 8 + 1 = 9.
  // apply_choice() and apply_value() decode the same numbers, so all three must change together.
  const bool left = tractor.gps_offset().y() < 0;
  if (tractor.gps_mounting_location() == Tractor::GPS_MOUNTING_PLANTER) {
    const int hitch = tractor.hitch_type() == Tractor::HITCH_TYPE_2POINT_PIVOT ? 6
                      : tractor.hitch_type() == Tractor::HITCH_TYPE_3POINT     ? 8
                                                                               : 4;
    return hitch + (left ? 1 : 0);
  }
  return (tractor.gps_offset().x() < 0 ? 1 : 0) + (left ? 2 : 0);
}

ConfigTractorModelScreen::ConfigTractorModelScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kTractorBoxes) {
  set_setting_buttons(kTractorButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes);
}

ConfigTractorModelScreen::~ConfigTractorModelScreen() {
  for (auto& [name, surface] : pictures_) {
    // A null entry records a picture that failed to load, so there is nothing to destroy for it.
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
  // show_screen() registered this object by pointer, so it has to be taken off the list before it
  // goes away.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const Tractor& ConfigTractorModelScreen::tractor() const {
  // Without data the protobuf default instance stands in, so callers can read fields without a
  // null check.
  return data() ? data()->config().config.config().tractor() : Tractor::default_instance();
}

bool ConfigTractorModelScreen::articulated() const {
  return tractor().steering_type() == Tractor::STEERING_TYPE_ARTICULATED;
}

int ConfigTractorModelScreen::item() const { return selection_window().active_item(); }

void ConfigTractorModelScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget, 1);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kTractorMask, 0, 0, 0);
  set_title(TextSpec{0, "GPS Setup - Tractor", nullptr});
  // -1 lies outside the ranges shown for steering and mounting, so the update() below sees a
  // change and runs lay_out() and a full redraw, although it is passed 0 for first.
  steering_ = mounting_ = -1;
  update(data, 0);
  select_item(0, -1, 1);
}

void ConfigTractorModelScreen::update(GuiData, int first) {
  if (data()) {
    units_ = data()->display_config().display_units;
    sidedress_ = data()->live().system_info.system_mode == kTractorSidedressMode;
  }
  const Tractor& current = tractor();
  bool redraw = first == 1;
  // The layout is redone only when steering or mounting changes. Running it on each update would
  // hide the label, value and Flip button that an open editor has put up.
  if (current.steering_type() != steering_ || current.gps_mounting_location() != mounting_) {
    steering_ = current.steering_type();
    mounting_ = current.gps_mounting_location();
    lay_out(item());
    redraw = true;
  }
  show_values();
  update_enter_label();
  if (redraw && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigTractorModelScreen::show_values() {
  GtkWidget* widget = drawing_area();
  const Tractor& current = tractor();
  // Makes below TRACTOR_MAKE_OTHER show their translated list name; from that value on, the typed
  // make_name is shown.
  const std::string make = current.make() >= Tractor::TRACTOR_MAKE_OTHER
                               ? current.make_name()
                               : veltrin::config::kTractorMakeNames.name(current.make()).translated();
  button(0).value_box().set_text(widget, TextArg(make.c_str()));
  button(1).value_box().set_text(widget, TextArg(current.model().c_str()));
  const int steering = current.steering_type();
  button(2).value_box().set_text(
      widget,
      TextArg(steering >= 0 && steering <= 2 ? veltrin::config::kSteeringTypeNames.name(steering).translated() : ""));
  const int mounting = current.gps_mounting_location();
  text_box(kMountingBox)
      .set_text(widget, TextArg(mounting >= 0 && mounting <= 1
                                    ? veltrin::config::kGpsMountingLocationNames.name(mounting).translated()
                                    : ""));
  const auto inches = [&](int b, double feet) {
    // The sign is left to the picture. A stored offset of -2.5 feet is handed to the box as 30
    // inches.
    const auto inches_value = static_cast<float>(std::fabs(feet) * kOffsetInchesPerFoot);
    button(b).value_box().set_float_value(widget, units_, 1, inches_value);
  };
  if (articulated()) {
    inches(7, current.pivot_offset().x());
    inches(8, current.rear_axle_offset().x());
    inches(9, current.hitch_offset().x());
    inches(11, current.gps_offset().x());
    inches(10, current.gps_offset().y());
    inches(12, current.gps_offset().z());
    button(11).label_box().set_text(
        widget, TextSpec{0, mounting == Tractor::GPS_MOUNTING_PLANTER ? "    Forward" : "    F Axle", nullptr});
  } else {
    inches(3, current.hitch_offset().x());
    inches(4, current.gps_offset().x());
    inches(5, current.gps_offset().y());
    inches(6, current.gps_offset().z());
  }
  // The stored signs win here, so a flip that was never entered is replaced on the next update.
  // Only the picture areas are queued, as the values above refresh their own boxes.
  const int variant = tractor_picture_variant(current);
  if (variant != variant_) {
    variant_ = variant;
    queue_redraw(kTractorTopArea);
    queue_redraw(kTractorSideArea);
  }
}

void ConfigTractorModelScreen::lay_out(int shown) {
  GtkWidget* widget = drawing_area();
  const bool idle = shown == 0;
  // This depends on the item numbering: lists and text entries are 1 to 5 and distances are 6 to
  // 14. The three top buttons stay visible beside a digit pad, which starts below them, but are
  // hidden under a list or keyboard. A new distance item must be numbered 6 or higher.
  const bool dimension = shown >= kGpsForward;
  const bool art = articulated();
  for (int b = 0; b <= 2; ++b)
    button(b).set_style(widget, idle || dimension ? kTractorTopStyle : kHiddenButtonStyle, 0);
  for (int b = 3; b <= 6; ++b) {
    button(b).set_style(widget, idle && !art ? kTractorDimensionStyle : kHiddenButtonStyle, 0);
  }
  for (int b = 7; b <= 12; ++b) {
    button(b).set_style(widget, idle && art ? kTractorDimensionStyle : kHiddenButtonStyle, 0);
  }
  text_box(kMountingBox).set_hidden(!idle);
  for (int box = 1; box < kTextBoxes; ++box) {
    if (box != kMountingBox) text_box(box).set_hidden(true);
  }
  button(kFlipButton).set_style(widget, kHiddenButtonStyle, 0);
}

void ConfigTractorModelScreen::update_enter_label() {
  update_nav_buttons();
  // The browse labels and the routing of Enter, Up and Down to this screen apply only while no
  // editor is open.
  if (selection_window().is_open()) return;
  set_enter_button(kTractorWhite, 0, TextSpec{0, "Enter", nullptr});
  set_up_button(TextSpec{0, "Planter\nGPS\nSetup", nullptr}, kTractorWhite, 0);
  set_down_button(TextSpec{0, "GPS\nMounting\n\n", nullptr}, kTractorWhite, 0);
  SelectionWindow& editor = selection_window();
  editor.set_enter_to_screen(1);
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void ConfigTractorModelScreen::open_editor(int opened, int) {
  SelectionWindow& editor = selection_window();
  const Tractor& current = tractor();
  // This must run before the editor is set up. It hides the edit boxes and Flip, and the distance
  // branch below then shows the ones it needs; the other way round they would vanish again.
  lay_out(opened);
  const auto list = [&](const char* title, const veltrin::config::EnumNameMap& names, int selected) {
    editor.init(window_id(), drawing_area(), kEditorRect);
    editor.open(opened, selection_mode::kGrid, TextSpec{0, title, nullptr}.translated(), -1, -1);
    for (const veltrin::config::EnumName& name : names.entries()) {
      // Each row carries its enum value, which apply_choice() reads back with item_value(), so the
      // row order does not have to follow the enum numbers.
      editor.add_item(name.value, TextSpec{0, name.text, nullptr}.translated(), nullptr, 0, kSelectionTextColour,
                      kSelectionButtonColour, nullptr, 0);
      if (name.value == selected) editor.select_last();
    }
  };
  const auto keyboard = [&](const char* title, const std::string& text) {
    editor.init(window_id(), drawing_area(), kEditorRect);
    editor.open(opened, selection_mode::kKeyboard, TextSpec{0, title, nullptr}.translated(), -1, -1);
    editor.set_edit_text(kTractorNameLength, text.c_str());
  };
  switch (opened) {
    case kMakeList:
      list("Tractor Make", veltrin::config::kTractorMakeNames, current.make());
      break;
    case kMakeNameEntry:
      keyboard("Tractor Make", current.make_name());
      break;
    case kModelEntry:
      keyboard("Tractor Model", current.model());
      break;
    case kSteeringList:
      list("Tractor Steering", veltrin::config::kSteeringTypeNames, current.steering_type());
      break;
    case kMountingList:
      list("GPS Mounting Location", veltrin::config::kGpsMountingLocationNames, current.gps_mounting_location());
      break;
    default: {
      const DimensionItem* row = dimension_item(opened);
      if (row == nullptr) {
        editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
        break;
      }
      editor.init(window_id(), drawing_area(), is_height(opened) ? kTractorPadLeft : kTractorPadRight);
      editor.open(opened, selection_mode::kDigitPad, nullptr, -1, -1);
      TextBox& label = text_box(row->label_box);
      TextBox& value = text_box(row->label_box + 1);
      label.set_text(drawing_area(), TextSpec{0, units_ == 1 ? row->label_cm : row->label_in, nullptr});
      label.set_hidden(false);
      value.set_hidden(false);
      editor.set_edit_box(&value);
      // Flip is offered only where the sign is the user's choice: center always, and forward only
      // for variants 0 to 3, with the GPS on the tractor. Height is stored as typed, while hitch,
      // rear axle and pivot have a fixed sign.
      const bool flip = is_center(opened) || (is_forward(opened) && variant_ <= 3);
      if (flip) button(kFlipButton).set_style(drawing_area(), kTractorDimensionStyle, 0);
      char text[32];
      // The pad starts from the magnitude, so a stored -2.5 is offered without its minus sign;
      // apply_value() puts the sign back.
      std::snprintf(text, sizeof text, "%.1f", shown_offset(std::fabs(stored_feet(current, opened)), units_ == 1));
      editor.set_edit_text(kTractorPadLength, text);
      break;
    }
  }
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  update_enter_label();
}

int ConfigTractorModelScreen::apply_choice(GdkEventButton*, int current, int row, const char*, int button_index,
                                           EditResult* result) {
  SelectionWindow& editor = selection_window();
  if (row >= 0 && (current == kMakeList || current == kSteeringList || current == kMountingList)) {
    const int value = editor.item_value(row);
    ValidationResult verdict;
    if (current == kMakeList) {
      // Picking the open-ended make stores nothing yet. The item moves on to the name keyboard,
      // and apply_value() writes make and name together, so leaving the keyboard keeps the old
      // make.
      if (value >= Tractor::TRACTOR_MAKE_OTHER) return kMakeNameEntry;
      verdict = veltrin::config::set_tractor_make(setup_change_set(), static_cast<Tractor::TractorMake>(value));
      if (verdict.ok) {
        // The name is stored along with the make so that the two agree, and it is tried only once
        // the make has been accepted.
        verdict = veltrin::config::set_tractor_make_name(setup_change_set(),
                                                         veltrin::config::kTractorMakeNames.name(value).translated());
      }
    } else if (current == kSteeringList) {
      verdict =
          veltrin::config::set_tractor_steering_type(setup_change_set(), static_cast<Tractor::SteeringType>(value));
    } else {
      verdict = veltrin::config::set_tractor_gps_mounting_location(setup_change_set(),
                                                                   static_cast<Tractor::GpsMountingLocation>(value));
    }
    tractor_report(result, verdict);
    return verdict.ok ? 0 : current;
  }
  // The style test makes Flip count only while open_editor() has it on show.
  if (button_index == kFlipButton && button(kFlipButton).style() != kHiddenButtonStyle) {
    if (is_forward(current) && variant_ <= 3) variant_ ^= 1;
    // Below 4 the sign of y is bit 1, so 1 becomes 3. From 4 on, left and right are neighbours in
    // pairs, so 6 becomes 4 + (2 ^ 1) = 7 and 9 becomes 4 + (5 ^ 1) = 8, with the hitch type kept.
    // Only the picture changes here; the new sign is stored when the distance is entered.
    if (is_center(current)) variant_ = variant_ <= 3 ? variant_ ^ 2 : 4 + ((variant_ - 4) ^ 1);
    queue_redraw(kTractorTopArea);
    queue_redraw(kTractorSideArea);
  }
  return current;
}

int ConfigTractorModelScreen::apply_value(int current, const char* text, int, double, EditResult* result) {
  if (current == kMakeNameEntry || current == kModelEntry) {
    const std::string typed = text != nullptr ? text : "";
    ValidationResult verdict;
    if (current == kMakeNameEntry) {
      // A typed name goes with TRACTOR_MAKE_OTHER, the value that makes show_values() display
      // make_name. The name is not set if the make was refused.
      verdict = veltrin::config::set_tractor_make(setup_change_set(), Tractor::TRACTOR_MAKE_OTHER);
      if (verdict.ok) verdict = veltrin::config::set_tractor_make_name(setup_change_set(), typed);
    } else {
      verdict = veltrin::config::set_tractor_model(setup_change_set(), typed);
    }
    tractor_report(result, verdict);
    return verdict.ok ? 0 : current;
  }
  if (dimension_item(current) == nullptr) return current;
  // The check works on the typed text, with a null text treated as empty. A refused entry stores
  // nothing and keeps the editor on its item.
  const veltrin::config::TypedValue<float> typed = veltrin::config::typed_value(
      veltrin::config::offset_limits_in_inches(dimension_limits(current)), text != nullptr ? text : "");
  if (!typed.verdict.ok) {
    tractor_report(result, typed.verdict);
    return current;
  }
  const float v = typed.stored;
  const Tractor& stored = tractor();
  // The GPS setter takes all three axes at once, so each branch passes the two it does not edit
  // back unchanged.
  const auto& gps = stored.gps_offset();
  ValidationResult verdict;
  if (is_forward(current)) {
    // Variants 0 and 2 are the ones with a positive x. Variant 3 with 2 entered stores -2, and so
    // does any planter variant, 4 to 9, where forward has no Flip.
    const float x = variant_ == 0 || variant_ == 2 ? v : -v;
    verdict = veltrin::config::set_tractor_gps_offset(setup_change_set(), x, gps.y(), gps.z());
  } else if (is_center(current)) {
    // Left means a negative y: 2 and 3 with the GPS on the tractor, and the odd variants on the
    // planter. Entering 0 gives -0.0, which is not below zero, so the next show_values() returns
    // to the right-hand picture.
    const bool left = variant_ == 2 || variant_ == 3 || variant_ == 5 || variant_ == 7 || variant_ == 9;
    verdict = veltrin::config::set_tractor_gps_offset(setup_change_set(), gps.x(), left ? -v : v, gps.z());
  } else if (is_height(current)) {
    verdict = veltrin::config::set_tractor_gps_offset(setup_change_set(), gps.x(), gps.y(), v);
  } else if (current == kHitch) {
    const auto& hitch = stored.hitch_offset();
    // Hitch, rear axle and pivot are stored with a negated x: 2.5 becomes -2.5, and show_values()
    // drops the sign again. The setter takes the whole offset, so the stored y and z go along.
    verdict = veltrin::config::set_tractor_hitch_offset(setup_change_set(), -v, hitch.y(), hitch.z());
  } else if (current == kRearAxle) {
    const auto& axle = stored.rear_axle_offset();
    verdict = veltrin::config::set_tractor_rear_axle_offset(setup_change_set(), -v, axle.y(), axle.z());
  } else {
    const auto& pivot = stored.pivot_offset();
    verdict = veltrin::config::set_tractor_pivot_offset(setup_change_set(), -v, pivot.y(), pivot.z());
  }
  tractor_report(result, verdict);
  return verdict.ok ? 0 : current;
}

void ConfigTractorModelScreen::browse_enter() { show_previous_window(1); }

void ConfigTractorModelScreen::browse_up() { show_window(sidedress_ ? 111 : 34, -1, -1, 1, -1); }

// No button carries the mounting list, so Down is the key that opens it.
void ConfigTractorModelScreen::browse_down() { select_item(kMountingList, -1, 0); }

int ConfigTractorModelScreen::scroll(int, int) { return 0; }

void ConfigTractorModelScreen::back() {
  const int current = item();
  // The name keyboard is tested first, because it was reached from the make list and returns there
  // whatever side_param1() says. Any other open item falls back to the idle page, unless
  // side_param1() is 1, in which case Back leaves the window.
  if (current == kMakeNameEntry) {
    select_item(kMakeList, -1, 0);
  } else if (current != 0 && side_param1() != 1) {
    select_item(0, -1, 0);
  } else {
    show_previous_window(1);
  }
}

cairo_surface_t* ConfigTractorModelScreen::picture(const std::string& name) {
  const auto found = pictures_.find(name);
  if (found != pictures_.end()) return found->second;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(("./images/" + name).c_str());
  // On failure cairo returns an error surface rather than null, and it still has to be destroyed.
  // The null is cached too, so a missing file is not tried again on each draw. Surfaces belong to
  // pictures_ until the destructor, and callers must not destroy them.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    surface = nullptr;
  }
  pictures_[name] = surface;
  return surface;
}

void ConfigTractorModelScreen::paint(cairo_t* cr, const std::string& name, double x, double y) {
  cairo_surface_t* surface = picture(name);
  if (surface == nullptr) return;
  cairo_save(cr);
  cairo_set_source_surface(cr, surface, x, y);
  cairo_paint(cr);
  cairo_restore(cr);
}

void ConfigTractorModelScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kTractorBackground, 0);
  const int shown = item();
  const bool art = articulated();
  // The index stays in range because tractor_picture_variant() and the flips both keep variant_
  // between 0 and 9.
  const std::string suffix = kVariantSuffixes[variant_];
  const std::string top = art ? "TractorModelArtTop" : "TractorModelTop";
  // The top view is left out for height, whose pad opens over it on the left. The other distances
  // open their pad on the right, over the side view, which is therefore drawn only for height or
  // when idle. The last test takes in hitch, rear axle and pivot by their numbers, 12 to 14.
  if (shown == 0 || shown == kGpsForward || shown == kGpsCenter || shown == kArtGpsForward || shown == kArtGpsCenter ||
      shown >= kHitch) {
    paint(cr, top + suffix + ".png", kTractorTopArea.x, kTractorTopArea.y);
  }
  if (shown == 0 || is_height(shown)) {
    paint(cr, art ? "TractorModelArtSide.png" : "TractorModelSide.png", kTractorSideArea.x, kTractorSideArea.y);
  }
  // When idle all the overlays are painted on the top view; during an edit only the edited
  // distance is. With one_for_tractor set, variants 0 to 3 share a file without a suffix: the
  // articulated pivot uses TractorModelArtTopA.png for variant 1 and TractorModelArtTopADrawnL.png
  // for variant 5.
  const auto overlay = [&](int overlay_item, const char* group, bool one_for_tractor) {
    if (shown != 0 && shown != overlay_item) return;
    const std::string variant_part = one_for_tractor && variant_ <= 3 ? "" : suffix;
    paint(cr, top + group + variant_part + ".png", kTractorTopArea.x, kTractorTopArea.y);
  };
  if (art) {
    overlay(kPivot, "A", true);
    overlay(kRearAxle, "B", true);
    overlay(kHitch, "C", true);
    overlay(kArtGpsCenter, "D", false);
    overlay(kArtGpsForward, "E", false);
  } else {
    overlay(kHitch, "A", false);
    overlay(kGpsCenter, "B", false);
    overlay(kGpsForward, "C", false);
  }
  draw_setting_buttons(cr);
  if (shown == 0) {
    static constexpr const char* kLetters[] = {"TractorA.png", "TractorB.png", "TractorC.png",
                                               "TractorD.png", "TractorE.png", "TractorF.png"};
    static constexpr int kArtX[] = {13, 101, 189, 273, 361, 449};
    static constexpr int kX[] = {72, 202, 318, 434};
    // Letters go on after the buttons so that they lie over them. They run from left to right and
    // match the overlay groups: A is the pivot on an articulated tractor and the hitch otherwise.
    // The last letter, F or D, marks height, which has no overlay.
    for (int i = 0; i < (art ? 6 : 4); ++i) paint(cr, kLetters[i], art ? kArtX[i] : kX[i], art ? 410 : 381);
  }
  if (selection_window().is_open() && selection_window().draw(cr)) update_enter_label();
  draw_frame(cr);
  // The text boxes come last so that the label and value of an open editor are not covered by the
  // pictures or the frame.
  draw_text_boxes(cr);
}

}  // namespace Gui
