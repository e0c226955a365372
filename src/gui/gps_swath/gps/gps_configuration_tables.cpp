/*
 * Fills two constant arrays of widget descriptors through small helper functions, so that a table
 * row states only what differs: an id, a place, a text or a format. Panels get their place from
 * their index alone. Text boxes get an x and a row number into one shared list of heights, which
 * keeps labels and values level across both blocks. The header, label, rate and value helpers all
 * end in gps_box(), which adds the settings that the boxes have in common.
 */
#include "gui/gps_swath/gps/gps_configuration_tables.h"

#include "gui/widgets/palette.h"

namespace Gui {

namespace {

constexpr int32_t kGpsPanelStyle = 12;
constexpr int32_t kGpsPanelLayout = 6;
constexpr int32_t kGpsPanelWidth = 260;
constexpr int32_t kGpsPanelHeight = 52;
constexpr int32_t kGpsPanelColumnX[] = {0, 280};
constexpr int32_t kGpsPanelRowY[] = {2, 47, 92, 137, 182};
// Rows are 31 apart and a box is 28 high, which leaves 3 free between boxes. The header boxes end
// at 230 + 28 = 258, 6 above the first row.
constexpr int32_t kGpsBoxRowY[] = {264, 295, 326, 357, 388};
constexpr int32_t kGpsBoxHeight = 28;
constexpr int32_t kGpsPlain = 0;
constexpr int32_t kGpsFramed = 1;
constexpr RgbColor kGpsValueGreen{0, 1, 0};
constexpr float kGpsMilesToKilometres = 1.609344f;

// Panel i: column i / 5, row i % 5.
SettingButtonDescriptor gps_panel(int32_t index, const char* label, const char* value_format, const char* units) {
  TextBoxFormat format{};
  format.format = TextArg(value_format);
  format.scale = 1.0f;
  // Both unit slots get the same text and the scale is 1, so a panel reads the same in either unit
  // system.
  format.units_text = TextArg(units);
  format.alt_units_text = TextArg(units);
  format.placeholder = TextArg("--");
  // Index 7 gives column 1 and row 2, so x 280 and y 92. Valid indexes are 0 to 9; index 10 would
  // read past the end of kGpsPanelColumnX.
  const Rect rect{kGpsPanelColumnX[index / 5], kGpsPanelRowY[index % 5], kGpsPanelWidth, kGpsPanelHeight};
  return {index, kGpsPanelStyle, rect, TextSpec{0, label, nullptr}, TextArg(), kGpsPanelLayout, format, -1, -1,
          -1,    nullptr,        0};
}

TextBoxDescriptor gps_box(int32_t id, TextArg text, Rect rect, int32_t style, RgbColor bg, RgbColor fg,
                          TextBoxFormat format, int32_t halign) {
  // The descriptor is filled by position: the alignment is the last parameter here but the fourth
  // field there.
  return {id, text, rect, halign, 16, 14, 0, style, bg, fg, format};
}

TextBoxDescriptor gps_header_box(int32_t id, const char* text, Rect rect) {
  TextBoxFormat format{};
  format.scale = 1.0f;
  return gps_box(id, TextSpec{0, text, nullptr}, rect, kGpsPlain, kBlack, kWhite, format, kAlignLeft);
}

// A row label, black on the white panel behind the block; a null text is
// filled at run time.
TextBoxDescriptor gps_label_box(int32_t id, int32_t x, int32_t row, int32_t width, const char* text) {
  TextBoxFormat format{};
  format.scale = 1.0f;
  const TextArg shown = text != nullptr ? TextArg(TextSpec{0, text, nullptr}) : TextArg();
  return gps_box(id, shown, {x, kGpsBoxRowY[row], width, kGpsBoxHeight}, kGpsPlain, kWhite, kBlack, format,
                 kAlignRight);
}

// A sentence rate: "%d Hz", "None" without a value.
TextBoxDescriptor gps_rate_box(int32_t id, int32_t x, int32_t row) {
  TextBoxFormat format{};
  format.format = TextSpec{0, "%d Hz", nullptr};
  format.scale = 1.0f;
  format.placeholder = TextSpec{0, "None", nullptr};
  return gps_box(id, TextArg(), {x, kGpsBoxRowY[row], 70, kGpsBoxHeight}, kGpsFramed, kGpsValueGreen, kBlack, format,
                 kAlignCentre);
}

// The default format has no number format, units or placeholder, and a factor of 1.
TextBoxDescriptor gps_value_box(int32_t id, int32_t row, TextBoxFormat format = {TextArg(), TextArg(), 0.0f, 1.0f,
                                                                                  TextArg(), TextArg(), TextArg()}) {
  return gps_box(id, TextArg(), {415, kGpsBoxRowY[row], 100, kGpsBoxHeight}, kGpsFramed, kGpsValueGreen, kBlack, format,
                 kAlignCentre);
}

TextBoxFormat gps_radar_speed_format() {
  // The factor turns miles into kilometres: 10 mph corresponds to 16.1 km/h at one decimal.
  return {TextArg("%.1f"),         TextArg("%.1f"), 0.0f, kGpsMilesToKilometres, TextSpec{0, " mph", nullptr},
          TextSpec{0, " km/h", nullptr}, TextArg()};
}

}  // namespace

// The rows come from ordinary function calls, so a static initialiser in another source file must
// not count on finding them filled. Each index has to match its position in the array. One row too
// many fails to compile, but one too few silently leaves an empty descriptor at the end.
const std::array<SettingButtonDescriptor, kGpsCommunicationPanelCount> kGpsCommunicationPanels = {{
    gps_panel(0, "Fix Quality", nullptr, nullptr),
    gps_panel(1, "Baud Rate / % Usage", "%s / %i%%", nullptr),
    gps_panel(2, "Communication Quality", "%.1f", "%"),
    gps_panel(3, "Sat in View / Average", nullptr, nullptr),
    gps_panel(4, "Calc / Reported Heading", "%.0f / %.0f", nullptr),
    gps_panel(5, "Longitude", "%.5f", nullptr),
    gps_panel(6, "Latitude", "%.5f", nullptr),
    gps_panel(7, "Time (UTC)", nullptr, nullptr),
    gps_panel(8, "HDOP", "%.02f", nullptr),
    gps_panel(9, "Current / GPS Speed", "%.02f / %.02f", nullptr),
}};

// Ids follow the array position and pair up by a fixed distance: the rate box for label n is n + 9
// (label 1 with box 10, label 9 with box 18), and the value box for label n is n + 5 (label 20
// with box 25). Moving a row means moving its partner too.
const std::array<TextBoxDescriptor, kGpsCommunicationBoxCount> kGpsCommunicationBoxes = {{
    gps_header_box(0, "NMEA Messages Received", {20, 230, 250, 28}),
    gps_label_box(1, 24, 0, 50, "GGA -"),
    gps_label_box(2, 24, 1, 50, "RMC -"),
    gps_label_box(3, 24, 2, 50, "VTG -"),
    gps_label_box(4, 24, 3, 50, nullptr),
    gps_label_box(5, 24, 4, 50, nullptr),
    gps_label_box(6, 155, 0, 50, nullptr),
    gps_label_box(7, 155, 1, 50, nullptr),
    gps_label_box(8, 155, 2, 50, nullptr),
    gps_label_box(9, 155, 3, 50, nullptr),
    gps_rate_box(10, 78, 0),
    gps_rate_box(11, 78, 1),
    gps_rate_box(12, 78, 2),
    gps_rate_box(13, 78, 3),
    gps_rate_box(14, 78, 4),
    gps_rate_box(15, 214, 0),
    gps_rate_box(16, 214, 1),
    gps_rate_box(17, 214, 2),
    gps_rate_box(18, 214, 3),
    gps_header_box(19, "Speed", {298, 230, 205, 28}),
    gps_label_box(20, 300, 0, 110, "Radar Speed -"),
    gps_label_box(21, 300, 1, 110, "Radar State -"),
    gps_label_box(22, 300, 2, 110, "GPS Stability -"),
    gps_label_box(23, 300, 3, 110, "Primary Speed -"),
    gps_label_box(24, 300, 4, 110, "Speed Source -"),
    gps_value_box(25, 0, gps_radar_speed_format()),
    gps_value_box(26, 1),
    gps_value_box(27, 2),
    gps_value_box(28, 3),
    gps_value_box(29, 4),
}};

}  // namespace Gui
