// A field of a change-tracking tree named by where it stands rather than by
// its wrapper's address: the steps from the root (a message field, and the
// element's index in a list) and the field. Wrappers below a list are built
// again when the list is cleared or refilled; a path still names the same
// place afterwards and is resolved again before each use.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/ct/ct_field.h"

namespace veltrin::config {

class CTMessage;

struct TreeStep {
  const CTField* field;
  int index;  // -1 for a sub-message field

  friend bool operator==(const TreeStep&, const TreeStep&) = default;
};

struct TreeFieldPath {
  std::vector<TreeStep> steps;
  const CTField* field = nullptr;

  friend bool operator==(const TreeFieldPath&, const TreeFieldPath&) = default;
  // The field's message type name (bytewise), then its number, then the path.
  friend bool operator<(const TreeFieldPath& a, const TreeFieldPath& b);
};

// The steps from the root of a configuration tree to each wanted wrapper
// found below it (the root itself has none).
std::map<const CTMessage*, std::vector<TreeStep>> locate_wrappers(CTMessage& root,
                                                                  const std::set<const CTMessage*>& wanted);

// The wrapper the steps lead to from the root; null when a step no longer
// exists (an element beyond its list).
CTMessage* resolve_wrapper(CTMessage& root, const std::vector<TreeStep>& steps);

// The place as the schemas spell it, from the root: "sensors.gyro.zero_offset",
// a list element with its index ("row[3].active"); "?" for a step the tree
// does not hold.
std::string field_path_text(const TreeFieldPath& place);

}  // namespace veltrin::config
