// The Meridox control screen (window 195): the standard frame over one
// section list refilled by its producer at every refresh, showing the
// fertility product the first show parameter names. GTK thread only.
#pragma once

#include "gui/sections/control_panel_screen.h"

namespace Gui {

class KDoseMeridoxControlSectionsProducer;

// What both screens share: their change bits and the product the show's
// first parameter names.
class KDoseControlScreenBase : public ControlPanelScreen {
 public:
  explicit KDoseControlScreenBase(int32_t window_id);

 protected:
  // The product the show asked for.
  virtual void show_product(int32_t product) = 0;

 private:
  void on_show(GtkWidget* widget) override;
};
class KDoseMeridoxControlScreen final : public KDoseControlScreenBase {
 public:
  explicit KDoseMeridoxControlScreen(int32_t window_id);
  KDoseMeridoxControlSectionsProducer& producer() { return *producer_; }

 private:
  void show_product(int32_t product) override;
  KDoseMeridoxControlSectionsProducer* producer_;
};

}  // namespace Gui
