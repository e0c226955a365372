// The fields that name an imported prescription or boundary file (one of
// "./mapping", referred to as "M/<name>"), and the clearing of those names
// when the file is deleted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veltrin::protobuf {
class ClientFarmFieldConfig;
}  // namespace veltrin::protobuf

namespace FieldConfig {

// Whether the reference names the file at path ("./mapping/<file>"): a
// shapefile's reference leaves out its ".shp" (any case), an ".xml" one
// keeps it.
bool reference_names_file(const std::string& reference, const std::string& path);

// The names of the live fields that name one of the files as a
// prescription or boundary, in configuration order, each once.
std::vector<std::string> fields_naming_files(const veltrin::protobuf::ClientFarmFieldConfig& fields,
                                             const std::vector<std::string>& paths);

// A store operation: takes each name of the files off every live field as
// the field's "None" choice does. 1 when all are cleared, else the first
// refusal's result with its message in *error.
int32_t clear_names_of_files(const std::vector<std::string>& paths, std::string* error);

}  // namespace FieldConfig
