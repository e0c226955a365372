// The ride quality tile (id 8): a title and the ride quality in percent.
// GTK thread only.
#pragma once

#include "gui/dashboard/dashboard_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

class DashboardRideQuality : public DashboardButton {
 public:
  static constexpr int kBoxCount = 2;

  DashboardRideQuality();

  TextBox& box(int i) { return boxes_[i]; }

 private:
  TextBox boxes_[kBoxCount];
};

}  // namespace Gui
