/*
 * Lets the operator set one headland width, switch it on or off for the outer and inner boundary,
 * and see the bands painted over the boundary picture. A press or a typed width goes out as a
 * field store operation or a configuration edit, and update() later reads the result back from the
 * GUI data; only width_ is set ahead of that. take_field() drops the picture when the field or its
 * boundary changes, draw() has it built again, and redraw_headlands() repaints the bands.
 * browse_enter(), back() and home() call tell_mapping() before they change the window.
 */
#include "gui/gps_swath/swath/simulated_headlands_screen.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/cff/field_setters/cff_field_setters.h"
#include "config/edits/swath/swath_control_edits.h"
#include "config/field_data/fendrix_map_path.h"
#include "config/field_data/field_map_folder.h"
#include "config/limits/limit_tables.h"
#include "config/limits/shown_value.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/setup_data/field_store_edits.h"
#include "gui/shared/setup_data/headlands_entry.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/mapping_control_packets.h"
#include "thread_comm/thread_inboxes.h"
#include "util/file_name_check.h"

namespace Gui {

namespace {

using HeadlandsScreen = SimulatedHeadlandsScreen;

// Configuration, display units, blink phase, GPS status and the field.
constexpr uint32_t kHeadlandsMask0 = 0x40001500 | 0x8000;
constexpr int kHeadlandsBackground = 10;
constexpr int kHeadlandsButtonStyle = 11;
constexpr int32_t kHeadlandsLabelAndValue = 1;
constexpr int kHeadlandsWhite = 1;
constexpr int kHeadlandsYellow = 8;
constexpr Rect kHeadlandsPictureRect{9, 98, kHeadlandPictureWidth, kHeadlandPictureHeight};

SettingButtonDescriptor headlands_button(int index, Rect rect, const char* label, int32_t layout,
                                         TextBoxFormat format) {
  return {
      index, kHeadlandsButtonStyle, rect, TextSpec{0, label, nullptr}, TextArg(), layout, format, -1, -1, -1, nullptr,
      0};
}

// The order must match kWidthButton, kFieldButton and kInnerButton, since button() indexes by
// position. The width is held in feet and 0.3048 turns it into metres for display: 40 ft reads
// 12.2 m. The CREATE labels are only a start, as update() sets them from the field's widths.
const std::array<SettingButtonDescriptor, HeadlandsScreen::kButtons> kHeadlandsButtons = {{
    headlands_button(0, {400, 56, 125, 100}, "Headland\nWidth", kHeadlandsLabelAndValue,
                     TextBoxFormat{TextArg("%.1f"), {}, 0.0f, 0.3048f, TextArg(" ft"), TextArg(" m"), {}}),
    headlands_button(1, {400, 174, 125, 100}, "CREATE\nField\nBoundary\nHeadland", kLabelOnlyLayout, {}),
    headlands_button(2, {400, 292, 125, 100}, "CREATE\nInner\nBoundary\nHeadland", kLabelOnlyLayout, {}),
}};

const std::array<TextBoxDescriptor, HeadlandsScreen::kTextBoxes> kHeadlandsBoxes = {{
    {0, TextSpec{0, "Field Name:", nullptr}, {5, 10, 120, 28}, kAlignCentre, 16, 14, 0, 0, kBlack, kWhite, {}},
    {1, TextArg(), {125, 10, 259, 28}, kAlignCentre, 18, 16, 0, 1, kBoxGrey, kBlack, {}},
}};

void show_headlands_popup(const char* text) {
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.post();
}

}  // namespace

// The base class gets pointers into this object's own copies of the tables. The calls stand in the
// body because the base constructor runs before the member arrays exist.
SimulatedHeadlandsScreen::SimulatedHeadlandsScreen(int32_t window_id)
    : ConfigScreen(window_id), button_rows_(kHeadlandsButtons), text_box_rows_(kHeadlandsBoxes) {
  set_setting_buttons(button_rows_.data(), buttons_.data(), kButtons);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes);
}

// show_screen() registers this object by pointer, so it has to be withdrawn before the memory
// goes.
SimulatedHeadlandsScreen::~SimulatedHeadlandsScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Falls back to the protobuf default instance without GUI data, so callers need no null check.
const veltrin::protobuf::FieldConfig& SimulatedHeadlandsScreen::field() const {
  return data() ? data()->cff_selection().field() : veltrin::protobuf::FieldConfig::default_instance();
}

bool SimulatedHeadlandsScreen::field_known() const { return data() && data()->field_record_received(); }

float SimulatedHeadlandsScreen::width() const {
  return data() ? data()->config().config.config().swath_control().simulated_headlands_width()
                : veltrin::config::PlanterConfig_SwathControl::default_instance().simulated_headlands_width();
}

void SimulatedHeadlandsScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, "Simulated Headlands", nullptr});
  built_ = false;
  // No width equals the last one seen now, so update() takes the configured width and drops one
  // typed on an earlier visit.
  configured_width_ = -1.0f;
  if (data) data->register_subscriber(this, window_id(), kHeadlandsMask0, 0, 0, 0);
  update(data, 0);
  // Item 0 is not the width item, so this closes the editor and sets up the keys for the plain
  // screen.
  open_editor(0, 0);
}

std::string SimulatedHeadlandsScreen::boundary_file_path() const {
  const veltrin::protobuf::FieldConfig& current = field();
  const std::string& reference = current.boundary_name();
  // Three characters are the shortest useful reference: "F/" and a name of one letter.
  if (reference.size() < 3) return {};
  std::string folder;
  // Only a field whose uuid names a folder under "./data" has files.
  if (!::FieldConfig::field_map_directory(current, &folder, nullptr)) return {};
  // A boundary of the field's own folder is one plain file there.
  if (reference.starts_with("F/") && !is_plain_file_name(reference.substr(2))) return {};
  std::string path = ::FieldConfig::resolve_fendrix_map_path(reference, folder);
  // This has to come before the suffix is added: an unresolved reference would otherwise become
  // ".shp" and no longer count as empty in build_picture().
  if (path.empty()) return {};
  if (!path.ends_with(".shp")) path += ".shp";
  return path;
}

void SimulatedHeadlandsScreen::update(GuiData data, int redraw) {
  if (data) metric_ = data->display_config().display_units == 1;
  row_spacing_ = data ? data->config().config.config().planter().effective_row_spacing()
                      : veltrin::config::PlanterConfig_Planter::default_instance().effective_row_spacing();
  // A new field drops the old picture before the widths are compared, so its bands are not painted
  // over the previous field's boundary.
  take_field();
  const veltrin::protobuf::FieldConfig& current = field();
  const float configured = width();
  // The configured width wins only when it differs from the one last reported. With 40 configured
  // and 50 typed, updates that still report 40 keep 50; once 50 or another value arrives, that one
  // is taken.
  const float shown_width = configured != configured_width_ ? configured : width_;
  configured_width_ = configured;
  const float exterior = current.simulated_headlands_exterior_width();
  const float interior = current.simulated_headlands_interior_width();
  // Bands are repainted only for a real change, as updates also come for other reasons such as the
  // blink phase. Without a picture the new widths are still stored, and build_picture() paints
  // with them.
  if (shown_width != width_ || exterior != exterior_ || interior != interior_) {
    width_ = shown_width;
    exterior_ = exterior;
    interior_ = interior;
    redraw_headlands();
  }
  text_box(1).set_text(drawing_area(), TextArg(current.name().c_str()));
  show_width();
  // Zero is the only sign of a headland that is off. The test must not be "greater than zero",
  // because the outer width is stored negative.
  const bool exterior_on = exterior_ != 0.0f;
  const bool interior_on = interior_ != 0.0f;
  button(kFieldButton)
      .label_box()
      .set_text(drawing_area(),
                TextSpec{0, exterior_on ? "REMOVE\nField\nBoundary\nHeadland" : "CREATE\nField\nBoundary\nHeadland",
                         nullptr});
  button(kFieldButton).set_label_colour(drawing_area(), exterior_on ? kHeadlandsYellow : kHeadlandsWhite);
  button(kInnerButton)
      .label_box()
      .set_text(drawing_area(),
                TextSpec{0, interior_on ? "REMOVE\nInner\nBoundary\nHeadland" : "CREATE\nInner\nBoundary\nHeadland",
                         nullptr});
  button(kInnerButton).set_label_colour(drawing_area(), interior_on ? kHeadlandsYellow : kHeadlandsWhite);
  if (redraw == 1) queue_redraw(kFramedContent);
}

void SimulatedHeadlandsScreen::show_width() {
  button(kWidthButton).value_box().set_float_value(drawing_area(), metric_ ? 1 : 0, 1, width_);
}

// Runs from both update() and draw(), and does its work once per pair of uuid and boundary name.
// field_seen_ is needed besides the two strings: a first record with both empty would equal their
// initial values and pass as already seen.
void SimulatedHeadlandsScreen::take_field() {
  if (!field_known()) return;
  const veltrin::protobuf::FieldConfig& current = field();
  if (field_seen_ && current.uuid() == field_uuid_ && current.boundary_name() == field_boundary_) return;
  field_seen_ = true;
  field_uuid_ = current.uuid();
  field_boundary_ = current.boundary_name();
  boundary_path_ = boundary_file_path();
  // The picture of another field is rebuilt at the next draw.
  picture_.drop();
  built_ = false;
  queue_redraw(kHeadlandsPictureRect);
}

void SimulatedHeadlandsScreen::build_picture() {
  // Set before anything can fail, so a missing boundary or an unreadable file is tried once and
  // the popup does not return at each draw. Only show_screen() or a change of field or boundary
  // clears it.
  built_ = true;
  picture_.drop();
  if (boundary_path_.empty()) {
    show_headlands_popup(kHeadlandsNeedBoundaryText);
    return;
  }
  if (!picture_.build(boundary_path_)) return;
  // The widths at the time of the picture become the baseline against which tell_mapping() looks
  // for changes.
  applied_exterior_ = exterior_;
  applied_interior_ = interior_;
  redraw_headlands();
}

// Turns both widths into pixels at the picture's own scale and paints them together, so a change
// of one also repaints the other. The signs go through as stored.
void SimulatedHeadlandsScreen::redraw_headlands() {
  if (picture_.image() == nullptr) return;
  const double r = picture_.feet_per_pixel();
  picture_.draw_headlands(headland_pixel_distance(exterior_, row_spacing_, r),
                          headland_pixel_distance(interior_, row_spacing_, r));
  queue_redraw(kHeadlandsPictureRect);
}

// With the editor closed, Enter and the up and down keys are directed to the screen, which is how
// Enter gets to browse_enter().
void SimulatedHeadlandsScreen::update_enter_label() {
  update_nav_buttons();
  if (selection_window().is_open()) return;
  selection_window().set_enter_to_screen(1);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void SimulatedHeadlandsScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  if (item != kWidthItem) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    update_enter_label();
    queue_redraw(kFramedContent);
    return;
  }
  editor.open(item, selection_mode::kNumberPad, metric_ ? "Headland Width (m)" : "Headland Width (ft)", -1, -1);
  char text[32];
  // The pad starts with the current width in the unit its title names: 40 ft is offered as 12.2
  // when metric.
  std::snprintf(text, sizeof text, "%.1f", metric_ ? width_ * 0.3048 : width_);
  editor.set_edit_text(-1, text);
  update_enter_label();
  queue_redraw(kFramedContent);
}

// The closure copies the uuid and the values, because it runs later on the store's thread, when
// another field may be current. The screen shows the outcome only through a later update().
void SimulatedHeadlandsScreen::submit_width(bool exterior_ring, float width) const {
  submit_field_store_operation([uuid = field().uuid(), exterior_ring, width](std::string* error) {
    return exterior_ring ? ::FieldConfig::set_field_headlands_exterior_width(uuid, width, error)
                         : ::FieldConfig::set_field_headlands_interior_width(uuid, width, error);
  });
}

// Each headland button is a toggle: a nonzero width is replaced by 0, and 0 by width_. The outer
// ring takes the width negated and the inner ring takes it as it is, so with 40 ft they store -40
// and 40. Presses are ignored while the editor is open.
int SimulatedHeadlandsScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  if (selection_window().is_open()) return item;
  if (button_index == kWidthButton) return kWidthItem;
  // The screen takes the new widths over when the field reports them.
  if (button_index == kFieldButton) submit_width(true, exterior_ != 0.0f ? 0.0f : -width_);
  if (button_index == kInnerButton) submit_width(false, interior_ != 0.0f ? 0.0f : width_);
  return item;
}

// The text must pass the limits first and the configuration edit second; a refusal at either step
// returns the item with width_ and the field untouched. Null text is checked as empty text.
int SimulatedHeadlandsScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item != kWidthItem) return 0;
  const auto limits = veltrin::config::PlanterConfig_CTSwathControl_simulated_headlands_width_limits();
  const veltrin::config::TypedValue<float> typed = veltrin::config::typed_value(limits, text != nullptr ? text : "");
  if (!typed.verdict.ok) {
    result->ok = false;
    result->message = typed.verdict.message;
    return item;
  }
  const veltrin::config::ValidationResult verdict =
      veltrin::config::set_swath_control_simulated_headlands_width(setup_change_set(), typed.stored);
  if (edit_outcome(verdict, item, result) != 0) return item;
  // The configuration reaches the GUI data later: a headland created
  // meanwhile takes the width typed.
  width_ = typed.stored;
  show_width();
  // Headlands already on follow the new width with their own sign, so 50 gives -50 outside and 50
  // inside. One that is off stays off.
  if (exterior_ != 0.0f) submit_width(true, -typed.stored);
  if (interior_ != 0.0f) submit_width(false, typed.stored);
  return 0;
}

void SimulatedHeadlandsScreen::browse_enter() {
  tell_mapping();
  show_previous_window(1);
}

int SimulatedHeadlandsScreen::scroll(int, int) { return 0; }

// Compares the field's widths with the baseline, so a headland switched on and off again, from 0
// to -40 and back to 0, causes no reload. Without a picture there is no baseline for this field
// and nothing is sent.
void SimulatedHeadlandsScreen::tell_mapping() {
  if (picture_.image() == nullptr) return;
  if (exterior_ == applied_exterior_ && interior_ == applied_interior_) return;
  applied_exterior_ = exterior_;
  applied_interior_ = interior_;
  // The packet is a single int32_t command, allocated from the inbox it is posted to and not
  // touched here after the post.
  auto* packet = static_cast<int32_t*>(ThreadComm::mapping_control_in_alloc(sizeof(int32_t)));
  if (packet == nullptr) return;
  *packet = MAPPING_CONTROL_IN_LOAD_BOUNDARY;
  ThreadComm::mapping_control_in_post(packet);
}

void SimulatedHeadlandsScreen::back() {
  // With the editor open, Back concerns the editor alone and returns before any reload is asked
  // for.
  if (selection_window().is_open()) {
    back_from_setup_editor(*this);
    return;
  }
  tell_mapping();
  show_previous_window(1);
}

void SimulatedHeadlandsScreen::home() {
  tell_mapping();
  show_window(0, 0, 0, 1, -1);
}

void SimulatedHeadlandsScreen::draw(cairo_t* cr) {
  draw_button(cr, kFramedContent, kHeadlandsBackground, 0);
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    // The record may have come with no update yet; without it the field
    // is not judged.
    take_field();
    // The file is read here and not in update(), so the cost falls on the first draw that knows
    // the field; built_ keeps later draws from repeating it.
    if (!built_ && field_seen_) build_picture();
    const Rect& area = kHeadlandsPictureRect;
    cairo_save(cr);
    cairo_rectangle(cr, area.x, area.y, area.w, area.h);
    cairo_clip(cr);
    // White goes down first, so the area is blank when there is no picture and no old pixels show
    // around a smaller one.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (cairo_surface_t* image = picture_.image()) {
      cairo_set_source_surface(cr, image, area.x, area.y);
      cairo_paint(cr);
    }
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, area.x, area.y, area.w, area.h);
    cairo_stroke(cr);
    draw_setting_buttons(cr);
    draw_text_boxes(cr);
  }
  draw_frame(cr);
}

}  // namespace Gui
