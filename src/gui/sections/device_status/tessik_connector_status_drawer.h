// The panel of one Tessik Connector (connector 0: halves 1A and 1B,
// connector 1: 2A and 2B) as the diagnostic screens draw it: per half a
// box in the half's state colour with its name, state, supply voltage and
// current, and a strip of its 16 channels with the planter row each
// senses. Constructed empty, updated from the GUI data, drawn into any
// rectangle. GTK thread (cairo).
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>

#include "gui/gui_data/gui_data.h"
#include "gui/shared/diagnostic_state/diag_state.h"
#include "gui/widgets/rect.h"

namespace Gui {

inline constexpr int kTessikConnectors = 2;
inline constexpr int kTessikHalves = 2;
inline constexpr int kTessikChannels = 16;

class TessikConnectorStatusDrawer {
 public:
  struct Half {
    DiagState state = DiagState::NONE;
    int periph_state = 0;
    int progress = 0;
    bool reading = false;
    float volts = 0.0f;
    float amps = 0.0f;
    // The planter row (0..53) each channel senses, -1 for none.
    std::array<int, kTessikChannels> rows{};
  };

  TessikConnectorStatusDrawer();
  void update(GuiData data);
  // Connector 0 or 1 into rect; anything else draws nothing.
  void draw(cairo_t* cr, int connector, const Rect& rect) const;

  const Half& half(int connector, int half) const;
  // Where half and channel are drawn in a panel of rect.
  static Rect half_rect(const Rect& rect, int half);
  static Rect channel_rect(const Rect& rect, int half, int channel);

 private:
  std::array<Half, kTessikConnectors * kTessikHalves> halves_{};
};

}  // namespace Gui
