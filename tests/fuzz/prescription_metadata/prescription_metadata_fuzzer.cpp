// The prescription metadata file reader on any bytes: it reads a message or
// nothing, never past the bytes, and a message it read, written back, reads
// again to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "companion/prescription_metadata_file.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile file;
  file.assign(data, size);
  const auto metadata = veltrin::companion::read_prescription_metadata(file.path());
  if (!metadata) return 0;
  if (size > veltrin::companion::kMaxPrescriptionMetadataSize) std::abort();
  const std::string bytes = metadata->SerializeAsString();
  file.assign(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  const auto again = veltrin::companion::read_prescription_metadata(file.path());
  if (!again || again->SerializeAsString() != bytes) std::abort();
  return 0;
}
