#include "config_manager/factory_restore.h"

#include "config_manager/backlight.h"
#include "config_manager/config_loading.h"
#include "config_manager/config_paths.h"
#include "config_manager/sound_settings.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace ThreadComm {

bool restore_factory_config(std::string* message) {
  ConfigLoadSpec factory;
  factory.text_path = kFactoryTextPath;
  factory.planter_path = kFactoryPlanterPath;
  factory.client_farm_field_path = kFactoryCffPath;
  factory.primary = 0;
  factory.full = 1;
  factory.with_client_farm_field = 1;
  factory.own_files = true;
  const SetLoad set = load_and_save_config_set(factory, message, 1);
  debug_printf(DLOG_TS "CONFIG: factory configuration %s\n", get_current_time_us(),
               !set.loaded ? "did not load"
               : set.saved ? "loaded and saved"
                           : "loaded but not saved");
  sound_config_apply(sound_config_get(), false);
  apply_backlight(nullptr);
  return set.loaded;
}

}  // namespace ThreadComm
