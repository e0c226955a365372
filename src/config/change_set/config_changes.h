// One change of the planter configuration: the partial configuration of the
// fields it wrote plus the white-out list of the lists it emptied, as sent
// to and received from the companion application.
#pragma once

#include <string>

namespace veltrin::config {

class PlanterConfig;
class PlanterConfigChanges;
class WhiteOutList;

// Whether a change is worth submitting: `changes` has a field set, or
// `white_outs` names at least one list. A change that only empties lists,
// such as deleting every crop, counts.
bool change_has_content(const PlanterConfigChanges& change);

// The message for the companion application: `changes` always, `white_outs`
// only when a list is given.
PlanterConfigChanges make_config_changes(const PlanterConfig& changes, const WhiteOutList* white_outs);

// Serialises the change into *bytes. False, with *bytes untouched, when the
// message lacks a required field (a white-out or step without field_tag).
bool serialise_config_changes(const PlanterConfigChanges& change, std::string* bytes);

}  // namespace veltrin::config
