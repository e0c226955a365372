// Where the recorder writes: the field's own boundary ("F/" references), a
// copy of an imported one, or the next free numbered name, always one plain
// file of the field's folder; and the field told of the name.
#include <glib.h>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/field_setters/cff_boundary_setters.h"
#include "config/cff/store/uuid_text.h"
#include "config/change_set/config_manager_impl.h"
#include "config/field_data/fendrix_map_path.h"
#include "config/field_data/field_map_folder.h"
#include "debuglog/debug_log.h"
#include "fieldmap/field_map_requests.h"
#include "fieldmap/file_copy.h"
#include "gui/boundary_recording/boundary_recorder.h"
#include "gui/gui_data/gui_data_impl.h"
#include "packets/gui_popup.h"
#include "packets/mapping_control_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"
#include "util/file_name_check.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

// Marks a reference to a file in the field's own folder; what follows the two characters is the
// plain file name.
constexpr char kOwnBoundaryPrefix[] = "F/";
constexpr char kShapeSuffix[] = ".shp";
// sizeof counts the closing NUL, so one is taken off and the length is 4.
constexpr std::size_t kShapeSuffixLength = sizeof kShapeSuffix - 1;
constexpr int kBoundaryNumbers = 100;

bool boundary_path_exists(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_EXISTS) != FALSE; }

// Cuts the suffix only at the very end and only in lower case: "x/North_B00.shp" becomes
// "x/North_B00", and a path without it comes back unchanged.
std::string without_shape_suffix(std::string path) {
  if (path.ends_with(kShapeSuffix)) path.resize(path.size() - kShapeSuffixLength);
  return path;
}

bool is_printable_ascii_byte(char c) { return c >= 0x20 && c <= 0x7E; }

}  // namespace

// The name is cut to length first and then replaced byte for byte, so the length stays the same
// and a two-byte UTF-8 letter turns into two underscores. previous keeps the original byte, not
// its replacement, so a whole run of dots is caught: "a...b" becomes "a.__b".
std::string boundary_file_safe_name(const std::string& field_name) {
  std::string safe = field_name.substr(0, kBoundaryNameLength);
  char previous = '\0';
  for (std::size_t i = 0; i < safe.size(); ++i) {
    const char c = safe[i];
    const bool dot_run = c == '.' && (i == 0 || previous == '.');
    if (!is_printable_ascii_byte(c) || c == '/' || c == '\\' || dot_run) safe[i] = '_';
    previous = c;
  }
  return safe;
}

bool is_plain_boundary_name(const std::string& name) {
  // The search covers the full length of the string, past the point where a C string would end.
  return name.find('\0') == std::string::npos && is_plain_file_name(name) && name.front() != '.';
}

// An "F/" reference with a name behind it reuses that file; otherwise the first unused number is
// taken, such as "North_B00" and then "North_B01". An imported reference goes on to be copied to
// the new name and registered. With an empty reference the path is only chosen here, and the field
// is not told.
bool BoundaryRecorder::choose_file_path(const veltrin::protobuf::FieldConfig& field) {
  // The uuid names the field's folder under "./data".
  if (!::FieldConfig::is_uuid_text(field.uuid())) return false;
  std::string folder;
  std::string error;
  if (!::FieldConfig::field_map_directory(field, &folder, &error)) {
    if (!error.empty()) {
      Popup popup;
      popup.set_text(error.c_str());
      popup.post();
    }
    return false;
  }
  const std::string& reference = field.boundary_name();
  std::string path;
  if (reference.size() > 2 && reference.starts_with(kOwnBoundaryPrefix)) {
    const std::string name = reference.substr(2);
    if (!is_plain_boundary_name(name)) return false;
    path = ::FieldConfig::field_folder_file(field.uuid(), name);
    if (path.empty()) return false;
  } else {
    const std::string base = boundary_file_safe_name(field.name());
    for (int number = 0;; ++number) {
      string_printf(&path, "%s/%s_B%02d.%s", folder.c_str(), base.c_str(), number, "shp");
      // The numbers 00 to 99 are tried. The path is formatted before this test, so the log line
      // shows the first name beyond the range.
      if (number >= kBoundaryNumbers) {
        debug_printf(DLOG_TS "Error creating directory %s\n", get_current_time_us(), path.c_str());
        return false;
      }
      if (!boundary_path_exists(path)) break;
    }
  }
  // Must be set before the copy, which builds its target names from file_path_.
  file_path_ = without_shape_suffix(path);
  if (reference.size() >= 3 && !reference.starts_with(kOwnBoundaryPrefix)) {
    if (!copy_imported_boundary(field, folder)) {
      // An empty path is how callers see that no file is chosen, so a failed copy must not leave
      // the new name behind.
      file_path_.clear();
      return false;
    }
    register_name();
  }
  return true;
}

bool BoundaryRecorder::copy_imported_boundary(const veltrin::protobuf::FieldConfig& field, const std::string& folder) {
  const std::string& reference = field.boundary_name();
  if (!reference.starts_with("M/") && !reference.starts_with("S/")) return false;
  const std::string source_path = FieldConfig::resolve_fendrix_map_path(reference, folder);
  if (source_path.empty()) return false;
  const std::string source = without_shape_suffix(source_path);
  for (const char* extension : {".shp", ".shx", ".dbf"}) {
    const std::string from = source + extension;
    const std::string to = file_path_ + extension;
    // The attribute table is optional: a source without a .dbf still counts as copied, while a
    // missing .shp or .shx fails the copy.
    if (std::string(extension) == ".dbf" && !boundary_path_exists(from)) continue;
    if (copy_file_locked(from, to, 0, nullptr, -1) != 1) return false;
    notify_field_map_file_created(to);
  }
  return true;
}

// Builds the reference from the last path component, so "./data/u/North_B00" gives "F/North_B00".
// A changed name goes to the store; an unchanged one needs no edit, and a load request is posted
// instead.
void BoundaryRecorder::register_name() {
  if (!data()) return;
  reference_text_ = kOwnBoundaryPrefix + file_path_.substr(file_path_.rfind('/') + 1);
  const veltrin::protobuf::FieldConfig& field = data()->cff_selection().field();
  if (reference_text_ != field.boundary_name()) {
    // The store's owner names the boundary and saves; the GTK thread does not wait.
    veltrin::config::submit_store_edit(
        [uuid = field.uuid(), reference = reference_text_, attribute = field.boundary_attribute()] {
          // The edit works on its own copies of uuid, reference and attribute, because it may run
          // after register_name has returned.
          std::string error;
          ::FieldConfig::set_field_boundary(uuid, reference, attribute, &error);
        });
    return;
  }
  auto* packet = static_cast<int32_t*>(ThreadComm::mapping_control_in_alloc(sizeof(int32_t)));
  *packet = MAPPING_CONTROL_IN_LOAD_BOUNDARY;
  ThreadComm::mapping_control_in_post(packet);
}

}  // namespace Gui
