/*
 * Looks up display names in constant tables sorted by id, one for the systems and one per system
 * for its components. The two public lookups first reject ids outside the known ranges with the
 * empty text, then leave the search to syslog_name_in, which answers "Unknown" for a gap inside a
 * table. The present tables have no gaps within those ranges, so "Unknown" appears only if a later
 * edit leaves one or if another table is passed in.
 */
#include "syslog/system_names.h"

#include <algorithm>

namespace {

// Both the accepted id range and the length of kComponentNames follow from this. Raising it needs
// a new row in each: a missing system name would read "Unknown", and a missing component row would
// be an empty span.
constexpr int32_t kLastSystemId = 13;
constexpr int32_t kSingleEventSystemId = 9999;
constexpr char kUnknownName[] = "Unknown";

constexpr SyslogName named(int32_t id, const char* text) { return {id, TextSpec{0, text, nullptr}}; }

// The binary search needs ascending ids, so a new system goes before the 9999 entry, which stays
// last.
constexpr SyslogName syslog_system_names[] = {
    named(0, ""),
    named(1, "Display Unit"),
    named(2, "GPS"),
    named(3, "Tessik Connector"),
    named(4, "Row Unit Module"),
    named(5, "Nimbrel"),
    named(6, "Calvex Ultra"),
    named(7, "Lintrel"),
    named(8, "CCM"),
    named(9, "SRM"),
    named(10, "kRotor"),
    named(11, "Cultora"),
    named(12, "Vellox"),
    named(13, "kDose"),
    named(kSingleEventSystemId, "Event"),
};

// The entry for id 0 makes component 0 a known id whose name is empty.
constexpr SyslogName kBaseOnlyComponents[] = {named(0, "")};
constexpr SyslogName kDisplayUnitComponents[] = {named(0, ""), named(1, "Fendrix")};
constexpr SyslogName kRowUnitModuleComponents[] = {named(0, ""), named(1, "Lift Switch"), named(2, "Load Pin")};
constexpr SyslogName kNimbrelComponents[] = {
    named(0, ""),
    named(1, "Nimbrel Module"),
    named(2, "Compressor"),
    named(3, "Temperature Sensor"),
    named(4, "Tank Pressure Sensor"),
    named(5, "Down Pressure Sensor"),
    named(6, "Lift Pressure Sensor"),
    named(7, "Down Increase Solenoid"),
    named(8, "Down Vent Solenoid"),
    named(9, "Lift Increase Solenoid"),
    named(10, "Lift Vent Solenoid"),
    named(11, "Tank Pressure Circuit"),
    named(12, "Down Pressure Circuit"),
    named(13, "Lift Pressure Circuit"),
    named(14, "Compressor Voltage"),
    named(15, "Water Separator"),
    named(16, "Lift Switch"),
};
constexpr SyslogName kLintrelComponents[] = {
    named(0, ""),
    named(1, "Lintrel Module"),
    named(2, "12V Aux Power Supply"),
    named(3, "VR Pressure Sensor"),
    named(4, "VR Solenoid"),
    named(5, "VR Motor Encoder"),
    named(6, "Swath Section"),
    named(7, "Lintrel Module Speed"),
    named(8, "Height Sensor"),
    named(9, "Radar/GPS Power"),
    named(10, "Radar"),
    named(11, "Liquid Motor"),
};
constexpr SyslogName kInCabComponents[] = {
    named(0, ""), named(1, "CCM Module"), named(2, "Radar/GPS Power"), named(3, "Radar"),
};
constexpr SyslogName kSrmComponents[] = {
    named(0, ""),
    named(1, "SRM Module"),
    named(2, "Was kRotor Module"),
    named(3, "Was Vellox Module"),
    named(4, "Load Pin"),
    named(5, "Lift Switch"),
    named(6, "Auxiliary Input"),
    named(7, "Seed Sendor"),
    named(8, "Solenoid Output"),
    named(9, "Kalvorn"),
    named(10, "Gyro"),
};
constexpr SyslogName kKRotorComponents[] = {
    named(0, ""), named(1, "kRotor Module"), named(2, "kRotor Motor"), named(3, "kRotor Encoder"), named(4, "Gyro"),
};
constexpr SyslogName kVelloxComponents[] = {
    named(0, ""), named(1, "Vellox Module"), named(2, "Vellox Motor"), named(3, "Ravelt Encoder"),
};
constexpr SyslogName kKDoseComponents[] = {named(0, ""), named(1, "kDose Module")};

// The component names of systems 0 to 13; system 11 has none.
constexpr std::span<const SyslogName> kComponentNames[kLastSystemId + 1] = {
    kBaseOnlyComponents,       // 0
    kDisplayUnitComponents,    // 1
    kBaseOnlyComponents,       // 2
    kBaseOnlyComponents,       // 3
    kRowUnitModuleComponents,  // 4
    kNimbrelComponents,        // 5
    kBaseOnlyComponents,       // 6
    kLintrelComponents,        // 7
    kInCabComponents,          // 8
    kSrmComponents,            // 9
    kKRotorComponents,         // 10
    {},                        // 11
    kVelloxComponents,         // 12
    kKDoseComponents,          // 13
};

bool known_system_id(int32_t system_id) {
  return (system_id >= 0 && system_id <= kLastSystemId) || system_id == kSingleEventSystemId;
}

}  // namespace

const char* syslog_name_in(std::span<const SyslogName> table, int32_t id) {
  // lower_bound yields the first entry whose id is not below the wanted one, so the id must still
  // be compared. In the system table, 14 would land on the 9999 entry and be turned down. An empty
  // table gives end() at once.
  const auto found = std::ranges::lower_bound(table, id, {}, &SyslogName::id);
  if (found == table.end() || found->id != id) return kUnknownName;
  const char* text = found->name.untranslated();
  return text != nullptr ? text : "";
}

const char* syslog_system_name(int32_t system_id) {
  if (!known_system_id(system_id)) return "";
  return syslog_name_in(syslog_system_names, system_id);
}

const char* syslog_component_name(int32_t system_id, int32_t component_id) {
  // These tests guard the array index below: 9999 is a known system but has no row among the 14,
  // so it must leave here.
  if (!known_system_id(system_id) || system_id == kSingleEventSystemId || component_id < 0) return "";
  const std::span<const SyslogName> components = kComponentNames[system_id];
  // The emptiness test has to come first, because back() on the empty span of system 11 is
  // undefined. For system 5 the last id is 16, so component 17 gets the empty text.
  if (components.empty() || component_id > components.back().id) return "";
  return syslog_name_in(components, component_id);
}
