// What the notes screen's Enter, arrows, Home and Back do: play or stop a
// memo, record one, save the note, step through the notes, cancel.
#include <gtk/gtk.h>

#include <cstdio>
#include <ctime>

#include "ClientFarmFieldConfig.pb.h"
#include "audio/audio_packet.h"
#include "debuglog/debug_log.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/home/notes/notes_audio.h"
#include "gui/home/notes/notes_screen.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/window_manager.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "platform/local_time.h"

namespace Gui {

namespace {

void post_notes_popup(const char* message) {
  Popup popup;
  popup.set_text(TextSpec{0, message, nullptr});
  popup.post();
}

}  // namespace

void NotesScreen::home() {
  if (cancelling()) return;
  show_window(kDashboardWindow, 0, 0, 1, -1);
}

void NotesScreen::back() {
  if (cancelling()) {
    cancel();
  } else {
    show_previous_window(1);
  }
}

void NotesScreen::browse_enter() {
  if (view() == kNotesListView) {
    if (playing_) {
      stop_audio();
    } else if (selected_ >= 0 && selected_ < static_cast<int>(notes_.size()) &&
               !notes_[static_cast<std::size_t>(selected_)].recording.empty()) {
      take_notes_audio_finished();
      audio_post_path(AUDIO_IN_PLAY_FILE, notes_[static_cast<std::size_t>(selected_)].recording, on_notes_audio_done);
      playing_ = true;
      update_enter_label();
    }
  } else if (recording_) {
    stop_audio();
  } else if (!typed_text() && composing_.recording.empty()) {
    start_recording();
  } else if (!save_note()) {
    post_notes_popup("Error saving notes.");
  }
}

void NotesScreen::browse_up() {
  const int count = static_cast<int>(notes_.size());
  if (view() == kNotesListView) {
    if (playing_) return;
    if (count == 0) {
      selected_ = -1;
    } else if (selected_ < 0) {
      selected_ = count - 1;
    } else if (selected_ > 0) {
      --selected_;
    }
    compose();
    update_enter_label();
  } else if (!recording_ && !typed_text() && composing_.recording.empty() && count > 0) {
    selected_ = count - 1;
    select_item(kNotesListView, -1, 0);
  }
}

void NotesScreen::browse_down() {
  if (view() != kNotesListView || playing_) return;
  ++selected_;
  if (selected_ >= static_cast<int>(notes_.size())) {
    selected_ = -1;
    select_item(kNotesEditorView, -1, 0);
    return;
  }
  compose();
  update_enter_label();
}

void NotesScreen::start_recording() {
  const std::time_t now = static_cast<std::time_t>(clock_->wall_us() / 1'000'000);
  std::tm day{};
  local_time(now, &day);
  std::string path;
  std::string message;
  if (!FieldNotes::name_voice_memo(field(), day, drive_used_percent(), &path, &message)) {
    post_notes_popup(message.empty() ? "Error creating voice memo file." : message.c_str());
    return;
  }
  composing_.sound_file = path.substr(path.rfind('/') + 1);
  composing_.recording = path;
  take_notes_audio_finished();
  audio_post_path(AUDIO_IN_START_RECORDING, path, on_notes_audio_done);
  recording_start_us_ = clock_->monotonic_us();
  recording_ = true;
  compose();
  update_enter_label();
}

void NotesScreen::stop_audio() {
  audio_post(AUDIO_IN_STOP_RECORDING);
  recording_ = false;
  playing_ = false;
  compose();
  update_enter_label();
}

bool NotesScreen::save_note() {
  FieldNotes::Note note = composing_;
  note.time = clock_->wall_us() / 1'000'000;
  note.date_time = FieldNotes::ctime_text(static_cast<std::time_t>(note.time));
  if (const GuiData model = data()) {
    note.latitude = model->live().gps_state.latitude;
    note.longitude = model->live().gps_state.longitude;
  }
  note.text = selection_window().edit_text();
  if (!FieldNotes::append(field(), note, drive_used_percent())) return false;
  notes_.push_back(std::move(note));
  composing_ = {};
  selection_window().set_edit_text(kNotesMaxTextLength, "");
  selected_ = static_cast<int>(notes_.size()) - 1;
  select_item(kNotesListView, -1, 0);
  return true;
}

void NotesScreen::cancel() {
  if (recording_ || playing_) audio_post(AUDIO_IN_STOP_RECORDING);
  recording_ = false;
  playing_ = false;
  if (!composing_.recording.empty() && std::remove(composing_.recording.c_str()) != 0) {
    debug_printf(DLOG_TS "Error deleting note %s.\n", get_current_time_us(), composing_.recording.c_str());
  }
  composing_ = {};
  selection_window().set_edit_text(kNotesMaxTextLength, "");
  compose();
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

}  // namespace Gui
