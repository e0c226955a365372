/*
 * Edits the planter's frame type, hitch type, wheel distance and seed exits on one screen whose
 * look depends on the selection window's active item. state() reads that item, open_editor()
 * changes it, and show_state() hides or shows the buttons and text boxes to match. apply_choice()
 * and apply_value() send edits through setup_change_set() and return the item to go to next, or
 * the same item when an edit is refused. On frames with two exits, an accepted exit distance leads
 * on to the choice of rows for that exit. update() and refresh() bring the stored config back into
 * the cells and the diagram.
 */
#include "gui/planter_setup/plant_tab/config_planter_model_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/planter/gps_tractor_edits.h"
#include "config/edits/planter/planter_edits.h"
#include "config/edits/planter/planter_row_edits.h"
#include "config/limits/offset_limits.h"
#include "config/limits/shown_value.h"
#include "config/text/enum_names/enum_names.h"
#include "config_manager/display_settings.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "util/row_list_text.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Planter = veltrin::config::PlanterConfig_Planter;
using Tractor = veltrin::config::PlanterConfig_Tractor;
using Geometry = ConfigPlanterModelScreen;

constexpr uint32_t kGeometryMask = 0xC00;
constexpr int kGeometryBackground = 10;
constexpr int kGeometryPlain = 10;
constexpr int kGeometrySmall = 11;
constexpr int kGeometryValueLayout = 1;
constexpr int kGeometryRowsLayout = 3;
constexpr int kGeometryUnitsStep = 3;
constexpr int kGeometryTextColour = 1;
// These codes are compared with row_exit_location, the same field the custom table screen shows as
// Front for 1 and Back for 2.
constexpr int kSeedExit1 = 1;
constexpr int kSeedExit2 = 2;
constexpr int kOffsetEditWindow = 24;
constexpr int kCustomTableWindow = 35;
constexpr int kLintrelModelWindow = 26;
// The row lists have room for this many rows.
constexpr uint32_t kGeometryListRows = 54;
constexpr const char* kGeometryBlank = " ";
constexpr Rect kKeypadRect{1, 151, 260, 328};
constexpr Rect kDiagramRect{4, 136, 530, 230};
constexpr Rect kIllustrationRect{271, 56, 260, 220};
constexpr int kTractorY = 371;
constexpr RgbColor kYellow{1, 1, 0};

// The window and item say where a press leads: an item opens an editor state here, a window opens
// another screen, and -1 for both leaves the press to apply_choice() by button index.
SettingButtonDescriptor geometry_button(int32_t index, int32_t style, Rect rect, TextSpec label, int32_t layout,
                                        TextBoxFormat format, int32_t window, int32_t item) {
  return {index, style, rect, label, TextArg(), layout, format, window, item, 0, nullptr, 0};
}

TextBoxFormat distance_format(const char* format) {
  return {TextArg(format),
          TextArg(),
          0.0f,
          static_cast<float>(kCentimetresPerInch),
          TextSpec{0, " in", nullptr},
          TextSpec{0, " cm", nullptr},
          TextArg()};
}

// Position equals the descriptor index. Positions 8 to 11 are the frame options and 12 to 14 the
// hitch options, both in enum value order, because apply_choice() turns a position straight into
// the enum value. The styles given here are replaced by show_state() on each refresh.
const std::array<SettingButtonDescriptor, Geometry::kButtons> kGeometryButtons = {{
    geometry_button(0, kGeometryPlain, {0, 0, 178, 94}, {0, "Frame Type", nullptr}, kGeometryValueLayout, {}, -1,
                    Geometry::kFrameChooser),
    geometry_button(1, kGeometryPlain, {360, 0, 178, 94}, {0, "Hitch Style", nullptr}, kGeometryValueLayout, {}, -1,
                    Geometry::kHitchChooser),
    geometry_button(2, kGeometrySmall, {7, 345, 96, 78}, {0, "Wheel\nDistance", nullptr}, kGeometryValueLayout,
                    distance_format("%.1f"), -1, Geometry::kWheelKeypad),
    geometry_button(3, kGeometrySmall, {114, 345, 96, 78}, {0, "Seed Exit 1", nullptr}, kGeometryRowsLayout,
                    distance_format("%.1f"), -1, Geometry::kExit1Keypad),
    geometry_button(4, kGeometrySmall, {221, 345, 96, 78}, {0, "Seed Exit 2", nullptr}, kGeometryRowsLayout,
                    distance_format("%.1f"), -1, Geometry::kExit2Keypad),
    geometry_button(5, kGeometryPlain, {328, 345, 96, 78}, {0, "Off Center\nDistance 1", nullptr}, kGeometryValueLayout,
                    distance_format("%.2f"), kOffsetEditWindow, 1),
    geometry_button(6, kGeometryPlain, {435, 345, 96, 78}, {0, "Off Center\nDistance 2", nullptr}, kGeometryValueLayout,
                    distance_format("%.2f"), kOffsetEditWindow, 2),
    geometry_button(7, kGeometrySmall, {105, 20, 60, 60}, {0, "Flip", nullptr}, 0, {}, -1, -1),
    geometry_button(8, kGeometrySmall, {8, 66, 524, 82}, {}, 0, {}, -1, -1),
    geometry_button(9, kGeometrySmall, {8, 157, 524, 82}, {}, 0, {}, -1, -1),
    geometry_button(10, kGeometrySmall, {8, 248, 524, 82}, {}, 0, {}, -1, -1),
    geometry_button(11, kGeometrySmall, {8, 339, 524, 82}, {}, 0, {}, -1, -1),
    geometry_button(12, kGeometrySmall, {9, 66, 168, 355}, {}, 0, {}, -1, -1),
    geometry_button(13, kGeometrySmall, {186, 66, 168, 355}, {}, 0, {}, -1, -1),
    geometry_button(14, kGeometrySmall, {363, 66, 168, 355}, {}, 0, {}, -1, -1),
}};

TextBoxDescriptor geometry_text(int32_t id, TextArg text, Rect rect, int32_t font, int32_t min_font) {
  return {id, text, rect, kAlignCentre, font, min_font, kGeometryUnitsStep, 0, kBoxGrey, kWhite, {}};
}

// Box 0 is the custom table mark, 1 to 3 belong to the keypads, 4 to 8 to the frame chooser and 9
// to 12 to the hitch chooser. show_state() and open_editor() address these groups by number, so a
// new box in the middle shifts them all.
const std::array<TextBoxDescriptor, Geometry::kTextBoxes> kGeometryTextBoxes = {{
    geometry_text(0, TextSpec{0, "Custom", nullptr}, {180, 26, 178, 42}, 28, 20),
    geometry_text(1, TextArg(), {270, 230, 260, 65}, 18, 16),
    {2, TextArg(), {350, 295, 100, 32}, kAlignCentre, 20, 20, kGeometryUnitsStep, 1, kBoxGrey, kBlack, {}},
    geometry_text(3, TextArg(), {270, 330, 260, 90}, 16, 14),
    geometry_text(4, TextSpec{0, "Select Planter Frame Type", nullptr}, {8, 2, 524, 62}, 18, 16),
    geometry_text(5, TextSpec{0, "Single", nullptr}, {8, 66, 170, 82}, 18, 16),
    geometry_text(6, TextSpec{0, "Dual-Front", nullptr}, {8, 157, 170, 82}, 18, 16),
    geometry_text(7, TextSpec{0, "Center Trailing", nullptr}, {8, 248, 170, 82}, 18, 16),
    geometry_text(8, TextSpec{0, "Dual-Rear", nullptr}, {8, 339, 170, 82}, 18, 16),
    geometry_text(9, TextSpec{0, "Select Planter Hitch Type", nullptr}, {8, 2, 524, 62}, 18, 16),
    geometry_text(10, TextSpec{0, "Drawn", nullptr}, {8, 66, 168, 82}, 18, 16),
    geometry_text(11, TextSpec{0, "2 - Point\nPivot", nullptr}, {186, 66, 168, 82}, 18, 16),
    geometry_text(12, TextSpec{0, "3 - Point", nullptr}, {363, 66, 168, 82}, 18, 16),
}};

// Pictures: five tractors, three illustrations, three hitch and four frame samples.
constexpr int kTractorPictures = 0;
constexpr int kIllustrationPictures = 5;
constexpr int kHitchPictures = 8;
constexpr int kFramePictures = 11;
// The order has to agree with the four start indexes above, since the drawing code adds an option
// or state number to a start index. Frame sample 2, for instance, is 11 + 2 = 13, the centre
// trailing picture.
constexpr std::array<const char*, Geometry::kPictures> kGeometryPicturePaths = {
    "./images/TractorA.png",
    "./images/TractorB.png",
    "./images/TractorC.png",
    "./images/TractorD.png",
    "./images/TractorE.png",
    "./images/PlanterGPSWheelDistance.png",
    "./images/PlanterGPSSeedExit1.png",
    "./images/PlanterGPSSeedExit2.png",
    "./images/HitchDrawnSample.png",
    "./images/Hitch2ptSample.png",
    "./images/Hitch3ptSample.png",
    "./images/PlanterSingleSample.png",
    "./images/PlanterDualFrontSample.png",
    "./images/PlanterCenterTrailSample.png",
    "./images/PlanterDualRearSample.png",
};

struct KeypadTexts {
  TextSpec prompt;
  TextSpec label_in;
  TextSpec label_cm;
};

// Any state other than the two exit keypads gets the wheel texts, so callers pass keypad states
// only.
KeypadTexts keypad_texts(int state) {
  if (state == Geometry::kExit1Keypad) {
    return {{0,
             "Enter the distance from the pivot\npoint to center of the gauge\nwheel, which is approximately the\nseed "
             "discharge position.",
             nullptr},
            {0, "Seed\nExit 1 (in)", nullptr},
            {0, "Seed\nExit 1 (cm)", nullptr}};
  }
  if (state == Geometry::kExit2Keypad) {
    return {
        {0, "Enter the distance from the\npivot point to center of\nthe furthest lowered seed exit\npoint", nullptr},
        {0, "Seed\nExit 2 (in)", nullptr},
        {0, "Seed\nExit 2 (cm)", nullptr}};
  }
  return {{0, "Enter the distance from the\npivot point to the lift wheels\nwhen the planter is lowered", nullptr},
          {0, "Wheel (in)", nullptr},
          {0, "Wheel (cm)", nullptr}};
}

// Falls back to the wheel offset in the same way as keypad_texts(), which keeps the prompt and the
// edited value on the same distance. The reference points into the planter message and lives no
// longer than it.
const veltrin::config::PlanterConfig_Offset& keypad_offset(const Planter& planter, int state) {
  if (state == Geometry::kExit1Keypad) return planter.exit1_offset();
  if (state == Geometry::kExit2Keypad) return planter.exit2_offset();
  return planter.planter_offset();
}

bool is_keypad_state(int state) {
  return state == Geometry::kWheelKeypad || state == Geometry::kExit1Keypad || state == Geometry::kExit2Keypad;
}

// On a single frame the second exit's button stays hidden, and apply_value() skips the step that
// assigns rows to an exit.
bool has_second_exit(int frame) {
  return frame == Planter::FRAME_TYPE_DUAL_FRONT || frame == Planter::FRAME_TYPE_CENTER_TRAILING ||
         frame == Planter::FRAME_TYPE_DUAL_REAR;
}

// Centre trailing has a second exit but no sideways distances, so this test is narrower than
// has_second_exit().
bool has_off_centre_exits(int frame) {
  return frame == Planter::FRAME_TYPE_DUAL_FRONT || frame == Planter::FRAME_TYPE_DUAL_REAR;
}

// A preset pattern is shown by its name. A custom one is spelled out from the per-row exits,
// limited to the smaller of num_rows and the stored entries so that neither stale extra entries
// nor missing ones are read.
std::string exit_rows_text(const Planter& planter, int exit) {
  const int pattern = exit == kSeedExit1 ? planter.exit1_rows() : planter.exit2_rows();
  if (pattern != PlanterConfig::ACTIVE_ROWS_CUSTOM) {
    return veltrin::config::kActiveRowsNames.name(pattern).translated();
  }
  const auto& locations = planter.row_exit_location();
  const int count = static_cast<int>(std::min<uint64_t>(planter.num_rows(), locations.size()));
  return format_exit_rows(std::span<const uint32_t>(locations.data(), static_cast<std::size_t>(locations.size())),
                          static_cast<uint32_t>(exit), count);
}

void geometry_report(EditResult* result, const ValidationResult& verdict) {
  result->ok = verdict.ok;
  if (!verdict.ok) result->message = verdict.message;
}

// A picture that could not be had is skipped. The save and restore pair keeps the picture from
// staying behind as the cairo source for whatever is drawn next.
void paint_picture(cairo_t* cr, cairo_surface_t* surface, double x, double y) {
  if (surface == nullptr) return;
  cairo_save(cr);
  cairo_set_source_surface(cr, surface, x, y);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

std::string frame_type_display_text(int value) { return veltrin::config::kFrameTypeNames.name(value).translated(); }

std::string hitch_type_display_text(int value) { return veltrin::config::kHitchTypeNames.name(value).translated(); }

// Builds one mark per row, 1 where the row uses this exit: locations 1, 2, 1, 1 with location 1
// and count 4 give 1, 0, 1, 1. A negative count is taken as 0, and a count above the span's size
// is cut to it.
std::string format_exit_rows(std::span<const uint32_t> locations, uint32_t location, int count) {
  const std::size_t shown = std::min(locations.size(), static_cast<std::size_t>(std::max(count, 0)));
  std::vector<int32_t> marks(shown);
  for (std::size_t r = 0; r < shown; ++r) marks[r] = locations[r] == location ? 1 : 0;
  return row_list_string(marks, 1);
}

ConfigPlanterModelScreen::ConfigPlanterModelScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kGeometryTextBoxes), diagram_(false, true, false, false, false) {
  set_setting_buttons(kGeometryButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes);
  // Only the seed exits show their rows below the distance.
  for (int b : {kWheelButton, kOffCentre1Button, kOffCentre2Button}) button(b).units_box().set_hidden(true);
}

// The subscription made in show_screen() holds this object's pointer, so it must end here.
// gui_data() may be null if the screen was never given data.
ConfigPlanterModelScreen::~ConfigPlanterModelScreen() {
  free_pictures();
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// The default message lets the callers read fields without a null check before data has arrived.
const PlanterConfig& ConfigPlanterModelScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

// The selection window's active item is the screen's only record of its state, so there is no
// second copy to keep in step.
int ConfigPlanterModelScreen::state() const { return selection_window().active_item(); }

void ConfigPlanterModelScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kGeometryMask, 0, 0, 0);
  set_title(TextSpec{0, "GPS Setup - Planter", nullptr});
}

void ConfigPlanterModelScreen::update(GuiData data, int) {
  if (data) {
    metric_ = data->display_config().display_units == 1;
    new_pivot_modeling_ = data->display_config().use_new_pivot_modeling != 0;
  }
  const PlanterConfig& current = config();
  const int frame = current.planter().frame_type();
  const int hitch = current.tractor().hitch_type();
  // The tractor pictures and the diagram are painted straight from draw() and are not cells that
  // refresh() rewrites, so a new frame or hitch type asks for a full redraw. The cached pair keeps
  // other config updates from doing so.
  if (frame != frame_type_ || hitch != hitch_type_) {
    frame_type_ = frame;
    hitch_type_ = hitch;
    if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  }
  refresh();
}

// Values go in before show_state() picks what is visible. Callers that change the state must open
// the new item first, because state() is read here.
void ConfigPlanterModelScreen::refresh() {
  const PlanterConfig& current = config();
  show_values(current);
  show_state(current, state());
  update_enter_label();
  if (data()) diagram_.set_configuration(data()->config().config);
  diagram_.update();
}

void ConfigPlanterModelScreen::show_values(const PlanterConfig& current) {
  GtkWidget* widget = drawing_area();
  const Planter& planter = current.planter();
  const int units = metric_ ? 1 : 0;
  button(kFrameButton).value_box().set_text(widget, TextArg(frame_type_display_text(planter.frame_type()).c_str()));
  button(kHitchButton)
      .value_box()
      .set_text(widget, TextArg(hitch_type_display_text(current.tractor().hitch_type()).c_str()));
  // The stored x is negative behind the pivot while the screen shows the distance behind as
  // positive, so -5 feet reads 60.0 inches. apply_value() turns the sign back.
  button(kWheelButton)
      .value_box()
      .set_float_value(widget, units, 1, static_cast<float>(-kOffsetInchesPerFoot * planter.planter_offset().x()));
  button(kExit1Button)
      .value_box()
      .set_float_value(widget, units, 1, static_cast<float>(-kOffsetInchesPerFoot * planter.exit1_offset().x()));
  button(kExit2Button)
      .value_box()
      .set_float_value(widget, units, 1, static_cast<float>(-kOffsetInchesPerFoot * planter.exit2_offset().x()));
  // With a custom table each row has its own sideways offset, so a single distance per exit would
  // mislead. Otherwise y is shown with its sign unchanged, unlike x.
  if (planter.row_y_offset_custom_table()) {
    for (int b : {kOffCentre1Button, kOffCentre2Button}) {
      button(b).value_box().set_text(widget, TextSpec{0, "Custom", nullptr});
    }
  } else {
    button(kOffCentre1Button)
        .value_box()
        .set_float_value(widget, units, 1, static_cast<float>(kOffsetInchesPerFoot * planter.exit1_offset().y()));
    button(kOffCentre2Button)
        .value_box()
        .set_float_value(widget, units, 1, static_cast<float>(kOffsetInchesPerFoot * planter.exit2_offset().y()));
  }
  button(kExit1Button).units_box().set_text(widget, TextArg(exit_rows_text(planter, kSeedExit1).c_str()));
  button(kExit2Button).units_box().set_text(widget, TextArg(exit_rows_text(planter, kSeedExit2).c_str()));
}

// Sets the visibility of all buttons and text boxes afresh from the state and frame type, so no
// earlier state has to be undone. A control added to the screen needs a line here too, or it stays
// on view in every state.
void ConfigPlanterModelScreen::show_state(const PlanterConfig& current, int shown_state) {
  GtkWidget* widget = drawing_area();
  const int frame = current.planter().frame_type();
  const auto style = [&](int b, bool shown, int visible_style) {
    button(b).set_style(widget, shown ? visible_style : kHiddenButtonStyle, 0);
  };
  const bool page = shown_state == kPage;
  style(kFrameButton, page, kGeometryPlain);
  style(kHitchButton, page, kGeometryPlain);
  style(kWheelButton, page, kGeometrySmall);
  style(kExit1Button, page, kGeometrySmall);
  style(kExit2Button, page && has_second_exit(frame), kGeometrySmall);
  style(kOffCentre1Button, page && has_off_centre_exits(frame), kGeometrySmall);
  style(kOffCentre2Button, page && has_off_centre_exits(frame), kGeometrySmall);
  // The two option groups lie next to each other: the frame options end where the hitch options
  // begin.
  for (int b = kFirstFrameOption; b < kFirstHitchOption; ++b) style(b, shown_state == kFrameChooser, kGeometrySmall);
  for (int b = kFirstHitchOption; b < kButtons; ++b) style(b, shown_state == kHitchChooser, kGeometrySmall);
  const bool keypad = is_keypad_state(shown_state);
  style(kFlipButton, keypad, kGeometrySmall);
  for (int i = 1; i <= 3; ++i) text_box(i).set_hidden(!keypad);
  for (int i = 4; i <= 8; ++i) text_box(i).set_hidden(shown_state != kFrameChooser);
  for (int i = 9; i <= 12; ++i) text_box(i).set_hidden(shown_state != kHitchChooser);
  text_box(0).set_hidden(!page || !current.planter().row_y_offset_custom_table());
}

// The page and the two choosers handle the enter, up and down keys themselves; in the other states
// update_nav_buttons() does the labelling.
void ConfigPlanterModelScreen::update_enter_label() {
  const int current_state = state();
  if (current_state == kPage || current_state == kHitchChooser || current_state == kFrameChooser) {
    set_enter_button(kGeometryTextColour, 0, TextSpec{0, "Enter", nullptr});
    if (current_state == kPage) {
      const int drive = config().planter().drive_system();
      const TextSpec down = drive == Planter::DRIVE_SYSTEM_KSORT || drive == Planter::DRIVE_SYSTEM_WPRISM
                                ? TextSpec{0, "kPrism Select\nSetup", nullptr}
                            : drive == Planter::DRIVE_SYSTEM_KROTOR ? TextSpec{0, "kRotor\nSetup", nullptr}
                                                                    : TextSpec{0, "Lintrel\nSetup", nullptr};
      set_up_button(TextSpec{0, "Custom\nTable\nSetup", nullptr}, kGeometryTextColour, 0);
      set_down_button(down, kGeometryTextColour, 0);
    } else {
      set_up_button(TextArg(kGeometryBlank), kGeometryTextColour, 0);
      // The label appears only while new pivot modelling is off; when it is on the button is blank
      // but a press still toggles it in browse_down().
      set_down_button(new_pivot_modeling_ ? TextArg(kGeometryBlank) : TextSpec{0, "New\nModeling\nDisabled", nullptr},
                      kGeometryTextColour, 0);
    }
    SelectionWindow& editor = selection_window();
    // Clearing comes first because it would otherwise wipe the three flags set after it. They send
    // the keys to browse_enter(), browse_up() and browse_down().
    editor.clear_routing_flags();
    editor.set_enter_to_screen(1);
    editor.set_up_to_screen(1);
    editor.set_down_to_screen(1);
    return;
  }
  update_nav_buttons();
}

// On the page Enter leaves the screen. In a chooser it returns to the page without an edit, since
// apply_choice() has already sent the option when it was pressed.
void ConfigPlanterModelScreen::browse_enter() {
  if (state() == kPage) {
    show_previous_window(1);
    return;
  }
  select_item(kPage, -1, 0);
}

void ConfigPlanterModelScreen::browse_up() {
  if (state() == kPage) show_window(kCustomTableWindow, -1, -1, 1, -1);
}

void ConfigPlanterModelScreen::browse_down() {
  const int current_state = state();
  if (current_state == kPage) {
    show_window(kLintrelModelWindow, 0, 0, 1, -1);
    return;
  }
  if (current_state == kHitchChooser || current_state == kFrameChooser) {
    // Asks for the opposite of the last known setting. new_pivot_modeling_ is not changed here; it
    // follows when update() next reads the display config.
    ThreadComm::set_use_new_pivot_modeling(new_pivot_modeling_ ? 0 : 1);
  }
}

int ConfigPlanterModelScreen::scroll(int, int) { return 0; }

void ConfigPlanterModelScreen::back() {
  const int current_state = state();
  // Each row list state is numbered one above its pattern list, so subtracting 1 goes back one
  // step, the reverse of the item + 1 in apply_choice(). The numbering has to keep these pairs
  // adjacent.
  if (current_state == kExit1RowList || current_state == kExit2RowList) {
    select_item(current_state - 1, -1, 0);
    return;
  }
  if (current_state == kPage) {
    show_previous_window(1);
    return;
  }
  select_item(kPage, -1, 0);
}

void ConfigPlanterModelScreen::open_editor(int item, int) {
  // Pictures of the state being left are dropped here, and draw() fetches the new state's pictures
  // when it needs them, so only one state's set is held at a time.
  free_pictures();
  SelectionWindow& editor = selection_window();
  // Returns the window to the full editor area and detaches the keypad's text box, since the
  // previous state may have been a keypad with its own smaller area.
  editor.init(window_id(), drawing_area(), kEditorRect);
  editor.set_edit_box(nullptr);
  const PlanterConfig& current = config();
  switch (item) {
    case kHitchChooser:
    case kFrameChooser: {
      editor.open(item, selection_mode::kClosed, nullptr, -1, -1);
      const bool hitch = item == kHitchChooser;
      const int first = hitch ? 10 : 5;
      const int last = hitch ? 12 : 8;
      // The text boxes follow enum value order, so frame type 2 marks box 5 + 2 = 7, Center
      // Trailing. A value outside the range matches no box and leaves all of them white.
      const int chosen = first + (hitch ? static_cast<int>(current.tractor().hitch_type())
                                        : static_cast<int>(current.planter().frame_type()));
      for (int i = first; i <= last; ++i) text_box(i).set_colors(kBlack, i == chosen ? kYellow : kWhite);
      break;
    }
    case kWheelKeypad:
    case kExit1Keypad:
    case kExit2Keypad:
      open_keypad(item, current);
      break;
    case kExit1Rows:
    case kExit2Rows:
      open_rows_list(item, current);
      break;
    case kExit1RowList:
    case kExit2RowList:
      open_row_list(item, current);
      break;
    default:
      editor.open(kPage, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  // Runs after the new item is open, so that state() already reports it.
  refresh();
}

// Replaces the area set by open_editor() with a smaller one, leaving the right side for the
// illustration, prompt and label. The edit box is attached before the starting text is set so the
// text has its place to appear.
void ConfigPlanterModelScreen::open_keypad(int keypad, const PlanterConfig& current) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kKeypadRect);
  editor.open(keypad, selection_mode::kDigitPad, nullptr, -1, -1);
  editor.set_edit_box(&text_box(2));
  const KeypadTexts texts = keypad_texts(keypad);
  GtkWidget* widget = drawing_area();
  text_box(3).set_text(widget, TextArg(texts.prompt));
  text_box(1).set_text(widget, TextArg(metric_ ? texts.label_cm : texts.label_in));
  // The sign is flipped as in show_values(), so the pad starts with the same figure the button
  // shows.
  const double shown = shown_offset(-static_cast<double>(keypad_offset(current.planter(), keypad).x()), metric_);
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", shown);
  editor.set_edit_text(-1, text);
}

void ConfigPlanterModelScreen::open_rows_list(int list, const PlanterConfig& current) {
  SelectionWindow& editor = selection_window();
  const TextSpec title =
      list == kExit1Rows ? TextSpec{0, "Seed Exit 1 Rows", nullptr} : TextSpec{0, "Seed Exit 2 Rows", nullptr};
  editor.open(list, selection_mode::kGrid, title.translated(), -1, -1);
  const int configured = list == kExit1Rows ? current.planter().exit1_rows() : current.planter().exit2_rows();
  for (const veltrin::config::EnumName& name : veltrin::config::kActiveRowsNames.entries()) {
    // The pattern for no rows is not offered. Skipping it makes list positions differ from enum
    // values, so each item carries its value and apply_choice() reads that, not the position.
    if (name.value == PlanterConfig::ACTIVE_ROWS_NONE) continue;
    editor.add_item(name.value, TextSpec{0, name.text, nullptr}.translated(), nullptr, 0, kSelectionTextColour,
                    kSelectionButtonColour, nullptr, 0);
    // The item just added is the last one, hence the count minus 1. If no rows are configured,
    // nothing is selected.
    if (name.value == configured) editor.select_row(editor.row_count() - 1);
  }
}

void ConfigPlanterModelScreen::open_row_list(int list, const PlanterConfig& current) {
  SelectionWindow& editor = selection_window();
  const TextSpec title =
      list == kExit1RowList ? TextSpec{0, "Seed Exit 1 Rows", nullptr} : TextSpec{0, "Seed Exit 2 Rows", nullptr};
  editor.open(list, selection_mode::kGridTinyMultiple, title.translated(), -1, -1);
  const uint32_t exit = list == kExit1RowList ? kSeedExit1 : kSeedExit2;
  const Planter& planter = current.planter();
  // A planter with 60 rows lists the first 54.
  const uint32_t rows = std::min(planter.num_rows(), kGeometryListRows);
  for (uint32_t r = 0; r < rows; ++r) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", r + 1);
    editor.add_item(text);
    const int row = static_cast<int>(r);
    // One item is added per pass, so the list position equals the row index. A row with no stored
    // exit is left unticked.
    const bool ticked = row < planter.row_exit_location_size() && planter.row_exit_location(row) == exit;
    editor.set_check_mark(row, ticked ? 1 : 0);
  }
}

int ConfigPlanterModelScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                           EditResult* result) {
  if ((item == kExit1Rows || item == kExit2Rows) && row >= 0) {
    const auto pattern = static_cast<PlanterConfig::ActiveRows>(selection_window().item_value(row));
    // A custom pattern writes nothing yet; it moves on to the row list, whose ticks are stored
    // later by apply_value().
    if (pattern == PlanterConfig::ACTIVE_ROWS_CUSTOM) return item + 1;
    const ValidationResult verdict = item == kExit1Rows
                                         ? veltrin::config::set_planter_exit1_rows(setup_change_set(), pattern)
                                         : veltrin::config::set_planter_exit2_rows(setup_change_set(), pattern);
    geometry_report(result, verdict);
    return verdict.ok ? kPage : item;
  }
  // The range check keeps other buttons out of the cast below: option 1 of the hitch group becomes
  // value 1, 2 - Point Pivot.
  if (item == kHitchChooser && button_index >= kFirstHitchOption && button_index < kButtons) {
    const int hitch = button_index - kFirstHitchOption;
    const ValidationResult verdict =
        veltrin::config::set_tractor_hitch_type(setup_change_set(), static_cast<Tractor::HitchType>(hitch));
    geometry_report(result, verdict);
    if (!verdict.ok) return item;
    // The cached type is set along with the edit, so an update() that brings the same value finds
    // no difference and queues no full redraw.
    hitch_type_ = hitch;
    return kPage;
  }
  if (item == kFrameChooser && button_index >= kFirstFrameOption && button_index < kFirstHitchOption) {
    const int frame = button_index - kFirstFrameOption;
    const ValidationResult verdict =
        veltrin::config::set_planter_frame_type(setup_change_set(), static_cast<Planter::FrameType>(frame));
    geometry_report(result, verdict);
    if (!verdict.ok) return item;
    frame_type_ = frame;
    return kPage;
  }
  if (button_index == kFlipButton) queue_redraw(kIllustrationRect);
  return item;
}

int ConfigPlanterModelScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  // Pressing Enter in a pattern list without choosing an entry goes back to the page and leaves
  // the pattern as it was.
  if (item == kExit1Rows || item == kExit2Rows) return kPage;
  if (item == kExit1RowList || item == kExit2RowList) {
    // The flags start at zero, so an entry that get_checks() does not fill counts as unticked.
    veltrin::config::PlanterRowFlags flags{};
    selection_window().get_checks(flags.data(), static_cast<int32_t>(flags.size()));
    const ValidationResult verdict = item == kExit1RowList
                                         ? veltrin::config::set_planter_exit1_custom_rows(setup_change_set(), &flags)
                                         : veltrin::config::set_planter_exit2_custom_rows(setup_change_set(), &flags);
    geometry_report(result, verdict);
    return verdict.ok ? kPage : item;
  }
  if (!is_keypad_state(item)) return item;
  namespace cfg = veltrin::config;
  // The three distances have separate limits, and the choice here must match the setter used
  // further down.
  const cfg::ValueLimits<float> limits = item == kWheelKeypad   ? cfg::PlanterConfig_CTOffset_x_limits_planter()
                                         : item == kExit1Keypad ? cfg::PlanterConfig_CTOffset_x_limits_exit1()
                                                                : cfg::PlanterConfig_CTOffset_x_limits_exit2();
  const cfg::TypedValue<float> typed =
      cfg::typed_value(cfg::offset_limits_in_inches(limits), text != nullptr ? text : "");
  if (!typed.verdict.ok) {
    geometry_report(result, typed.verdict);
    return item;
  }
  // The pad shows the distance behind; the limits are symmetric.
  const float x = -typed.stored;
  // The setters take a whole offset, so the stored y and z are passed back unchanged; otherwise an
  // edit of the distance behind would lose the sideways distance.
  const Planter& planter = config().planter();
  const veltrin::config::PlanterConfig_Offset& offset = keypad_offset(planter, item);
  ValidationResult verdict;
  if (item == kWheelKeypad) {
    verdict = veltrin::config::set_planter_offset(setup_change_set(), x, offset.y(), offset.z());
  } else if (item == kExit1Keypad) {
    verdict = veltrin::config::set_planter_exit1_offset(setup_change_set(), x, offset.y(), offset.z());
  } else {
    verdict = veltrin::config::set_planter_exit2_offset(setup_change_set(), x, offset.y(), offset.z());
  }
  geometry_report(result, verdict);
  if (!verdict.ok) return item;
  // The wheel distance concerns no exit, and a single frame has no rows to divide between exits,
  // so both finish here. Otherwise the pattern list for the exit just measured comes next.
  if (item == kWheelKeypad || planter.frame_type() == Planter::FRAME_TYPE_SINGLE) return kPage;
  return item == kExit1Keypad ? kExit1Rows : kExit2Rows;
}

// A negative index turns into a huge unsigned number, so one comparison rejects both ends of the
// range.
cairo_surface_t* ConfigPlanterModelScreen::picture(int index) {
  const auto i = static_cast<std::size_t>(index);
  return i < kGeometryPicturePaths.size() ? pictures_.get(i, kGeometryPicturePaths[i]) : nullptr;
}

void ConfigPlanterModelScreen::free_pictures() { pictures_.release_all(); }

bool ConfigPlanterModelScreen::holds_pictures() const { return pictures_.holds_any(); }

void ConfigPlanterModelScreen::draw_pictures(cairo_t* cr, int shown_state, int frame) {
  if (shown_state == kPage) {
    // The 107 pixel spacing is that of the five distance buttons, so one tractor falls on each.
    // Centre trailing shows three, for the wheel and the two exits, and a single frame shows none.
    const int xs[] = {47, 154, 261, 368, 475};
    const int drawn = frame == Planter::FRAME_TYPE_DUAL_FRONT || frame == Planter::FRAME_TYPE_DUAL_REAR ? 5
                      : frame == Planter::FRAME_TYPE_CENTER_TRAILING                                    ? 3
                                                                                                        : 0;
    for (int i = 0; i < drawn; ++i) paint_picture(cr, picture(kTractorPictures + i), xs[i], kTractorY);
    return;
  }
  if (is_keypad_state(shown_state)) {
    const int index = kIllustrationPictures + (shown_state == kWheelKeypad ? 0 : shown_state == kExit1Keypad ? 1 : 2);
    if (cairo_surface_t* surface = picture(index)) {
      const int h = cairo_image_surface_get_height(surface);
      // Centres the illustration by height only: one 180 pixels high in the 220 pixel area starts
      // at 56 + 20 = 76.
      paint_picture(cr, surface, kIllustrationRect.x, kIllustrationRect.y + (kIllustrationRect.h - h) / 2.0);
    }
  }
}

// Later steps paint over earlier ones: background, then diagram or selection window, pictures,
// buttons and texts. The option samples follow the buttons because they lie on top of them, and
// the frame comes last.
void ConfigPlanterModelScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kGeometryBackground, 0);
  const int shown_state = state();
  const int frame = config().planter().frame_type();
  if (shown_state == kPage) {
    diagram_.draw(cr, kDiagramRect.x, kDiagramRect.y, kDiagramRect.w, kDiagramRect.h);
  } else if (selection_window().draw(cr)) {
    update_enter_label();
  }
  draw_pictures(cr, shown_state, frame);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  const bool hitch = shown_state == kHitchChooser;
  if (hitch || shown_state == kFrameChooser) {
    const int first_button = hitch ? kFirstHitchOption : kFirstFrameOption;
    const int options = hitch ? 3 : 4;
    for (int i = 0; i < options; ++i) {
      cairo_surface_t* surface = picture((hitch ? kHitchPictures : kFramePictures) + i);
      if (surface == nullptr) continue;
      const Rect& r = button(first_button + i).rect();
      const int w = cairo_image_surface_get_width(surface);
      const int h = cairo_image_surface_get_height(surface);
      if (hitch) {
        // Hitch cells are tall, so the sample is centred across and sits 9 pixels above the bottom
        // edge, clear of the label at the top. In the cell at 9, 66 sized 168 by 355, a 100 by 200
        // picture lands at x 43, y 212.
        paint_picture(cr, surface, r.x + (r.w - w) / 2.0, r.y + r.h - 9 - h);
      } else {
        // Frame cells are wide with the label at the left, so the sample goes 5 pixels from the
        // right edge and is centred in height. A 200 by 60 picture in the first cell lands at x
        // 327, y 77.
        paint_picture(cr, surface, r.x + r.w - 5 - w, r.y + (r.h - h) / 2.0);
      }
    }
  }
  draw_frame(cr);
}

}  // namespace Gui
