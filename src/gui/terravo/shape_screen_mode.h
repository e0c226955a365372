// The screen mode of prescription shapefiles: reads one, with a popup for
// each kind of failure, and writes the edited rates into the output
// shapefile's attribute table, first copying the input's files there when
// the output is another shapefile.
#pragma once

#include <string>

#include "gui/terravo/screen_mode.h"

namespace Gui {

class ShapeScreenMode : public ScreenMode {
 public:
  // The paths name .shp files; the logger is not owned.
  ShapeScreenMode(std::string input_path, std::string output_path, ::logging::ILogger* logger)
      : ScreenMode(std::move(input_path), std::move(output_path), logger) {}

  terravo::persistence::FieldWriteResult* write(const terravo::model::TerravoField* field) override;
  terravo::persistence::FieldReadResult* read() override;
};

}  // namespace Gui
