// The pass-line map's least form: only whether its file can be read.
#include "mapping/drawing/vector_map.h"

#include <fstream>

namespace veltrin::mapping {

VectorMap::VectorMap(std::string path) : path_(std::move(path)) {}

bool VectorMap::load() { return std::ifstream(path_, std::ios::binary).is_open(); }

}  // namespace veltrin::mapping
