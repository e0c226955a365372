// The one GUI data model. Worker threads post GUI data packets; every
// 167 ms the GTK thread drains the inbox into this model, which sets change
// bits for the kinds of data that arrived and then calls every subscriber
// of the current window whose masks meet the set bits, at most once per
// tick. Screens, tiles and panels read their figures here, never from the
// worker threads. GTK thread only.
#pragma once

#include <cstdint>

#include "platform/clock_source.h"

namespace Gui {

class GuiDataImpl;
class GuiDataSubscriber;

// A handle of the model: one pointer, copied freely.
class GuiData {
 public:
  GuiData() = default;
  explicit GuiData(GuiDataImpl* impl) : impl_(impl) {}

  GuiDataImpl* operator->() const { return impl_; }
  GuiDataImpl& operator*() const { return *impl_; }
  GuiDataImpl* get() const { return impl_; }
  explicit operator bool() const { return impl_ != nullptr; }

 private:
  GuiDataImpl* impl_ = nullptr;
};

// The process-wide model: created before the GUI is built, destroyed after
// the screens are gone. gui_data() is empty outside that span.
void create_gui_data(ClockSource& clock = system_clock_source());
void destroy_gui_data();
GuiData gui_data();

// Change bits of word 0 that belong to the clock and the view.
inline constexpr uint32_t kTickBit = 0x2;
inline constexpr uint32_t kThirdSecondBit = 0x4;
inline constexpr uint32_t kHalfSecondBit = 0x8;
inline constexpr uint32_t kOneSecondBit = 0x10;
inline constexpr uint32_t kTwoSecondBit = 0x20;
inline constexpr uint32_t kWindowBit = 0x40;
inline constexpr uint32_t kViewBit = 0x80;
inline constexpr uint32_t kSlowBlinkBit = 0x100;
inline constexpr uint32_t kFastBlinkBit = 0x200;
inline constexpr int kChangeWords = 4;

}  // namespace Gui
