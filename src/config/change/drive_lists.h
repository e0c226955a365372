// The drive lists in use, over any configuration view (a message or its
// change-tracking tree): the sidedress lists while variable_rate.config_mode
// is VR_CONFIG_SIDEDRESS, the planting lists otherwise. Drive sections are
// drives 0 to 5, serial drives 6 to 9 (owner ids).
#pragma once

#include "PlanterConfig.pb.h"

namespace veltrin::config::change {

inline constexpr int kDriveSectionCount = 6;
inline constexpr int kSerialDriveCount = 4;
inline constexpr int kFirstSerialDrive = kDriveSectionCount;
inline constexpr int kDriveCount = kDriveSectionCount + kSerialDriveCount;

template <class View>
bool sidedress_lists(const View& config) {
  return config.variable_rate().config_mode() == PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS;
}

template <class View>
int active_drive_section_count(const View& config) {
  const auto& rate = config.variable_rate();
  return sidedress_lists(config) ? rate.sidedress_drive_section_size() : rate.planting_drive_section_size();
}

template <class View>
const auto& active_drive_section(const View& config, int index) {
  const auto& rate = config.variable_rate();
  return sidedress_lists(config) ? rate.sidedress_drive_section(index) : rate.planting_drive_section(index);
}

template <class View>
int active_serial_drive_count(const View& config) {
  const auto& rate = config.variable_rate();
  return sidedress_lists(config) ? rate.sidedress_serial_drive_size() : rate.planting_serial_drive_size();
}

template <class View>
const auto& active_serial_drive(const View& config, int index) {
  const auto& rate = config.variable_rate();
  return sidedress_lists(config) ? rate.sidedress_serial_drive(index) : rate.planting_serial_drive(index);
}

template <class View>
auto* mutable_active_drive_section(View& config, int index) {
  auto* rate = config.mutable_variable_rate();
  return sidedress_lists(config) ? rate->mutable_sidedress_drive_section(index)
                                 : rate->mutable_planting_drive_section(index);
}

template <class View>
auto* mutable_active_serial_drive(View& config, int index) {
  auto* rate = config.mutable_variable_rate();
  return sidedress_lists(config) ? rate->mutable_sidedress_serial_drive(index)
                                 : rate->mutable_planting_serial_drive(index);
}

// Appends default entries (every field at its message default) until the
// lists hold count drive sections and serial drives respectively.
template <class View>
void grow_active_drive_sections(View& config, int count) {
  const bool sidedress = sidedress_lists(config);
  while (active_drive_section_count(config) < count) {
    auto* rate = config.mutable_variable_rate();
    if (sidedress) {
      rate->add_sidedress_drive_section();
    } else {
      rate->add_planting_drive_section();
    }
  }
}

template <class View>
void grow_active_serial_drives(View& config, int count) {
  const bool sidedress = sidedress_lists(config);
  while (active_serial_drive_count(config) < count) {
    auto* rate = config.mutable_variable_rate();
    if (sidedress) {
      rate->add_sidedress_serial_drive();
    } else {
      rate->add_planting_serial_drive();
    }
  }
}

// Six drive sections and four serial drives at least; longer lists keep
// their length.
template <class View>
void pad_active_drive_lists(View& config) {
  grow_active_drive_sections(config, kDriveSectionCount);
  grow_active_serial_drives(config, kSerialDriveCount);
}

}  // namespace veltrin::config::change
