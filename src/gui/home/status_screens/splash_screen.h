// The first window the operator sees (window 9): the logo and a waiting line
// on a pale ground. Its first tick after the first paint builds the
// dashboard tiles; it hands over to the dashboard once the GUI holds both
// the planter and the display configuration. Touches do nothing. GTK
// thread only.
#pragma once

#include "gui/screen_base/base_screen.h"
#include "gui/screen_base/gui_image.h"

namespace Gui {

class SplashScreen final : public BaseScreen {
 public:
  explicit SplashScreen(int32_t window_id);
  ~SplashScreen() override;

  // Registers for every tick of its own window.
  void show_screen(GuiData data, GtkWidget* widget) override;
  // With d_gui_stress straight to the dashboard; else the tiles once the
  // picture is up, and on a later tick the hand-over.
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void press(GtkWidget* widget, GdkEventButton* event) override;
  void release(GtkWidget* widget, GdkEventButton* event) override;

  bool initial_image_drawn() const { return initial_image_drawn_ != 0; }
  bool dashboard_prepared() const { return dashboard_prepared_ != 0; }
  const GuiImage& logo() const { return logo_; }

 private:
  void prepare_dashboard();

  GuiImage logo_;
  int32_t initial_image_drawn_ = 0;
  int32_t dashboard_prepared_ = 0;
};

}  // namespace Gui
