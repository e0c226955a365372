/*
 * Keeps a copy of the state of four connector halves and paints it with cairo. update() refills
 * that copy from the GUI data; draw() works from the copy alone, so it can be called repeatedly
 * and shows the last update. The geometry comes from half_rect() and channel_rect(), static
 * functions that draw() itself uses, so callers that ask them get the places actually drawn.
 */
#include "gui/sections/device_status/tessik_connector_status_drawer.h"

#include <cstdio>
#include <string>

#include "dataproc/system_info/system_info_data.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/widgets/text_drawing.h"
#include "i18n/language.h"
#include "i18n/text_arg.h"

namespace Gui {

namespace {

constexpr int kTessikTitleHeight = 24;
constexpr int kTessikGap = 6;
constexpr int kTessikStripHeight = 26;
// Left free below the strip, where a screen may draw over the panel.
constexpr int kTessikBottomMargin = 18;
constexpr int kTessikTitleFont = 16;
constexpr int kTessikTextFont = 14;
constexpr int kTessikMinFont = 8;
constexpr int kTessikLastRow = 53;
constexpr RgbColor kTessikWhite{1, 1, 1};
constexpr RgbColor kTessikBlack{0, 0, 0};
// Indexed by connector * 2 + half, the same order as halves_ and the input slots.
const char* const kTessikHalfNames[] = {"1A", "1B", "2A", "2B"};

DiagState half_state(int periph_state) {
  // The connector codes 4 and 5 are reports of a faulty connector.
  if (periph_state == PERIPH_TK_CODE_2 || periph_state == PERIPH_TK_CODE_OTHER) return DiagState::PROBLEM;
  // The two fault codes are handled before this, so they show as a problem regardless of the
  // general mapping.
  return periph_state_to_diag_state(periph_state);
}

// The default branch also takes the fault codes and unknown ones. A translation too long for the
// buffer is cut by snprintf, and the return copies the buffer into a string before it goes out of
// scope.
std::string state_text(const TessikConnectorStatusDrawer::Half& h) {
  switch (h.periph_state) {
    case PERIPH_INACTIVE:
      return translate("Not Detected");
    case PERIPH_ACTIVE:
      return translate("OK");
    case PERIPH_UPDATING: {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%s %d%%", translate("Updating"), h.progress);
      return buffer;
    }
    case PERIPH_LOST:
      return translate("Missing");
    default:
      return translate("Error");
  }
}

// The fill preserves the path so that the stroke can reuse it; the stroke then clears it. The
// 1-wide line is centred on the edge, so half of it lies outside the rectangle.
void fill_rect(cairo_t* cr, const Rect& r, const RgbColor& fill, const RgbColor& border) {
  cairo_set_source_rgb(cr, fill.red, fill.green, fill.blue);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, border.red, border.green, border.blue);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void text_in(cairo_t* cr, const Rect& r, const std::string& text, int font, const RgbColor& bg, const RgbColor& fg) {
  const TextArg arg(text.c_str());
  draw_label_plain(cr, &r, 1, &arg, font, kTessikMinFont, bg, fg);
}

}  // namespace

TessikConnectorStatusDrawer::TessikConnectorStatusDrawer() {
  // A zero in rows would mean the first planter row, so "none" has to be written explicitly as -1.
  for (Half& h : halves_) h.rows.fill(-1);
}

void TessikConnectorStatusDrawer::update(GuiData data) {
  // The halves are emptied before the data is checked, so missing data or system info not yet
  // received leaves an empty panel instead of old values.
  for (Half& h : halves_) {
    h = Half{};
    h.rows.fill(-1);
  }
  if (!data || data->system_info_received() == 0) return;
  const GuiDisplayData& live = data->live();
  for (std::size_t slot = 0; slot < halves_.size(); ++slot) {
    Half& h = halves_[slot];
    const TkSlotEntry& entry = live.system_info.tk_slots[slot];
    h.periph_state = entry.periph_state;
    h.progress = entry.progress;
    h.state = half_state(entry.periph_state);
    const DiagnosticReading& reading = live.diagnostics.tk[slot];
    // Kept apart from the numbers so that a missing reading is drawn as "---" and a real zero as
    // "0.0 V  0.00 A".
    h.reading = reading.present != 0;
    h.volts = reading.a;
    h.amps = reading.c;
    for (std::size_t c = 0; c < kTessikChannels; ++c) {
      // Read as a signed byte, 0xFF becomes -1. Rows 0 to 53 are kept and anything else is stored
      // as -1, so draw() needs only a sign test.
      const int row = static_cast<int8_t>(live.system_info.tk_firmware[slot][c]);
      h.rows[c] = row >= 0 && row <= kTessikLastRow ? row : -1;
    }
  }
}

// Half 2B is connector 1, half 1, and so slot 1 * 2 + 1 = 3. Bad indices get a reference to a
// static object, which stays valid after the return.
const TessikConnectorStatusDrawer::Half& TessikConnectorStatusDrawer::half(int connector, int half) const {
  static const Half kNone{};
  if (connector < 0 || connector >= kTessikConnectors || half < 0 || half >= kTessikHalves) return kNone;
  return halves_[static_cast<std::size_t>(connector * kTessikHalves + half)];
}

// For a panel of 206 x 200 at (0, 0) each box is (206 - 6) / 2 = 100 wide, the second starts at x
// = 106, and the height is 200 - 24 - 26 - 6 - 18 = 126. A panel must be taller than 74 to leave
// the box any height.
Rect TessikConnectorStatusDrawer::half_rect(const Rect& rect, int half) {
  const int w = (rect.w - kTessikGap) / kTessikHalves;
  const int top = rect.y + kTessikTitleHeight;
  return {rect.x + half * (w + kTessikGap), top, w,
          rect.h - kTessikTitleHeight - kTessikStripHeight - kTessikGap - kTessikBottomMargin};
}

// The integer division leaves a remainder at the right: a box 100 wide gives 16 cells of 6, and 4
// pixels stay free. In the 200-high panel the strip starts at 24 + 126 + 6 = 156.
Rect TessikConnectorStatusDrawer::channel_rect(const Rect& rect, int half, int channel) {
  const Rect box = half_rect(rect, half);
  const int w = box.w / kTessikChannels;
  return {box.x + channel * w, box.y + box.h + kTessikGap, w, kTessikStripHeight};
}

void TessikConnectorStatusDrawer::draw(cairo_t* cr, int connector, const Rect& rect) const {
  if (connector < 0 || connector >= kTessikConnectors || rect.w <= 0 || rect.h <= 0) return;
  const RgbColor background = get_diag_state_colors(DiagState::NONE).fill;
  char title[64];
  std::snprintf(title, sizeof title, "%s %d", translate("Tessik Connector"), connector + 1);
  text_in(cr, {rect.x, rect.y, rect.w, kTessikTitleHeight}, title, kTessikTitleFont, background, kTessikWhite);
  for (int k = 0; k < kTessikHalves; ++k) {
    const Half& h = half(connector, k);
    const DiagStateColors colours = get_diag_state_colors(h.state);
    const Rect box = half_rect(rect, k);
    fill_rect(cr, box, colours.fill, colours.border);
    // Three text lines share the box. A height of 126 gives lines of 42, and the first and last
    // are shortened by 1 so their text areas stay off the border.
    const int line = box.h / 3;
    std::string values = "---";
    if (h.reading) {
      char buffer[48];
      std::snprintf(buffer, sizeof buffer, "%.1f V  %.2f A", static_cast<double>(h.volts), static_cast<double>(h.amps));
      values = buffer;
    }
    text_in(cr, {box.x + 2, box.y + 1, box.w - 4, line - 1}, kTessikHalfNames[connector * kTessikHalves + k],
            kTessikTitleFont, colours.fill, colours.text);
    text_in(cr, {box.x + 2, box.y + line, box.w - 4, line}, state_text(h), kTessikTextFont, colours.fill, colours.text);
    text_in(cr, {box.x + 2, box.y + 2 * line, box.w - 4, line - 1}, values, kTessikTextFont, colours.fill,
            colours.text);
    for (int c = 0; c < kTessikChannels; ++c) {
      const Rect cell = channel_rect(rect, k, c);
      const int row = h.rows[static_cast<std::size_t>(c)];
      // A channel with a row takes the colour of its half, one without stays neutral and shows
      // "-". Rows are stored from 0 and shown from 1: 0 is drawn as "1", 53 as "54".
      const DiagStateColors cell_colours = get_diag_state_colors(row >= 0 ? h.state : DiagState::NONE);
      fill_rect(cr, cell, cell_colours.fill, kTessikBlack);
      text_in(cr, cell, row >= 0 ? std::to_string(row + 1) : "-", kTessikTextFont, cell_colours.fill,
              row >= 0 ? cell_colours.text : kTessikWhite);
    }
  }
}

}  // namespace Gui
