// What the companion's deliveries need of the readers and writers of swath
// coverage archives, behind one interface.
// Until a reader is installed, the refusing one answers: it logs that the
// kind of delivery is not read by this build and reports failure, so that
// the importer tells the operator and leaves the field's maps alone.
#pragma once

#include <string>

namespace veltrin::fieldmap {

class CompanionArchiveReader {
 public:
  virtual ~CompanionArchiveReader() = default;

  // Unpacks the archive in work_folder and merges its tile maps and pass
  // lines into the maps of the field's folder.
  virtual bool import_swath_coverage(const std::string& archive, const std::string& work_folder,
                                     const std::string& field_folder) = 0;
  // Writes the coverage tile maps and pass lines of the field's folder into
  // the archive.
  virtual bool export_swath_coverage(const std::string& field_folder, const std::string& archive) = 0;
};

// The reader installed, or the refusing one while none is.
CompanionArchiveReader& companion_archive_reader();
// Installs a reader; null brings the refusing one back.
void set_companion_archive_reader(CompanionArchiveReader* reader);

}  // namespace veltrin::fieldmap
