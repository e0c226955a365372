// The notes screen (window 2): the current field's notes, read from its
// notes file at every show and stepped through with the arrows (the list
// view, item 0), with their date, position, text and voice memo, which
// Enter plays; and the new note (the editor view, item 1): typed on the
// keyboard, with an optional voice memo Enter records (stopped after 90 s
// at the latest), saved with the moment and the GPS position by appending
// to the field's file. Enter, up and down are always the screen's own.
// Recordings and playbacks go to the audio thread; its completion report
// is the only thing another thread touches. GTK thread only otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fieldmap/field_notes.h"
#include "gui/config_screen/config_screen.h"
#include "platform/clock_source.h"

namespace Gui {

inline constexpr int kNotesListView = 0;
inline constexpr int kNotesEditorView = 1;
inline constexpr int kNotesMaxTextLength = 255;
inline constexpr int64_t kNotesMaxRecordingUs = 90'000'000;

class NotesScreen final : public ConfigScreen {
 public:
  explicit NotesScreen(int32_t window_id);
  ~NotesScreen() override;

  // The clock of the recording time and of the moment saved (tests).
  void use_clock(ClockSource& clock) { clock_ = &clock; }

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void home() override;
  void back() override;
  int key_press(GtkWidget* widget, GdkEventKey* event) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  int view() const;
  const std::vector<FieldNotes::Note>& notes() const { return notes_; }
  int selected() const { return selected_; }
  const FieldNotes::Note& composing() const { return composing_; }
  bool recording() const { return recording_; }
  bool playing() const { return playing_; }
  TextBox& text_box() { return text_box_; }

 private:
  const veltrin::protobuf::FieldConfig& field() const;
  float drive_used_percent() const;
  bool typed_text() const;
  // Back reads "Cancel" (and Home does nothing).
  bool cancelling() const;
  void compose();
  void start_recording();
  void stop_audio();
  bool save_note();
  void cancel();

  TextBoxDescriptor text_box_row_;
  TextBox text_box_;
  ClockSource* clock_;
  std::vector<FieldNotes::Note> notes_;
  int selected_ = -1;
  FieldNotes::Note composing_;
  bool recording_ = false;
  int64_t recording_start_us_ = 0;
  bool playing_ = false;
};

}  // namespace Gui
