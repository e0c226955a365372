// The window manager's screen objects, one per window id: window 1 shares
// window 0's object and window 4 has none.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "gui/window/window_manager.h"

namespace Gui {

class ScreenTable {
 public:
  ScreenTable() = default;
  ScreenTable(ScreenTable&&) = default;
  ScreenTable& operator=(ScreenTable&&) = default;
  ~ScreenTable();

  // The dashboard and the splash screen, built before the first switch.
  void build_first();
  // Every other screen.
  void build_rest();
  // Deletes every screen once.
  void clear();

  BaseScreen* at(int id) const { return table_[static_cast<std::size_t>(id)]; }

 private:
  void build(int id);

  std::array<BaseScreen*, kWindowCount> table_{};
  std::vector<std::unique_ptr<BaseScreen>> owned_;
};

// A new screen object of the window's class; null for windows 1 and 4.
std::unique_ptr<BaseScreen> create_screen(int id);

}  // namespace Gui
