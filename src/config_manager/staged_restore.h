// A restore staged from a drive's backup set in "./restore" is put in place
// at the next start, before the configuration is loaded.
#pragma once

#include <string>

// The file a restore leaves in the staging folder once every file of the
// set is staged; a staging folder without it is a restore cut short.
inline constexpr char kStagedRestoreSeal[] = "restore_complete";

// Marks the restore staged in staging as whole; false when the mark could
// not be written.
bool seal_staged_restore(const std::string& staging);

// Whether the configuration set staged in staging's "config" folder fails
// the manifest staged with it; *problem then says how. A set staged
// without a manifest (one backed up before manifests) passes.
bool staged_config_damaged(const std::string& staging, std::string* problem);

// Moves the regular files staged under staging's "config", "data", "demo",
// "dadizor" and "mapping" folders and its "system_log.txt" over those of
// live_root (folders made as needed), then deletes staging. Links and other
// entries are never followed or moved; a staging folder that is not sealed,
// or whose configuration set is damaged, is refused: deleted with nothing
// put in place, and the refusal reported to the operator (a popup and a
// system event). A live manifest that lists a file put in place, and that
// was not itself put in place, is removed: a set restored without its
// manifest is judged by its own files. Returns the number of files put in
// place, 0 when nothing was staged.
int apply_staged_restore(const std::string& staging = "./restore", const std::string& live_root = ".");
