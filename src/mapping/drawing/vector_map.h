// The pass-line map of a field and its users. The pass-line drawing and
// its file format are not built yet: the map keeps its path and stays empty.
#pragma once

#include <memory>
#include <string>

namespace veltrin::mapping {

class VectorMap {
 public:
  explicit VectorMap(std::string path);
  // Whether the file could be opened for reading; a missing file leaves
  // the map empty.
  bool load();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The pass-line map as a layer of the map view.
class VectorMapAccessor {
 public:
  explicit VectorMapAccessor(std::shared_ptr<VectorMap> map) : map_(std::move(map)) {}

 private:
  std::shared_ptr<VectorMap> map_;
};

// Draws the lines between passes into a pass-line map.
class LineBetweenPassesRenderer {
 public:
  explicit LineBetweenPassesRenderer(std::shared_ptr<VectorMap> map) : map_(std::move(map)) {}
  void reset() {}

 private:
  std::shared_ptr<VectorMap> map_;
};

}  // namespace veltrin::mapping
