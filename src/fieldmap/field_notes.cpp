/*
 * Keeps a field's notes as "key=value" lines in one text file per field, and picks file names for
 * voice memos. Saving turns a note into a block of lines and appends it. Reading feeds the file in
 * chunks to a Reader, which puts lines together across chunk borders and builds notes from them
 * until finish() hands them over. A date_time line begins a note and the lines after it fill that
 * note, so the order in which a block is written matters to the reader.
 */
#include "fieldmap/field_notes.h"

#include <glib.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/store/uuid_text.h"
#include "config/field_data/field_map_folder.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "platform/local_time.h"
#include "util/string_printf.h"

namespace FieldNotes {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

// Guards the notes files of every field; a save only ever tries it.
std::mutex notes_file_mutex;

bool printable(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x20 && byte < 0x7F;
}

// The value up to its first character that is not printable ASCII.
std::string_view printable_prefix(std::string_view value) {
  std::size_t end = 0;
  while (end < value.size() && printable(value[end])) ++end;
  return value.substr(0, end);
}

int64_t integer_of(std::string_view value) {
  // Copied because strtoll needs a terminating zero, which a view does not promise. Text without a
  // leading number gives 0.
  const std::string text(value);
  return static_cast<int64_t>(std::strtoll(text.c_str(), nullptr, 10));
}

double coordinate_of(std::string_view value) {
  const std::string text(value);
  // Reads "." as the decimal point whatever the locale; infinities and NaN become 0.
  const double number = g_ascii_strtod(text.c_str(), nullptr);
  return std::isfinite(number) ? number : 0.0;
}

// Control characters as blanks.
std::string one_line(const std::string& text) {
  std::string line = text;
  for (char& c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return line;
}

std::string coordinate_text(double value) {
  char text[G_ASCII_DTOSTR_BUF_SIZE];
  // Uses "." in every locale, to match coordinate_of. -93.123456 is written as -93.12346.
  return g_ascii_formatd(text, sizeof text, "%.5f", value);
}

}  // namespace

Reader::Reader(std::string uuid) : uuid_(std::move(uuid)) {}

void Reader::feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view chunk = bytes.substr(0, end);
    if (!line_full_) {
      // Never negative, as no more than the room left is ever appended. Whatever exceeds
      // kMaxLineBytes is dropped up to the next newline, and the cut line is still used.
      const std::size_t room = kMaxLineBytes - line_.size();
      line_.append(chunk.substr(0, room));
      line_full_ = chunk.size() > room;
    }
    // No newline yet: the part stays in line_ and the next feed goes on with it.
    if (end == std::string_view::npos) return;
    take_line(line_);
    line_.clear();
    line_full_ = false;
    bytes.remove_prefix(end + 1);
  }
}

std::vector<Note> Reader::finish() {
  // A last line without a newline counts as well. Afterwards the reader is empty and can be fed
  // again.
  if (!line_.empty()) take_line(line_);
  line_.clear();
  line_full_ = false;
  std::vector<Note> notes(std::make_move_iterator(notes_.begin()), std::make_move_iterator(notes_.end()));
  notes_.clear();
  return notes;
}

void Reader::take_line(std::string_view line) {
  if (line.empty() || line.front() == '#') return;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view key = line.substr(0, equals);
  // Printable ASCII only, so the carriage return of a line ending in CR LF is cut off here.
  const std::string_view value = printable_prefix(line.substr(equals + 1));
  if (key == "date_time") {
    notes_.emplace_back().date_time = value;
    // Drops the oldest note, so a long file yields its last kMaxKeptNotes notes while memory stays
    // bounded.
    if (notes_.size() > kMaxKeptNotes) notes_.pop_front();
    return;
  }
  // Lines before the first date_time belong to no note and are ignored.
  if (notes_.empty()) return;
  Note& note = notes_.back();
  if (key == "date_time_value") {
    note.time = integer_of(value);
  } else if (key == "longitude") {
    note.longitude = coordinate_of(value);
  } else if (key == "latitude") {
    note.latitude = coordinate_of(value);
  } else if (key == "recording") {
    take_recording(uuid_, value, &note);
  } else if (key == "notes") {
    note.text = value;
  }
}

std::vector<Note> parse(std::string_view bytes, const std::string& uuid) {
  Reader reader(uuid);
  reader.feed(bytes);
  return reader.finish();
}

std::vector<Note> read(const std::string& uuid) {
  const std::string path = FieldConfig::field_folder_file(uuid, kNotesFileName);
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    debug_printf(DLOG_TS "Error opening notes file %s\n", get_current_time_us(),
                 path.empty() ? "(no field folder)" : path.c_str());
    return {};
  }
  Reader reader(uuid);
  std::string chunk(kReadChunk, '\0');
  std::size_t got = 0;
  while ((got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) reader.feed(std::string_view(chunk.data(), got));
  std::fclose(file);
  return reader.finish();
}

void take_recording(const std::string& uuid, std::string_view value, Note* note) {
  note->recording.clear();
  note->sound_file.clear();
  const std::size_t slash = value.rfind('/');
  // The recording is accepted only when it equals the path that this field's own folder gives for
  // its file name. A path into another folder, or one without a slash, leaves both members empty.
  if (slash == std::string_view::npos) return;
  const std::string_view name = value.substr(slash + 1);
  const std::string inside = FieldConfig::field_folder_file(uuid, name);
  if (inside.empty() || inside != value) return;
  note->recording = inside;
  note->sound_file = name;
}

std::string block(const Note& note) {
  std::string text;
  // Has to stay first: take_line opens a new note at this key and would put lines written before
  // it into the previous note.
  string_appendf(&text, "date_time=%s\n", one_line(note.date_time).c_str());
  string_appendf(&text, "date_time_value=%" PRId64 "\n", note.time);
  string_appendf(&text, "longitude=%s\n", coordinate_text(note.longitude).c_str());
  string_appendf(&text, "latitude=%s\n", coordinate_text(note.latitude).c_str());
  string_appendf(&text, "recording=%s\n", one_line(note.recording).c_str());
  string_appendf(&text, "notes=%s\n", one_line(note.text).c_str());
  return text;
}

std::string ctime_text(std::time_t time) {
  // The trailing line break of ctime-style text is taken off, as one_line would turn it into a
  // blank at the end of date_time.
  std::string line = local_ctime_text(time);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

bool append(const veltrin::protobuf::FieldConfig& field, const Note& note, float drive_used_percent) {
  // A drive at exactly the limit is still accepted.
  if (drive_used_percent > kMaxDriveUsedPercent) {
    debug_printf(DLOG_TS "Insufficient drive space on %s for notes (%.0f%% used).\n", get_current_time_us(), ".",
                 static_cast<double>(drive_used_percent));
    return false;
  }
  // Only tried, so a save gives up with false while another holds the file and does not keep its
  // caller waiting.
  const std::unique_lock lock(notes_file_mutex, std::try_to_lock);
  if (!lock.owns_lock()) {
    debug_printf(DLOG_TS "Error acquiring lock for the user notes file.\n", get_current_time_us());
    return false;
  }
  if (!FieldConfig::is_uuid_text(field.uuid())) {
    debug_printf(DLOG_TS "Notes not saved: the field has no usable folder name.\n", get_current_time_us());
    return false;
  }
  if (!FieldConfig::field_map_directory(field, nullptr, nullptr)) return false;
  const std::string path = FieldConfig::field_folder_file(field.uuid(), kNotesFileName);
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) {
    debug_printf(DLOG_TS "Error opening notes file %s\n", get_current_time_us(), path.c_str());
    return false;
  }
  const std::string text = block(note);
  // The flush brings out write errors that buffering would hide. The file is closed whatever the
  // outcome, and the note counts as saved only when both steps succeeded.
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) debug_printf(DLOG_TS "Error writing notes file %s\n", get_current_time_us(), path.c_str());
  return written && closed;
}

bool name_voice_memo(const veltrin::protobuf::FieldConfig& field, const std::tm& day, float drive_used_percent,
                     std::string* path, std::string* message) {
  // Cleared first, because some failures give no text: with an unusable uuid or with every counter
  // taken, the result is false and the message stays empty.
  message->clear();
  if (drive_used_percent > kMaxDriveUsedPercent) {
    debug_printf(DLOG_TS "Insufficient drive space on %s for voice recording (%.0f%% used).\n", get_current_time_us(),
                 ".", static_cast<double>(drive_used_percent));
    *message = "Insufficient drive space for voice memo.";
    return false;
  }
  if (!FieldConfig::is_uuid_text(field.uuid())) return false;
  if (!g_file_test(kFieldMapDataFolder, G_FILE_TEST_IS_DIR) && !g_file_test(".", G_FILE_TEST_IS_DIR)) {
    debug_printf(DLOG_TS "Data logging directory (%s) does not exist.\n", get_current_time_us(), ".");
    *message = "Data directory does not exist.";
    return false;
  }
  if (!FieldConfig::field_map_directory(field, nullptr, nullptr)) {
    *message = "Error creating data directory.";
    return false;
  }
  // The first free number of the day is used. With tm_year 124, tm_mon 2 and tm_mday 5, counter 0
  // gives note_2024_03_05_000.wav, and if that exists the next try ends in _001.wav.
  for (int counter = 0; counter <= kMaxMemoCounter; ++counter) {
    std::string name;
    string_printf(&name, "%s_%d_%02d_%02d_%03d.%s", "note", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday, counter,
                  "wav");
    std::string candidate = FieldConfig::field_folder_file(field.uuid(), name);
    // The name is only looked up, not reserved: until the caller creates the file, another call
    // returns the same path.
    if (!g_file_test(candidate.c_str(), G_FILE_TEST_EXISTS)) {
      *path = std::move(candidate);
      return true;
    }
  }
  return false;
}

}  // namespace FieldNotes
