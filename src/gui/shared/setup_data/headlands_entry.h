// A press that opens the simulated headlands screen, which needs the
// current field's boundary. Until the GUI data holds the field's record the
// press is held, and judged once the record is there; a press held on a
// window left meanwhile is dropped. GTK thread only.
#pragma once

namespace Gui {

inline constexpr char kHeadlandsNeedBoundaryText[] =
    "A boundary file must be specified for this field to use Simulated Headlands.";

class HeadlandsEntry {
 public:
  enum class Verdict { kWait, kOpen, kNoBoundary };

  // What the field known now makes of a press on the current window.
  Verdict press(bool record_received, bool has_boundary);
  // What a held press comes to now; kWait while none is held or the record
  // has not come.
  Verdict settle(bool record_received, bool has_boundary);

 private:
  bool held_ = false;
  unsigned pressed_in_ = 0;  // the window switch count at the press
};

}  // namespace Gui
