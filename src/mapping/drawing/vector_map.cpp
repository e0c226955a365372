// Reading, cutting back and appending the ".vec" file. Every count is
// checked against the bytes the file really holds before anything is read
// or allocated for it.
#include "mapping/drawing/vector_map.h"

#include <unistd.h>

#include <algorithm>
#include <cinttypes>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/byte_buffer.h"

namespace veltrin::mapping {
namespace {

constexpr int64_t kWordBytes = 4;
constexpr int64_t kPointBytes = 8;
// Points read from the file in one go.
constexpr uint32_t kReadChunkPoints = 4096;

bool read_word(std::FILE* file, uint32_t& value) {
  uint8_t bytes[kWordBytes];
  // A short read leaves value untouched.
  if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
  ::ByteBuffer(bytes, sizeof bytes, ::ByteBuffer::LittleEndian) >> value;
  return true;
}

// Appends count points read from file to line; false when they cannot all be read.
bool read_points(std::FILE* file, uint32_t count, std::vector<MapPoint>& line) {
  std::vector<uint8_t> bytes;
  line.reserve(count);
  while (count > 0) {
    // Reading in pieces keeps the buffer at 32 KiB or less: 10000 points are read as 4096, 4096
    // and 1808.
    const uint32_t chunk = std::min(count, kReadChunkPoints);
    bytes.resize(static_cast<std::size_t>(chunk) * kPointBytes);
    // A piece that falls short is dropped whole, while the pieces before it stay in line. The
    // caller therefore takes the progress from line.size().
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return false;
    ::ByteBuffer view(bytes.data(), static_cast<uint32_t>(bytes.size()), ::ByteBuffer::LittleEndian);
    for (uint32_t i = 0; i < chunk; ++i) {
      MapPoint point;
      view >> point.x >> point.y;
      line.push_back(point);
    }
    count -= chunk;
  }
  return true;
}

int point_total(const std::vector<std::vector<MapPoint>>& lines) {
  std::size_t total = 0;
  for (const std::vector<MapPoint>& line : lines) total += line.size();
  return static_cast<int>(total);
}

}  // namespace

// Mode "a+b" creates a missing file, allows reads anywhere and puts each write at the end. The
// open uses path_, which is declared before file_ and so is already set.
VectorMap::VectorMap(std::string path) : path_(std::move(path)), file_(std::fopen(path_.c_str(), "a+b")) {}

// finish_line removes the front entry each time, which is what ends the loop.
VectorMap::~VectorMap() {
  while (!active_.empty()) finish_line(&active_.front());
}

bool VectorMap::load() {
  std::FILE* file = file_.get();
  if (file == nullptr) {
    debug_printf(DLOG_TS "VectorMap: Cannot open %s; keeping lines in memory only\n", get_current_time_us(),
                 path_.c_str());
    return false;
  }
  // Seeking to the end gives the size that later bounds every record count; the second seek
  // returns to the version word.
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  const int64_t size = std::ftell(file);
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) return false;
  if (size < kWordBytes) {
    // Empty, or a version word cut short: nothing to load.
    state_ = FileState::kWritable;
    if (size > 0) cut_back(0);
    return true;
  }
  uint32_t version = 0;
  if (!read_word(file, version)) return false;
  if (version != kVectorMapVersion) {
    // The state is still something else on the first mismatch only, so repeated loads don't log it
    // again.
    if (state_ != FileState::kForeign) {
      debug_printf(DLOG_TS
                   "VectorMap: %s is of version %u, not %u; leaving it untouched and keeping lines in "
                   "memory only\n",
                   get_current_time_us(), path_.c_str(), static_cast<unsigned>(version),
                   static_cast<unsigned>(kVectorMapVersion));
    }
    state_ = FileState::kForeign;
    return false;
  }
  state_ = FileState::kWritable;
  // Memory is replaced only once the version has matched. Clearing active_ ends the validity of
  // handles from start_line.
  lines_.clear();
  active_.clear();
  return load_records(size);
}

bool VectorMap::load_records(int64_t size) {
  std::FILE* file = file_.get();
  int64_t position = kWordBytes;
  int64_t whole_end = position;
  int points_read = 0;
  int lines_read = 0;
  // One to three bytes at the end can't hold a count, so they end the loop and are cut off below.
  while (size - position >= kWordBytes) {
    uint32_t count = 0;
    if (!read_word(file, count)) break;
    position += kWordBytes;
    std::vector<MapPoint>& line = lines_.emplace_back();
    // Dividing what is left by the point size checks the count without multiplying it. With 22
    // bytes left, 2 points fit, so a count of 5 is cut to 2 and a huge count reserves no more than
    // the file can fill.
    const int64_t available = (size - position) / kPointBytes;
    const bool cut = count > available;
    const auto readable = static_cast<uint32_t>(cut ? available : count);
    const bool read = read_points(file, readable, line);
    // Advances by the points really stored, which after a failed read can be fewer than asked for.
    position += static_cast<int64_t>(line.size()) * kPointBytes;
    points_read += static_cast<int>(line.size());
    if (cut || !read) {
      cut_back(whole_end);
      return false;
    }
    // Moves only past a complete record, so a cut here never leaves half a record in the file.
    whole_end = position;
    ++lines_read;
  }
  // Reached with leftover bytes too short for a count, or when a count could not be read. The
  // whole records are all in memory, so the load still succeeds.
  if (whole_end < size) {
    cut_back(whole_end);
    return true;
  }
  if (lines_read == 0) return true;
  debug_printf(DLOG_TS "VectorMap: Loaded vector map (%d points, %d polys) into memory (%d points, %u polys)\n",
               get_current_time_us(), points_read, lines_read, point_total(lines_),
               static_cast<unsigned>(lines_.size()));
  return true;
}

void VectorMap::cut_back(int64_t size) {
  // Flushed first, so that no buffered output can land in the file after the cut.
  std::fflush(file_.get());
  if (::ftruncate(fileno(file_.get()), static_cast<off_t>(size)) != 0) {
    debug_printf(DLOG_TS "VectorMap: Cannot cut %s back to its last whole record; keeping lines in memory only\n",
                 get_current_time_us(), path_.c_str());
    // From here append_record refuses to write, as a record placed after a broken one could not be
    // found again by load_records.
    state_ = FileState::kForeign;
    return;
  }
  debug_printf(DLOG_TS "VectorMap: Cut %s back to its last whole record (%" PRId64 " bytes)\n", get_current_time_us(),
               path_.c_str(), size);
}

ActiveLine* VectorMap::start_line() {
  if (opt::d_planted_map != 0) {
    debug_printf(DLOG_TS "VectorMap: Starting polygon (%d already active, %d total)\n", get_current_time_us(),
                 static_cast<int>(active_.size()), static_cast<int>(lines_.size()));
  }
  // A list never moves its elements, so this address holds while other lines start and finish.
  return &active_.emplace_back();
}

void VectorMap::finish_line(ActiveLine* line) {
  // Handles are matched by address and not dereferenced, so null or an unknown pointer simply
  // finds nothing.
  const auto found =
      std::find_if(active_.begin(), active_.end(), [line](const ActiveLine& candidate) { return &candidate == line; });
  if (found == active_.end()) return;
  if (opt::d_planted_map != 0) {
    debug_printf(DLOG_TS "VectorMap: Finishing polygon (%d displayed, %d saved)\n", get_current_time_us(),
                 static_cast<int>(found->displayed.size()), static_cast<int>(found->saved.size()));
  }
  found->saved.shrink_to_fit();
  // The saved points are moved out before the entry is erased, and the record is written from
  // their new place in lines_. The displayed trail goes with the entry.
  lines_.push_back(std::move(found->saved));
  active_.erase(found);
  append_record(lines_.back());
}

// The argument must not be this map's own lines(), because push_back may move that storage during
// the loop.
void VectorMap::append_lines(const std::vector<std::vector<MapPoint>>& lines) {
  for (const std::vector<MapPoint>& line : lines) {
    lines_.push_back(line);
    append_record(lines_.back());
  }
}

void VectorMap::append_record(const std::vector<MapPoint>& line) {
  std::FILE* file = file_.get();
  // Leaving early affects the file only; the callers have already stored the line in memory.
  if (file == nullptr || state_ == FileState::kForeign || std::fseek(file, 0, SEEK_END) != 0) return;
  const int64_t size = std::ftell(file);
  // A file that was never loaded is written only while it is empty.
  if (size < 0 || (state_ == FileState::kUnchecked && size != 0)) return;
  // Set before the first write, so that the next record is accepted although the file is no longer
  // empty.
  state_ = FileState::kWritable;
  ::ByteBuffer record(static_cast<uint32_t>(kWordBytes * 2 + kPointBytes * static_cast<int64_t>(line.size())),
                      ::ByteBuffer::LittleEndian);
  // Only the first record carries the version word in front. A three-point line in an empty file
  // takes 4 + 4 + 24 = 32 bytes, and the same line later takes 28.
  if (size == 0) record << kVectorMapVersion;
  record << static_cast<uint32_t>(line.size());
  for (const MapPoint& point : line) record << point.x << point.y;
  std::fwrite(record.readPointer(), 1, record.size(), file);
  // Hands each record to the system at once instead of leaving it in the stream's buffer until the
  // file closes.
  std::fflush(file);
}

}  // namespace veltrin::mapping
