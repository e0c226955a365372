/*
 * Decides where a field's files go on the USB drive and which crop year a file belongs to.
 * usbFieldFolder builds the path from cleaned client and farm names, serial and year;
 * makeUsbFieldFolder checks it against the drive, creates it and writes the farm data file two
 * levels up. Files are sorted by their names alone, from the date in the name or from known names
 * and endings. ensureShapefileDbf supplies a minimal dBASE file where a shapefile has none. Files
 * written here get a ".tmp" name first and are renamed when whole.
 */
#include "mapping/recording/usb_field_layout.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "config/crops/planting_season.h"
#include "debuglog/debug_log.h"
#include "fieldmap/usb_drive.h"
#include "i18n/language.h"
#include "platform/clock.h"
#include "platform/local_time.h"
#include "util/file_name_check.h"

namespace {

constexpr std::size_t kUsbGroupPartLength = 31;
constexpr char kFarmDataFileName[] = "Orvane_FarmData.txt";
constexpr int kUsbFieldFolderMode = 0777;

// Letters and digits kept, the rest made blanks; blanks trimmed, inner ones
// made "_".
std::string usb_group_part(const std::string& name) {
  // Cut to 31 bytes before trimming, so a blank at the cut is trimmed too. "Smith & Sons" becomes
  // "Smith___Sons", since the two blanks and the "&" each give a "_".
  std::string part = name.substr(0, kUsbGroupPartLength);
  for (char& c : part) {
    // Bytes from 0x80 up are blanked whatever the locale says, so a two-byte UTF-8 letter turns
    // into two blanks.
    if (!std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) c = ' ';
  }
  const std::size_t first = part.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  part = part.substr(first, part.find_last_not_of(' ') - first + 1);
  for (char& c : part) {
    if (c == ' ') c = '_';
  }
  return part;
}

bool ends_with_nocase(const std::string& text, const char* ending) {
  const std::size_t length = std::char_traits<char>::length(ending);
  return text.size() > length && g_ascii_strcasecmp(text.c_str() + text.size() - length, ending) == 0;
}

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The decimal number at position; 0 when none.
int32_t number_at(const std::string& text, std::size_t position) {
  int32_t value = 0;
  for (std::size_t i = position; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    // Stops long digit runs before they can overflow: 123456 is returned as it is, while 1234567
    // gives 0 at its last digit.
    if (value > 100000) return 0;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

const char* usb_folder_error_text(int error_number) {
  switch (g_file_error_from_errno(error_number)) {
    case G_FILE_ERROR_NOSPC:
      return "Error:  USB drive is full.";
    case G_FILE_ERROR_EXIST:
    case G_FILE_ERROR_ACCES:
    case G_FILE_ERROR_ROFS:
    case G_FILE_ERROR_PERM:
      return "Error:  USB write permission denied.";
    default:
      return "Error creating destination directory.";
  }
}

// Written through a part file; only logged when it fails.
void write_farm_data_file(const std::string& group_folder, const FieldTransferItem& item) {
  const std::string path = group_folder + "/" + kFarmDataFileName;
  const std::string part = path + ".tmp";
  g_unlink(part.c_str());
  std::FILE* file = std::fopen(part.c_str(), "wb");
  bool written = file != nullptr;
  if (file != nullptr) {
    const std::string date = local_ctime_text(std::time(nullptr));
    written = std::fprintf(file, "%s\n", "[Farm Data]") > 0 &&
              std::fprintf(file, "client_name=%s\n", item.clientName.c_str()) > 0 &&
              std::fprintf(file, "farm_name=%s\n", item.farmName.c_str()) > 0 &&
              std::fprintf(file, "last_update=%s", date.c_str()) > 0;
    written = std::fclose(file) == 0 && written;
  }
  if (!written || g_rename(part.c_str(), path.c_str()) != 0) {
    g_unlink(part.c_str());
    debug_printf(DLOG_TS "Error creating client/farm data file (%s).\n", get_current_time_us(), path.c_str());
  }
}

}  // namespace

// Client "Smith" and farm "North" give "Smith_North", one name alone stands without the "_", and
// "Orvane" is used when neither leaves a letter or digit.
std::string usb_field_group(const std::string& client_name, const std::string& farm_name) {
  std::string group = usb_group_part(client_name);
  const std::string farm = usb_group_part(farm_name);
  if (!farm.empty()) group += (group.empty() ? "" : "_") + farm;
  return group.empty() ? "Orvane" : group;
}

// Ruling out a leading dot also rules out "." and "..", which would lead to another level of the
// path.
bool is_safe_folder_name(const std::string& name) {
  return !name.empty() && name[0] != '.' && is_plain_file_name(name);
}

// Client "Smith", farm "North", serial 123 and year 2024 give "/Smith_North_00123/2024/" and the
// field's name under the drive's root. The result is empty when a name is refused; the item's
// folder must pass even when its uniqueName is the one used.
std::string usbFieldFolder(const FieldTransferItem& item, uint32_t serial, int32_t year) {
  const std::string& field = item.uniqueName.empty() ? item.folder : item.uniqueName;
  if (item.folder.empty() || !is_safe_folder_name(item.folder) || !is_safe_folder_name(field)) return {};
  char numbers[48];
  std::snprintf(numbers, sizeof numbers, "_%05u/%d/", serial, year);
  return std::string(usb_root()) + "/" + usb_field_group(item.clientName, item.farmName) + numbers + field;
}

bool makeUsbFieldFolder(const FieldTransferItem& item, uint32_t serial, int32_t year, std::string* folder,
                        std::string* error) {
  *folder = usbFieldFolder(item, serial, year);
  // Nothing is made through a link that leads off the drive.
  const std::string root = std::string(usb_root()) + "/";
  // The empty test must stay first, as substr past the end of an empty path would throw.
  if (folder->empty() || usb_path(folder->substr(root.size())).empty()) {
    if (error != nullptr) *error = translate("Error building directory structure.");
    return false;
  }
  if (g_mkdir_with_parents(folder->c_str(), kUsbFieldFolderMode) != 0) {
    if (error != nullptr) *error = translate(usb_folder_error_text(errno));
    debug_printf(DLOG_TS "Error creating directory %s\n", get_current_time_us(), folder->c_str());
    return false;
  }
  // Up two levels from the field folder, past the year, to the client and farm folder. GLib
  // allocates both names, so they are freed below.
  gchar* year_folder = g_path_get_dirname(folder->c_str());
  gchar* group_folder = g_path_get_dirname(year_folder);
  write_farm_data_file(group_folder, item);
  g_free(group_folder);
  g_free(year_folder);
  return true;
}

// The parts must fit the two lengths stored inside: 32 bytes of file header, 32 of field
// descriptor and 1 closing byte make 65, and the record is 1 + 4 + 8 = 13. One end byte brings the
// whole to 79, the size packageUpload adds to its totals.
std::string minimal_shapefile_dbf() {
  std::string dbf;
  dbf += '\x03';                              // dBASE III
  dbf += std::string("\x0b\x08\x17", 3);      // last update 11-08-23
  dbf += std::string("\x01\x00\x00\x00", 4);  // one record
  dbf += std::string("\x41\x00", 2);          // header length 65
  dbf += std::string("\x0d\x00", 2);          // record length 13
  dbf += std::string(20, '\0');
  dbf += std::string("Boundary", 8) + std::string(3, '\0');
  dbf += 'N';
  dbf += std::string(4, '\0');
  dbf += '\x0c';  // length 12
  dbf += '\x02';  // 2 decimals
  dbf += std::string(14, '\0');
  dbf += '\x0d';
  dbf += ' ';
  dbf += "1.00";
  dbf += std::string(8, '\0');
  dbf += '\x1a';
  return dbf;
}

// True only when a file was made by this call; false covers a path that does not end in ".shp", a
// dBASE file already there and a failed write alike. "x.shp" gets "x.DBF".
bool ensureShapefileDbf(const std::string& path, std::string* created) {
  if (!ends_with_nocase(path, ".shp")) return false;
  const std::string base = path.substr(0, path.size() - 4);
  if (file_exists_nocase(base + ".dbf")) return false;
  const std::string name = base + ".DBF";
  const std::string part = name + ".tmp";
  g_unlink(part.c_str());
  std::FILE* file = std::fopen(part.c_str(), "wb");
  if (file == nullptr) return false;
  const std::string bytes = minimal_shapefile_dbf();
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  written = std::fclose(file) == 0 && written;
  if (!written || g_rename(part.c_str(), name.c_str()) != 0) {
    g_unlink(part.c_str());
    return false;
  }
  if (created != nullptr) *created = name;
  return true;
}

// In "field_map_2024_05_17_001.dat" the year is read at offset 10 and the month at 15, and
// planting_season turns them into the crop year; in "field_summary_2024.dat" the 2024 at offset 14
// is the result itself. Names with no known prefix, too short or without a year get default_year.
int32_t cropYearOfFile(const std::string& name, int32_t default_year, uint32_t season_start_month) {
  struct Dated {
    const char* prefix;
    // Least number of characters after the prefix: 15 covers "_2024_05_17_001" and 5 covers
    // "_2024".
    std::size_t longer_by;
    bool by_month;
  };
  static constexpr Dated kDated[] = {
      {"field_map", 15, true},     {"snapshot", 15, true},          {"rowfail", 15, true},
      {"field_summary", 9, false}, {"sidedress_summary", 9, false}, {"calvex_ultra_test_data", 9, false},
      {"upload_status", 5, false},
  };
  for (const Dated& dated : kDated) {
    const std::size_t prefix = std::char_traits<char>::length(dated.prefix);
    if (!starts_with(name, dated.prefix)) continue;
    if (name.size() < prefix + dated.longer_by) return default_year;
    const int32_t year = number_at(name, prefix + 1);
    if (year <= 0) return default_year;
    if (!dated.by_month) return year;
    const int32_t month = number_at(name, prefix + 6);
    const int32_t season = veltrin::config::planting_season(year, month, season_start_month);
    return season > 0 ? season : default_year;
  }
  return default_year;
}

bool is_fixed_field_file(const std::string& name) {
  static constexpr const char* kFixed[] = {"prescription.dat", "plantable.dat", "passlines.dat", "planted.dat",
                                           "overplanted.dat",  "swath.csv",     "plantable.fm",  "plantable.tm",
                                           "prescription.fm",  "fendrix_maps"};
  for (const char* fixed : kFixed) {
    if (name == fixed) return true;
  }
  return false;
}

// Case is ignored, so "X.SHP" counts as well.
bool is_shapefile_part(const std::string& path) {
  return ends_with_nocase(path, ".shp") || ends_with_nocase(path, ".shx") || ends_with_nocase(path, ".dbf");
}
