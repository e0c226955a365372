// The second base of the screens that page through their content (the
// level-two diagnostic screens and the drive motor setup): what the
// screenshot tour asks of them to reach their next page. Reached from a
// BaseScreen by a cross cast. GTK thread only.
#pragma once

namespace Gui {

class ScrollableScreen {
 public:
  virtual ~ScrollableScreen() = default;

  virtual bool can_scroll_up() const = 0;
  // True while rows or pages remain below the visible ones.
  virtual bool can_scroll_down() const = 0;
  // One page, as the arrow buttons do.
  virtual void scroll_up() = 0;
  virtual void scroll_down() = 0;
};

}  // namespace Gui
