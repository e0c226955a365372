// The notes screen (window 2) driven by taps: a typed note saved with the
// moment and the GPS position into the field's notes file, a voice memo
// recorded, stopped after 90 s and played back, the arrows through the
// notes, Cancel deleting a memo, and nothing saved for a refused uuid or
// a full drive.
#include "gui/home/notes/notes_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/settings_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/window/screen_of_window.h"
#include "platform/local_time.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

constexpr int kNotesWindow = 2;
constexpr char kUuid[] = "6f1c2a9e-0b3d-4e5f-8a7b-1c2d3e4f5a6b";
constexpr int64_t kNowSeconds = 1'700'000'000;
// Relative to the working directory, like the notes file below. Both must match the folder the
// screen derives from the selected field's uuid.
const std::string kFolder = std::string("./data/") + kUuid;
const std::string kNotesFile = kFolder + "/notes.txt";

// "note_YYYY_MM_DD_NNN.wav" of the test clock's local date.
std::string memo_name(int counter) {
  // Goes through local_time() so that the expected name follows the machine's time zone. tm_year
  // counts from 1900 and tm_mon from 0, hence the additions: where the local date is 14 November
  // 2023, counter 0 gives note_2023_11_14_000.wav.
  const std::time_t now = kNowSeconds;
  std::tm day{};
  local_time(now, &day);
  char name[64];
  std::snprintf(name, sizeof name, "note_%d_%02d_%02d_%03d.wav", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday,
                counter);
  return name;
}

class NotesScreenTest : public SettingsScreenTest {
 protected:
  // Selects the field by posting the same kind of packet the GUI receives, then settles so that
  // the selection is in the GUI data before the next step reads it.
  void select_field(const std::string& uuid) {
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    selection.mutable_field()->set_uuid(uuid);
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    settle();
  }
  // Posts a whole system info record in which everything but the storage figure is zero. The
  // figure is a percentage, not a fraction.
  void post_drive_use(float percent) {
    system_info_data info{};
    info.storage_used_percent = percent;
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
    settle();
  }
  void post_position(double latitude, double longitude) {
    gps_status gps{};
    gps.latitude = latitude;
    gps.longitude = longitude;
    post_block(GUI_DATA_IN_GPS_STATE, gps);
    settle();
  }
  // The order matters: the field is selected first, because the screen reads that field's notes
  // when it is shown, and the clock is set before the showing. Tests that need stored notes must
  // write them before calling this.
  NotesScreen& open(const std::string& uuid = kUuid) {
    select_field(uuid);
    screen_of_window<NotesScreen>(kNotesWindow).use_clock(clock_);
    return shown<NotesScreen>(kNotesWindow);
  }
  // Puts the text straight into the editor, then refreshes the labels by hand, because Enter and
  // Back change their wording with whether there is text.
  void type(NotesScreen& screen, const char* text) {
    screen.selection_window().set_edit_text(-1, text);
    screen.update_enter_label();
  }
  static std::string enter_text(NotesScreen& screen) { return screen.enter_box().text(); }
  static std::string back_text(NotesScreen& screen) { return screen.back_box().text(); }
  static std::string box_text(NotesScreen& screen) { return screen.text_box().text(); }
  // Advances the clock first and then updates, so the recording time and its limit are judged at
  // the new moment.
  void tick(NotesScreen& screen, int64_t step_us) {
    clock_.advance_us(step_us);
    screen.update(gui_data(), 0);
    settle();
  }
  // Builds the file from FieldNotes::block(), the format the application itself appends, and
  // replaces whatever the file held.
  static void write_notes(const std::vector<FieldNotes::Note>& notes) {
    std::filesystem::create_directories(kFolder);
    std::string bytes;
    for (const FieldNotes::Note& note : notes) bytes += FieldNotes::block(note);
    write_file_text(kNotesFile, bytes);
  }
  // A note with a fixed date text. Its time value and position keep their defaults, which is
  // enough for tests that look only at the text and the recording.
  static FieldNotes::Note stored(const char* text, const std::string& recording = "") {
    FieldNotes::Note note;
    note.date_time = "Mon Nov 13 08:00:00 2023";
    note.text = text;
    note.recording = recording;
    return note;
  }

  // Two starting values, both in microseconds: 5 s for the running time, and kNowSeconds for the
  // time of day that is saved with a note.
  ManualClock clock_{5'000'000, kNowSeconds * 1'000'000};
};

TEST_F(NotesScreenTest, OpensOnTheNewNoteEditorAndDrawsIt) {
  NotesScreen& screen = open();
  EXPECT_EQ(screen.view(), kNotesEditorView);
  EXPECT_EQ(enter_text(screen), "Record");
  EXPECT_EQ(screen.enter_state(), 0);
  EXPECT_EQ(back_text(screen), "Back");
  EXPECT_TRUE(screen.back_shows_arrow());
  EXPECT_TRUE(screen.text_box().hidden());
  EXPECT_EQ(std::string(screen.title_box().text()), "Notes");
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  // The surface was filled with blue before drawing, so any other colour at this point was put
  // there by the screen.
  EXPECT_NE(at(270, 300), (Pixel{0, 0, 255})) << "the keyboard covers the content area";
  type(screen, "Wet spot");
  EXPECT_EQ(enter_text(screen), "Save");
  EXPECT_EQ(screen.enter_state(), 8);
  EXPECT_EQ(back_text(screen), "Cancel");
  EXPECT_FALSE(screen.back_shows_arrow());
}

TEST_F(NotesScreenTest, SavingAppendsTheNoteWithTheMomentAndThePositionByteForByte) {
  // An older note is on file, so the test can tell appending from rewriting: the old bytes must
  // come first, unchanged.
  write_notes({stored("older")});
  const std::string before = read_file_text(kNotesFile);
  post_position(41.5, -93.25);
  NotesScreen& screen = open();
  ASSERT_EQ(screen.notes().size(), 1u);
  type_and_enter(screen, "Wet spot");
  // The date text is computed rather than written out, since it depends on the local time zone.
  // The numeric value in the file does not.
  const std::string date_time = FieldNotes::ctime_text(kNowSeconds);
  // The file has longitude before latitude, each with five decimals, so -93.25 is written as
  // -93.25000. The recording line is present even though it is empty.
  EXPECT_EQ(read_file_text(kNotesFile), before + "date_time=" + date_time +
                                            "\n"
                                            "date_time_value=1700000000\n"
                                            "longitude=-93.25000\n"
                                            "latitude=41.50000\n"
                                            "recording=\n"
                                            "notes=Wet spot\n");
  EXPECT_TRUE(take_popups().empty());
  EXPECT_EQ(screen.view(), kNotesListView);
  ASSERT_EQ(screen.notes().size(), 2u);
  // The new note goes to the end of the list and becomes the selected one: index 1, after the
  // older note at 0.
  EXPECT_EQ(screen.selected(), 1);
  // The box shows the position with six decimals, while the file has five.
  EXPECT_EQ(box_text(screen), "Date/time:  " + date_time + "\nGPS Coordinates:  -93.250000, 41.500000\n\nWet spot");
  EXPECT_EQ(enter_text(screen), "Enter");
  EXPECT_EQ(screen.down_state(), 8);

  // Shows the window a second time without selecting the field again, so the two notes must come
  // from the file.
  NotesScreen& again = shown<NotesScreen>(kNotesWindow);
  EXPECT_EQ(again.notes().size(), 2u) << "read back from the file";
  EXPECT_EQ(again.notes().back().text, "Wet spot");
}

TEST_F(NotesScreenTest, AMemoIsRecordedStoppedAfterNinetySecondsSavedAndPlayed) {
  NotesScreen& screen = open();
  // Empties the audio queue of anything posted by opening, so that the single message counted
  // below belongs to the tap.
  take_audio();
  tap_enter();
  const std::string memo = kFolder + "/" + memo_name(0);
  std::vector<PostedAudio> audio = take_audio();
  ASSERT_EQ(audio.size(), 1u);
  EXPECT_EQ(audio[0].type, AUDIO_IN_START_RECORDING);
  EXPECT_EQ(audio[0].path, memo);
  EXPECT_NE(audio[0].done, nullptr);
  EXPECT_TRUE(screen.recording());
  EXPECT_EQ(enter_text(screen), "Stop");
  EXPECT_EQ(back_text(screen), "Cancel");
  EXPECT_EQ(box_text(screen), "Recording Voice Memo:  0:00");
  EXPECT_FALSE(screen.text_box().hidden());

  // 65 s are shown as minutes and two-digit seconds, 1:05. The next tick of 25 s brings the total
  // to exactly 90 s.
  tick(screen, 65'000'000);
  EXPECT_EQ(box_text(screen), "Recording Voice Memo:  1:05");
  tick(screen, 25'000'000);
  EXPECT_TRUE(screen.recording()) << "90 s exactly still records";
  EXPECT_TRUE(take_audio().empty());
  // One microsecond past 90 s stops the recording without a tap, and the stop message is posted
  // exactly once.
  tick(screen, 1);
  EXPECT_FALSE(screen.recording());
  audio = take_audio();
  ASSERT_EQ(audio.size(), 1u);
  EXPECT_EQ(audio[0].type, AUDIO_IN_STOP_RECORDING);
  EXPECT_EQ(enter_text(screen), "Save");
  // The note being composed holds the bare file name, whereas the notes file and the audio
  // messages use the path with the folder.
  EXPECT_EQ(screen.composing().sound_file, memo_name(0));

  // The same button now saves. A memo needs no text: the block is written with an empty notes
  // line.
  tap_enter();
  EXPECT_NE(read_file_text(kNotesFile).find("\nrecording=" + memo + "\nnotes=\n"), std::string::npos);
  ASSERT_EQ(screen.view(), kNotesListView);
  EXPECT_EQ(enter_text(screen), "Play");
  EXPECT_NE(box_text(screen).find("\nSound File:  " + memo_name(0)), std::string::npos);

  tap_enter();
  audio = take_audio();
  ASSERT_EQ(audio.size(), 1u);
  EXPECT_EQ(audio[0].type, AUDIO_IN_PLAY_FILE);
  EXPECT_EQ(audio[0].path, memo);
  EXPECT_TRUE(screen.playing());
  EXPECT_EQ(enter_text(screen), "Stop");
  EXPECT_EQ(back_text(screen), "Cancel");
  // Leaving is refused during playback, so the window must be the same after the tap.
  tap_home();
  EXPECT_EQ(get_current_window(), kNotesWindow) << "Home waits while a memo plays";
  // The callback alone is not the end of the check: the tick that follows gives the screen an
  // update in which to take the report and change its label.
  audio[0].done(0);  // the audio thread's report of the end
  tick(screen, 1'000'000);
  EXPECT_FALSE(screen.playing());
  EXPECT_EQ(enter_text(screen), "Play");
}

TEST_F(NotesScreenTest, TheNextMemoTakesTheFirstFreeCounter) {
  std::filesystem::create_directories(kFolder);
  // Only the existence of the two files matters, not their content. With 000 and 001 taken, the
  // memo must be named 002.
  write_file_text(kFolder + "/" + memo_name(0), "RIFF");
  write_file_text(kFolder + "/" + memo_name(1), "RIFF");
  NotesScreen& screen = open();
  take_audio();
  tap_enter();
  const std::vector<PostedAudio> audio = take_audio();
  ASSERT_EQ(audio.size(), 1u);
  EXPECT_EQ(audio[0].path, kFolder + "/" + memo_name(2));
  EXPECT_TRUE(screen.recording());
}

TEST_F(NotesScreenTest, CancelStopsTheRecordingDeletesTheMemoAndClearsTheNote) {
  NotesScreen& screen = open();
  tap_enter();
  const std::string memo = kFolder + "/" + memo_name(0);
  // The test makes the file itself. Without it the check that Cancel deletes the memo would pass
  // even if nothing were deleted.
  write_file_text(memo, "RIFF");  // as the audio thread opens it
  // Drops the start message, so the one message found after Back is the stop.
  take_audio();
  tap_back();
  const std::vector<PostedAudio> audio = take_audio();
  ASSERT_EQ(audio.size(), 1u);
  EXPECT_EQ(audio[0].type, AUDIO_IN_STOP_RECORDING);
  EXPECT_FALSE(std::filesystem::exists(memo));
  EXPECT_FALSE(screen.recording());
  // Equality with a default note shows that the sound file name is gone too, not only the
  // recording state.
  EXPECT_EQ(screen.composing(), FieldNotes::Note{});
  EXPECT_EQ(get_current_window(), kNotesWindow);
  EXPECT_EQ(enter_text(screen), "Record");
  EXPECT_EQ(back_text(screen), "Back");

  // With text in the editor, the first Back only clears it and the second leaves the screen.
  // Neither one saves, so no notes file exists at the end.
  type(screen, "typed");
  tap_home();
  EXPECT_EQ(get_current_window(), kNotesWindow) << "Home waits while the editor holds text";
  tap_back();
  EXPECT_EQ(screen.selection_window().edit_text(), "");
  tap_back();
  EXPECT_EQ(get_current_window(), kDashboardWindow);
  EXPECT_FALSE(std::filesystem::exists(kNotesFile));
}

TEST_F(NotesScreenTest, TheArrowsStepThroughTheNotesAndBackToTheEditor) {
  const std::string outside = "/etc/passwd";
  // Three kinds of note: one with a memo inside the field's folder, one whose recording points
  // elsewhere and one without a recording. Only the first may offer Play.
  write_notes({stored("first", kFolder + "/" + memo_name(0)), stored("second", outside), stored("third")});
  NotesScreen& screen = open();
  tap_up();
  EXPECT_EQ(screen.view(), kNotesListView);
  // Notes are kept in file order with the newest last, so Up from the editor lands on index 2 of 0
  // to 2.
  EXPECT_EQ(screen.selected(), 2) << "the newest first";
  struct Step {
    bool up;
    int selected;
    const char* enter;
  };
  // Walks from index 2 to 0, tries to go further up and stays at 0, then returns to 2. Only index
  // 0 has a playable memo, hence the single label that differs.
  const Step steps[] = {
      {true, 1, "Enter"}, {true, 0, "Play"}, {true, 0, "Play"}, {false, 1, "Enter"}, {false, 2, "Enter"}};
  for (const Step& step : steps) {
    step.up ? tap_up() : tap_down();
    EXPECT_EQ(screen.selected(), step.selected);
    EXPECT_EQ(enter_text(screen), step.enter) << step.selected;
    EXPECT_EQ(screen.up_state(), step.selected != 0 ? 8 : 0);
  }
  // Goes from index 2 to 1, the note with the path outside the folder. Enter there must send
  // nothing to the audio queue.
  tap_up();
  EXPECT_EQ(box_text(screen).find("Sound File"), std::string::npos) << "a recording outside the folder is none";
  take_audio();
  tap_enter();
  EXPECT_TRUE(take_audio().empty());
  // The first Down reaches the last note, and the second goes past it into the editor, where no
  // note is selected and the index is -1.
  tap_down();
  tap_down();
  EXPECT_EQ(screen.view(), kNotesEditorView);
  EXPECT_EQ(screen.selected(), -1);
}

TEST_F(NotesScreenTest, ALongNoteWrapsAtItsWordsAndReadsWhole) {
  std::string words;
  while (words.size() < 250) words += "Wide WWW marks " + std::to_string(words.size()) + " ";
  // The loop stops at 259 characters, and the cut brings the text to 255, the same length as the
  // run of W below, which has no space to break at.
  const std::string note = words.substr(0, 255);
  std::string wide(255, 'W');
  for (const std::string& text : {note, wide}) {
    SCOPED_TRACE(text);
    write_notes({stored(text.c_str())});
    NotesScreen& screen = open();
    tap_up();
    ASSERT_EQ(screen.selected(), 0);
    screen.draw(surface_.cr());
    const TextBox& box = screen.text_box();
    // The whole note must fit, so the box may not report that it dropped any text.
    EXPECT_FALSE(box.cut());
    // The heading lines, then the note's lines, whole.
    std::string shown;
    // Wrapping at a word uses up the space at the break, so one is put back between lines. The run
    // of W is broken inside the word and its pieces are joined directly.
    for (int i = 0; i < box.line_count(); ++i) shown += box.line(i) + (text == note ? " " : "");
    if (text == note) shown.pop_back();
    // Compares only the end, because the date and position lines come before the note's own text.
    EXPECT_THAT(shown, testing::EndsWith(text));
    EXPECT_GT(box.line_count(), 6);
  }
}

TEST_F(NotesScreenTest, ARefusedUuidSavesAndRecordsNothing) {
  // Joined to ./data/ this uuid would lead to ./x, which is why both places are checked at the
  // end.
  NotesScreen& screen = open("../x");
  take_audio();
  take_popups();
  // The editor is empty, so Enter means Record here. After the text is typed, the same button
  // means Save and fails with the other message.
  tap_enter();
  EXPECT_EQ(take_popups(), (std::vector<std::string>{"Error creating voice memo file."}));
  EXPECT_TRUE(take_audio().empty());
  type_and_enter(screen, "lost");
  EXPECT_EQ(take_popups(), (std::vector<std::string>{"Error saving notes."}));
  EXPECT_EQ(screen.selection_window().edit_text(), "lost") << "kept for another try";
  EXPECT_FALSE(std::filesystem::exists("./data"));
  EXPECT_FALSE(std::filesystem::exists("./x"));
}

TEST_F(NotesScreenTest, AFullDriveRefusesTheNoteAndTheMemo) {
  NotesScreen& screen = open();
  // Posted after the window is open, so the limit has to be checked when Enter is tapped, not only
  // on opening.
  post_drive_use(96.0f);
  take_popups();
  tap_enter();
  EXPECT_EQ(take_popups(), (std::vector<std::string>{"Insufficient drive space for voice memo."}));
  EXPECT_FALSE(screen.recording());
  type_and_enter(screen, "full");
  EXPECT_EQ(take_popups(), (std::vector<std::string>{"Error saving notes."}));
  EXPECT_FALSE(std::filesystem::exists(kNotesFile));
  // A failed save leaves the editor in place, whereas a successful one would have switched to the
  // list.
  EXPECT_EQ(screen.view(), kNotesEditorView);
}

}  // namespace
}  // namespace Gui::test
