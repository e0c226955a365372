// The notes file of a field and its voice memo names: the six-line blocks
// appended byte for byte, the reader on damaged and long files, recordings
// kept only inside the field's folder, and nothing saved for a refused
// uuid or a full drive.
#include "fieldmap/field_notes.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

constexpr char kUuid[] = "6f1c2a9e-0b3d-4e5f-8a7b-1c2d3e4f5a6b";
// A well-formed uuid of another field, so that its folder is refused for not being this field's,
// not for its form.
constexpr char kOtherUuid[] = "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9";
const std::string kFolder = std::string("./data/") + kUuid;
const std::string kMemo = kFolder + "/note_2023_11_14_000.wav";

veltrin::protobuf::FieldConfig field_of(const std::string& uuid) {
  veltrin::protobuf::FieldConfig field;
  field.set_uuid(uuid);
  return field;
}

// Builds the note the reader is expected to return. sound_file is derived, not passed: it is the
// part of the recording after the last slash, so kMemo gives note_2023_11_14_000.wav. Mind the
// order of the last two parameters: longitude comes before latitude.
FieldNotes::Note note(const std::string& date_time, int64_t time, const std::string& text,
                      const std::string& recording = "", double longitude = 0.0, double latitude = 0.0) {
  FieldNotes::Note result;
  result.date_time = date_time;
  result.time = time;
  result.text = text;
  result.longitude = longitude;
  result.latitude = latitude;
  result.recording = recording;
  if (!recording.empty()) result.sound_file = recording.substr(recording.rfind('/') + 1);
  return result;
}

// Feeds the reader in pieces of chunk bytes, the last one shorter if need be, then collects the
// notes with finish(). The chunk must be above 0, or the loop would never advance. Empty input
// calls finish() without any feed().
std::vector<FieldNotes::Note> parse_in_pieces(const std::string& bytes, std::size_t chunk) {
  FieldNotes::Reader reader(kUuid);
  for (std::size_t at = 0; at < bytes.size(); at += chunk) reader.feed(std::string_view(bytes).substr(at, chunk));
  return reader.finish();
}

class NotesFileTest : public ::testing::Test {
 protected:
  // Clears the log after each test, so lines logged by one do not show up in the next.
  void TearDown() override { take_log_lines(); }
  TempDir dir_;
  // Takes its path from dir_, so it must be declared after it. Members are destroyed in reverse
  // order, which ends the use of the folder before the TempDir itself goes.
  ScopedWorkingDir cwd_{dir_.path()};
};

TEST_F(NotesFileTest, SavedNotesAreAppendedAsSixLineBlocksAndReadBack) {
  // The coordinates have at most five decimals, the number the file keeps. With more, the
  // comparison after reading back would fail.
  const FieldNotes::Note first = note("Tue Nov 14 22:13:20 2023", 1'700'000'000, "Wet spot", kMemo, -93.12346, 41.5);
  // Covers the sparse case: no text, no recording and -0.00001, the smallest step from zero that
  // five decimals can hold.
  const FieldNotes::Note second = note("Tue Nov 14 22:20:00 2023", 1'700'000'400, "", "", 7.0, -0.00001);
  ASSERT_TRUE(FieldNotes::append(field_of(kUuid), first, 50.0f));
  // Read between the two appends, to show later that the first block's bytes were not touched by
  // the second.
  const std::string one_block = read_file_text(kFolder + "/notes.txt");
  ASSERT_TRUE(FieldNotes::append(field_of(kUuid), second, 95.0f)) << "95 % is not above the limit";
  const std::string expected_first =
      "date_time=Tue Nov 14 22:13:20 2023\n"
      "date_time_value=1700000000\n"
      "longitude=-93.12346\n"
      "latitude=41.50000\n"
      "recording=" + kMemo + "\n"
      "notes=Wet spot\n";
  const std::string expected_second =
      "date_time=Tue Nov 14 22:20:00 2023\n"
      "date_time_value=1700000400\n"
      "longitude=7.00000\n"
      "latitude=-0.00001\n"
      "recording=\n"
      "notes=\n";
  EXPECT_EQ(one_block, expected_first);
  EXPECT_EQ(read_file_text(kFolder + "/notes.txt"), expected_first + expected_second) << "appended, never rewritten";
  EXPECT_EQ(FieldNotes::read(kUuid), (std::vector<FieldNotes::Note>{first, second}));
}

TEST_F(NotesFileTest, ControlCharactersOfATextStayInsideItsLine) {
  // Written as it is, the line feed would start a new line in the file that reads as a recording
  // key. The line feed and the tab each become a space, so the text stays one value.
  ASSERT_TRUE(FieldNotes::append(field_of(kUuid), note("d", 1, "line one\nrecording=/etc/passwd\tend"), 0.0f));
  const std::vector<FieldNotes::Note> read = FieldNotes::read(kUuid);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "line one recording=/etc/passwd end");
  EXPECT_EQ(read[0].recording, "");
}

TEST_F(NotesFileTest, TheReaderTakesWhatItCanOfDamagedFiles) {
  // Far longer than a line may be, and also than the 700-byte chunks used below.
  const std::string long_text(5000, 'x');
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<FieldNotes::Note> notes;
  };
  // In the case of the long line, the key "notes=" takes 6 of the kMaxLineBytes, so the text kept
  // is that much shorter. The rest of the line is dropped together with the date_time=B at its
  // end, which must not start a second note.
  const std::vector<Case> cases = {
      {"empty", "", {}},
      {"keys before the first date_time are ignored", "notes=orphan\ndate_time=A\nnotes=kept\n", {note("A", 0, "kept")}},
      {"comments, lines without '=' and unknown keys are skipped",
       "# note\ndate_time=A\nno equals sign\ncolour=red\n#notes=hidden\nnotes=shown\n", {note("A", 0, "shown")}},
      {"a value ends at a tab, a CR or a byte above 127",
       "date_time=A\r\nnotes=caf\xC3\xA9 au lait\ndate_time=B\nnotes=one\ttwo\n", {note("A", 0, "caf"), note("B", 0, "one")}},
      {"a partial block at the end keeps what it has", "date_time=A\ndate_time_value=12\nlongitude=1.5\nnot", [] {
         // The input breaks off in "not", which has no equals sign and is ignored. The values read
         // before it stay in the note.
         FieldNotes::Note partial = note("A", 12, "");
         partial.longitude = 1.5;
         return std::vector<FieldNotes::Note>{partial};
       }()},
      {"a last line without its line end counts", "date_time=A\nnotes=last", {note("A", 0, "last")}},
      {"a long line stays one line", "date_time=A\nnotes=" + long_text + "date_time=B\n",
       {note("A", 0, long_text.substr(0, FieldNotes::kMaxLineBytes - 6))}},
      {"unreadable numbers are 0", "date_time=A\ndate_time_value=soon\nlatitude=nan\nlongitude=inf\n", {note("A", 0, "")}},
      {"a recording in the field's folder is kept", "date_time=A\nrecording=" + kMemo + "\n", {note("A", 0, "", kMemo)}},
  };
  for (const Case& c : cases) {
    // Every input is read three ways with the same result expected. Byte by byte, each key, value
    // and line end is split between feeds; with 700 bytes, the long line spans several chunks.
    EXPECT_EQ(FieldNotes::parse(c.bytes, kUuid), c.notes) << c.what;
    EXPECT_EQ(parse_in_pieces(c.bytes, 1), c.notes) << c.what << ", fed byte by byte";
    EXPECT_EQ(parse_in_pieces(c.bytes, 700), c.notes) << c.what << ", fed in 700-byte chunks";
  }
}

TEST_F(NotesFileTest, ARecordingOutsideTheFieldsFolderIsNoRecording) {
  // In order: a bare name, the folder without a file name, an absolute path, a step up out of the
  // folder, a subfolder, another field's folder, the right folder without its leading "./", and
  // the parent folder as the name.
  const std::string refused[] = {
      "note_2023_11_14_000.wav",
      kFolder + "/",
      "/etc/passwd",
      kFolder + "/../x.wav",
      kFolder + "/sub/x.wav",
      std::string("./data/") + kOtherUuid + "/note_2023_11_14_000.wav",
      "data/" + std::string(kUuid) + "/note_2023_11_14_000.wav",
      kFolder + "/..",
  };
  for (const std::string& value : refused) {
    const std::vector<FieldNotes::Note> read = FieldNotes::parse("date_time=A\nrecording=" + value + "\n", kUuid);
    // A refused recording costs only the recording: the note itself is still read.
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].recording, "") << value;
    EXPECT_EQ(read[0].sound_file, "") << value;
  }
}

TEST_F(NotesFileTest, EveryNoteOfALongFileIsRead) {
  std::string bytes;
  for (int i = 0; i < 400; ++i) {
    // A block is six lines, so 400 notes make 2400. The counter goes into both the time and the
    // text, so the last note can be recognised.
    bytes += FieldNotes::block(note("A", i, "note " + std::to_string(i)));
  }
  std::filesystem::create_directories(kFolder);
  write_file_text(kFolder + "/notes.txt", bytes);
  const std::vector<FieldNotes::Note> read = FieldNotes::read(kUuid);
  ASSERT_EQ(read.size(), 400u) << "2400 lines";
  EXPECT_EQ(read.back().text, "note 399");
  EXPECT_EQ(read.back().time, 399);
}

TEST_F(NotesFileTest, AMissingFileGivesNoNotesAndALogLine) {
  // Empties the log first, so the single line expected below must come from this read.
  take_log_lines();
  EXPECT_TRUE(FieldNotes::read(kUuid).empty());
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"Error opening notes file " + kFolder + "/notes.txt"}));
}

TEST_F(NotesFileTest, NothingIsSavedOrNamedForARefusedUuidOrAFullDrive) {
  // An empty uuid, dots and slashes each fail for appending, naming and reading alike, at 0 %
  // drive use, so the drive cannot be the reason.
  for (const char* uuid : {"../x", "", "..", "6f1c2a9e/../../x", "./data"}) {
    EXPECT_FALSE(FieldNotes::append(field_of(uuid), note("A", 1, "text"), 0.0f)) << uuid;
    std::string path;
    std::string message;
    std::tm day{};
    EXPECT_FALSE(FieldNotes::name_voice_memo(field_of(uuid), day, 0.0f, &path, &message)) << uuid;
    // A refused uuid leaves the message empty. Only the full drive, further below, supplies a text
    // of its own.
    EXPECT_EQ(message, "") << uuid;
    EXPECT_TRUE(FieldNotes::read(uuid).empty()) << uuid;
  }
  // Now the uuid is good and 96 % is the only reason to refuse. The empty folder tree then covers
  // the refused uuids above as well: not even ./data was created.
  EXPECT_FALSE(FieldNotes::append(field_of(kUuid), note("A", 1, "text"), 96.0f));
  EXPECT_TRUE(folder_tree(dir_.path()).empty()) << "nothing was made";
  std::string path;
  std::string message;
  std::tm day{};
  EXPECT_FALSE(FieldNotes::name_voice_memo(field_of(kUuid), day, 96.0f, &path, &message));
  EXPECT_EQ(message, "Insufficient drive space for voice memo.");
  EXPECT_TRUE(folder_tree(dir_.path()).empty());
}

TEST_F(NotesFileTest, AVoiceMemoTakesTheFirstFreeCounterOfTheDay) {
  std::tm day{};
  day.tm_year = 2023 - 1900;
  // tm_mon counts from 0, so 10 is November, which appears as 11 in the file names.
  day.tm_mon = 10;
  day.tm_mday = 4;
  std::filesystem::create_directories(kFolder);
  // Counters 000 and 001 are taken on the 4th. The 002 belongs to the 3rd and must not count, so
  // the free name is 002 of the 4th.
  for (const char* taken : {"note_2023_11_04_000.wav", "note_2023_11_04_001.wav", "note_2023_11_03_002.wav"}) {
    write_file_text(kFolder + "/" + taken, "RIFF");
  }
  std::string path;
  std::string message;
  // 95 % is still accepted here, the same limit as for appending a note.
  ASSERT_TRUE(FieldNotes::name_voice_memo(field_of(kUuid), day, 95.0f, &path, &message));
  EXPECT_EQ(path, kFolder + "/note_2023_11_04_002.wav");
  EXPECT_EQ(message, "");
}

TEST_F(NotesFileTest, NamingAMemoMakesTheFieldsFolder) {
  std::string path;
  std::string message;
  std::tm day{};
  // A January date, to check that the month becomes 01, with both the offset and the leading zero.
  day.tm_year = 2024 - 1900;
  day.tm_mon = 0;
  day.tm_mday = 31;
  ASSERT_TRUE(FieldNotes::name_voice_memo(field_of(kUuid), day, 0.0f, &path, &message));
  EXPECT_EQ(path, kFolder + "/note_2024_01_31_000.wav");
  // The folder did not exist before the call, so naming the memo is what created it.
  EXPECT_TRUE(std::filesystem::is_directory(kFolder));
}

}  // namespace
