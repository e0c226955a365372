/*
 * Builds the fixed layout of the field setup screen as two arrays of descriptors, one for buttons
 * and one for text boxes. Two small helpers supply the settings that the entries have in common,
 * so each table line holds only what differs. Nothing is kept between calls: each call returns a
 * fresh array. An entry's number equals its position in the array, and the screen's code addresses
 * buttons and boxes by these numbers, so entries can't be reordered or inserted without changing
 * the constants there.
 */
#include "gui/data_management/field/config_field_tables.h"

#include "gui/widgets/palette.h"

namespace Gui {

namespace {

// A null label yields an empty TextArg instead of a TextSpec around a null text. The opens values
// other than -1 match editor items of ConfigFieldScreen: 9 is kEntranceLatitude, 5 is kTillageList
// and 4 is kFieldSize.
SettingButtonDescriptor field_button(int32_t index, const char* label, Rect rect, int32_t style, int32_t layout,
                                     int32_t opens) {
  const TextArg text = label != nullptr ? TextArg(TextSpec{0, label, nullptr}) : TextArg();
  return {index, style, rect, text, TextArg(), layout, {}, -1, opens, -1, nullptr, 0};
}

// A header or label box (style 0, white text) or a value box (style 1).
TextBoxDescriptor field_box(int32_t id, const char* text, Rect rect, int32_t font, int32_t style) {
  // As with the buttons, a null text leaves the box empty; such boxes get their content later
  // through set_text. The second font follows from the first, so 18 is paired with 16.
  const TextArg label = text != nullptr ? TextArg(TextSpec{0, text, nullptr}) : TextArg();
  return {id, label, rect, kAlignCentre, font, font - 2, 0, style, kBoxGrey, style == 0 ? kWhite : kBlack, {}};
}

}  // namespace

// The main grid has three columns 178 wide, starting at x 0, 180 and 360. Some entries share a
// place and are meant for different views: 0 and 2, 15 and 17, and 16 and 18 have the same
// rectangle, and 19 and 20 lie across the grid's middle rows. A missing entry would still compile
// and leave an empty descriptor at the end, so keep the count at kFieldSetupButtons.
std::array<SettingButtonDescriptor, kFieldSetupButtons> field_setup_buttons() {
  return {{
      field_button(0, "Client", {0, 0, 178, 94}, kHiddenButtonStyle, 1, -1),
      field_button(1, "Farm", {360, 0, 178, 94}, kHiddenButtonStyle, 1, -1),
      field_button(2, "Client / Farm", {0, 0, 178, 94}, 10, 2, -1),
      field_button(3, "Field Name", {180, 0, 178, 94}, 10, 4, -1),
      field_button(4, "Entrance", {360, 0, 178, 94}, 10, 4, 9),
      field_button(5, "Field Number", {0, 96, 178, 64}, 10, 5, -1),
      field_button(6, "Tillage", {180, 96, 178, 64}, 10, 5, 5),
      field_button(7, "Field Acres", {360, 96, 178, 64}, 10, 5, 4),
      field_button(8, "Insecticide Prescription", {0, 161, 178, 70}, 10, 5, -1),
      field_button(9, nullptr, {0, 232, 178, 197}, 10, 0, -1),
      field_button(10, "kDose HD Prescription", {180, 161, 178, 70}, 10, 5, -1),
      field_button(11, nullptr, {180, 232, 178, 197}, 10, 0, -1),
      field_button(12, "Prescription", {360, 161, 178, 70}, 10, 5, -1),
      field_button(13, nullptr, {360, 232, 178, 127}, 10, 1, -1),
      field_button(14, "Boundary File", {360, 360, 178, 68}, 10, 5, -1),
      field_button(15, "Standard Polygon\nProcessing Mode", {1, 366, 268, 62}, 10, 0, -1),
      field_button(16, "All Exterior Polygon\nProcessing Mode", {270, 366, 268, 62}, 10, 0, -1),
      field_button(17, "Single Attribute", {1, 366, 268, 62}, 10, 0, -1),
      field_button(18, "Specific Attribute\nper Motor", {270, 366, 268, 62}, 10, 0, -1),
      field_button(19, nullptr, {50, 132, 210, 160}, 11, 2, -1),
      field_button(20, nullptr, {280, 132, 210, 160}, 11, 2, -1),
  }};
}

// Boxes 0 to 8 are a heading and four label and value pairs, 40 apart, with the value 18 below its
// label; boxes 9 to 17 repeat them 180 further right. Boxes 19 to 24 are the three rows that
// fill_seeding_panel writes. Boxes 25 to 28 cover the same area for fill_tank_panel, so the two
// sets can't be shown together.
std::array<TextBoxDescriptor, kFieldSetupBoxes> field_setup_boxes() {
  return {{
      field_box(0, "Attribute", {0, 238, 178, 24}, 18, 0),
      field_box(1, nullptr, {8, 262, 162, 16}, 14, 0),
      field_box(2, nullptr, {8, 280, 162, 22}, 18, 1),
      field_box(3, nullptr, {8, 302, 162, 16}, 14, 0),
      field_box(4, nullptr, {8, 320, 162, 22}, 18, 1),
      field_box(5, nullptr, {8, 342, 162, 16}, 14, 0),
      field_box(6, nullptr, {8, 360, 162, 22}, 18, 1),
      field_box(7, nullptr, {8, 382, 162, 16}, 14, 0),
      field_box(8, nullptr, {8, 400, 162, 22}, 18, 1),
      field_box(9, "Attribute", {180, 238, 178, 24}, 18, 0),
      field_box(10, nullptr, {188, 262, 162, 16}, 14, 0),
      field_box(11, nullptr, {188, 280, 162, 22}, 18, 1),
      field_box(12, nullptr, {188, 302, 162, 16}, 14, 0),
      field_box(13, nullptr, {188, 320, 162, 22}, 18, 1),
      field_box(14, nullptr, {188, 342, 162, 16}, 14, 0),
      field_box(15, nullptr, {188, 360, 162, 22}, 18, 1),
      field_box(16, nullptr, {188, 382, 162, 16}, 14, 0),
      field_box(17, nullptr, {188, 400, 162, 22}, 18, 1),
      field_box(18, "Attribute", {355, 238, 178, 24}, 18, 0),
      field_box(19, "1", {362, 264, 32, 28}, 18, 0),
      field_box(20, nullptr, {402, 266, 128, 24}, 18, 1),
      field_box(21, "2", {362, 294, 32, 28}, 18, 0),
      field_box(22, nullptr, {402, 296, 128, 24}, 18, 1),
      field_box(23, "3", {362, 324, 32, 28}, 18, 0),
      field_box(24, nullptr, {402, 326, 128, 24}, 18, 1),
      field_box(25, nullptr, {366, 250, 16, 20}, 16, 0),
      field_box(26, nullptr, {366, 272, 164, 28}, 18, 1),
      field_box(27, nullptr, {366, 294, 184, 20}, 16, 0),
      field_box(28, nullptr, {366, 316, 164, 28}, 18, 1),
  }};
}

}  // namespace Gui
