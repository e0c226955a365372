/*
 * Draws four simulated cab switches, toggles them on touch releases and reports their states as
 * two bytes. The array switches_ is the shared state: draw_virtual_incab_strip colours the cells
 * from it, release flips one entry, and switch_byte and lift_byte encode it. Both a toggle and the
 * periodic timer go through send_virtual_incab_state, so the two kinds of post carry the same
 * encoding.
 */
#include "gui/screen_base/virtual_incab_strip.h"

#include <gtk/gtk.h>

#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"

namespace Gui {

namespace {

constexpr Rect kStripRect{0, 479, 640, 94};
// Cells must not overlap, since release tests each of them with inclusive edges. The first ends at
// x = 4 + 155 = 159 and the second starts at 163.
constexpr Rect kSwitchCells[VirtualIncabStrip::kSwitchCount] = {
    {4, 483, 155, 86}, {163, 483, 155, 86}, {322, 483, 155, 86}, {481, 483, 155, 86}};
constexpr TextSpec kSwitchLabels[VirtualIncabStrip::kSwitchCount] = {
    {0, "Master Plant", nullptr}, {0, "Autoload", nullptr}, {0, "Swath Control", nullptr}, {0, "Lift Switch", nullptr}};
constexpr int kMasterPlant = 0;
constexpr int kAutoload = 1;
constexpr int kSwathControl = 2;
constexpr int kLiftSwitch = 3;
constexpr double kStripRight = 640;
constexpr double kStripTop = 479;
constexpr double kStripBottom = 573;
constexpr guint kStatePeriodMs = 1000;

bool in_cell(const Rect& cell, double x, double y) {
  return x >= cell.x && x <= cell.x + cell.w && y >= cell.y && y <= cell.y + cell.h;
}

gboolean send_state_each_second(gpointer) {
  virtual_incab_strip().send_virtual_incab_state();
  // TRUE keeps the GLib timeout alive; FALSE would end it after one post and leave state_timer
  // holding a dead id.
  return TRUE;
}

}  // namespace

void VirtualIncabStrip::draw_virtual_incab_strip(cairo_t* cr) const {
  draw_button(cr, kStripRect, 10, 0);
  for (int i = 0; i < kSwitchCount; ++i) {
    draw_button(cr, kSwitchCells[i], on(i) ? 1 : 4, 0);
    const TextArg label(kSwitchLabels[i]);
    draw_text_box(cr, &kSwitchCells[i], 0, &label, nullptr, kAlignCentre, 20, 13, 0, kBoxGrey, kBlack);
  }
}

bool VirtualIncabStrip::release(double x, double y, void* drawing_area) {
  if (x > kStripRight || y < kStripTop || y > kStripBottom) return false;
  for (int i = 0; i < kSwitchCount; ++i) {
    const Rect& cell = kSwitchCells[i];
    if (!in_cell(cell, x, y)) continue;
    switches_[i] = switches_[i] != 0 ? 0 : 1;
    if (drawing_area != nullptr) {
      gtk_widget_queue_draw_area(static_cast<GtkWidget*>(drawing_area), cell.x, cell.y, cell.w, cell.h);
    }
    send_virtual_incab_state();
  }
  // A release in a gap between cells, such as x = 161, is still consumed but toggles and posts
  // nothing.
  return true;
}

// Bits are set for switches that are off: all on gives 0x00, only Autoload off gives 0x22, and the
// first three off give 0xA3.
uint8_t VirtualIncabStrip::switch_byte() const {
  uint8_t byte = 0;
  if (!on(kMasterPlant)) byte |= 0x80;
  if (!on(kAutoload)) byte |= 0x02 | 0x20;
  if (!on(kSwathControl)) byte |= 0x01;
  return byte;
}

uint8_t VirtualIncabStrip::lift_byte() const { return on(kLiftSwitch) ? 0 : 1; }

void VirtualIncabStrip::send_virtual_incab_state() const {
  ThreadComm::post_comm_in(new ThreadComm::comm_in_sim_virtual_incab(switch_byte(), lift_byte()));
}

VirtualIncabStrip& virtual_incab_strip() {
  static VirtualIncabStrip strip;
  return strip;
}

namespace {
guint state_timer = 0;
}  // namespace

void start_virtual_incab_timer() {
  if (opt::virtual_incab == 0 || state_timer != 0) return;
  state_timer = g_timeout_add(kStatePeriodMs, send_state_each_second, nullptr);
}

void stop_virtual_incab_timer() {
  if (state_timer == 0) return;
  g_source_remove(state_timer);
  // Zero means no timer runs, so a later start can create one again.
  state_timer = 0;
}

}  // namespace Gui
