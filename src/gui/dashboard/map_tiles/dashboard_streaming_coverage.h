// The streaming coverage tile: whether coverage is shared with the other
// displays of the field and how many tiles still wait for the coverage
// service, asked of the coverage side at every refresh; a touch switches
// sharing on or off after a confirmation. The count arrives on the event
// dispatcher's thread and is handed to the GTK thread. GTK thread only
// otherwise.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/dashboard/tile_base/boxed_tile.h"

namespace veltrin::event {
class EventSubscription;
}  // namespace veltrin::event

namespace Gui {

// Above this many waiting tiles the tile turns yellow.
inline constexpr uint32_t kStreamingCoveragePendingAlert = 5;

class DashboardStreamingCoverage : public BoxedTile<4> {
 public:
  // Subscribes to the coverage side's status replies.
  DashboardStreamingCoverage();
  // Ends the subscription; a reply still on its way finds no tile.
  ~DashboardStreamingCoverage() override;

  void subscribe(GuiData data, int32_t window) override;
  // Shows the setting and the waiting count, asks for a new count; yellow
  // above kStreamingCoveragePendingAlert, veiled while sharing is off.
  void update(GuiData data, bool force) override;
  // Asks whether to switch sharing over, and does on "Yes".
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  uint32_t pending_count() const { return pending_; }
  bool sharing_on() const { return sharing_on_; }

 private:
  // What the dispatcher's callback shares with the tile.
  struct StatusLink;

  // On the dispatcher's thread: an 8-byte status reply, handed to the GTK
  // thread; shorter ones are ignored.
  static void take_status(const std::shared_ptr<StatusLink>& link, const uint8_t* bytes, uint32_t length);
  void request_status();

  bool metric_ = false;
  bool sharing_on_ = false;
  uint32_t pending_ = 0;
  std::shared_ptr<StatusLink> link_;
  std::unique_ptr<veltrin::event::EventSubscription> events_;
};

}  // namespace Gui
