// Demo field sets by configuration text version.
#include "config/cff/demo/cff_demo_version.h"

namespace FieldConfig {

DemoSets demo_sets_for_version(int major, int minor, int patch) {
  DemoSets sets;
  sets.lintrel = major < 5 || (major == 5 && (minor < 0 || (minor == 0 && patch < 3)));
  sets.planting = major < 5 || (major == 5 && (minor < 1 || (minor == 1 && patch <= 0)));
  return sets;
}

}  // namespace FieldConfig
