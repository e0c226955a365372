/*
 * Builds the constant text box tables for four voltage/current test screens. Three of them share a
 * layout: vc_waiting_prompts takes the texts and rectangles that differ and fills the rest from
 * the shared strings. The fourth is written out box by box and has fewer boxes. Ordinary functions
 * fill the tables, so another file's static initialiser must not count on them being ready. In
 * each table a box's id equals its index, and the two should stay in step when boxes are added or
 * moved.
 */
#include "gui/shared/voltage_tests/vc_prompt_tables.h"

namespace Gui {

namespace {

constexpr RgbColor kPromptWhite{1, 1, 1};
constexpr RgbColor kPromptYellow{1, 1, 0};
constexpr RgbColor kPromptBackground{0, 0, 0};
constexpr int32_t kPromptPlain = 0;

TextBoxDescriptor vc_prompt(int32_t id, const char* text, Rect rect, int32_t font, int32_t min_font,
                            uint8_t halign = kAlignCentre, RgbColor fg = kPromptWhite) {
  // The values are positional and must follow TextBoxDescriptor's field order. A null text becomes
  // an empty TextArg instead of a TextSpec around a null pointer.
  return {id,
          text != nullptr ? TextArg(TextSpec{0, text, nullptr}) : TextArg(""),
          rect,
          halign,
          font,
          min_font,
          0,
          kPromptPlain,
          kPromptBackground,
          fg,
          {}};
}

// The strings below are shared between tables, so a change of wording shows on several screens at
// once; kVcPromptWaiting appears only in the tables built by vc_waiting_prompts.
constexpr char kVcPromptPrepare[] = "Prepare to Test";
constexpr char kVcPromptWaiting[] = "Waiting to Test";
constexpr char kVcPromptInProgress[] = "Test In Progress";
constexpr char kVcPromptKRotorDistance[] =
    "WARNING: Maintain a safe\ndistance from the planter.\nkRotor motors WILL SPIN!!\n";
constexpr char kVcPromptMasterPlant[] =
    "Turn on the Master Plant switch,\ncenter the middle Section switch,\nand Lift and Hold the Left and\nRight Auto "
    "Load Switches to Start";
constexpr char kVcPromptHoldOnUp[] =
    "Continue to Hold the Left\nand Right Auto-Load Switches\non (up) to continue testing";
constexpr char kVcPromptStatus[] = "Test status:";
constexpr char kVcPromptFailed[] =
    "The test has failed!\nYou should fix any electrical\nproblems and run the test again.";

// What the screens that wait for the Auto-Load switches put in boxes 3 to 8.
struct VcWaitingPrompts {
  const char* conditions;
  const char* explanation;
  const char* warning;
  // Box 5's top moves with the test: y 40 for the two short warnings, 70 for the three-line
  // insecticide one.
  Rect warning_rect;
  const char* distance;
  const char* start;
  Rect start_rect;
  const char* hold;
};

std::array<TextBoxDescriptor, kVcWaitingBoxCount> vc_waiting_prompts(const VcWaitingPrompts& p) {
  // Several boxes overlap: ids 0 to 2 have one rectangle, and box 7 (y 280 to 410) runs across
  // boxes 8 and 9. They read clearly only when overlapping ones are not shown together.
  return {{
      vc_prompt(0, kVcPromptPrepare, {0, 8, 540, 42}, 48, 28),
      vc_prompt(1, kVcPromptWaiting, {0, 8, 540, 42}, 48, 28),
      vc_prompt(2, kVcPromptInProgress, {0, 8, 540, 42}, 48, 28),
      vc_prompt(3, p.conditions, {40, 52, 460, 140}, 18, 16, kAlignLeft),
      vc_prompt(4, p.explanation, {0, 300, 540, 120}, 18, 16),
      vc_prompt(5, p.warning, p.warning_rect, 28, 20, kAlignCentre, kPromptYellow),
      vc_prompt(6, p.distance, {200, 230, 320, 40}, 28, 20, kAlignCentre, kPromptYellow),
      vc_prompt(7, p.start, p.start_rect, 28, 20),
      vc_prompt(8, p.hold, {200, 270, 320, 80}, 28, 20),
      vc_prompt(9, kVcPromptStatus, {200, 350, 320, 50}, 28, 20),
      vc_prompt(10, nullptr, {0, 40, 540, 310}, 16, 16),
      vc_prompt(11, kVcPromptFailed, {220, 230, 320, 130}, 28, 20),
  }};
}

}  // namespace

const std::array<TextBoxDescriptor, kKRotorVcBoxCount> kKRotorVcTextBoxes = vc_waiting_prompts({
    "- Tractor Running\n- Hydraulic Pressure to Alternator (If Applicable)\n",
    "During this test, Trelix will cycle the kRotor\nmotors to assess the performance of the electrical\nand "
    "mechanical systems.",
    "WARNING: kRotor motors will spin!!\n",
    {20, 40, 500, 100},
    kVcPromptKRotorDistance,
    kVcPromptMasterPlant,
    {205, 280, 320, 130},
    kVcPromptHoldOnUp,
});

// This test moves the row units and starts from the System Plant switch, so it brings its own
// distance, start and hold texts instead of the shared ones.
const std::array<TextBoxDescriptor, kSystemVcBoxCount> kSystemVcTextBoxes = vc_waiting_prompts({
    "- Tractor Running\n- Hydraulic Pressure to Alternator (If Applicable)\n- Seed REQUIRED\n- Vacuum "
    "REQUIRED\n",
    "During this test, Trelix will cycle the System\nmotors to assess the performance of the electrical\nand "
    "mechanical systems.",
    "WARNING: Row units will move!!\n",
    {20, 40, 500, 100},
    "WARNING: Maintain a safe\ndistance from the planter.\nRow units will move!!\n",
    "Turn the System Plant switch\non, and Lift and Hold the\nLeft and Right Auto-Load\nSwitches to Start",
    {200, 280, 320, 130},
    "Continue to Hold the\nLeft and Right Auto-Load\nSwitches to continue testing",
});

// Shares its distance, start and hold texts with the kRotor table; its own warning adds that
// insecticide may be dispensed.
const std::array<TextBoxDescriptor, kInsecticideVcBoxCount> kInsecticideVcTextBoxes = vc_waiting_prompts({
    "- Tractor Running\n- Hydraulic Pressure to Alternator (If Applicable)\n- NO Seed Required\n- NO "
    "Insecticide Required",
    "During this test, Trelix will cycle the\nkRotor Insecticide motors to assess the performance\nof the "
    "electrical and mechanical systems.",
    "WARNING: kRotor motors will spin!!\nIf the boxes are full, insecticide\nwill be dispensed from the boxes!!",
    {20, 70, 500, 100},
    kVcPromptKRotorDistance,
    kVcPromptMasterPlant,
    {205, 280, 320, 130},
    kVcPromptHoldOnUp,
});

// There is no waiting title and no start or hold box here, so ids don't match the other tables:
// the status box is 6 instead of 9, the empty one 7 instead of 10 and the failure text 8 instead
// of 11. The Master Plant switch is listed among the conditions.
const std::array<TextBoxDescriptor, kVelloxVcBoxCount> kVelloxVcTextBoxes = {{
    vc_prompt(0, kVcPromptPrepare, {0, 8, 540, 42}, 48, 28),
    vc_prompt(1, kVcPromptInProgress, {0, 8, 540, 42}, 48, 28),
    vc_prompt(2,
              "- Tractor Running\n- Hydraulic Pressure to Alternator (If Applicable)\n- Master Plant switch ON (up)\n",
              {40, 52, 460, 140}, 18, 16, kAlignLeft),
    vc_prompt(3,
              "During this test, Trelix will cycle the Vellox\nmotors to assess the performance of the electrical\nand "
              "mechanical systems.",
              {0, 300, 540, 120}, 18, 16),
    vc_prompt(4, "WARNING: Vellox motors will spin!!\n", {20, 40, 500, 100}, 28, 20, kAlignCentre, kPromptYellow),
    vc_prompt(5, "WARNING: Maintain a safe\ndistance from the planter.\nVellox motors WILL SPIN!!\n",
              {200, 250, 320, 40}, 28, 20, kAlignCentre, kPromptYellow),
    vc_prompt(6, kVcPromptStatus, {200, 330, 320, 50}, 28, 20),
    vc_prompt(7, nullptr, {0, 40, 540, 310}, 16, 16),
    vc_prompt(8, kVcPromptFailed, {220, 230, 320, 130}, 28, 20),
}};

}  // namespace Gui
