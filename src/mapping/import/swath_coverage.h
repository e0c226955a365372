// A field's coverage moved between displays as a zip archive: the planted
// and overplanted tile maps and the pass lines of its map folder, plain and
// of the Lintrel system ("-lnl" after the layer name). An import adds the
// archive's coverage to what the field already has.
#pragma once

#include <string>

namespace veltrin::mapping {

class SwathExport {
 public:
  SwathExport(std::string field_map_directory, std::string archive_path);
  // Files the field lacks are left out. False when a plain-set file could
  // not be added; the Lintrel set's failures are only logged.
  bool export_swath_coverage() const;

 private:
  std::string field_map_directory_;
  std::string archive_path_;
};

class SwathImport {
 public:
  // The archive is unpacked into a temporary folder under work_folder.
  SwathImport(std::string archive_path, std::string work_folder, std::string field_map_directory);
  // True when every layer of the plain set was merged; the Lintrel set is
  // merged after it and its outcome only logged.
  bool import_swath_coverage() const;

 private:
  std::string archive_path_;
  std::string work_folder_;
  std::string field_map_directory_;
};

// Merges the overplanted, planted and pass-line layers whose names carry
// suffix from import_folder into the field's; true when all three merged.
bool merge_swath_maps(const std::string& field_map_directory, const std::string& import_folder,
                      const std::string& suffix);
// Appends the lines of import_folder/name to the field's file of that name;
// a field file that is missing or holds no line is replaced by the import,
// one that fails to load is kept and the merge fails.
bool merge_pass_lines(const std::string& field_map_directory, const std::string& import_folder,
                      const std::string& name);

}  // namespace veltrin::mapping
