// A written hybrid catalogue opened as the process-wide catalogue for the
// life of the object (from a file removed once mapped); closed at the end.
#pragma once

#include "config/hybrid_catalogue_writer.h"

namespace veltrin::config::catalogue_files {

class ScopedHybridCatalogue {
 public:
  explicit ScopedHybridCatalogue(const WrittenCatalogue& catalogue);
  ~ScopedHybridCatalogue();
  ScopedHybridCatalogue(const ScopedHybridCatalogue&) = delete;
  ScopedHybridCatalogue& operator=(const ScopedHybridCatalogue&) = delete;
};

// Opens bytes as the process-wide catalogue through a file; true when open.
bool open_hybrid_catalogue_bytes(const std::vector<uint8_t>& bytes);

}  // namespace veltrin::config::catalogue_files
