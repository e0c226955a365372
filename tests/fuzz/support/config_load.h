// Loads a configuration set as the configuration manager does, with the
// client/farm/field store behind links that reach no thread, starting each
// load from an empty store so every input runs alone, and checks the rules
// the store keeps whatever it read.
#pragma once

#include <string>

#include "PlanterConfig.pb.h"

namespace fuzz {

// text_path: the configuration text; cff_path and planter_path: the
// client/farm/field and planter data files, or empty for none. Returns the
// planter configuration the load filled. Aborts when after the load two
// clients, two farms of a client or two fields of a farm share a name, two
// fields share a uuid, a uuid could not name a folder, or the selection is
// not the one live field marked selected.
veltrin::config::PlanterConfig load_config_set(const std::string& text_path, const std::string& cff_path,
                                               const std::string& planter_path = "");

}  // namespace fuzz
