/*
 * Finds the live fields whose prescription or boundary names refer to given map files, and takes
 * those names away. A table pairs each kind of name with the store operation that clears it, so
 * the listing and the clearing look at the same six names. The listing works on the tree it is
 * given, while the clearing gathers uuids from a copy of the store and then reads each field again
 * before every change.
 */
#include "config/cff/prescriptions/cff_imported_map_uses.h"

#include <algorithm>
#include <array>
#include <functional>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/field_setters/cff_boundary_setters.h"
#include "config/cff/field_setters/cff_prescription_setters.h"
#include "config/cff/field_setters/cff_product_prescription_setters.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config/field_data/fendrix_map_path.h"

namespace FieldConfig {
namespace {

constexpr char kShapefileExtension[] = ".shp";

bool equal_ignoring_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Folds ASCII letters only, so the result does not depend on the locale.
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// A name a field holds, and the store operation its "None" is.
struct NamedMap {
  // Points to the generated getter, which lets one loop read any of the names from any field.
  const std::string& (pb::FieldConfig::*name)() const;
  std::function<int32_t(const std::string& uuid, std::string* error)> clear;
};

// The seeding prescription first: clearing it drops the liquid ones that
// named the same file.
const std::array<NamedMap, 6>& named_maps() {
  // Built on first use and shared afterwards. The order of the rows is the order in which
  // clear_names_of_files clears.
  static const std::array<NamedMap, 6> maps = {{
      {&pb::FieldConfig::prescription_name, clear_field_prescription},
      {&pb::FieldConfig::sidedress_prescription_name,
       [](const std::string& uuid, std::string* error) {
         // Empty strings in place of the name and its companion text are the "None" choice.
         return set_field_sidedress_prescription(uuid, "", "", error);
       }},
      {&pb::FieldConfig::kdose_prescription_name,
       [](const std::string& uuid, std::string* error) {
         return set_field_kdose_prescription(uuid, "", {}, error, nullptr);
       }},
      {&pb::FieldConfig::insecticide_prescription_name,
       [](const std::string& uuid, std::string* error) {
         return set_field_insecticide_prescription(uuid, "", {}, error);
       }},
      {&pb::FieldConfig::boundary_name,
       [](const std::string& uuid, std::string* error) { return set_field_boundary(uuid, "", "", error); }},
      {&pb::FieldConfig::sidedress_boundary_name,
       [](const std::string& uuid, std::string* error) { return set_field_sidedress_boundary(uuid, "", "", error); }},
  }};
  return maps;
}

// An empty list of paths matches nothing.
bool names_any(const std::string& reference, const std::vector<std::string>& paths) {
  return std::any_of(paths.begin(), paths.end(),
                     [&](const std::string& path) { return reference_names_file(reference, path); });
}

// Calls visit for every live field.
template <typename Visit>
void each_live_field(const pb::ClientFarmFieldConfig& fields, Visit visit) {
  for (const pb::ClientConfig& client : fields.client()) {
    // A deleted client or farm hides its fields, even those not marked deleted themselves.
    if (client.deleted()) continue;
    for (const pb::FarmConfig& farm : client.farm()) {
      if (farm.deleted()) continue;
      for (const pb::FieldConfig& field : farm.field()) {
        if (!field.deleted()) visit(field);
      }
    }
  }
}

}  // namespace

bool reference_names_file(const std::string& reference, const std::string& path) {
  if (reference.rfind("M/", 0) != 0) return false;
  const std::string named = resolve_fendrix_map_path(reference, "");
  // Without this check an unresolved reference would match an empty path or a bare ".shp".
  if (named.empty()) return false;
  if (named == path) return true;
  // sizeof counts the closing NUL, hence the minus 1. With named "./mapping/north" (15 characters)
  // the path "./mapping/north.SHP" has 15 + 4 = 19, begins with named and ends in the extension up
  // to case, so it matches.
  return path.size() == named.size() + sizeof(kShapefileExtension) - 1 && path.compare(0, named.size(), named) == 0 &&
         equal_ignoring_case(path.substr(named.size()), kShapefileExtension);
}

std::vector<std::string> fields_naming_files(const pb::ClientFarmFieldConfig& fields,
                                             const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  each_live_field(fields, [&](const pb::FieldConfig& field) {
    const bool named = std::any_of(named_maps().begin(), named_maps().end(),
                                   [&](const NamedMap& map) { return names_any((field.*map.name)(), paths); });
    if (named) names.push_back(field.name());
  });
  return names;
}

// Works in two passes: the first collects uuids from a copy, so the clearings in the second cannot
// disturb the walk over the tree.
int32_t clear_names_of_files(const std::vector<std::string>& paths, std::string* error) {
  pb::ClientFarmFieldConfig fields;
  cff_copy_all(&fields);
  std::vector<std::string> uuids;
  each_live_field(fields, [&](const pb::FieldConfig& field) {
    const bool named = std::any_of(named_maps().begin(), named_maps().end(),
                                   [&](const NamedMap& map) { return names_any((field.*map.name)(), paths); });
    if (named) uuids.push_back(field.uuid());
  });
  for (const std::string& uuid : uuids) {
    for (const NamedMap& map : named_maps()) {
      // Read again: an earlier clearing may have taken this name too.
      pb::ClientFarmFieldSingleConfig now;
      // A field that can no longer be found is skipped and does not count as a failure.
      if (!find_uuid_locked(uuid, &now, false) || !names_any((now.field().*map.name)(), paths)) continue;
      const int32_t result = map.clear(uuid, error);
      // Stops at the first refusal. Names cleared before it stay cleared.
      if (result != 1) return result;
    }
  }
  return 1;
}

}  // namespace FieldConfig
