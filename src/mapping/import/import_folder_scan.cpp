#include "mapping/import/import_folder_scan.h"

#include <glib.h>
#include <sys/stat.h>

#include <array>
#include <cinttypes>
#include <regex>

#include "config/text/values/string_parse.h"
#include "debuglog/debug_log.h"
#include "io/directory_reader.h"
#include "io/file_listing.h"
#include "platform/clock.h"

namespace veltrin::mapping {
namespace {

constexpr char kImportPackageSuffix[] = ".terravo";
constexpr std::size_t kImportPackageSuffixLength = sizeof(kImportPackageSuffix) - 1;
constexpr std::size_t kImportSuffixLength = 4;

constexpr std::array<const char*, 9> kImportTopFolders = {
    "mapping",        "Send To Trelix", "Sent To Trelix", "Send-To-Trelix", "Sent-To-Trelix",
    "Send_To_Trelix", "Sent_To_Trelix", "SendToTrelix",   "SentToTrelix"};

bool ends_with_any_case(const std::string& name, const char* suffix, std::size_t length) {
  return name.size() >= length && g_ascii_strcasecmp(name.c_str() + name.size() - length, suffix) == 0;
}

enum class ImportEntryType { kFile, kFolder, kLink, kOther };

ImportEntryType import_entry_type(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return ImportEntryType::kOther;
  if (S_ISLNK(status.st_mode)) return ImportEntryType::kLink;
  if (S_ISDIR(status.st_mode)) return ImportEntryType::kFolder;
  return S_ISREG(status.st_mode) ? ImportEntryType::kFile : ImportEntryType::kOther;
}

bool is_skipped_import_name(const std::string& name) {
  return name.rfind("._", 0) == 0 || g_ascii_strcasecmp(name.c_str(), "__MACOSX") == 0;
}

}  // namespace

ImportFileKind import_file_kind(const std::string& name) {
  if (name.size() > kImportPackageSuffixLength &&
      ends_with_any_case(name, kImportPackageSuffix, kImportPackageSuffixLength)) {
    return ImportFileKind::kPackage;
  }
  if (is_skipped_import_name(name)) return ImportFileKind::kOther;
  const std::string suffix = name.size() < kImportSuffixLength ? name : name.substr(name.size() - kImportSuffixLength);
  if (suffix == ".xml") return ImportFileKind::kPrescription;
  if (suffix == ".shp") return ImportFileKind::kShape;
  if (suffix == ".shx") return ImportFileKind::kShapeIndex;
  if (suffix == ".dbf") return ImportFileKind::kShapeTable;
  return ImportFileKind::kOther;
}

bool is_import_top_folder(const std::string& name) {
  for (const char* folder : kImportTopFolders) {
    if (g_ascii_strcasecmp(name.c_str(), folder) == 0) return true;
  }
  return false;
}

std::optional<std::string> boundary_unique_name(const std::string& name) {
  static const std::regex pattern("(.*)_B[0-9]{2,}\\.shp$", std::regex::icase);
  std::smatch match;
  if (!std::regex_match(name, match, pattern)) return std::nullopt;
  return match[1].str();
}

std::string import_name(const std::string& text) {
  std::string name;
  veltrin::config::parse_string(&name, text, kImportNameLength);
  return name;
}

bool scan_import_folder(const std::string& folder, bool at_top, std::vector<ImportFile>* files,
                        std::vector<std::string>* folders, std::vector<std::string>* packages) {
  io::DirectoryReader reader(folder);
  if (!reader.isOpen()) return false;
  while (const char* entry = reader.next()) {
    const std::string name = entry;
    debug_printf(DLOG_TS "Checking %s for import\n", get_current_time_us(), name.c_str());
    const std::string path = path_join(folder, name);
    const ImportEntryType type = import_entry_type(path);
    if (type == ImportEntryType::kLink) {
      debug_printf(DLOG_TS "Skipping the link %s\n", get_current_time_us(), path.c_str());
      continue;
    }
    const ImportFileKind kind = import_file_kind(name);
    if (kind == ImportFileKind::kOther) {
      if (type == ImportEntryType::kFolder && !is_skipped_import_name(name) && (!at_top || is_import_top_folder(name))) {
        folders->push_back(path);
      }
    } else if (type != ImportEntryType::kFile) {
      debug_printf(DLOG_TS "Skipping %s, not a regular file\n", get_current_time_us(), path.c_str());
    } else if (kind == ImportFileKind::kPackage) {
      packages->push_back(path);
    } else {
      files->push_back({name, kind});
    }
  }
  return true;
}

}  // namespace veltrin::mapping
