// The notes file reader on any bytes, fed whole and in two chunks split
// where the first byte says: both give the same notes; every value is
// printable ASCII; a kept recording lies in the field's folder; and the
// notes written back as blocks read back as written.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fieldmap/field_notes.h"

namespace {

constexpr char kUuid[] = "6f1c2a9e-0b3d-4e5f-8a7b-1c2d3e4f5a6b";

bool printable(const std::string& text) {
  for (const char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

std::string blocks(const std::vector<FieldNotes::Note>& notes) {
  std::string text;
  for (const FieldNotes::Note& note : notes) text += FieldNotes::block(note);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = bytes.size() * data[0] / 255;
  const std::vector<FieldNotes::Note> whole = FieldNotes::parse(bytes, kUuid);
  FieldNotes::Reader reader(kUuid);
  reader.feed(bytes.substr(0, split));
  reader.feed(bytes.substr(split));
  if (reader.finish() != whole) std::abort();
  const std::string folder = std::string("./data/") + kUuid + "/";
  for (const FieldNotes::Note& note : whole) {
    if (!printable(note.date_time) || !printable(note.text) || !printable(note.recording)) std::abort();
    if (!note.recording.empty() && note.recording != folder + note.sound_file) std::abort();
    if (note.sound_file.find('/') != std::string::npos) std::abort();
  }
  const std::vector<FieldNotes::Note> once = FieldNotes::parse(blocks(whole), kUuid);
  if (once.size() != whole.size()) std::abort();
  const std::string written = blocks(once);
  if (blocks(FieldNotes::parse(written, kUuid)) != written) std::abort();
  return 0;
}
