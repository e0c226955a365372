// Writing and reading prescription metadata files.
#include "companion/prescription_metadata_file.h"

#include <glib.h>

#include <cstdio>
#include <memory>

namespace veltrin::companion {

bool write_prescription_metadata(const std::string& path, const accessorysync2::protobuf::ASFendrix& metadata) {
  std::string bytes;
  if (!metadata.SerializeToString(&bytes)) return false;
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  if (written && closed && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  std::remove(temporary.c_str());
  return false;
}

std::optional<accessorysync2::protobuf::ASFendrix> read_prescription_metadata(const std::string& path) {
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) return std::nullopt;
  const std::unique_ptr<gchar, decltype(&g_free)> owned(contents, &g_free);
  accessorysync2::protobuf::ASFendrix metadata;
  if (length > kMaxPrescriptionMetadataSize || !metadata.ParseFromArray(contents, static_cast<int>(length))) {
    return std::nullopt;
  }
  return metadata;
}

}  // namespace veltrin::companion
