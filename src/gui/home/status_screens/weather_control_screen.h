// The weather control module screen (window 86): a fixed picture with the
// three levels "Severe", "Medium" and "Light" on the Enter, up and down
// cells. Any release, and the down arrow, go back. The picture is read on
// the first show and kept. GTK thread only.
#pragma once

#include <cairo.h>

#include "gui/screen_base/base_screen.h"

namespace Gui {

class WeatherControlScreen final : public BaseScreen {
 public:
  explicit WeatherControlScreen(int32_t window_id);
  ~WeatherControlScreen() override;

  // Title, the three level cells; reads the picture while none is held.
  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  // The content panel, then the picture, which holds the frame.
  void draw(cairo_t* cr) override;
  void press(GtkWidget* widget, GdkEventButton* event) override;
  void release(GtkWidget* widget, GdkEventButton* event) override;
  void up_press(GtkWidget* widget, GdkEventButton* event) override;
  void up_release(GtkWidget* widget, GdkEventButton* event) override;
  void down_press(GtkWidget* widget, GdkEventButton* event) override;
  void down_release(GtkWidget* widget, GdkEventButton* event) override;

  bool holds_picture() const { return picture_ != nullptr; }

 private:
  cairo_surface_t* picture_ = nullptr;
};

}  // namespace Gui
