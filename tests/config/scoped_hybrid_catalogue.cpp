/*
 * Writes catalogue bytes to a temporary file and opens that as the process-wide hybrid catalogue,
 * which the scoped object closes again when it is destroyed.
 */
#include "config/scoped_hybrid_catalogue.h"

#include <fstream>

#include "config/catalogues/ryzel_catalogue.h"
#include "support/temp_dir.h"

namespace veltrin::config::catalogue_files {

bool open_hybrid_catalogue_bytes(const std::vector<uint8_t>& bytes) {
  const TempDir folder;
  const std::string path = folder.file("hybrids.hydb");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the open below reads the file.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return open_hybrid_database(path);
}

ScopedHybridCatalogue::ScopedHybridCatalogue(const WrittenCatalogue& catalogue) {
  open_hybrid_catalogue_bytes(write_hybrid_catalogue(catalogue));
}

ScopedHybridCatalogue::~ScopedHybridCatalogue() { close_hybrid_database(); }

}  // namespace veltrin::config::catalogue_files
