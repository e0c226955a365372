// The check every importer of the companion's deliveries makes before it
// reads or deletes a file it was told about: the path must name a regular
// file (not a link) that lies directly in the importer's inbox folder, both
// resolved with every link followed.
#pragma once

#include <string>

namespace veltrin::fieldmap {

bool is_delivered_file(const std::string& inbox, const std::string& path);

}  // namespace veltrin::fieldmap
