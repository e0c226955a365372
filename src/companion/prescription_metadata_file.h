// The prescription metadata file (".mpb"): exactly one encoded ASFendrix,
// nothing before or after it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "accessorysync2.pb.h"

namespace veltrin::companion {

// A metadata file larger than this is refused unread (its size is taken
// first).
inline constexpr std::size_t kMaxPrescriptionMetadataSize = 1024 * 1024;

// Replaces the file through a temporary one beside it and a rename; false,
// with the older file as it was, when any step fails.
bool write_prescription_metadata(const std::string& path, const accessorysync2::protobuf::ASFendrix& metadata);

// The message when the whole file decodes as one; nothing when it cannot
// be read, is too large or does not decode (a file cut short, for one).
std::optional<accessorysync2::protobuf::ASFendrix> read_prescription_metadata(const std::string& path);

}  // namespace veltrin::companion
