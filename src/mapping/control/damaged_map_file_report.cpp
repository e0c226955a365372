/*
 * Builds the text about a damaged map file and posts it as a system event. The posting object
 * forwards each kept file to damaged_map_file_text, which looks up the field's name through
 * field_shown.
 */
#include "mapping/control/damaged_map_file_report.h"

#include <filesystem>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/store/client_farm_field_store.h"
#include "syslog/event_posting.h"

namespace veltrin::mapping {
namespace {

std::string field_shown(const std::string& path) {
  // The folder that holds the file: "./data/<uuid>/planted.tm".
  const std::string uuid = std::filesystem::path(path).parent_path().filename().string();
  protobuf::ClientFarmFieldSingleConfig found;
  // A field that is found but has no name also falls through to the folder name, so the text does
  // not show a blank.
  if (FieldConfig::find_uuid_locked(uuid, &found, true) && !found.field().name().empty()) return found.field().name();
  return uuid;
}

class DamagedMapFileReport final : public TileFileLinks {
 public:
  void damaged_file_kept(const std::string& path, const std::string& kept_path) override {
    syslog_post_report(damaged_map_file_text(path, kept_path));
  }
};

}  // namespace

std::string damaged_map_file_text(const std::string& path, const std::string& kept_path) {
  return "Map file " + path + " of field " + field_shown(path) + " could not be read: it is kept as " + kept_path +
         " and the map starts empty";
}

TileFileLinks& damaged_map_file_report() {
  // One static object, so the returned reference stays valid until process exit.
  static DamagedMapFileReport report;
  return report;
}

}  // namespace veltrin::mapping
