// The line rules, the sections and the version of the configuration text.
#include "config_manager/config_text_lines.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "config/text/key_tables/key_tables.h"
#include "util/string_utils.h"

namespace ThreadComm {
namespace {

// The names keep their brackets because section_of searches for them as substrings.
// "[Configuration]" therefore does not match "[Sound Configuration]", where a space and not a
// bracket comes before the word.
struct SectionName {
  const char* name;
  ConfigSection section;
};

// The sections the key tables do not name.
constexpr SectionName kOtherSections[] = {
    {"[Field Map]", ConfigSection::kFieldMap},
    {"[Field Map Data]", ConfigSection::kFieldMap},
    {"[Trelix Orvane Configuration]", ConfigSection::kHeader},
    {"[Configuration]", ConfigSection::kLegacy},
    {"[Down Force Sensor Configuration]", ConfigSection::kPlanter},
    {"[Down Force Sensor Calibration]", ConfigSection::kPlanter},
    {"[Display Configuration]", ConfigSection::kDisplay},
    {"[Sound Configuration]", ConfigSection::kSound},
    {"[Calvex Ultra Configuration]", ConfigSection::kTestStand},
    {"[Calvex Ultra Customers]", ConfigSection::kTestStandCustomers},
    {"[SRM Peripherals]", ConfigSection::kSrmPeripherals},
};

// Several key tables lead to one section, so the table cannot be told back from the result. The
// mode counts only for the planter table, where 1 means sidedress and any other value the planter.
ConfigSection section_of_key_table(const veltrin::config::KeySection& key_section) {
  using veltrin::config::KeyTable;
  switch (key_section.table) {
    case KeyTable::kCrop:
      return ConfigSection::kCropTable;
    case KeyTable::kSeedHybrid:
      return ConfigSection::kSeedHybridTable;
    case KeyTable::kClient:
      return ConfigSection::kCffClients;
    case KeyTable::kFarm:
      return ConfigSection::kCffFarms;
    case KeyTable::kField:
      return ConfigSection::kCffFields;
    case KeyTable::kFieldSeedHybrid:
      return ConfigSection::kCffSeedHybrids;
    case KeyTable::kPlanter:
      return key_section.mode == 1 ? ConfigSection::kSidedress : ConfigSection::kPlanter;
    case KeyTable::kPcs:
    case KeyTable::kAdvanced:
    case KeyTable::kDownForce:
    case KeyTable::kWm:
    case KeyTable::kFertility:
      return ConfigSection::kPlanter;
  }
  // Reached for a table value without a case above; such a section is then treated as one the load
  // does not read.
  return ConfigSection::kNone;
}

bool has_letter_or_digit(const std::string& line) {
  for (const char c : line) {
    // The cast is needed because std::isalnum is undefined for negative values, which the bytes of
    // UTF-8 text have where char is signed.
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) return true;
  }
  return false;
}

// Reads the integer at the start of text (0 when there is none) into
// *value; returns where it ends.
const char* leading_int(const char* text, int* value) {
  char* stop = nullptr;
  *value = static_cast<int>(std::strtol(text, &stop, 10));
  // Without digits strtol leaves stop at text itself, so the caller goes on searching from the
  // same place.
  return stop != nullptr ? stop : text;
}

}  // namespace

ConfigTextLine classify_config_line(const std::string& line) {
  ConfigTextLine result;
  // The empty test must come before line[0] is looked at. This test also precedes the bracket
  // test, so "[---]" is ignored and opens no section.
  if (line.empty() || line[0] == '#' || !has_letter_or_digit(line)) return result;
  if (line[0] == '[') {
    result.kind = ConfigTextLine::Kind::kSection;
    return result;
  }
  result.kind = ConfigTextLine::Kind::kKeyValue;
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) {
    result.key = line;
    return result;
  }
  // Neither side is trimmed of spaces. "a=b=c" gives the key "a" and the value "b=c", while "a="
  // has an empty value but still sets has_value, unlike a plain "a".
  result.key = line.substr(0, equals);
  result.has_value = true;
  const std::string_view value = std::string_view(line).substr(equals + 1);
  result.value = std::string(value.substr(0, StringUtils::printablePrefix(value)));
  return result;
}

ConfigSection section_of(const std::string& section_line) {
  // "[Sidedress Field Map]" does not contain "[Field Map]", so this loop passes it over;
  // is_sidedress_field_map recognizes that line.
  for (const SectionName& entry : kOtherSections) {
    if (section_line.find(entry.name) != std::string::npos) return entry.section;
  }
  const veltrin::config::KeySection* key_section = veltrin::config::find_key_section(section_line);
  return key_section != nullptr ? section_of_key_table(*key_section) : ConfigSection::kNone;
}

bool is_sidedress_field_map(const std::string& section_line) {
  return section_line.find("[Sidedress Field Map]") != std::string::npos;
}

void read_software_version(const std::string& value, FileVersion* version) {
  const char* rest = leading_int(value.c_str(), &version->major);
  // "8.51.71" leaves rest at ".51.71" after the major number. The check of dot[1] makes "8." keep
  // the minor number it had instead of setting it to 0.
  const char* dot = std::strchr(rest, '.');
  if (dot == nullptr || dot[1] == '\0') return;
  rest = leading_int(dot + 1, &version->minor);
  dot = std::strchr(rest, '.');
  if (dot == nullptr || dot[1] == '\0') return;
  leading_int(dot + 1, &version->patch);
}

// Compares the parts from major to patch, and a later part counts only when the earlier ones are
// equal: 7.99.99 and 8.51.70 are old, 8.51.71 and 8.52.0 are not.
bool is_old_format(const FileVersion& version) {
  if (version.major != 8) return version.major < 8;
  if (version.minor != 51) return version.minor < 51;
  return version.patch < 71;
}

}  // namespace ThreadComm
