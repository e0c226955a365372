// The system types' names and the labels of the system boxes.
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"

#include <glib.h>

#include <array>
#include <cstddef>
#include <cstring>

#include "config/crops/hybrid_labels.h"
#include "config/planter/planter_texts.h"
#include "config/drives/two_tank_drive.h"
#include "dataproc/system_info/system_info_data.h"
#include "i18n/language.h"
#include "i18n/text_spec.h"

namespace Gui {
namespace {

struct DiagSystemTypeNames {
  const char* long_name;
  const char* short_name;
};

// Indexed by the DiagSystemType value, so the order must follow the enum. Too many entries don't
// compile, but too few would leave null names at the end. The texts are untranslated;
// get_system_type_name translates the one it picks.
constexpr std::array<DiagSystemTypeNames, kDiagSystemTypes> kDiagSystemTypeNames{{
    {"kRotor Insecticide", "k Ins"},
    {"Vellox", "jChute"},
    {"Seed Data", "Seed"},
    {"Load Cell", "Load"},
    {"RUM", "RUM"},
    {"Tessik Connect", "TK"},
    {"wPrism", "wPrism"},
    {"TessikFirmer", "TF"},
    {"AUX", "AUX"},
    {"kRotor", "kRotor"},
    {"Kalvorn", "KV"},
    {"SRM", "SRM"},
    {"Product", "Product"},
    {"Product", "Product"},
    {"Flow Reducer", "Flow"},
    {"Blower Control", "Blow"},
    {"Systems", "Sys"},
    {"Nimbrel", "NB"},
    {"CPM", "CPM"},
    {"PDM", "PDM"},
    {"Display", "Disp"},
    {"DUG", "DUG"},
    {"CLM", "CLM"},
    {"iPad", "iPad"},
    {"Cab Control", "CCM"},
    {"Cab Control 2", "CCM2"},
    {"SDRM", "SDRM"},
    {"PCS", "PCS"},
    {"Lintrel", "LN"},
}};

constexpr std::size_t kSecondTankFeatureByte = 7;
constexpr int kSecondTankSystemMode = 4;

const char* raw_system_type_name(int type, bool short_name) {
  // Has to come before the range check, which would otherwise answer "unknown" for -1 as well.
  if (type == kNoDiagSystemType) return "none";
  if (type < 0 || type >= kDiagSystemTypes) return "unknown";
  const DiagSystemTypeNames& names = kDiagSystemTypeNames[static_cast<std::size_t>(type)];
  return short_name ? names.short_name : names.long_name;
}

// Either source is enough: the configured drive, or a second seed tank in the system information.
// The null test guards the dereference, so without system information the configuration alone
// decides.
bool shows_kprism_select(const SystemNameInputs& inputs) {
  if (veltrin::config::is_kprism_or_wprism_drive(inputs.config)) return true;
  return inputs.info != nullptr && system_info_second_seed_tank(*inputs.info);
}

}  // namespace

const char* diag_system_type_long_name(int type) { return raw_system_type_name(type, false); }

const char* diag_system_type_short_name(int type) { return raw_system_type_name(type, true); }

// Either flag bit will do, so a tank that is expected but not yet detected (0x01) already counts.
// The complete bit is not consulted: 0x04 alone gives false.
bool system_info_second_seed_tank(const system_info_data& info) {
  return info.system_mode == kSecondTankSystemMode &&
         (info.srm_features[0][kSecondTankFeatureByte] & (kDetectExpected | kDetectDetected)) != 0;
}

void get_system_type_name(GString* text, int type, const SystemNameForm& form, const SystemNameInputs& inputs) {
  if (text == nullptr) return;
  if (!form.append) g_string_truncate(text, 0);
  if (type == diag_type_index(DiagSystemType::PRODUCT_1) || type == diag_type_index(DiagSystemType::PRODUCT_2)) {
    // The text has already been cleared or kept as the caller asked, so the copy of the form only
    // appends. The type becomes a product index: 12 gives 0 and 13 gives 1.
    SystemNameForm product_form = form;
    product_form.append = true;
    get_product_label(type - diag_type_index(DiagSystemType::PRODUCT_1), text, product_form, inputs.config);
    return;
  }
  const char* name = raw_system_type_name(type, form.short_name);
  // Both replacements are made before translate, so the text finally shown is the one that gets
  // translated. Short names are never replaced.
  if (!form.short_name && !form.compact && type == diag_type_index(DiagSystemType::KROTOR_INSECTICIDE))
    name = "kRotor\nInsecticide";
  else if (!form.short_name && type == diag_type_index(DiagSystemType::KROTOR) && shows_kprism_select(inputs))
    name = "kPrism Select";
  g_string_append(text, translate(name));
}

void get_product_label(int index, GString* text, const SystemNameForm& form,
                       const veltrin::config::PlanterConfig& config) {
  if (text == nullptr) return;
  if (!form.append) g_string_truncate(text, 0);
  // With append set the text may already hold something, so an empty text can't be the sign of a
  // missing name. Only an unchanged length shows that the configuration added none: 5 before and 5
  // after leads to the numbered fallback.
  const gsize start = text->len;
  veltrin::config::fertility_product_name(text, config, index, true);
  if (text->len == start) {
    GString* numbered = g_string_new(nullptr);
    const TextSpec format{0, form.short_name || form.compact ? "Pr %d" : "Product %d", nullptr};
    // Users count products from 1, so index 0 reads "Product 1", or "Pr 1" when short or compact.
    veltrin::config::printf_translatable(numbered, format, index + 1);
    g_string_append(text, numbered->str);
    g_string_free(numbered, TRUE);
  }
  if (form.line_break && form.compact) return;
  // For index 1 without a configured name, the line-break form reads "Product 2", a new line, then
  // the kind in brackets.
  g_string_append_c(text, form.line_break ? '\n' : ' ');
  g_string_append_c(text, '(');
  veltrin::config::fertility_product_type_name(text, config, index, true);
  g_string_append_c(text, ')');
}

void get_system_label(GString* text, int type, const SystemLabelStatus& status, bool line_break,
                      const SystemNameInputs& inputs) {
  if (text == nullptr) return;
  SystemNameForm form;
  form.line_break = line_break;
  // The form leaves append off, so whatever the text held before is replaced by the long name.
  get_system_type_name(text, type, form, inputs);
  if (type == diag_type_index(DiagSystemType::DISPLAY)) {
    // A percentage takes precedence over the error text, so a display that is updating never shows
    // the error. The return below keeps the general percentage from being added a second time.
    if (status.update_percent != -1) {
      GString* percent = g_string_new(nullptr);
      veltrin::config::printf_translatable(percent, TextSpec{0, "\n internal %d%%", nullptr}, status.update_percent);
      g_string_append(text, percent->str);
      g_string_free(percent, TRUE);
    } else if (status.gen2 && status.dug_state != DiagState::READY && status.dug_state != DiagState::DETECTING) {
      g_string_append(text, translate("\ninternal error"));
    }
    return;
  }
  if (status.update_percent == -1) return;
  // Puts the percentage on the same line when the label already has two lines or is under 5
  // characters, which keeps it to two lines at most: "RUM" at 40 gives "RUM 40%", while "Load
  // Cell" gets "40%" on a second line. The length is counted in characters, not bytes, because
  // translated names may hold multi-byte letters.
  const bool short_or_broken = std::strchr(text->str, '\n') != nullptr || g_utf8_strlen(text->str, -1) < 5;
  g_string_append_printf(text, "%s%d%%", short_or_broken ? " " : "\n", status.update_percent);
}

}  // namespace Gui
