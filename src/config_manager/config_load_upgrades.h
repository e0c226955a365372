// What a load does once the files are read: the upgrades of settings
// written by older releases, in their fixed order, the hand-over of the
// peripheral, sound and backlight settings, and the operator's notice of
// crops and hybrids that were dropped.
#pragma once

#include "config_manager/client_farm_field_files.h"
#include "config_manager/config_requests.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace ThreadComm {

// What the read of one load found.
struct LoadedParts {
  bool planter_from_binary = false;
  bool planter_sections_seen = false;
  bool planter_extra_seen = false;
  bool crops_seen = false;
  bool hybrids_seen = false;
  // Set from the start for a load without the client/farm/field data: the
  // settings then keep their values instead of returning to defaults.
  bool display_seen = false;
  bool sound_seen = false;
  // A key of the section was actually read from the file.
  bool display_read = false;
  bool sound_read = false;
  // A key of the test stand's settings was read.
  bool test_stand_seen = false;
};

// The planter, crop, hybrid and down-force upgrades of *config, the sound
// step, the test stand's upgrade, the peripheral table's sending and the
// down-force calibration log;
// then the display upgrade and the backlight; then the dropped-crops popup
// for a file other than the working text. The display and sound upgrades
// run only on settings the file held.
void complete_loaded_config(const ConfigLoadSpec& load_request, const LoadedParts& parts, const FileVersion& version,
                            veltrin::config::PlanterConfig* config);

// "%d %s and %d %s did not match ..." filled with the counts and the
// singular or plural nouns; empty when nothing was dropped.
std::string dropped_crops_text(unsigned crops, int hybrids);

}  // namespace ThreadComm
