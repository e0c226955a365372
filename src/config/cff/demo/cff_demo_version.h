// Which demo field sets a configuration text of a given version lacks:
// texts older than 5.0.3 get the Lintrel set and the planting fields,
// texts up to and including 5.1.0 the planting fields only.
#pragma once

namespace FieldConfig {

struct DemoSets {
  bool lintrel = false;
  bool planting = false;
};

DemoSets demo_sets_for_version(int major, int minor, int patch);

}  // namespace FieldConfig
