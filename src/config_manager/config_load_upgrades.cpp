/*
 * Finishes a load once its files are read: what the load found is passed, with the version read
 * from the text, through upgrade steps in a fixed order. complete_loaded_config drives that order
 * and lets the flags in LoadedParts choose the steps. The crop and hybrid upgrades also count what
 * they dropped, so the popup comes last and turns both counts into one translated sentence. An
 * empty sentence means nothing was dropped, and the popup helper then posts nothing.
 */
#include "config_manager/config_load_upgrades.h"

#include <glib.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "config/upgrade/crop_upgrade.h"
#include "config/upgrade/display_config_upgrade.h"
#include "config/down_force/down_force_calibration_log.h"
#include "config/upgrade/downforce_upgrade.h"
#include "config/upgrade/hybrid_upgrade.h"
#include "config/upgrade/planter_upgrade.h"
#include "config_manager/backlight.h"
#include "config_manager/config_paths.h"
#include "config_manager/sound_settings.h"
#include "config_manager/srm_periph_settings.h"
#include "config_manager/test_stand_ops.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/gui_popup.h"
#include "util/format_check.h"

namespace ThreadComm {
namespace {

void post_dropped_crops_popup(const std::string& text) {
  if (text.empty()) return;
  Gui::Popup popup;
  popup.set_text(text.c_str());
  popup.post();
}

}  // namespace

std::string dropped_crops_text(unsigned crops, int hybrids) {
  if (crops == 0 && hybrids <= 0) return {};
  static const PrintfArgConversions kCountsAndNouns = {{"d"}, {"s"}, {"d"}, {"s"}};
  const char* untranslated = "%d %s and %d %s did not match the list of known crops/hybrids and were not imported.";
  const char* format = translate(untranslated);
  // The format goes to a printf-style call, where a translation with other conversions, or with
  // the same ones in another order, would read the wrong arguments. Such a translation is passed
  // over and the English text is used.
  if (!check_printf_args(nullptr, kCountsAndNouns, TextArg(format))) format = untranslated;
  const int crop_count = static_cast<int>(crops);
  gchar* text = nullptr;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  // Each noun is chosen by its own count, so 1 and 3 give "1 crop and 3 hybrids".
  text = g_strdup_printf(format, crop_count, translate("crop", "crops", crop_count), hybrids,
                         translate("hybrid", "hybrids", hybrids));
#pragma GCC diagnostic pop
  std::string result(text);
  g_free(text);
  return result;
}

void complete_loaded_config(const ConfigLoadSpec& load_request, const LoadedParts& parts, const FileVersion& version,
                            veltrin::config::PlanterConfig* config) {
  const int major = version.major;
  const int minor = version.minor;
  const int patch = version.patch;
  // A load with full equal to 0 runs the planter upgrade even when the files held no planter
  // section.
  if (parts.planter_from_binary || parts.planter_sections_seen || load_request.full == 0) {
    veltrin::config::upgrade_planter_config(config, major, minor, patch);
  }
  unsigned dropped_crops = 0;
  if (parts.planter_from_binary || parts.crops_seen) {
    veltrin::config::upgrade_crops(config, major, minor, patch, &dropped_crops);
  }
  int dropped_hybrids = 0;
  if (parts.planter_from_binary || parts.hybrids_seen) {
    veltrin::config::upgrade_hybrids(config, major, minor, patch, &dropped_hybrids);
  }
  if (parts.planter_from_binary || parts.planter_extra_seen) {
    veltrin::config::upgrade_downforce_config(config, major, minor, patch);
  }
  // The record reaches the audio thread whenever the settings are in play;
  // only a record the file held is upgraded.
  if (parts.sound_seen) sound_upgrade(parts.sound_read && load_request.primary == 1 && major < 3);
  if (parts.test_stand_seen) calvex_ultra_upgrade(major, minor);
  srm_periph_send();
  // Comes after the down-force upgrade, so the log shows the upgraded values.
  if ((parts.planter_from_binary || parts.planter_extra_seen) && opt::d_downforce != 0) {
    veltrin::config::log_down_force_calibration(*config);
  }
  if (parts.display_seen) {
    if (parts.display_read) upgrade_display_config(major, minor, patch);
    apply_backlight(nullptr);
  }
  if (load_request.text_path != kWorkingTextPath) {
    post_dropped_crops_popup(dropped_crops_text(dropped_crops, dropped_hybrids));
  }
}

}  // namespace ThreadComm
