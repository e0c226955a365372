// Where a message sits in the tree under validation: in the top-level
// configuration or inside a crop's own, and the field of the enclosing
// message that holds it (an offset's mounting). The limits of a few fields
// follow the place; everything else is checked the same everywhere.
#pragma once

namespace veltrin::config {

class CTField;

struct ValidationPlace {
  bool in_crop = false;
  // The descriptor of the field that holds the message; null at a root.
  const CTField* mounting = nullptr;
};

}  // namespace veltrin::config
