/*
 * Turns a GPS position back into the planting record logged nearest to it, using a table of
 * recorded points for one season. read() must run first: it loads the cached index, compares it
 * with the data folders, parses new or resized files, drops the points of vanished ones, sorts by
 * latitude and writes the index back if anything changed. replay() then searches the sorted
 * points, opens the file the point belongs to and reads the record at its stored offset. Points
 * name their file by its position in content_.files, so file entries are kept even when their
 * points are removed. The open reader, the search hint and the last entry sent to the GUI carry
 * over between replay() calls.
 */
#include "dataproc/monitors/field_records/field_map_index.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <system_error>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "config/field_data/configuration_keys.h"
#include "debuglog/debug_log.h"
#include "dataproc/system_info/system_info_data.h"
#include "fieldmap/field_map_parser.h"
#include "fieldmap/planting_log_data.h"
#include "options/options.h"
#include "packets/gui_config_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr char kFieldMapIndexFileName[] = "field_map_index.dat";
constexpr char kFieldMapIndexDataPrefix[] = "field_map";
constexpr double kFieldMapIndexMicrodegrees = 1'000'000.0;
constexpr double kFieldMapIndexPi = 3.1415926536;
// Feet per millionth of a degree of latitude.
constexpr double kFieldMapIndexFeetPerMicrodegree = 131'481'144.0 / 360.0 / 1'000'000.0;

bool field_map_index_trace() { return opt::d_replay != 0 || opt::d_detailed_log != 0; }

// Takes a start from the monotonic clock, so a change of the wall clock does not distort the
// logged durations.
double field_map_index_seconds_since(int64_t start_us) { return static_cast<double>(get_monotonic_time_us() - start_us) / 1e6; }

// The cast cuts towards zero: 41.1234567 degrees becomes 41123456. Even 180 degrees gives
// 180,000,000, well within int32_t. Recorded points and the searched position both pass through
// here, so they are cut alike.
int32_t field_map_index_microdegrees(double degrees) { return static_cast<int32_t>(degrees * kFieldMapIndexMicrodegrees); }

// The season a data file's name carries ("field_map_<year>_<month>_..."), 0
// when it carries none.
int32_t field_map_index_file_season(const std::string& name) {
  int year = 0;
  int month = 0;
  // Both numbers must parse: "field_map_index.dat" stops at the first %d and gives 0, as does a
  // month of 13.
  if (std::sscanf(name.c_str(), "field_map_%d_%d", &year, &month) != 2 || month < 1 || month > 12) return 0;
  return system_info_data::season_of_month(month, year);
}

// Called only for results other than kRead and kDiscarded, so the default stands for the remaining
// damage, that of the header.
const char* index_damage_text(FieldMapIndexDecode result) {
  switch (result) {
    case FieldMapIndexDecode::kBadEntry:
      return "Error reading field map data index file information";
    case FieldMapIndexDecode::kBadPoints:
      return "Error reading field map data index information";
    default:
      return "Error reading field map data index file header";
  }
}

// Cuts text that does not fit and terminates it in each case. The size must be at least 1, because
// size - 1 would wrap at 0.
void field_map_index_copy_text(char* out, std::size_t size, const std::string& text) {
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// Writes the record's memory image, padding included, so the record must be trivially copyable and
// a change to its layout changes the index file format.
template <typename Record>
bool field_map_index_write_bytes(std::FILE* out, const Record& record) {
  return std::fwrite(&record, sizeof record, 1, out) == 1;
}

bool field_map_index_write_text(std::FILE* out, const std::string& text) {
  // fwrite returns 0 for a size of 0, so without the first test an empty text would count as a
  // write error.
  return text.empty() || std::fwrite(text.data(), text.size(), 1, out) == 1;
}

}  // namespace

// The parameter has been moved from when index_path_ is built, so the path uses the member;
// data_folder_ must therefore be declared before index_path_.
FieldMapIndex::FieldMapIndex(std::string data_folder)
    : data_folder_(std::move(data_folder)), index_path_(data_folder_ + "/" + kFieldMapIndexFileName) {}

FieldMapIndex::~FieldMapIndex() = default;

void FieldMapIndex::read(int32_t season) {
  const int64_t start_us = get_monotonic_time_us();
  if (field_map_index_trace()) debug_printf(DLOG_TS "Parsing field map data...\n", get_current_time_us());
  // The reader is tied to an entry number of the old content, so it is closed before that content
  // is replaced.
  close_replay();
  content_ = FieldMapIndexContent{};
  built_ = true;
  hint_ = 0;
  // Entry numbers may change: the GUI is told of the next file replayed.
  sent_entry_ = -1;
  bool changed = false;
  load_cached(season, &changed);
  scan(season, &changed);
  // scan() marks the entries it finds on disk. One left unmarked has vanished, belongs to a file
  // no longer accepted, or failed to parse; its points go but the entry stays, so the numbers held
  // by other points remain valid.
  for (std::size_t i = 0; i < content_.files.size(); ++i) {
    FieldMapIndexEntry& entry = content_.files[i].entry;
    if (entry.seen != 0 || entry.file_size == 0) continue;
    if (field_map_index_trace()) {
      debug_printf(DLOG_TS "Removing data for invalid file %s...\n", get_current_time_us(), entry.path);
    }
    remove_points(static_cast<int32_t>(i));
    changed = true;
  }
  // nearest_point() relies on ascending latitude to start and stop its scan. New points were
  // appended at the end, so the sort must follow all changes and come before the write.
  std::sort(content_.points.begin(), content_.points.end(), [](const FieldMapIndexPoint& a, const FieldMapIndexPoint& b) {
    return a.latitude != b.latitude ? a.latitude < b.latitude : a.longitude < b.longitude;
  });
  if (changed) write(season);
  if (field_map_index_trace()) {
    debug_printf(DLOG_TS "Finished parsing field map data in %0.3f seconds\n", get_current_time_us(),
                 field_map_index_seconds_since(start_us));
  }
}

// Fills content_ from the index file when it decodes for this season. In the other cases content_
// stays empty and scan() parses the files afresh. A missing index does not set changed, so one is
// first created when a file has been indexed; a discarded or damaged one does, so it is replaced
// even if the scan finds nothing.
void FieldMapIndex::load_cached(int32_t season, bool* changed) {
  std::ifstream in(index_path_, std::ios::binary);
  if (!in) return;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  FieldMapIndexDecoded decoded = decode_field_map_index(bytes, season);
  if (decoded.result == FieldMapIndexDecode::kRead) {
    content_ = std::move(decoded.content);
    return;
  }
  *changed = true;
  if (!field_map_index_trace()) return;
  if (decoded.result == FieldMapIndexDecode::kDiscarded) {
    debug_printf(DLOG_TS "Discarding field map index (format %d, %d)\n", get_current_time_us(),
                 static_cast<int>(decoded.format), decoded.season);
  } else {
    debug_printf(DLOG_TS "%s\n", get_current_time_us(), index_damage_text(decoded.result));
  }
}

void FieldMapIndex::scan(int32_t season, bool* changed) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<std::string> folders;
  // Only subfolders are collected, so files directly in the data folder, the index itself among
  // them, are not scanned. With the error_code overloads an unreadable folder ends the loop
  // instead of throwing.
  for (fs::directory_iterator it(data_folder_, error), end; !error && it != end; it.increment(error)) {
    if (it->is_directory(error)) folders.push_back(it->path().filename().string());
  }
  // Directory order is unspecified, so sorting folders and names makes the numbering of new
  // entries repeatable. The order is that of text: "field_map_2023_10" comes before
  // "field_map_2023_4".
  std::sort(folders.begin(), folders.end());
  for (const std::string& folder : folders) {
    const std::string folder_path = data_folder_ + "/" + folder;
    std::vector<std::string> names;
    std::error_code folder_error;
    for (fs::directory_iterator it(folder_path, folder_error), end; !folder_error && it != end;
         it.increment(folder_error)) {
      const std::string name = it->path().filename().string();
      if (name.rfind(kFieldMapIndexDataPrefix, 0) != 0 || name.find(".dat") == std::string::npos) continue;
      std::error_code file_error;
      if (it->is_directory(file_error) || field_map_index_file_season(name) != season) continue;
      names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      const std::string path = folder_path + "/" + name;
      std::error_code size_error;
      const auto size = fs::file_size(path, size_error);
      // A path the entry cannot hold, or a size it cannot state, is not indexed.
      if (size_error || size > static_cast<std::uintmax_t>(INT32_MAX) || path.size() >= kFieldMapIndexPathBytes) {
        continue;
      }
      index_file(path, static_cast<int64_t>(size), changed);
    }
  }
}

// Brings one file's entry up to date. The size is the only sign of change: an equal size keeps the
// cached points, a different one drops them and parses again, and an unknown path gets a new
// entry.
void FieldMapIndex::index_file(const std::string& path, int64_t size, bool* changed) {
  auto found = std::find_if(content_.files.begin(), content_.files.end(),
                            [&](const FieldMapIndexFile& file) { return path == file.entry.path; });
  if (found != content_.files.end()) {
    found->entry.seen = 1;
    if (found->entry.file_size != size) {
      if (field_map_index_trace()) {
        debug_printf(DLOG_TS "Removing data %s since its file size changed...\n", get_current_time_us(), path.c_str());
      }
      remove_points(static_cast<int32_t>(found - content_.files.begin()));
      // A zero size makes the comparison further down fail, so the resized file is parsed in this
      // same pass.
      found->entry.file_size = 0;
      *changed = true;
    }
  } else {
    FieldMapIndexFile file;
    field_map_index_copy_text(file.entry.path, sizeof file.entry.path, path);
    file.entry.seen = 1;
    content_.files.push_back(std::move(file));
    // push_back may move the vector's storage, so the iterator is taken again before it is used
    // for the entry and its index.
    found = content_.files.end() - 1;
  }
  if (found->entry.file_size == size) return;
  const auto index = static_cast<int32_t>(found - content_.files.begin());
  // parse() appends points as it reads, so a failure part of the way leaves some behind, and they
  // are removed here.
  if (parse(*found, index) != 1) {
    if (field_map_index_trace()) {
      debug_printf(DLOG_TS "Removing data for %s since the parsing failed...\n", get_current_time_us(), path.c_str());
    }
    found->entry.seen = 0;
    remove_points(index);
  }
  // Stored after a failure too, so a file that cannot be parsed is not tried again on each read,
  // only once its size changes.
  found->entry.file_size = static_cast<int32_t>(size);
  *changed = true;
}

// Reads the header into the entry and appends one point per record. It returns 1 only if the
// records ran out exactly at the end of the file; otherwise the caller must remove the points
// already added.
int FieldMapIndex::parse(FieldMapIndexFile& file, int32_t index) {
  const int64_t start_us = get_monotonic_time_us();
  FieldMapIndexEntry& entry = file.entry;
  if (field_map_index_trace()) debug_printf(DLOG_TS "Parsing %s...\n", get_current_time_us(), entry.path);
  file.planter = std::make_shared<veltrin::config::PlanterConfig>();
  file.client_farm_field = std::make_shared<veltrin::protobuf::ClientFarmFieldSingleConfig>();
  FieldMapParser parser(entry.path, 0, FieldMapParser::kUnknownVersion, 0);
  // The holder shares the planter configuration but has only a raw pointer to the field
  // configuration, which the file entry keeps alive.
  FieldMapConfigHolder holder{file.planter, file.client_farm_field.get()};
  FieldMapFileHeader header{};
  int result = 0;
  int points = 0;
  if (parser.read_header(holder, &header.file_format, &header.file_revision, &header.enable_1010_mode,
                         header.rum_rows) == 1) {
    // read_header() may have put another planter object into the holder, so the pointer is taken
    // back.
    file.planter = holder.planter;
    field_map_index_copy_text(header.software_version, sizeof header.software_version, parser.software_version());
    const std::string path = entry.path;
    field_map_index_copy_text(header.file_name, sizeof header.file_name, path.substr(path.rfind('/') + 1));
    entry.file_format = header.file_format;
    entry.file_revision = header.file_revision;
    entry.enable_1010_mode = static_cast<uint8_t>(header.enable_1010_mode);
    entry.parsed = kFieldMapIndexParsed;
    entry.header = header;
    planting_log_data_t record{};
    for (;;) {
      // This offset is stored with the point and is what replay() later gives to read_record() to
      // fetch the same record.
      int64_t offset = 0;
      result = parser.read_record(&record, 0, &offset);
      if (result != 1) break;
      content_.points.push_back({index, static_cast<uint32_t>(offset), field_map_index_microdegrees(record.latitude),
                                 field_map_index_microdegrees(record.longitude)});
      ++points;
    }
  }
  const int64_t end = parser.position();
  parser.close();
  std::error_code error;
  // If the header failed, result is still 0 and the test fails. When file_size() reports an error
  // its value means nothing, so error is checked after the call.
  const bool at_end = result == -1 && end == static_cast<int64_t>(std::filesystem::file_size(entry.path, error)) &&
                      !error;
  if (field_map_index_trace()) {
    debug_printf(DLOG_TS "Finished parsing %d data points from %s in %0.3f seconds\n", get_current_time_us(), points,
                 entry.path, field_map_index_seconds_since(start_us));
  }
  return at_end ? 1 : 0;
}

// Goes through all points once and keeps the order of the rest, so a sorted table stays sorted.
void FieldMapIndex::remove_points(int32_t index) {
  std::erase_if(content_.points, [index](const FieldMapIndexPoint& point) { return point.entry == index; });
}

// Writes title, format, season, the two counts, then each entry followed by its two serialized
// configurations, and last the points. decode_field_map_index() has to expect this same order.
// Returns 1 on success; read() ignores the result, since the index in memory serves replay either
// way.
int FieldMapIndex::write(int32_t season) {
  std::FILE* out = std::fopen(index_path_.c_str(), "wb");
  if (out == nullptr) {
    debug_printf(DLOG_TS "Error opening field map data index file for writing\n", get_current_time_us());
    return 0;
  }
  const uint32_t format = kFieldMapIndexFormat;
  const auto entries = static_cast<uint32_t>(content_.files.size());
  const auto points = static_cast<uint32_t>(content_.points.size());
  bool written = std::fwrite(kFieldMapIndexTitle, kFieldMapIndexTitleBytes, 1, out) == 1 &&
                 field_map_index_write_bytes(out, format) && field_map_index_write_bytes(out, season) && field_map_index_write_bytes(out, entries) &&
                 field_map_index_write_bytes(out, points);
  for (FieldMapIndexFile& file : content_.files) {
    if (!written) break;
    // An entry without both configurations cannot be serialized, so the write is given up.
    if (!file.planter || !file.client_farm_field) {
      debug_printf(DLOG_TS "Error with field map data index file information\n", get_current_time_us());
      written = false;
      break;
    }
    const std::string planter = file.planter->SerializeAsString();
    const std::string client_farm_field = file.client_farm_field->SerializeAsString();
    // The lengths must be in the entry before it is written, as they state how many bytes of each
    // configuration follow it.
    file.entry.planter_config_length = static_cast<uint32_t>(planter.size());
    file.entry.client_farm_field_length = static_cast<uint32_t>(client_farm_field.size());
    if (!field_map_index_write_bytes(out, file.entry) || !field_map_index_write_text(out, planter) || !field_map_index_write_text(out, client_farm_field)) {
      debug_printf(DLOG_TS "Error writing field map data index file information\n", get_current_time_us());
      written = false;
    }
  }
  for (const FieldMapIndexPoint& point : content_.points) {
    if (!written) break;
    if (!field_map_index_write_bytes(out, point)) {
      debug_printf(DLOG_TS "Error writing field map data index information\n", get_current_time_us());
      written = false;
    }
  }
  // Buffered bytes may only reach the disk on closing, so a failed fclose counts as a failed
  // write. It also runs after an earlier error, which releases the file.
  const bool closed = std::fclose(out) == 0;
  return written && closed ? 1 : 0;
}

void FieldMapIndex::close_replay() {
  reader_.reset();
  // No entry has the number -1, so the next replay() that finds a point opens its file.
  reader_entry_ = -1;
}

// Returns the index of the closest point inside the search window, or -1, in which case score is
// left untouched. There must be at least one point, since the clamp needs count - 1 to be no less
// than 0. On equal scores the earlier point in the sort order wins.
int64_t FieldMapIndex::nearest_point(int32_t lat, int32_t lon, double cos_lat, int64_t* score) const {
  const std::vector<FieldMapIndexPoint>& points = content_.points;
  const auto count = static_cast<int64_t>(points.size());
  // Widened to 64 bits so that adding or subtracting the window cannot overflow.
  const int64_t low = static_cast<int64_t>(lat) - kSearchWindow;
  const int64_t high = static_cast<int64_t>(lat) + kSearchWindow;
  // Starts at the last hit, as successive positions tend to be close together. Stepping back to
  // the first point not below low makes the result independent of the hint; a hint that lies too
  // far south is made good by the forward loop, which skips points below low.
  int64_t i = std::clamp<int64_t>(hint_, 0, count - 1);
  while (i > 0 && points[static_cast<std::size_t>(i - 1)].latitude >= low) --i;
  int64_t best = -1;
  for (; i < count; ++i) {
    const FieldMapIndexPoint& point = points[static_cast<std::size_t>(i)];
    if (point.latitude > high) break;
    if (point.latitude < low) continue;
    // Degrees of longitude shrink with the cosine of the latitude. At 60 degrees a difference of
    // 20 counts as 10; with 10 of latitude the score is 100 + 100 = 200, and its root, 14.14, is
    // about 5.2 ft.
    const auto dx = static_cast<int64_t>((static_cast<double>(point.longitude) - lon) * cos_lat);
    if (std::llabs(dx) > kSearchWindow) continue;
    const int64_t dy = static_cast<int64_t>(point.latitude) - lat;
    const int64_t candidate = dx * dx + dy * dy;
    if (best < 0 || candidate < *score) {
      best = i;
      *score = candidate;
    }
  }
  return best;
}

// Closes the old reader first and installs the new one only once its header has been read. After a
// failure no reader is held, so the next hit in this file tries again.
bool FieldMapIndex::open_replay_file(int32_t entry_index) {
  close_replay();
  const FieldMapIndexEntry& entry = content_.files[static_cast<std::size_t>(entry_index)].entry;
  // The format and revision noted while indexing are passed in, unlike in parse(), where they are
  // still unknown.
  auto reader = std::make_unique<FieldMapParser>(entry.path, FieldMapParser::kPlanting, entry.file_format,
                                                 entry.file_revision);
  // The header gives the reader the record layout of the file.
  FieldMapConfigHolder holder;
  if (reader->open() != 1 || reader->read_header(holder, nullptr, nullptr, nullptr, nullptr) != 1) {
    if (opt::d_replay) {
      debug_printf(DLOG_TS "Error opening field map file %s for replay.\n", get_current_time_us(), entry.path);
    }
    return false;
  }
  if (opt::d_replay) debug_printf(DLOG_TS "Opened %s for replay.\n", get_current_time_us(), entry.path);
  reader_ = std::move(reader);
  reader_entry_ = entry_index;
  return true;
}

// Returns 1 with the record in out, or 0 with out unchanged. A null position closes the open file.
// On a hit in another file than the one last announced, target is filled and sent to the GUI, if
// given.
int FieldMapIndex::replay(const Comm::GpsFix* position, planting_log_data_t* out, ReplayConfigRecord* target) {
  if (position == nullptr) {
    close_replay();
    return 0;
  }
  if (!built_ || content_.points.empty() || out == nullptr) return 0;
  const int64_t start_us = get_monotonic_time_us();
  const int32_t lat = field_map_index_microdegrees(position->latitude);
  const int32_t lon = field_map_index_microdegrees(position->longitude);
  const double cos_lat = std::cos(position->latitude * kFieldMapIndexPi / 180.0);
  int64_t score = 0;
  const int64_t found = nearest_point(lat, lon, cos_lat, &score);
  const double distance_ft = std::sqrt(static_cast<double>(score)) * kFieldMapIndexFeetPerMicrodegree;
  // Without a hit the score is still 0, which would pass as a distance of 0 ft, so found has to be
  // tested as well.
  if (found < 0 || distance_ft > kReplayRadiusFt) {
    if (opt::d_replay) {
      debug_printf(DLOG_TS "Replay data not found:\t%.6lf\t%.6lf\t%.6lf\n", get_current_time_us(),
                   position->latitude, position->longitude, field_map_index_seconds_since(start_us));
    }
    return 0;
  }
  hint_ = found;
  const FieldMapIndexPoint point = content_.points[static_cast<std::size_t>(found)];
  // The reader stays open while hits fall in the same file, so only a change of file costs an open
  // and a header read.
  if (reader_entry_ != point.entry && !open_replay_file(point.entry)) return 0;
  int64_t offset = point.offset;
  // Read into a separate record first, so a parse error leaves the caller's record as it was.
  auto record = std::make_unique<planting_log_data_t>();
  if (reader_->read_record(record.get(), 1, &offset) != 1) {
    if (opt::d_replay) debug_printf(DLOG_TS "Replay parse error\n", get_current_time_us());
    return 0;
  }
  if (opt::d_replay) {
    debug_printf(DLOG_TS "Replay:\t%d\t%d\t%.6lf\t%.6lf\t%.6lf\t%.6lf\t%.3f\t%.6lf\n", get_current_time_us(),
                 static_cast<int>(found), point.entry, position->latitude, position->longitude,
                 point.latitude / kFieldMapIndexMicrodegrees, point.longitude / kFieldMapIndexMicrodegrees, distance_ft,
                 field_map_index_seconds_since(start_us));
  }
  // sent_entry_ changes only after a send, so a call without a target leaves the announcement to a
  // later call that has one.
  if (point.entry != sent_entry_ && target != nullptr) {
    const FieldMapIndexFile& file = content_.files[static_cast<std::size_t>(point.entry)];
    target->header = file.entry.header;
    target->data.config = veltrin::config::ConfigRef(file.planter, nullptr);
    target->data.selected_field = *file.client_farm_field;
    if (send_replay_info(*target) == 1) sent_entry_ = point.entry;
  }
  *out = *record;
  return 1;
}

// The packet is constructed in place in memory from the GUI inbox, because its members need a
// constructor run before they can be assigned. It is posted only once filled, and the result is 1
// in each case.
int FieldMapIndex::send_replay_info(const ReplayConfigRecord& record) {
  auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiReplayConfigPacket))) GuiReplayConfigPacket();
  packet->type = GUI_DATA_IN_REPLAY_CONFIG;
  packet->data = record.data;
  packet->header = record.header;
  ThreadComm::gui_in_post(packet);
  return 1;
}
