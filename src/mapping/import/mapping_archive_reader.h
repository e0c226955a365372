// The companion's swath coverage deliveries read with the import classes of
// this folder: merged into and written from field folders.
#pragma once

#include "fieldmap/companion_archive_reader.h"

namespace veltrin::mapping {

class MappingArchiveReader : public fieldmap::CompanionArchiveReader {
 public:
  bool import_swath_coverage(const std::string& archive, const std::string& work_folder,
                             const std::string& field_folder) override;
  bool export_swath_coverage(const std::string& field_folder, const std::string& archive) override;
};

// The program's one reader.
MappingArchiveReader& mapping_archive_reader();

}  // namespace veltrin::mapping
