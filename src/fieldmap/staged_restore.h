// A restore staged from a drive's backup set in "./restore" is put in place
// at the next start, before the configuration is loaded.
#pragma once

#include <string>

// Moves the regular files staged under staging's "config", "data", "demo",
// "dadizor" and "mapping" folders and its "system_log.txt" over those of
// live_root (folders made as needed), then deletes staging. Links and other
// entries are never followed or moved. Returns the number of files put in
// place, 0 when nothing was staged.
int apply_staged_restore(const std::string& staging = "./restore", const std::string& live_root = ".");
