// The operator's notes of a field: "./data/<uuid>/notes.txt", only ever
// appended to, one block of six "key=value" lines per note (date_time,
// date_time_value, longitude, latitude, recording, notes), and the voice
// memos "note_YYYY_MM_DD_NNN.wav" beside it. The file is outside bytes:
// the reader takes lines of any length and any number of notes (keeping
// the newest kMaxKeptNotes), and a recording counts only when it names a
// file in that field's folder. Nothing is read or written for a uuid that
// fails is_uuid_text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace veltrin::protobuf {
class FieldConfig;
}

namespace FieldNotes {

inline constexpr char kNotesFileName[] = "notes.txt";
inline constexpr std::size_t kMaxKeptNotes = 10000;
// The bytes of a line that count; the rest of a longer line is skipped.
inline constexpr std::size_t kMaxLineBytes = 4096;
inline constexpr int kMaxMemoCounter = 99999;
// Above this share of the data drive in use nothing is saved or recorded.
inline constexpr float kMaxDriveUsedPercent = 95.0f;

struct Note {
  int64_t time = 0;  // seconds since 1970; key date_time_value
  double latitude = 0.0;
  double longitude = 0.0;
  std::string date_time;   // the ctime text of the moment, without its line end
  std::string text;        // key notes
  std::string sound_file;  // the recording's file name, as shown
  std::string recording;   // its path; empty: none
  bool operator==(const Note&) const = default;
};

// Takes the file's bytes in chunks of any size. A line beginning with '#'
// or without '=' is skipped; the key ends at the first '=', the value at
// its first character that is not printable ASCII. date_time starts a
// note; the other keys fill the last one and are ignored before the first.
class Reader {
 public:
  // The uuid of the field whose folder the file lies in.
  explicit Reader(std::string uuid);
  void feed(std::string_view bytes);
  // The notes in file order, a last line without its line end included.
  std::vector<Note> finish();

 private:
  void take_line(std::string_view line);

  std::string uuid_;
  std::string line_;
  bool line_full_ = false;
  std::deque<Note> notes_;
};

std::vector<Note> parse(std::string_view bytes, const std::string& uuid);

// The notes of the field's file; empty, with a debug-log line, when the
// uuid is refused or the file cannot be opened.
std::vector<Note> read(const std::string& uuid);

// The value of a recording line as kept: its path and file name when it
// names a plain file in the field's folder, else both empty.
void take_recording(const std::string& uuid, std::string_view value, Note* note);

// The note's six lines. Control characters of the texts become blanks, so
// a note stays one block.
std::string block(const Note& note);

// "%a %b %e %H:%M:%S %Y" of the local time, as ctime gives it without the
// line end.
std::string ctime_text(std::time_t time);

// Appends the note's block to the field's file, making "./data" and the
// field's folder when missing. Never waits: false, with a debug-log line,
// when the drive is too full, another save holds the file, the uuid is
// refused, a folder cannot be made, or the file cannot be opened or written.
bool append(const veltrin::protobuf::FieldConfig& field, const Note& note, float drive_used_percent);

// The path of a new voice memo of the field for the local date `day`: the
// first "./data/<uuid>/note_YYYY_MM_DD_NNN.wav" that does not exist, the
// folders made. False with the untranslated message to show (empty when the
// uuid is refused or every counter is taken).
bool name_voice_memo(const veltrin::protobuf::FieldConfig& field, const std::tm& day, float drive_used_percent,
                     std::string* path, std::string* message);

}  // namespace FieldNotes
