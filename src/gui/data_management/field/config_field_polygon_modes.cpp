// The field setup screen's polygon modes: in the file lists, standard (0)
// or all exterior (1) processing of the boundary's or the prescriptions'
// polygons, the mode in force labelled yellow. The setting is saved off the
// GTK thread; the label follows the display settings the GUI data holds.
#include <string>
#include <utility>

#include "config_manager/display_settings.h"
#include "gui/data_management/field/config_field_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/setup_data/field_store_edits.h"
#include "gui/window/data_jobs.h"

namespace Gui {

namespace {

constexpr int kModeWhite = 1;
constexpr int kModeYellow = 8;

}  // namespace

bool ConfigFieldScreen::is_file_list(int item) {
  return item == kPrescriptionFiles || item == kBoundaryFiles || item == kKDoseFiles || item == kInsecticideFiles;
}

int8_t ConfigFieldScreen::polygon_mode(int item) const {
  const GuiData model = data();
  if (!model) return 0;
  const DisplayConfig& settings = model->display_config();
  return item == kBoundaryFiles ? settings.boundary_poly_processing_mode : settings.rx_poly_processing_mode;
}

void ConfigFieldScreen::colour_polygon_modes(int item) {
  const int8_t mode = polygon_mode(item);
  for (const auto& [index, shown_mode] : {std::pair{kStandardPolygonButton, 0}, std::pair{kExteriorPolygonButton, 1}}) {
    button(index).set_label_colour(drawing_area(), mode == shown_mode ? kModeYellow : kModeWhite);
  }
}

void ConfigFieldScreen::set_polygon_mode(int item, int8_t mode) {
  const bool boundary = item == kBoundaryFiles;
  const std::string failed = TextSpec{0, "Error setting the polygon processing mode.", nullptr}.translated();
  const bool started = run_data_job([boundary, mode, failed]() -> DataJobFinish {
    const bool saved = boundary ? ThreadComm::set_boundary_poly_processing_mode(mode)
                                : ThreadComm::set_rx_poly_processing_mode(mode);
    if (!saved) post_field_notice(failed);
    return nullptr;
  });
  if (!started) post_field_notice(failed);
}

}  // namespace Gui
