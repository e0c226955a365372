/*
 * Turns the bytes of a field's summary file into a SummaryData message. A text header of key=value
 * lines runs up to "[Data]", and its file_format value decides how the bytes after that line are
 * decoded. Both FieldSummary readers get a path from summary_path and go through read_summary_path
 * to parse_summary_file. read_file reports just success or failure, while read_loaded_file fills
 * summary_ and deals with a file that holds bytes but could not be read: it is moved aside, or its
 * path is held.
 */
#include "dataproc/field_summary/files/summary_file.h"

#include <glib.h>

#include <cstring>

#include "PlanterConfig.pb.h"
#include "config/cff/store/uuid_text.h"
#include "config/field_data/configuration_keys.h"
#include "config/field_data/field_map_folder.h"
#include "config_manager/system_info.h"
#include "dataproc/field_summary/field_summary.h"
#include "dataproc/field_summary/files/leading_integer.h"
#include "dataproc/field_summary/files/printable_line.h"
#include "dataproc/field_summary/files/summary_records.h"
#include "dataproc/field_summary/summary_outputs.h"
#include "debuglog/debug_log.h"
#include "fieldmap/field_map_file_names.h"
#include "i18n/language.h"
#include "platform/clock.h"
#include "util/damaged_file.h"

namespace {

constexpr float kSummaryMaxDriveUsePercent = 95.0f;
constexpr std::size_t kMaxSummaryLineChars = 4095;
constexpr int kMaxSummaryLines = 8192;
constexpr std::string_view kDataLine = "[Data]";
constexpr char kHeldSummaryNotice[] =
    "The field summary file of this field is damaged and cannot be moved aside. It is kept as it is, and the "
    "field's totals are not saved.";

// Format 10 is a serialized message for both kinds of file; the sidedress flag matters only for
// formats 8 and 9, where the sidedress record fills just the field part.
int read_block(std::string_view block, int format, bool sidedress, veltrin::protobuf::SummaryData* out) {
  if (format == kSummaryFileFormat) {
    out->Clear();
    if (out->ParseFromArray(block.data(), static_cast<int>(block.size()))) return 1;
    // A failed parse can leave fields already filled in, so the message is emptied again.
    out->Clear();
    return 0;
  }
  // A header without a file_format line arrives here as format 0 and is refused before out is
  // touched.
  if (format != 8 && format != 9) return 0;
  out->Clear();
  if (sidedress) return read_sidedress_record(block, out->mutable_field()) ? 1 : 0;
  return read_pass_records(block, format, out) ? 1 : 0;
}

}  // namespace

// An empty result means no path, with the reason logged. The drive and folder checks apply to a
// mode that contains 'w', so "rb" gets its path even on a full drive. The folder is not created
// here.
std::string FieldSummary::summary_path(const std::string& uuid, int crop_year, bool sidedress, const char* mode) {
  if (!FieldConfig::is_uuid_text(uuid)) {
    debug_printf(DLOG_TS "Field summary: no path for the field name \"%s\"\n", get_current_time_us(), uuid.c_str());
    return {};
  }
  if (mode != nullptr && std::strchr(mode, 'w') != nullptr) {
    const float use = ThreadComm::system_info().data_drive_used_percent;
    // The comparison is strict: exactly 95% used still gives a path.
    if (use > kSummaryMaxDriveUsePercent) {
      debug_printf(DLOG_TS "Insufficient drive space on %s for field summary data (%.0f%% used).\n",
                   get_current_time_us(), ".", static_cast<double>(use));
      return {};
    }
    const std::string folder = std::string(kFieldMapDataFolder) + "/" + uuid;
    if (!g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR)) {
      debug_printf(DLOG_TS "Data log directory %s not available for summary data.\n", get_current_time_us(),
                   folder.c_str());
      return {};
    }
  }
  return field_summary_file_name(kFieldMapDataFolder, uuid, crop_year, sidedress);
}

int parse_summary_file(std::string_view bytes, bool sidedress, veltrin::protobuf::SummaryData* out,
                       FieldMapConfigHolder* header_keys) {
  // A sidedress file's header keys read as the sidedress configuration.
  if (sidedress && header_keys != nullptr && header_keys->planter != nullptr) {
    header_keys->planter->mutable_variable_rate()->set_config_mode(
        veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  }
  int format = 0;
  // The line limit bounds the search through a file that has no "[Data]" line; reaching it ends in
  // 0.
  for (int lines = 0; !bytes.empty() && lines < kMaxSummaryLines; ++lines) {
    const std::size_t end = bytes.find('\n');
    const std::size_t length = end == std::string_view::npos ? bytes.size() : end;
    // The length is taken before the unprintable tail is cut off, so a long binary stretch without
    // a newline ends the read.
    if (length > kMaxSummaryLineChars) return 0;
    // Cutting at the first unprintable byte also drops a carriage return, so "[Data]\r\n" still
    // matches kDataLine.
    const std::string_view line = printable_ascii_prefix(bytes.substr(0, length));
    // This step comes before the "[Data]" test, so that bytes then starts at the first byte of the
    // block.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line == kDataLine) return read_block(bytes, format, sidedress, out);
    if (line.empty() || line.front() == '#') continue;
    // The first '=' splits the line: "a=b=c" gives key "a" and value "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string key(line.substr(0, equals));
    const std::string value(line.substr(equals + 1));
    if (key == "file_format") {
      // Text without digits or out of range gives 0, which read_block refuses. If the key is
      // repeated, the last one before "[Data]" counts.
      format = leading_int32(value).value;
    } else if (header_keys != nullptr) {
      apply_config_key(key, value, *header_keys);
    }
  }
  return 0;
}

namespace {

// A missing file and an empty one are both kNothing; read_loaded_file acts on kUnreadable alone.
enum class FileRead { kNothing, kRead, kUnreadable };

// Reads the file at path as read_file does. A file that holds bytes but no
// readable block is unreadable: damaged, or of a format this build does not
// know.
FileRead read_summary_path(const std::string& path, bool sidedress, veltrin::protobuf::SummaryData* out,
                           ThreadComm::ConfigData* snapshot) {
  gchar* text = nullptr;
  gsize length = 0;
  GError* error = nullptr;
  if (!g_file_get_contents(path.c_str(), &text, &length, &error)) {
    // A file that is there but cannot be opened is not a missing one.
    const bool missing = g_error_matches(error, G_FILE_ERROR, G_FILE_ERROR_NOENT);
    // The error must be matched before it is freed.
    g_error_free(error);
    return missing ? FileRead::kNothing : FileRead::kUnreadable;
  }
  // Client, farm and field keys have the snapshot's own selected_field as their target, while
  // planter keys collect in a new configuration that is handed to the snapshot after the parse.
  FieldMapConfigHolder holder;
  if (snapshot != nullptr) {
    holder.planter = std::make_shared<veltrin::config::PlanterConfig>();
    holder.client_farm_field = &snapshot->selected_field;
  }
  const int read =
      parse_summary_file(std::string_view(text, length), sidedress, out, snapshot != nullptr ? &holder : nullptr);
  // The parser works on a view of this buffer, so it can be released only once parsing is over.
  g_free(text);
  if (snapshot != nullptr) {
    // The snapshot's configuration is replaced whenever the file could be opened, even if its data
    // block was not readable. When the open fails, the snapshot stays as it was.
    snapshot->config =
        veltrin::config::ConfigRef(std::move(holder.planter), std::make_shared<veltrin::config::CTDependencyList>());
  }
  if (read == 1) return FileRead::kRead;
  return length > 0 ? FileRead::kUnreadable : FileRead::kNothing;
}

}  // namespace

// Returns 0 alike for no path, a missing file, an empty one and a damaged one, and leaves the file
// in place.
int FieldSummary::read_file(const std::string& uuid, int crop_year, bool sidedress, veltrin::protobuf::SummaryData* out,
                            ThreadComm::ConfigData* snapshot) {
  const std::string path = summary_path(uuid, crop_year, sidedress, "rb");
  if (path.empty()) return 0;
  return read_summary_path(path, sidedress, out, snapshot) == FileRead::kRead ? 1 : 0;
}

// loaded_crop_year_ and sidedress_at_load_ must be set before this call, since they choose the
// file. With a missing or empty file, summary_ keeps what it held on entry.
void FieldSummary::read_loaded_file(const std::string& uuid, int64_t wall_us) {
  const std::string path = summary_path(uuid, loaded_crop_year_, sidedress_at_load_, "rb");
  if (path.empty() || read_summary_path(path, sidedress_at_load_, &summary_, nullptr) != FileRead::kUnreadable) return;
  const std::string aside = keep_damaged_file_aside(path, wall_us);
  if (aside.empty()) {
    held_file_ = path;
    debug_printf(DLOG_TS
                 "Field summary: %s could not be read nor moved aside; the summary starts empty and is not written "
                 "over it\n",
                 get_current_time_us(), path.c_str());
    // insert reports true only for a path not yet in the set, so the popup appears once per held
    // file, however often the field is loaded.
    if (told_held_files_.insert(path).second) outputs_.show_popup(translate(kHeldSummaryNotice));
    return;
  }
  debug_printf(DLOG_TS "Field summary: %s could not be read: kept as %s; the summary starts empty\n",
               get_current_time_us(), path.c_str(), aside.c_str());
}
