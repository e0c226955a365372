/*
 * Builds the names of field-map files, writes their title lines and judges existing files by their
 * content. A file is text lines up to one that begins "[Data]", followed by binary data. The
 * header comparison reads two files in step up to that line and tolerates differences under a
 * fixed set of keys. The two content checks load a file whole, within a size limit, and search for
 * the same line; one then runs a record reader over the rest. None of the functions keeps state
 * between calls.
 */
#include "fieldmap/field_map_file_names.h"

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "FieldMapData.pb.h"
#include "fieldmap/field_map_record.h"
#include "util/string_printf.h"

namespace {

struct KindTitle {
  const char* title;
  int format;
  int revision;
};

// The switch has no default, so a compiler can warn when a new kind is not handled. The last
// return serves values outside the enum.
KindTitle title_of(FieldMapFileKind kind) {
  switch (kind) {
    case FieldMapFileKind::kRowData:
      return {"[Field Map]", 16, 8};
    case FieldMapFileKind::kSidedress:
      return {"[Sidedress Field Map]", 1, 1};
    case FieldMapFileKind::kRecords:
      return {"[Field Map Data]", 30, 0};
    case FieldMapFileKind::kSummary:
      return {"[Field Summary]", 10, 0};
  }
  return {"", 0, 0};
}

constexpr std::size_t kHeaderLineBytes = 4096;  // 4095 characters and the terminating zero
// Bounds the comparison when two files agree for very long without a "[Data]" line.
constexpr int kMaxComparedLines = 8192;
constexpr std::string_view kDataLine = "[Data]";

// Keys whose values may change while a field is planted.
constexpr std::array<std::string_view, 9> kTolerantKeys = {"swath_control_start_delay",
                                                           "swath_control_stop_delay",
                                                           "down_force_system_enabled",
                                                           "down_force_inc_rate",
                                                           "down_force_vent_rate",
                                                           "lift_force_inc_rate",
                                                           "lift_force_vent_rate",
                                                           "clm_serial",
                                                           "clm_present"};
// Tolerated only when the stop before did not ask for strict comparison.
constexpr std::array<std::string_view, 3> kManualRateKeys = {"saved_liquid_manual_rate", "saved_manual_population",
                                                             "fertility_product_section_manual_rate"};

// Lets FilePtr close the file on every early return.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The file's bytes when it could be read whole in fewer than max_bytes.
std::optional<std::vector<uint8_t>> read_whole(const std::string& path, int64_t max_bytes) {
  const FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes;
  std::array<uint8_t, 65536> block{};
  for (;;) {
    const std::size_t got = std::fread(block.data(), 1, block.size(), file.get());
    bytes.insert(bytes.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
    // Tested after each block, so memory use stays within about one block of the limit however
    // large the file is. With a limit of 100,000, a file of exactly 100,000 bytes passes the first
    // block of 65,536 and is refused after the second.
    if (static_cast<int64_t>(bytes.size()) >= max_bytes) return std::nullopt;
    if (got < block.size()) break;
  }
  // A short read ends the loop both at the end of the file and on an error; this tells the two
  // apart, so a partly read file is not taken for a whole one.
  if (std::ferror(file.get()) != 0) return std::nullopt;
  return bytes;
}

// Where the binary part starts: after the line feed of the first line that
// begins "[Data]"; none without such a line.
std::optional<std::size_t> data_start(const std::vector<uint8_t>& bytes) {
  std::size_t line_start = 0;
  for (;;) {
    // Also covers an empty file, where there is nothing to search.
    if (line_start >= bytes.size()) return std::nullopt;
    const auto* end =
        static_cast<const uint8_t*>(std::memchr(bytes.data() + line_start, '\n', bytes.size() - line_start));
    // A last line without a line feed does not count, even if it reads "[Data]", because the
    // header was cut off there.
    if (end == nullptr) return std::nullopt;
    const std::size_t line_end = static_cast<std::size_t>(end - bytes.data());
    const std::string_view line(reinterpret_cast<const char*>(bytes.data()) + line_start, line_end - line_start);
    // Moved past the line feed before the test, so the value returned is already the first binary
    // byte. For "a=1\n[Data]\n" the second line starts at 4 and the result is 11, which may equal
    // the file's size when no data follows.
    line_start = line_end + 1;
    if (line.starts_with(kDataLine)) return line_start;
  }
}

// Both lines must carry the same key: "clm_serial=12" and "clm_serial=40" pass for "clm_serial",
// but "clm_serial=12" and "clm_present=1" pass for no key. It is a plain prefix test, so a longer
// key that begins with a listed one matches as well.
bool both_begin_with(std::string_view a, std::string_view b, std::string_view key) {
  return a.starts_with(key) && b.starts_with(key);
}

bool tolerated_difference(std::string_view a, std::string_view b, int strict) {
  for (std::string_view key : kTolerantKeys) {
    if (both_begin_with(a, b, key)) return true;
  }
  // A strict comparison stops here, so a changed manual rate then makes the headers differ.
  if (strict != 0) return false;
  for (std::string_view key : kManualRateKeys) {
    if (both_begin_with(a, b, key)) return true;
  }
  return false;
}

}  // namespace

std::string field_map_data_file_name(const std::string& folder, const std::string& uuid, int year, int month, int day,
                                     int n) {
  std::string name;
  // The widths are minimums: 2024, 5, 7 and 3 give "field_map_2024_05_07_003.dat", and a number
  // above 999 is printed in full.
  string_printf(&name, "%s/%s/%s_%d_%02d_%02d_%03d.%s", folder.c_str(), uuid.c_str(), "field_map", year, month, day, n,
                "dat");
  return name;
}

std::string field_summary_file_name(const std::string& folder, const std::string& uuid, int number, bool sidedress) {
  std::string name;
  // Number 12 gives "field_summary_0012.dat"; more than four digits are not cut.
  string_printf(&name, "%s/%s/%s_%04d.%s", folder.c_str(), uuid.c_str(),
                sidedress ? "sidedress_summary" : "field_summary", number, "dat");
  return name;
}

bool write_field_map_title(std::FILE* file, FieldMapFileKind kind) {
  const KindTitle title = title_of(kind);
  // Stops at the first line that fails. The stream is buffered, so true means the text was
  // accepted, and a disk error may show only at a later flush or close.
  return std::fprintf(file, "%s\n", title.title) > 0 && std::fprintf(file, "file_format=%d\n", title.format) > 0 &&
         std::fprintf(file, "file_revision=%d\n", title.revision) > 0;
}

bool headersMatch(const std::string& a, const std::string& b, int strict) {
  const FilePtr file_a(std::fopen(a.c_str(), "rb"));
  if (!file_a) return false;
  const FilePtr file_b(std::fopen(b.c_str(), "rb"));
  if (!file_b) return false;
  std::array<char, kHeaderLineBytes> line_a{};
  std::array<char, kHeaderLineBytes> line_b{};
  for (int pair = 0; pair < kMaxComparedLines; ++pair) {
    // Either file ending before its "[Data]" line makes the headers differ, even when all lines so
    // far agreed.
    if (std::fgets(line_a.data(), line_a.size(), file_a.get()) == nullptr ||
        std::fgets(line_b.data(), line_b.size(), file_b.get()) == nullptr) {
      return false;
    }
    // A zero byte ends a line early, as it ends the text of a C string.
    const std::string_view text_a(line_a.data());
    const std::string_view text_b(line_b.data());
    // Tested before the comparison, so the rest of the two "[Data]" lines need not be equal and
    // the binary part is not compared.
    if (both_begin_with(text_a, text_b, kDataLine)) return true;
    // A line longer than the buffer arrives in pieces. Only the first piece begins with the key,
    // so a difference further along is not tolerated under that key.
    if (text_a != text_b && !tolerated_difference(text_a, text_b, strict)) return false;
  }
  return false;
}

bool field_map_records_complete(const std::string& path, int64_t max_bytes) {
  const std::optional<std::vector<uint8_t>> bytes = read_whole(path, max_bytes);
  if (!bytes) return false;
  const std::optional<std::size_t> start = data_start(*bytes);
  if (!start) return false;
  // The reader works on a view into bytes, which must therefore stay alive and unchanged until the
  // loop ends. The offset may equal the size, which gives a valid empty view.
  FieldMapRecordReader reader(std::span<const uint8_t>(*bytes).subspan(*start));
  veltrin::protobuf::FieldMapDataSet set;
  for (;;) {
    // One message object is reused for all records; only the status matters here, and the decoded
    // content is not looked at.
    const FieldMapRecordReader::Status status = reader.next(set);
    if (status == FieldMapRecordReader::Status::kEnd) return true;
    if (status == FieldMapRecordReader::Status::kBad) return false;
  }
}

bool field_map_header_missing(const std::string& path, int64_t max_bytes) {
  const std::optional<std::vector<uint8_t>> bytes = read_whole(path, max_bytes);
  // An empty file that could be read has no such line and gives true when max_bytes is positive.
  // False alone does not prove a header, since it also stands for a file that was not read.
  return bytes && !data_start(*bytes);
}
