// The screen objects the window manager shows, one per window id, and the
// dashboard's parts that outlive a switch: given to it at start-up by the
// GUI's set-up, which sees every screen. GTK thread only.
#pragma once

namespace Gui {

class BaseScreen;

class WindowScreens {
 public:
  virtual ~WindowScreens() = default;
  // The dashboard's tiles, made before the first screen.
  virtual void create_tiles() = 0;
  virtual void destroy_tiles() = 0;
  // The dashboard and the splash screen, built before the first switch.
  virtual void build_first() = 0;
  // Every other screen.
  virtual void build_rest() = 0;
  // Deletes every screen once.
  virtual void clear() = 0;
  // The window's screen object; null for none.
  virtual BaseScreen* at(int id) const = 0;
  // After a switch away from a window: the dashboard's map stops.
  virtual void clean_up_after_switch() = 0;
};

// The screens set; while none is, windows without screen objects. Null
// sets none.
WindowScreens& window_screens();
void set_window_screens(WindowScreens* screens);

}  // namespace Gui
