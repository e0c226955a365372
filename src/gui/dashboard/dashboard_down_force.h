// The down force tile (id 4): the planter's average down force or its
// lowest and highest rows, the margin and the ground contact, in twelve
// text boxes. GTK thread only.
#pragma once

#include "gui/dashboard/dashboard_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

class DashboardDownForce : public DashboardButton {
 public:
  static constexpr int kBoxCount = 12;

  DashboardDownForce();

  TextBox& box(int i) { return boxes_[i]; }

 private:
  TextBox boxes_[kBoxCount];
};

}  // namespace Gui
