// The component index: a signed 32-bit word that says where an event
// happened, -1 for nowhere in particular. A negative word means the PDM;
// flag bits say which of row (bits 8-15), tank (16-18), SRM (0-7) and
// product (19-20) it carries, and whether the drive switches between two
// tanks. Row failures carry the plain row index instead, and some events
// another small plain number.
#pragma once

#include <cstdint>

#include "config/change_set/config_ref.h"

inline constexpr uint32_t kComponentPdm = 1u << 31;
inline constexpr uint32_t kComponentHasRow = 1u << 30;
inline constexpr uint32_t kComponentHasTank = 1u << 29;
inline constexpr uint32_t kComponentTwoTankDrive = 1u << 28;
inline constexpr uint32_t kComponentHasSrm = 1u << 27;
inline constexpr uint32_t kComponentHasProduct = 1u << 26;

// The highest row index a component index can name.
inline constexpr int32_t kComponentLastRow = 53;

// Each part, or -1 when its flag is clear.
int32_t syslog_component_row(int32_t index);
int32_t syslog_component_tank(int32_t index);
int32_t syslog_component_product(int32_t index);
int32_t syslog_component_srm(int32_t index);
inline bool syslog_component_two_tank_drive(int32_t index) {
  return (static_cast<uint32_t>(index) & kComponentTwoTankDrive) != 0;
}

// The component index of SRM srm (0: the PDM), with its row when the
// planter has one for it, tank 0 to 2 and product 0 or 1 when given, and
// whether the configuration's drive switches between two tanks.
int32_t syslog_event_code_flags(const veltrin::config::ConfigRef& config, uint8_t srm, int32_t tank,
                                int32_t product);

// Whether two component indexes name the same place: -1 only matches -1;
// every part that either carries must be carried by both and agree, and at
// least one must; words without flags must be equal.
bool syslog_component_index_matches(int32_t a, int32_t b);
