#include "mapping/import/mapping_archive_reader.h"

#include "mapping/import/swath_coverage.h"

namespace veltrin::mapping {

bool MappingArchiveReader::import_swath_coverage(const std::string& archive, const std::string& work_folder,
                                                 const std::string& field_folder) {
  return SwathImport(archive, work_folder, field_folder).import_swath_coverage();
}

bool MappingArchiveReader::export_swath_coverage(const std::string& field_folder, const std::string& archive) {
  return SwathExport(field_folder, archive).export_swath_coverage();
}

MappingArchiveReader& mapping_archive_reader() {
  static MappingArchiveReader reader;
  return reader;
}

}  // namespace veltrin::mapping
