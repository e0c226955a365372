/*
 * Picks and words the notes text from a snapshot of update progress. The furthest system type or
 * the test stand comes first, then the seed sensors, then device detection; with none of these the
 * notice is empty. Wording comes from tables indexed by width class, and nothing is kept between
 * calls, so the caller supplies the blink phase.
 */
#include "gui/diagnostics/diag_tab/diag_update_notice.h"

#include "i18n/language.h"
#include "i18n/text_spec.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr int kNarrowNotes = 160;
constexpr int kMiddleNotes = 260;
constexpr int kWideNotes = 360;

// The width class: 0 below 160, 1 to 259, 2 to 359, 3 from 360.
int width_class(int width) {
  if (width < kNarrowNotes) return 0;
  if (width < kMiddleNotes) return 1;
  if (width < kWideNotes) return 2;
  return 3;
}

}  // namespace

// Starting at -1 with a strict comparison, entries of -1 never win and the lower index wins a tie,
// while 0 counts as a running update.
int diag_notice_updating_type(const std::array<int, kDiagSystemTypes>& percents, int* percent) {
  int best = -1;
  int best_percent = -1;
  for (int t = 0; t < kDiagSystemTypes; ++t) {
    if (percents[t] > best_percent) {
      best = t;
      best_percent = percents[t];
    }
  }
  // Only the type is remapped; the percentage stays the insecticide entry's own.
  if (best == diag_type_index(DiagSystemType::KROTOR_INSECTICIDE)) best = diag_type_index(DiagSystemType::KROTOR);
  *percent = best_percent;
  return best;
}

std::string diag_update_text(const char* name, int percent, int width, bool blink_on) {
  static const TextSpec kShown[] = {
      {0, "Updating\n%s\nfirmware ...\n%d%% done", nullptr},
      {0, "Updating\n%s firmware ...\n%d%% done", nullptr},
      {0, "Updating %s firmware ...\n%d%% done", nullptr},
      {0, "Updating the %s firmware ... %d%% done", nullptr},
  };
  // Each entry has as many line breaks as the kShown entry of the same index, so the percentage
  // keeps its row. The widest class has no entry and must not index this table.
  static const char* const kBlank[] = {
      "        \n            \n            \n%d%% done",
      "        \n                          \n%d%% done",
      "                              \n%d%% done",
  };
  const int c = width_class(width);
  if (c < 3 && !blink_on) return format_with_number(TextArg(kBlank[c]), percent);
  return format_with_text_and_number(TextArg(kShown[c]), name, percent);
}

std::string diag_update_notice_text(const DiagNoticeInputs& inputs, int width, bool blink_on,
                                    const std::function<std::string(int type)>& long_name) {
  int percent = -1;
  const int type = diag_notice_updating_type(inputs.update_percent, &percent);
  // percent is -1 when no type updates, so a stand at 0 wins then; at 40 against 40 the system
  // type is shown.
  if (inputs.test_stand_updating && inputs.test_stand_percent > percent) {
    return diag_update_text(translate("Calvex Ultra"), inputs.test_stand_percent, width, blink_on);
  }
  if (type >= 0) {
    const std::string name =
        type == diag_type_index(DiagSystemType::KROTOR) ? std::string(translate("kRotor")) : long_name(type);
    return diag_update_text(name.c_str(), percent, width, blink_on);
  }
  if (inputs.seed_sensors_updating) {
    return diag_update_text(translate("Glimora"), inputs.seed_sensors_percent, width, blink_on);
  }
  if (inputs.modules_detected) return {};
  // A space, not an empty string: diagnostic_notes_text would replace an empty notice with the
  // legend hint on every dark blink phase.
  if (!blink_on) return " ";
  return translate(width < kNarrowNotes ? "Detecting\nDevices..." : "Detecting Devices...");
}

const char* diag_legend_hint(int width, bool legend_shown) {
  static const char* const kOpen[] = {"Tap any\nblank area\nfor legend", "Tap any blank\narea for legend",
                                      "Tap any blank area for legend"};
  static const char* const kClose[] = {"Tap any\nblank area to\nclose legend", "Tap any blank area\nto close legend",
                                       "Tap any blank area to close legend"};
  // Widths from 260 up share the one-line text.
  const int c = width < kNarrowNotes ? 0 : width < kMiddleNotes ? 1 : 2;
  return translate(legend_shown ? kClose[c] : kOpen[c]);
}

}  // namespace Gui
