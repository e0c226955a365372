/*
 * Holds the constant texts that the planter setup lists and buttons show for enum values, and the
 * pictures that go with the sensor types. Each text array pairs a number with its wording and is
 * wrapped in a name map that other code reads. One function picks between two maps by the
 * planter's make and frame. The picture cache is the only part with changing state: it loads a
 * file at the first request, remembers the outcome and frees the surfaces when it is destroyed.
 */
#include "gui/planter_setup/plant_tab/planter_setup_names.h"

#include "PlanterConfig.pb.h"
#include "config/text/enum_names/enum_names.h"

namespace Gui {

namespace {

using veltrin::config::EnumName;
using veltrin::config::EnumNameMap;
using Planter = veltrin::config::PlanterConfig_Planter;

constexpr EnumName kPlanterMakeList[] = {{0, "CNH"},   {1, "John Deere"}, {2, "Great Plains"}, {3, "Kinze"},
                                         {4, "White"}, {5, "Custom"},     {6, "White\n9000"}};
constexpr EnumName kMeterTypeList[] = {{0, "Finger\n(JD)"},      {1, "Finger\n(Kinze)"}, {2, "Finger\n(VT)"},
                                       {3, "Pos+ Air\n(White)"}, {4, "Vac\n(CNH)"},      {5, "Vac\n(jPrism)"},
                                       {6, "Vac\n(JD cell)"},    {7, "Vac\n(JD flat)"},  {8, "Vac\n(kPrism)"},
                                       {9, "Other"}};
constexpr EnumName kDownForceSystemList[] = {{0, "Single Factory\nAirbags"}, {1, "Dual Factory\nAirbags"},
                                             {2, "Veltrin\nAirbags"},        {3, "Side Springs"},
                                             {4, "Adj Heavy\nDuty Springs"}, {5, "Kalvorn"},
                                             {6, "Other"}};
constexpr EnumName kLiftForceSystemList[] = {{0, "None"}, {1, "Veltrin\nAirbags"}, {2, "Kalvorn"}};
constexpr EnumName kSensorTypeList[] = {{0, "Case IH 1200\nLoad Sensor"},
                                        {1, "Deere\nTessik Pin"},
                                        {2, "Great Plains\nTessik Pin"},
                                        {3, "Kinze 3000\nTessik Link"},
                                        {4, "Kinze 2000\n1/2\" Tessik Pin"},
                                        {5, "White 6000/8000\nTessik Link"},
                                        {6, "White 9000\nTessik Link"},
                                        {7, "White 9000\nTessik Pin"},
                                        {8, "Custom"},
                                        {9, "Case IH 2100\nLoad Sensor"}};
// Values 1, 2 and 4 share the text "Tessik Pin", and 3 is just "Tessik Link", so a button text
// does not identify its sensor type. The list wording above tells them apart.
constexpr EnumName kSensorTypeButton[] = {{0, "1200 Sensor"},     {1, "Tessik Pin"},
                                          {2, "Tessik Pin"},      {3, "Tessik Link"},
                                          {4, "Tessik Pin"},      {5, "6000/8000 Tessik Link"},
                                          {6, "9000 Tessik Link"}, {7, "9000 Tessik Pin"},
                                          {8, "Custom"},          {9, "2100 Sensor"}};
constexpr EnumName kInsecticideSystem[] = {{0, "None"}, {1, "kRotor\nInsecticide"}, {2, "Other"}};
constexpr EnumName kFeedSystemList[] = {
    {0, "1.6bu Hopper\nwithout CCS"}, {1, "1.6bu Hopper\nwith CCS"}, {2, "Mini Hopper"}};
constexpr EnumName kMultiFrameActiveRows[] = {{0, "All"},           {1, "Odd"},  {2, "Even"}, {3, "Left (Rear)"},
                                              {4, "Right (Front)"}, {5, "None"}, {6, "List"}};

// One entry of the table below, which is found by position: entry 9 belongs to sensor type 9, so
// entries must not be reordered. Types 1, 2 and 4 name the same file, yet each gets a surface of
// its own in the cache.
struct SensorPicture {
  const char* path;  // null: none
  int flag;
};

// By sensor type value.
constexpr SensorPicture kSensorPictures[SensorPictures::kTypes] = {
    {"./images/DownForceSensorPancake.png", 1}, {"./images/DownForceSensorPin.png", 0},
    {"./images/DownForceSensorPin.png", 0},     {"./images/DownForceSensorLink.png", 1},
    {"./images/DownForceSensorPin.png", 0},     {"./images/DownForceSensorDLink.png", 1},
    {"./images/DownForceSensorPancake.png", 1}, {"./images/DownForceSensorPin.png", 0},
    {nullptr, 0},                               {"./images/DownForceSensorDLinkCNH.png", 1},
};

}  // namespace

// The header's extern declarations give these maps external linkage. Without them, a const object
// at namespace scope would be visible in this file alone.
const EnumNameMap kPlanterMakeListNames{kPlanterMakeList};
const EnumNameMap kMeterTypeListNames{kMeterTypeList};
const EnumNameMap kDownForceSystemListNames{kDownForceSystemList};
const EnumNameMap kLiftForceSystemListNames{kLiftForceSystemList};
const EnumNameMap kSensorTypeListNames{kSensorTypeList};
const EnumNameMap kSensorTypeButtonNames{kSensorTypeButton};
const EnumNameMap kInsecticideSystemNames{kInsecticideSystem};
const EnumNameMap kFeedSystemListNames{kFeedSystemList};
const EnumNameMap kMultiFrameActiveRowsNames{kMultiFrameActiveRows};

const EnumNameMap& active_rows_names(const veltrin::config::PlanterConfig& config) {
  const Planter& planter = config.planter();
  // Both conditions are needed: a Kinze with a single frame, or another make with several frames,
  // gets the common names. Only a Kinze with a different frame type sees "Left (Rear)" and "Right
  // (Front)".
  const bool multi_frame_kinze =
      planter.make() == Planter::PLANTER_MAKE_KINZE && planter.frame_type() != Planter::FRAME_TYPE_SINGLE;
  return multi_frame_kinze ? kMultiFrameActiveRowsNames : veltrin::config::kActiveRowsNames;
}

SensorPictures::~SensorPictures() {
  // Null entries are types never asked for, without a picture or whose file failed to load. The
  // class cannot be copied, so no second object destroys the same surfaces.
  for (cairo_surface_t* picture : pictures_) {
    if (picture != nullptr) cairo_surface_destroy(picture);
  }
}

// The surface stays owned by this object: a caller must not destroy it, nor use it after the
// object is gone, unless it takes its own reference.
cairo_surface_t* SensorPictures::picture(int type) {
  if (type < 0 || type >= kTypes) return nullptr;
  const auto index = static_cast<std::size_t>(type);
  if (tried_[index]) return pictures_[index];
  // Set before the outcome is known, so that a missing or failed picture counts as tried too.
  // Later calls then return the stored null without reading the file again.
  tried_[index] = true;
  if (kSensorPictures[index].path == nullptr) return nullptr;
  cairo_surface_t* loaded = cairo_image_surface_create_from_png(kSensorPictures[index].path);
  // Cairo reports a failed load through the surface's status and not by a null pointer. The error
  // surface is released here and never enters the cache.
  if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(loaded);
    return nullptr;
  }
  pictures_[index] = loaded;
  return loaded;
}

// Reads the table alone, so the value does not depend on the picture: type 0 gives 1 even if its
// file did not load. Types outside 0 to 9 give 0.
int SensorPictures::flag(int type) {
  return type >= 0 && type < kTypes ? kSensorPictures[static_cast<std::size_t>(type)].flag : 0;
}

}  // namespace Gui
