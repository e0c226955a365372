// Converts the free-text crops of configurations written before 7.73.12 to
// crops of the Ryzel catalogue, and on every load keeps the crop list
// usable: no nameless crops, at least one crop, one active crop, sorted,
// and the active crop's seeding values in the planting drive sections.
#pragma once

namespace veltrin::config {

class PlanterConfig;
class PlanterConfig_Crop;

// Matches the crop's name against the catalogue by word set and gives it
// the catalogue's id and name; false (logged) when nothing matches or the
// catalogue name is not a valid text of at most 32 characters.
bool convert_crop_to_ryzel(PlanterConfig_Crop* crop);

// Copies the planter-wide row, offset, drive and coverage settings and the
// display's population adjustment into every crop (files before 4.6.7).
void copy_planter_settings_to_crops(PlanterConfig* config);

// dropped, when given, counts the crops the conversion removed. With no
// catalogue registered the conversion is skipped.
void upgrade_crops(PlanterConfig* config, int major, int minor, int patch, unsigned* dropped);

}  // namespace veltrin::config
