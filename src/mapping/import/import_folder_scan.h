// One folder of an import source (a USB drive or a delivered folder) sorted
// into what the import takes: prescription files and shapefile members to
// copy, configuration packages to unpack, and folders to scan next. Only
// names decide; symbolic links are neither entered nor taken.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veltrin::mapping {

// Names are cut to this length after cleaning.
inline constexpr std::size_t kImportNameLength = 30;

enum class ImportFileKind { kOther, kPrescription, kShape, kShapeIndex, kShapeTable, kPackage };

struct ImportFile {
  std::string name;
  ImportFileKind kind;
};

// The kind a file name gives: a package by ".terravo" in any case after at
// least one character; skipped names ("._*", "__MACOSX") are kOther; the
// others by their last four characters, lower case only.
ImportFileKind import_file_kind(const std::string& name);
// True for the top-level folder names that the import enters, in any case.
bool is_import_top_folder(const std::string& name);
// The unique field name that a boundary shapefile "<unique>_B<two or more
// digits>.shp" (any case) is named after.
std::optional<std::string> boundary_unique_name(const std::string& name);
// A name as the import keeps it: cleaned as configuration texts are and cut
// to kImportNameLength.
std::string import_name(const std::string& text);

// Lists folder in listing order: its prescription files and shapefile
// members go to *files, its packages (folder + "/" + name) to *packages
// and, at the top only the import folders, below the top every folder, to
// *folders. False when the folder cannot be opened.
bool scan_import_folder(const std::string& folder, bool at_top, std::vector<ImportFile>* files,
                        std::vector<std::string>* folders, std::vector<std::string>* packages);

}  // namespace veltrin::mapping
