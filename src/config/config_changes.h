// One change of the planter configuration: the partial configuration of the
// fields it wrote plus the white-out list of the lists it emptied, as sent
// to and received from the companion application. Computing a change from
// an edited copy and applying one to the current configuration need no
// configuration manager; queuing, validation and publishing stay with it.
#pragma once

#include <string>

namespace veltrin::config {

class PlanterConfig;
class PlanterConfigChanges;
class WhiteOutList;

// The change that turns `current` into `edited`: `changes` holds what
// write_changes finds, `white_outs` (always present, maybe empty) what
// collect_white_outs finds.
PlanterConfigChanges compute_config_change(const PlanterConfig& current, const PlanterConfig& edited);

// The configuration after the change: the current configuration with
// every white-out applied in list order (one that leads nowhere in it is
// dropped), then the changed fields laid over it. A list that a white-out
// empties and the changed fields carry anew ends with the new elements.
PlanterConfig apply_config_change(const PlanterConfig& current, const PlanterConfigChanges& change);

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
