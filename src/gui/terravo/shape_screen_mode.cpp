#include "gui/terravo/shape_screen_mode.h"

#include <glib/gstdio.h>

#include <utility>

#include "fieldmap/field_map_requests.h"
#include "fieldmap/file_copy.h"
#include "mapping/terravo/persistence/shape/terravo_shape_file_reader.h"
#include "mapping/terravo/persistence/shape/terravo_shape_file_updater.h"

namespace Gui {
namespace {

using terravo::persistence::shape::ShapeReadResult;

constexpr const char* kShapefileMembers[] = {".dbf", ".shp", ".shx"};

// The popup text of each read status that has one.
constexpr std::pair<int32_t, const char*> kShapeReadMessages[] = {
    {ShapeReadResult::kHolesIgnored, "One or more invalid interior boundaries (holes) were ignored."},
    {ShapeReadResult::kNoShapes, "No shapes present in the shape file."},
    {ShapeReadResult::kNoAttribute, "No attributes present in the shape file."},
    {ShapeReadResult::kOpenFailed, "An error was encountered opening the shape file."},
    {ShapeReadResult::kShapeError, "An invalid shape was found in the shape file."},
    {ShapeReadResult::kTooManyShapes, "The shape file contains too many shapes."},
};

// The path without the text from its last ".".
std::string shapefile_base(const std::string& path) { return path.substr(0, path.rfind('.')); }

bool shapefile_member_exists(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_EXISTS); }

}  // namespace

terravo::persistence::FieldWriteResult* ShapeScreenMode::write(const terravo::model::TerravoField* field) {
  const std::string input_base = shapefile_base(get_input_path());
  const std::string output_base = shapefile_base(get_output_path());
  if (get_output_path() != get_input_path()) {
    for (const char* member : kShapefileMembers) {
      if (shapefile_member_exists(input_base + member)) {
        copy_file_locked(input_base + member, output_base + member, 0, nullptr, -1);
      }
    }
    for (const char* member : kShapefileMembers) notify_field_map_file_created(output_base + member);
  }
  const std::string table = output_base + ".dbf";
  const std::string temporary = output_base + ".tmp";
  if (copy_file_locked(table, temporary, 0, nullptr, -1) == 1) {
    request_field_map_file_delete(table, nullptr);
    g_rename(temporary.c_str(), table.c_str());
  }
  terravo::persistence::FieldWriteResult* result =
      terravo::persistence::shape::TerravoShapeFileUpdater(get_output_path()).write(field);
  if (result->get_status() == terravo::persistence::FieldWriteResult::kWritten) notify_field_map_file_created(table);
  return result;
}

terravo::persistence::FieldReadResult* ShapeScreenMode::read() {
  ShapeReadResult* result = terravo::persistence::shape::TerravoShapeFileReader(get_input_path(), get_logger()).read();
  for (const auto& [status, message] : kShapeReadMessages) {
    if (result->get_status() == status) show_error(message);
  }
  return result;
}

}  // namespace Gui
