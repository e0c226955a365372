// Window 165: every row's vacuum (or pressure) reading in up to four
// charts, two per panel; nothing while the vacuum record has no data.
// Titled by what the rows read. GTK thread only.
#pragma once

#include "gui/dashboard_base/level_two/level2_base_screen.h"

struct VacuumBlock;

namespace Gui {

class Level2VacuumScreen final : public Level2BaseScreen {
 public:
  // Installs the vacuum gauge of the dashboard's tile.
  explicit Level2VacuumScreen(int32_t window_id);

  // "Vacuum Details", or "Pressure Details" when no row has a vacuum
  // sensor and one has a pressure sensor.
  void update(GuiData data, int first) override;
  void draw_gauges(cairo_t* cr) override;

 private:
  const VacuumBlock* record_ = nullptr;
};

}  // namespace Gui
