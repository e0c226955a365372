/*
 * Runs the screen for recording a field's outer and inner boundaries and for editing the recording
 * offset. It has two layouts, told apart by whether the selection window is open: the recorder's
 * map with its buttons, or a digit pad with a picture of the offset side. The recording itself is
 * done by the boundary recorder; state_ mirrors its state, taken again on updates and after button
 * presses, and show_state turns it into labels and colours. kNoFileState is the screen's own
 * addition, held while a boundary from elsewhere awaits the operator's answer. A recording file is
 * opened only once the screen has been drawn.
 */
#include "gui/gps_swath/swath/record_boundary_screen.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/cff/field_setters/cff_boundary_setters.h"
#include "config/edits/planter/gps_tractor_edits.h"
#include "config/limits/offset_limits.h"
#include "config/limits/shown_value.h"
#include "gui/boundary_recording/boundary_recorder.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/setup_data/field_store_edits.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

using RecordScreen = RecordBoundaryScreen;

constexpr uint32_t kRecordMask0 = 0x40001500;
constexpr uint32_t kRecordMask1 = 0x1000;
constexpr int kRecordBackground = 10;
constexpr int kRecordButtonStyle = 11;
constexpr int kRecordWhite = 1;
constexpr int kRecordGrey = 3;
constexpr int kRecordYellow = 8;
constexpr int32_t kFlipPlainForward = 4;
constexpr int32_t kFlipToggleDirection = 3;
// Works out to 0.3048, so an offset of 10 ft is shown as 3.0 m.
constexpr double kRecordMetresPerFoot = 2.54 * 12 / 100;
constexpr Rect kRecordPadRect{271, 161, 260, 318};
constexpr Rect kRecordPictureArea{41, 71, 171, 258};
constexpr Rect kRecordOffsetRect{550, 244, 80, 32};
constexpr double kRecordPictureX = 40;
constexpr double kRecordPictureY = 70;
constexpr RgbColor kRecordGreen{0, 1, 0};
constexpr RgbColor kRecordRed{1, 0, 0};
constexpr RgbColor kRecordYellowFill{1, 1, 0};
constexpr const char* kRecordPicturePaths[] = {"./images/TractorBoundaryOffset1.png",
                                               "./images/TractorBoundaryOffset2.png"};
constexpr const char* kOwnBoundaryWarning =
    "A boundary has already been recorded for this field.  Continuing will update the existing boundary.";
constexpr const char* kForeignBoundaryQuestion =
    "A non-Trelix boundary file is already associated with this field.  Do you want to modify a copy of the "
    "existing bondary file or record a NEW boundary?";

SettingButtonDescriptor record_button(int index, Rect rect, const char* label) {
  return {index,     kRecordButtonStyle,
          rect,      TextSpec{0, label, nullptr},
          TextArg(), kLabelOnlyLayout,
          {},        -1,
          -1,        -1,
          nullptr,   0};
}

const std::array<SettingButtonDescriptor, RecordScreen::kButtons> kRecordButtons = {{
    record_button(0, {400, 71, 125, 70}, "RECORD\nField\nBoundary"),
    record_button(1, {400, 149, 125, 70}, "RECORD\nInner\nBoundary"),
    record_button(2, {400, 228, 125, 50}, "PAUSE"),
    record_button(3, {400, 287, 125, 70}, "CANCEL\nRecording"),
    record_button(4, {400, 366, 125, 50}, "Change\nDirection"),
    record_button(5, {30, 335, 60, 60}, "Flip"),
}};

TextBoxDescriptor record_label(int id, const char* text, Rect rect, int font = 18, int min_font = 16) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, font, min_font, 0, 0, kBlack, kWhite, {}};
}

TextBoxDescriptor record_value(int id, Rect rect, int font = 18, int min_font = 16) {
  return {id, TextArg(), rect, kAlignCentre, font, min_font, 0, 1, kBoxGrey, kBlack, {}};
}

const std::array<TextBoxDescriptor, RecordScreen::kTextBoxes> kRecordBoxes = {{
    record_label(0, "Field Name:", {5, 10, 120, 28}, 16, 14),
    record_value(1, {125, 10, 259, 28}, 18, 16),
    record_label(2, "Status:", {400, 5, 125, 25}),
    record_value(3, {400, 32, 125, 28}),
    record_label(4, "Filename:", {5, 390, 120, 28}),
    record_value(5, {125, 390, 259, 28}),
    record_label(6, "Offset distance is\n measured from GPS Unit\n to boundary line.", {270, 0, 260, 110}),
    record_label(7, "Recording\nOffset (ft)", {125, 280, 120, 72}),
    record_value(8, {125, 355, 120, 36}),
    record_value(9, kRecordOffsetRect, 16, 14),
}};

// What the screen shows for one state. The rows of kStateLooks are indexed by the state number
// itself, so their order must follow the numbering.
struct StateLook {
  const char* status;
  RgbColor fill;
  RgbColor text;
  const char* field_label;
  const char* inner_label;
  bool paused;
  // By button index: field, inner, pause, cancel. Change Direction and Flip are not governed by
  // the state.
  bool enabled[4];
};

constexpr const char* kRecordField = "RECORD\nField\nBoundary";
constexpr const char* kEndField = "END\nField\nBoundary";
constexpr const char* kRecordInner = "RECORD\nInner\nBoundary";
constexpr const char* kEndInner = "END\nInner\nBoundary";

// States 0 to 6 of the recorder and 7 "NO FILE".
const StateLook kStateLooks[] = {
    {"INITIALIZING", kRecordYellowFill, kBlack, kRecordField, kRecordInner, false, {false, false, false, false}},
    {"READY", kRecordGreen, kBlack, kRecordField, kRecordInner, false, {true, true, false, false}},
    {"RECORDING", kRecordRed, kWhite, kEndField, kRecordInner, false, {true, false, true, true}},
    {"RECORDING", kRecordRed, kWhite, kRecordField, kEndInner, false, {false, true, true, true}},
    {"PAUSED", kRecordYellowFill, kBlack, kEndField, kRecordInner, true, {true, false, true, true}},
    {"PAUSED", kRecordYellowFill, kBlack, kRecordField, kEndInner, true, {false, true, true, true}},
    {"ERROR", kRecordYellowFill, kBlack, kRecordField, kRecordInner, false, {false, false, false, false}},
    {"NO FILE", kRecordYellowFill, kBlack, kRecordField, kRecordInner, false, {false, false, false, false}},
};

// If no packet can be allocated the request is dropped without notice, and the callers go on to
// change the recorder all the same.
void post_planter_flip(int32_t mode) {
  auto* packet =
      static_cast<PlanterControlValuePacket*>(ThreadComm::planter_control_in_alloc(sizeof(PlanterControlValuePacket)));
  if (packet == nullptr) return;
  *packet = {PLANTER_CONTROL_IN_PLANTER_FLIP, mode};
  ThreadComm::planter_control_in_post(packet);
}

void show_record_popup(const char* text) {
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.post();
}

}  // namespace

RecordBoundaryScreen::RecordBoundaryScreen(int32_t window_id)
    : ConfigScreen(window_id), button_rows_(kRecordButtons), text_box_rows_(kRecordBoxes) {
  // The base class is given pointers into this object's own arrays, which is why the constant
  // tables are first copied into members.
  set_setting_buttons(button_rows_.data(), buttons_.data(), kButtons);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes);
  // Box 9 sits in the Up cell: its rectangle is a window rectangle.
  text_box(kOffsetBox).set_geometry(nullptr, &kRecordOffsetRect, kAlignCentre, 16, 14, 0);
}

// The recorder ends with the screen object and not with a visit, which is why show_screen checks
// for one that already exists. The subscription is removed first, while the data is still at hand.
RecordBoundaryScreen::~RecordBoundaryScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
  boundary_recorder_destroy();
}

// Without data this is the default message, whose strings are empty, so callers can read the name,
// uuid and boundary name unchecked.
const veltrin::protobuf::FieldConfig& RecordBoundaryScreen::field() const {
  return data() ? data()->cff_selection().field() : veltrin::protobuf::FieldConfig::default_instance();
}

void RecordBoundaryScreen::show_screen(GuiData data, GtkWidget* widget) {
  // These flags last for one visit. Clearing drawn_ holds prepare_file back until the first draw,
  // and clearing name_done_ lets it ask for a file again.
  drawn_ = false;
  name_done_ = false;
  new_pending_ = false;
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, "Record Swath Boundaries", nullptr});
  if (data) data->register_subscriber(this, window_id(), kRecordMask0, kRecordMask1, 0, 0);
  // Must be read before the create call, after which a recorder exists in either case.
  const bool created = boundary_recorder() == nullptr;
  BoundaryRecorder* recorder = boundary_recorder_create(data, drawing_area(), kBoundaryRecorderRect);
  // A new recorder has no file yet: it prepares one on this visit.
  if (created) recorder->clear();
  // Cleared before the state is read, so that an error from an earlier visit is not copied into
  // state_.
  boundary_recorder_clear_error();
  state_ = boundary_recorder_state();
  // Runs before update because it may set kNoFileState, which update then keeps instead of taking
  // the recorder's state.
  examine_boundary();
  update(data, 0);
  open_editor(0, 0);
}

// Sorts the field's boundary by its name. An empty name needs nothing; a name such as "F/a" counts
// as recorded here and only warns, and only while no recording is under way; any other name,
// including a bare "F/" with nothing after it, leads to the question.
void RecordBoundaryScreen::examine_boundary() {
  const std::string& reference = field().boundary_name();
  if (reference.empty()) return;
  if (reference.size() >= 3 && reference.starts_with("F/")) {
    if (state_ == kBoundaryNoFile || state_ == kBoundaryReady) show_record_popup(kOwnBoundaryWarning);
    return;
  }
  ask_about_foreign_boundary();
}

// Puts the screen in kNoFileState, in which apply_choice ignores the four recording buttons and
// update leaves the state alone until on_popup_answer changes it.
void RecordBoundaryScreen::ask_about_foreign_boundary() {
  state_ = kNoFileState;
  boundary_recorder_clear();
  file_name_.clear();
  Popup popup;
  popup.set_text(TextSpec{0, kForeignBoundaryQuestion, nullptr});
  popup.set_buttons(TextSpec{0, "Copy", nullptr}, TextSpec{0, "New", nullptr}, TextSpec{0, "Cancel", nullptr});
  popup.set_screen_callback(0);
  popup.post();
}

void RecordBoundaryScreen::on_popup_answer(int tag, int button) {
  // An answer counts only while the question is still open; one that arrives after the state has
  // moved on is ignored.
  if (tag != 0 || state_ != kNoFileState) return;
  // Button 1 is Copy and simply takes up the recorder's state. Button 2 is New. Any other answer,
  // such as Cancel, leaves kNoFileState in place and recording stays blocked.
  if (button == 1) {
    state_ = boundary_recorder_state();
  } else if (button == 2) {
    // The store's owner detaches the boundary; a refusal comes back as a notice.
    submit_field_store_operation(
        [uuid = field().uuid()](std::string* error) { return ::FieldConfig::set_field_boundary(uuid, "", "", error); });
    // Holds prepare_file back until the detachment shows in the field data; update lifts it once
    // the boundary name is empty.
    new_pending_ = true;
    state_ = boundary_recorder_state();
  }
  show_state();
}

void RecordBoundaryScreen::update(GuiData data, int redraw) {
  if (data) {
    metric_ = data->display_config().display_units == 1;
    blink_on_ = data->blink_phase_slow() != 0;
  }
  text_box(1).set_text(drawing_area(), TextArg(field().name().c_str()));
  text_box(kOffsetLabelBox)
      .set_text(drawing_area(), TextSpec{0, metric_ ? "Recording\nOffset (m)" : "Recording\nOffset (ft)", nullptr});
  // The recorder knows nothing of kNoFileState, so copying its state here would discard the
  // unanswered question.
  if (state_ != kNoFileState) state_ = boundary_recorder_state();
  show_offset();
  show_state();
  // Comes before prepare_file so that the update that first sees the empty name can also open the
  // new file.
  if (field().boundary_name().empty()) new_pending_ = false;
  prepare_file();
  show_file_name();
  if (redraw == 1) queue_redraw(kFramedContent);
}

void RecordBoundaryScreen::prepare_file() {
  // Opens a file only after the first draw, while the recorder has none, at most once per visit
  // with success, and not while a detachment is pending.
  if (!drawn_ || state_ != kBoundaryNoFile || name_done_ || new_pending_) return;
  const std::optional<std::string> name = boundary_recorder_open();
  file_name_ = name.value_or("");
  state_ = boundary_recorder_state();
  // Without a recent fix the recorder stays in state 0: asked again at the next update.
  name_done_ = state_ != kBoundaryNoFile;
  show_state();
}

void RecordBoundaryScreen::show_file_name() {
  const BoundaryRecorder* recorder = boundary_recorder();
  // Without GPS the warning shows only in the off phase of the blink, so it alternates with the
  // file name. A missing recorder counts as no GPS.
  const bool unstable = !blink_on_ && (recorder == nullptr || !recorder->gps_present());
  TextBox& box = text_box(kFileBox);
  box.set_colors(unstable ? kRecordYellowFill : kBoxGrey, kBlack);
  box.set_text(drawing_area(), TextArg(unstable ? "Unstable GPS" : file_name_.c_str()));
}

// The offset is kept in feet and its sign gives the side; the text shows the size with an arrow. A
// y of -10 reads "<- 10.0 ft", or "<- 3.0 m" in metric, and zero takes the right-hand arrow.
void RecordBoundaryScreen::show_offset() {
  const float y = data() ? data()->config().config.config().tractor().record_boundary_offset().y() : 0.0f;
  const double shown = metric_ ? std::fabs(y) * kRecordMetresPerFoot : std::fabs(y);
  char text[48];
  if (y >= 0) {
    std::snprintf(text, sizeof text, metric_ ? "%.1f m ->" : "%.1f ft ->", shown);
  } else {
    std::snprintf(text, sizeof text, metric_ ? "<- %.1f m" : "<- %.1f ft", shown);
  }
  text_box(kOffsetBox).set_text(drawing_area(), TextArg(text));
}

void RecordBoundaryScreen::show_state() {
  // A state outside the table is shown as an error, which keeps the index in range; state_ itself
  // is not changed.
  const int32_t shown = state_ >= 0 && state_ <= kNoFileState ? state_ : kBoundaryError;
  const StateLook& look = kStateLooks[shown];
  TextBox& status = text_box(kStatusBox);
  status.set_colors(look.fill, look.text);
  status.set_text(drawing_area(), TextSpec{0, look.status, nullptr});
  button(kFieldButton).label_box().set_text(drawing_area(), TextSpec{0, look.field_label, nullptr});
  button(kInnerButton).label_box().set_text(drawing_area(), TextSpec{0, look.inner_label, nullptr});
  button(kPauseButton).label_box().set_text(drawing_area(), TextSpec{0, look.paused ? "RESUME" : "PAUSE", nullptr});
  for (int i = 0; i < 4; ++i) {
    const bool enabled = look.enabled[i];
    int colour = enabled ? kRecordWhite : kRecordGrey;
    // While paused, the button that now reads RESUME is yellow instead of white.
    if (enabled && i == kPauseButton && look.paused) colour = kRecordYellow;
    button(i).set_label_colour(drawing_area(), colour);
  }
}

void RecordBoundaryScreen::update_enter_label() {
  update_nav_buttons();
  // With the pad open, Up, Down and Enter keep their editing roles, so the browse labels and
  // routing are set only when it is closed.
  if (selection_window().is_open()) return;
  // The trailing blank lines leave room for the offset box, which lies over this cell.
  set_up_button(TextSpec{0, "Setup\nOffset\n\n", nullptr}, kRecordWhite, 0);
  set_down_button(TextSpec{0, "Change\nField", nullptr}, kRecordWhite, 0);
  selection_window().set_enter_to_screen(1);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

// The two layouts share the same widgets, so each one shown has its counterpart hidden. Boxes 0 to
// 5 and the offset box belong to browsing, box 6 up to the entry box to the pad.
void RecordBoundaryScreen::set_browse_visible(bool shown) {
  const int style = shown ? kRecordButtonStyle : kHiddenButtonStyle;
  for (int i = kFieldButton; i <= kDirectionButton; ++i) button(i).set_style(drawing_area(), style, 0);
  button(kFlipButton).set_style(drawing_area(), shown ? kHiddenButtonStyle : kRecordButtonStyle, 0);
  for (int i = 0; i <= kFileBox; ++i) text_box(i).set_hidden(!shown);
  text_box(kOffsetBox).set_hidden(!shown);
  for (int i = 6; i <= kOffsetEntryBox; ++i) text_box(i).set_hidden(shown);
}

void RecordBoundaryScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  if (item != kOffsetItem) {
    // The pad is closed before update_enter_label runs, since that method checks whether it is
    // open.
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    set_browse_visible(true);
    update_enter_label();
    queue_redraw(kFramedContent);
    return;
  }
  set_browse_visible(false);
  editor.init(window_id(), drawing_area(), kRecordPadRect);
  editor.open(item, selection_mode::kDigitPad, nullptr, -1, -1);
  editor.set_edit_box(&text_box(kOffsetEntryBox));
  const float y = data() ? data()->config().config.config().tractor().record_boundary_offset().y() : 0.0f;
  // The pad edits only the size, so the side is held apart in left_: a stored -2.5 ft becomes
  // left_ true and the text "2.5", or "0.8" in metric.
  left_ = y < 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.1lf", metric_ ? std::fabs(y) * kRecordMetresPerFoot : std::fabs(y));
  editor.set_edit_text(-1, text);
  update_enter_label();
  queue_redraw(kFramedContent);
}

int RecordBoundaryScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  const bool browsing = !selection_window().is_open();
  if (button_index == kFlipButton && !browsing) {
    // Changes only the picture and the pending side; the offset is written when apply_value runs.
    left_ = !left_;
    queue_redraw(kRecordPictureArea);
  } else if (browsing && button_index == kDirectionButton) {
    // The planter and the recorder are both told, so that their directions change together. This
    // works even in kNoFileState.
    post_planter_flip(kFlipToggleDirection);
    boundary_recorder_reverse_heading();
    queue_redraw(kBoundaryRecorderRect);
  } else if (browsing && button_index >= kFieldButton && button_index <= kCancelButton && state_ != kNoFileState) {
    if (button_index == kFieldButton) {
      // The same button starts and ends a boundary, so this request goes out in both cases, before
      // the recorder toggles.
      post_planter_flip(kFlipPlainForward);
      state_ = boundary_recorder_toggle_field();
    } else if (button_index == kInnerButton) {
      post_planter_flip(kFlipPlainForward);
      state_ = boundary_recorder_toggle_inner();
    } else if (button_index == kPauseButton) {
      state_ = boundary_recorder_pause();
    } else {
      state_ = boundary_recorder_cancel();
    }
  }
  show_state();
  return item;
}

int RecordBoundaryScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item != kOffsetItem) return 0;
  // Judged at the pad's one decimal.
  veltrin::config::ValueLimits<float> limits = veltrin::config::PlanterConfig_CTOffset_y_limits_boundary_recording();
  limits.set_decimals(1);
  const veltrin::config::TypedValue<float> typed = veltrin::config::typed_value(limits, text != nullptr ? text : "");
  // A refused value returns here, before any change is made. Null text was judged as empty text.
  if (!typed.verdict.ok) return edit_outcome(typed.verdict, item, result);
  double y = typed.stored;
  // The sign is added after the limits have judged the bare size: 3.5 typed with left_ set is
  // written as -3.5.
  if (left_) y = -y;
  const veltrin::config::PlanterConfig_Offset& kept =
      data() ? data()->config().config.config().tractor().record_boundary_offset()
             : veltrin::config::PlanterConfig_Offset::default_instance();
  // x and z are passed back as they were, so only y changes.
  return edit_outcome(veltrin::config::set_tractor_record_boundary_offset(setup_change_set(), kept.x(),
                                                                          static_cast<float>(y), kept.z()),
                      item, result);
}

void RecordBoundaryScreen::browse_enter() { show_previous_window(1); }

void RecordBoundaryScreen::browse_up() {
  // Skipped when the offset is already the active item, so an edit in progress is not started
  // over.
  if (selection_window().active_item() != kOffsetItem) select_item(kOffsetItem, -1, 0);
}

void RecordBoundaryScreen::browse_down() { show_window(kFieldScreenWindow, -1, 1, 1, -1); }

int RecordBoundaryScreen::scroll(int, int) { return 0; }

void RecordBoundaryScreen::back() { back_from_setup_editor(*this); }

// Index 0 is the right-hand picture and 1 the left-hand one, matching the order of the paths. draw
// paints no picture if this gives null.
cairo_surface_t* RecordBoundaryScreen::picture(bool left) {
  const std::size_t i = left ? 1 : 0;
  return pictures_.get(i, kRecordPicturePaths[i]);
}

// Paints from back to front: background, then pad or map, then frame, buttons and text boxes on
// top.
void RecordBoundaryScreen::draw(cairo_t* cr) {
  draw_button(cr, kFramedContent, kRecordBackground, 0);
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
    if (cairo_surface_t* surface = picture(left_)) {
      cairo_save(cr);
      cairo_set_source_surface(cr, surface, kRecordPictureX, kRecordPictureY);
      cairo_paint(cr);
      cairo_restore(cr);
    }
  } else {
    const Rect& map = kBoundaryRecorderRect;
    // The clip keeps the recorder's drawing inside the map. It is lifted before the border is
    // stroked, as half of the 2-pixel line falls outside the rectangle and would be cut off.
    cairo_save(cr);
    cairo_rectangle(cr, map.x, map.y, map.w, map.h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    boundary_recorder_draw(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, map.x, map.y, map.w, map.h);
    cairo_stroke(cr);
  }
  draw_frame(cr);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  const bool first = !drawn_;
  // Set before the call below, because prepare_file refuses to run while it is false. If the pad
  // is open at the first draw, the file waits for a later update.
  drawn_ = true;
  // The file is prepared after the first draw; the recorder queues its redraw.
  if (first && !selection_window().is_open()) {
    prepare_file();
    show_file_name();
  }
}

}  // namespace Gui
