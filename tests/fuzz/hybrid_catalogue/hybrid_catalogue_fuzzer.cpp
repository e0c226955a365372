// The hybrid catalogue file reader on any bytes, held at exactly their size.
// A file that opens must be readable everywhere: every crop, company and
// hybrid with its texts (which hold no NUL) and company entries, with crop
// and company positions inside their tables.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "config/catalogues/hybrid_catalogue_file.h"

using veltrin::config::HybridCatalogueFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  auto bytes = std::make_unique<uint8_t[]>(size);
  if (size > 0) std::memcpy(bytes.get(), data, size);
  HybridCatalogueFile file;
  if (!file.open(bytes.get(), size)) {
    if (file.is_open() || file.crop_count() != 0 || file.hybrid_count() != 0) std::abort();
    return 0;
  }
  const auto check_text = [](std::string_view text) {
    if (text.find('\0') != std::string_view::npos) std::abort();
  };
  for (uint32_t i = 0; i < file.crop_count(); ++i) {
    check_text(file.crop(i).name);
    if (file.crop(i).index_root >= size) std::abort();
  }
  for (uint32_t i = 0; i < file.company_count(); ++i) check_text(file.company(i).name);
  for (uint32_t i = 0; i < file.hybrid_count(); ++i) {
    const auto hybrid = file.hybrid(i);
    check_text(hybrid.name);
    if (hybrid.crop_position >= file.crop_count()) std::abort();
    for (uint32_t k = 0; k < hybrid.company_count; ++k) {
      if (file.hybrid_company(i, k) >= file.company_count()) std::abort();
    }
  }
  return 0;
}
