// Which maps of the field set a new copy of the selected field's settings
// asks to load again.
#pragma once

namespace veltrin::protobuf {
class FieldConfig;
}

namespace veltrin::mapping {

struct FieldMapChanges {
  bool prescription = false;
  bool boundary = false;
};

// Nothing changes between two different fields (uuids differ). sidedress:
// the system is in sidedress mode, whose prescription and boundary have
// their own settings.
FieldMapChanges field_map_changes(const protobuf::FieldConfig& held, const protobuf::FieldConfig& incoming,
                                  bool sidedress);

}  // namespace veltrin::mapping
