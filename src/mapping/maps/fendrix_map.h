// One loaded prescription or boundary of a field: its file read into an
// input map, and for a Fendrix script ("S/" reference) the metadata file
// beside it. Used by one thread at a time; a fresh object for each load.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrin::accessorysync2::protobuf {
class ASFendrix;
}  // namespace veltrin::accessorysync2::protobuf

namespace veltrin::mapping {

class InputMap;

class FendrixMap {
 public:
  using Metadata = accessorysync2::protobuf::ASFendrix;

  FendrixMap();
  ~FendrixMap();
  FendrixMap(const FendrixMap&) = delete;
  FendrixMap& operator=(const FendrixMap&) = delete;

  // Reads the file the reference names (resolve_fendrix_map_path) as a
  // shapefile; metric: its rates are per hectare. False, with neither input
  // map nor metadata, when the reference is refused, the file is not a
  // shapefile this build reads (a VTLML ".xml"), it does not parse, or an
  // "S/" script's metadata cannot be read; error (when given) then gets the
  // translated message for the operator.
  bool load(std::string_view reference, bool metric, const std::string& field_map_directory, std::string* error);

  // Null until a load succeeds.
  InputMap* input_map() const { return input_map_.get(); }
  const Metadata* metadata() const { return metadata_.get(); }
  // The attribute names the file reported.
  const std::vector<std::string>& attributes() const { return attributes_; }

 private:
  bool fail(std::string_view reference, const std::string& path, std::string* error, const char* message);

  std::unique_ptr<InputMap> input_map_;
  std::unique_ptr<Metadata> metadata_;
  std::vector<std::string> attributes_;
};

// The metadata file of a script's file: its folder, "/", its name without
// the last extension, and ".mpb".
std::string fendrix_metadata_path(const std::string& path);

}  // namespace veltrin::mapping
