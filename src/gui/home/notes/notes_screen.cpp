// The notes screen's show, refresh, drawing, cells and text box; what
// Enter, the arrows, Home and Back do is in notes_screen_actions.cpp.
#include "gui/home/notes/notes_screen.h"

#include <gtk/gtk.h>

#include "ClientFarmFieldConfig.pb.h"
#include "audio/audio_packet.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/home/notes/notes_audio.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "i18n/language.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

constexpr uint32_t kNotesMask0 = 0x410;
constexpr int kNotesPanelStyle = 10;
constexpr int kNotesCellText = 1;
constexpr int kNotesPlain = 0;
constexpr int kNotesLit = 8;
constexpr RgbColor kNotesBoxGrey{0.5, 0.5, 0.5};
// The note's three heading lines and a 255-character text of wide letters.
constexpr int kNotesLines = 20;

}  // namespace

NotesScreen::NotesScreen(int32_t window_id)
    : ConfigScreen(window_id),
      text_box_row_{0, TextArg(), {8, 58, 524, 413}, kAlignCentre, 24, 24, 0, 1, kNotesBoxGrey, kBlack, {}},
      clock_(&system_clock_source()) {
  set_text_boxes(&text_box_row_, &text_box_, 1, 0);
  text_box_.set_wrap_lines(kNotesLines, WrapMode::kRunning);
}

NotesScreen::~NotesScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

int NotesScreen::view() const { return selection_window().active_item(); }

const veltrin::protobuf::FieldConfig& NotesScreen::field() const {
  const GuiData model = data();
  return model ? model->cff_selection().field() : veltrin::protobuf::FieldConfig::default_instance();
}

float NotesScreen::drive_used_percent() const {
  const GuiData model = data();
  return model ? model->live().system_info.storage_used_percent : 0.0f;
}

bool NotesScreen::typed_text() const { return !selection_window().edit_text().empty(); }

bool NotesScreen::cancelling() const {
  if (view() == kNotesListView) return playing_;
  return recording_ || typed_text() || !composing_.recording.empty();
}

void NotesScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  text_box_.set_widget(drawing_area());
  composing_ = {};
  notes_ = FieldNotes::read(field().uuid());
  selected_ = -1;
  recording_ = false;
  playing_ = false;
  take_notes_audio_finished();
  compose();
  set_title(TextSpec{0, "Notes", nullptr});
  if (data) data->register_subscriber(this, window_id(), kNotesMask0, 0, 0, 0);
  if (open_item() == 0) open_editor(kNotesEditorView, -1);
}

void NotesScreen::update(GuiData, int first) {
  bool changed = false;
  if (take_notes_audio_finished()) {
    recording_ = false;
    playing_ = false;
    changed = true;
  }
  if (recording_ && clock_->monotonic_us() - recording_start_us_ > kNotesMaxRecordingUs) {
    audio_post(AUDIO_IN_STOP_RECORDING);
    recording_ = false;
    changed = true;
  }
  if (recording_ || changed) compose();
  if (changed) update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void NotesScreen::compose() {
  std::string text;
  if (recording_) {
    const int64_t seconds = (clock_->monotonic_us() - recording_start_us_) / 1'000'000;
    string_printf(&text, "%s:  %d:%02d", translate("Recording Voice Memo"), static_cast<int>(seconds / 60),
                  static_cast<int>(seconds % 60));
  } else if (view() == kNotesListView && selected_ >= 0 && selected_ < static_cast<int>(notes_.size())) {
    const FieldNotes::Note& note = notes_[static_cast<std::size_t>(selected_)];
    const bool memo = !note.recording.empty();
    string_printf(&text, "%s:  %s\n%s:  %.6lf, %.6lf\n%s%s%s%s", translate("Date/time"), note.date_time.c_str(),
                  translate("GPS Coordinates"), note.longitude, note.latitude, memo ? translate("Sound File:  ") : "",
                  memo ? note.sound_file.c_str() : "", note.text.empty() ? "" : "\n", note.text.c_str());
  }
  text_box_.set_text(drawing_area(), TextArg(text.c_str()));
  text_box_.set_hidden(!recording_ && view() != kNotesListView);
}

void NotesScreen::update_enter_label() {
  const bool list = view() == kNotesListView;
  const bool memo_selected = list && selected_ >= 0 && selected_ < static_cast<int>(notes_.size()) &&
                             !notes_[static_cast<std::size_t>(selected_)].recording.empty();
  if (list) {
    if (playing_) {
      set_enter_button(kNotesCellText, kNotesLit, TextSpec{0, "Stop", nullptr});
    } else {
      set_enter_button(kNotesCellText, kNotesPlain,
                       memo_selected ? TextSpec{0, "Play", nullptr} : TextSpec{0, "Enter", nullptr});
    }
  } else if (recording_) {
    set_enter_button(kNotesCellText, kNotesLit, TextSpec{0, "Stop", nullptr});
  } else if (typed_text() || !composing_.recording.empty()) {
    set_enter_button(kNotesCellText, kNotesLit, TextSpec{0, "Save", nullptr});
  } else {
    set_enter_button(kNotesCellText, kNotesPlain, TextSpec{0, "Record", nullptr});
  }
  const bool up_lit = list ? !playing_ && !notes_.empty() && selected_ != 0
                           : !recording_ && !typed_text() && composing_.recording.empty() && !notes_.empty();
  set_up_button(TextArg(), kNotesCellText, up_lit ? kNotesLit : kNotesPlain);
  set_down_button(TextArg(), kNotesCellText, list && !playing_ ? kNotesLit : kNotesPlain);
  if (cancelling()) {
    set_back_button(kNotesPlain, 0, TextSpec{0, "Cancel", nullptr});
  } else {
    set_back_button(kNotesPlain, 1, TextSpec{0, "Back", nullptr});
  }
  SelectionWindow& editor = selection_window();
  editor.set_enter_to_screen(1);
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void NotesScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kEditorRect);
  if (item == kNotesEditorView) {
    editor.open(kNotesEditorView, selection_mode::kKeyboardTall, nullptr, -1, -1);
    editor.set_edit_text(kNotesMaxTextLength, "");
    text_box_.set_hidden(true);
  } else {
    editor.open(kNotesListView, selection_mode::kClosed, nullptr, -1, -1);
    text_box_.set_hidden(false);
    compose();
  }
  update_enter_label();
}

int NotesScreen::apply_choice(GdkEventButton*, int item, int, const char*, int, EditResult*) {
  if (item == kNotesEditorView) update_enter_label();
  return item;
}

int NotesScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

int NotesScreen::key_press(GtkWidget* widget, GdkEventKey* event) {
  const int taken = ConfigScreen::key_press(widget, event);
  if (view() == kNotesEditorView) update_enter_label();
  return taken;
}

int NotesScreen::scroll(int, int) { return 0; }

void NotesScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kNotesPanelStyle, 0);
  draw_frame(cr);
  if (view() == kNotesListView || recording_) {
    draw_setting_buttons(cr);
    draw_tab_bar(cr);
  } else if (selection_window().draw(cr)) {
    update_enter_label();
  }
  draw_text_boxes(cr);
}

}  // namespace Gui
