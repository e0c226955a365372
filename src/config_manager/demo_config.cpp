#include "config_manager/demo_config.h"

#include <sys/stat.h>

#include <cstddef>
#include <utility>

#include "ClientFarmFieldConfig.pb.h"
#include "config_manager/backlight.h"
#include "config_manager/client_farm_field_files.h"
#include "config_manager/config_loading.h"
#include "config_manager/config_paths.h"
#include "config_manager/sound_settings.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace ThreadComm {
namespace {

constexpr std::size_t kMaxDemoNumberLength = 32;

// The field number becomes part of a file name: letters, digits, '_' and '-' only.
bool is_demo_number(const char* number) {
  std::size_t length = 0;
  for (; number[length] != '\0'; ++length) {
    const char c = number[length];
    const bool allowed =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!allowed || length >= kMaxDemoNumberLength) return false;
  }
  return length > 0;
}

bool file_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::string selected_field_number() {
  veltrin::protobuf::ClientFarmFieldSingleConfig selected;
  if (ClientFarmFieldFiles* store = client_farm_field_files()) store->selected_field(&selected);
  return selected.field().number();
}

bool load_working_set(int notify) {
  return load_config_files(kWorkingTextPath, kWorkingPlanterPath, kWorkingCffPath, 1, 1, nullptr, 0, notify);
}

bool load_demo_on() {
  std::string path;
  if (demo_config_path(selected_field_number().c_str(), &path) == 1) {
    debug_printf(DLOG_TS "Loading demo configuration %s\n", get_current_time_us(), path.c_str());
    return load_config_files(path.c_str(), nullptr, nullptr, 1, 1, nullptr, 0, 1);
  }
  debug_printf(DLOG_TS "Loading normal configuration while in demo mode\n", get_current_time_us());
  if (load_working_set(1)) return true;
  struct Set {
    const char* text;
    const char* planter;
    const char* cff;
  };
  const Set factory_sets[] = {
      {kFactoryTextPath, kWorkingPlanterPath, kWorkingCffPath},
      {kFactoryTextPath, kFactoryPlanterPath, kWorkingCffPath},
      {kFactoryTextPath, kFactoryPlanterPath, kFactoryCffPath},
  };
  for (const Set& set : factory_sets) {
    if (load_config_files(set.text, set.planter, set.cff, 0, 1, nullptr, 0, 1)) return true;
  }
  return false;
}

}  // namespace

int demo_config_path(const char* number, std::string* path) {
  if (number == nullptr || path == nullptr) return 0;
  path->clear();
  if (!is_demo_number(number)) return 0;
  const std::string folder = kSimulationFolder;
  const std::string candidates[] = {
      folder + "/sim_" + number + ".dat",
      folder + "/sim_" + number + "_config.txt",
      folder + "/sim_data_config.txt",
  };
  for (const std::string& candidate : candidates) {
    if (!file_exists(candidate)) continue;
    *path = candidate;
    return 1;
  }
  return 0;
}

bool load_demo_config(bool demo) {
  if (demo) return load_demo_on();
  const bool loaded = load_working_set(0);
  announce_selected_field();
  sound_config_apply(sound_config_get(), false);
  apply_backlight(nullptr);
  return loaded;
}

}  // namespace ThreadComm
