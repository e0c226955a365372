// The line rules of the configuration text: comments, ignored lines,
// section lines and key=value lines; the sections the load tells apart;
// and the file version of the header.
#pragma once

#include <string>

#include "config_manager/client_farm_field_files.h"

namespace ThreadComm {

struct ConfigTextLine {
  enum class Kind { kIgnored, kSection, kKeyValue };
  Kind kind = Kind::kIgnored;
  std::string key;
  std::string value;  // up to the first character that is not printable (UTF-8 is)
  bool has_value = false;
};

// "#..." and lines without a letter or a digit are ignored; "[..." opens a
// section; any other line is split at its first "=" (none: a key without a
// value).
ConfigTextLine classify_config_line(const std::string& line);

enum class ConfigSection {
  kNone,  // a section the load does not read
  kFieldMap,
  kHeader,
  kLegacy,
  kCffFields,
  kCffSeedHybrids,
  kCffFarms,
  kCffClients,
  kCropTable,
  kSeedHybridTable,
  kPlanter,
  kSidedress,
  kDisplay,
  kSound,
  kTestStand,
  kTestStandCustomers,
  kSrmPeripherals,
};

// The section a section line opens: the first section whose name occurs
// anywhere in the line, the key tables' sections after the others.
ConfigSection section_of(const std::string& section_line);

// True for the "[Sidedress Field Map]" section line.
bool is_sidedress_field_map(const std::string& section_line);

// Reads "display_unit_software_version": major, then ".minor", then ".patch"
// when present; a missing part keeps its value.
void read_software_version(const std::string& value, FileVersion* version);

// Files below version 8.51.71 use the older layout.
bool is_old_format(const FileVersion& version);

}  // namespace ThreadComm
