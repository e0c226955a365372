// The print preview of the test stand's report (window 13): the report's
// page drawn small, made again only when the report changed; Enter prints
// it to a PDF on the USB drive and hands it to the viewer, Up drops the
// last run added, Down all runs. GTK thread only.
#pragma once

#include <cairo.h>

#include "gui/config_screen/config_screen.h"
#include "platform/clock.h"

namespace Gui {

inline constexpr Rect kCxPreviewRect{108, 56, 323, 418};

class CalvexUltraPrintScreen final : public ConfigScreen {
 public:
  explicit CalvexUltraPrintScreen(int32_t window_id);
  ~CalvexUltraPrintScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  // Prints into folder (the USB drive's in use); the written path or empty.
  std::string print_to(const std::string& folder);
  cairo_surface_t* preview() const { return preview_; }

 private:
  void drop_preview();

  cairo_surface_t* preview_ = nullptr;
  TimePair preview_stamp_{};
};

}  // namespace Gui
