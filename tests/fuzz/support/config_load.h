// Loads a configuration set as the configuration manager does, with the
// client/farm/field store behind links that reach no thread, starting each
// load from an empty store so every input runs alone.
#pragma once

#include <string>

namespace fuzz {

// text_path: the configuration text; cff_path: the client/farm/field data
// file, or empty for none.
void load_config_set(const std::string& text_path, const std::string& cff_path);

}  // namespace fuzz
