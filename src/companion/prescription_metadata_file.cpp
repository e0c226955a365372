// Writing and reading prescription metadata files.
#include "companion/prescription_metadata_file.h"

#include <cstdio>

#include "io/file_utils.h"
#include "proto/bounded_parse.h"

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
  const std::optional<std::string> bytes = io::FileUtils::readFileAtMost(path, kMaxPrescriptionMetadataSize);
  accessorysync2::protobuf::ASFendrix metadata;
  if (!bytes || !protobuf::parse_bounded(bytes->data(), bytes->size(), &metadata)) return std::nullopt;
  return metadata;
}

}  // namespace veltrin::companion
