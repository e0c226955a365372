// Editing operations that say whether the Nimbrel, in-cab and Lintrel
// modules are expected on the planter. Each writes into the change set's
// overlay and returns the change set's validation message (empty: valid);
// the change set is committed when its last holder lets it go.
#pragma once

#include <memory>
#include <string>

#include "config/change_set.h"

namespace veltrin::config {

std::string set_nimbrel_expected(std::shared_ptr<ChangeSet> change_set, bool expected);
std::string set_advanced_incab_module_expected(std::shared_ptr<ChangeSet> change_set, bool expected);

// Entries 0 and 1 of the Lintrel list, one per module, laid over the list
// the change set already holds or else the current configuration's; the
// list grows only where a true value needs an entry.
std::string set_lintrel_expected(std::shared_ptr<ChangeSet> change_set, bool first_module, bool second_module);

}  // namespace veltrin::config
