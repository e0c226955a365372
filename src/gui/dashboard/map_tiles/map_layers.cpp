/*
 * Interprets a map layer number against the planter configuration: whether the layer can be shown,
 * how it is labelled and how its legend values are printed. The number's range picks the group,
 * and the distance from the group's start picks the drive, product or section. The functions keep
 * no state and work from the configuration they are given, so a changed configuration takes effect
 * at the next call.
 */
#include "gui/dashboard/map_tiles/map_layers.h"

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "util/format_check.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using Insecticide = veltrin::config::PlanterConfig_Insecticide;

// The first layer of each later group. The range tests below rely on these rising in this order,
// up to kMapLayerCount.
constexpr int kFirstSerialLayer = 12;
constexpr int kFirstProductLayer = 20;
constexpr int kFirstInsecticideLayer = 24;

constexpr double kLayerGallonsToLitres = 3.785412;
constexpr double kLayerPoundsToKilograms = 0.4536;
constexpr double kLayerPerAcreToPerHectare = 2.4710538;

// The state of an active drive section, -1 past the list.
int drive_state(const PlanterConfig& config, int drive) {
  // Callers may pass an index beyond the configured list; -1 lets them treat that like a missing
  // drive without reading outside it.
  const auto& sections = veltrin::config::active_drive_sections(config);
  return drive >= 0 && drive < sections.size() ? sections.Get(drive).state() : -1;
}

enum class RateKind { kSeed, kVolume, kMass };

// Tests the highest group first. Layers below 20 take their kind from the drive section that
// row_drive_section names for layer / 2; a section past the list has state -1 and counts as seed.
RateKind layer_rate_kind(const PlanterConfig& config, int layer) {
  if (layer >= kFirstInsecticideLayer) return RateKind::kMass;
  if (layer >= kFirstProductLayer) return RateKind::kVolume;
  const int state = drive_state(config, veltrin::config::row_drive_section(config, layer / 2));
  if (state == DriveSection::VR_DRIVE_STATE_FLUID) return RateKind::kVolume;
  if (state == DriveSection::VR_DRIVE_STATE_GRANULAR) return RateKind::kMass;
  return RateKind::kSeed;
}

}  // namespace

bool map_layer_usable(const PlanterConfig& config, int layer) {
  if (layer < 0 || layer >= kMapLayerCount) return false;
  if (layer < kFirstSerialLayer) {
    // Two neighbouring layers share a drive: 6 and 7 both ask for drive 3.
    const int state = drive_state(config, layer / 2);
    return state >= 0 && state != DriveSection::VR_DRIVE_STATE_DISABLED;
  }
  if (layer < kFirstProductLayer) {
    const auto& serial = veltrin::config::active_serial_drives(config);
    // Layers 12 and 13 give serial drive 0, 18 and 19 give drive 3.
    const int index = layer / 2 - 6;
    return index < serial.size() && serial.Get(index).state() == SerialDrive::VR_SERIAL_STATE_ENABLED;
  }
  if (layer < kFirstInsecticideLayer) {
    const int product = layer - kFirstProductLayer;
    return product < config.fertility().product_size() && config.fertility().product(product).enabled();
  }
  const Insecticide& insecticide = config.insecticide();
  const int section = layer - kFirstInsecticideLayer;
  // The size test has to come before section(section), which must not be asked for an entry past
  // the list.
  return insecticide.insecticide_system() != Insecticide::NONE && section < insecticide.section_size() &&
         insecticide.section(section).rows_active() != PlanterConfig::ACTIVE_ROWS_NONE;
}

std::string map_layer_label(int layer, const std::string& name) {
  if (layer < 0 || layer >= kMapLayerCount) return {};
  TextSpec format{0, "M%d: %s", nullptr};
  // Seed layers are numbered by drive, so 0 and 1 both read M1 and 11 reads M6. The other groups
  // count single layers: 12 is S1, 19 is S8, 20 is P1 and 24 is I1.
  int number = layer / 2 + 1;
  if (layer >= kFirstInsecticideLayer) {
    format = {0, "I%d: %s", nullptr};
    number = layer - 23;
  } else if (layer >= kFirstProductLayer) {
    format = {0, "P%d: %s", nullptr};
    number = layer - 19;
  } else if (layer >= kFirstSerialLayer) {
    format = {0, "S%d: %s", nullptr};
    number = layer - 11;
  }
  static const PrintfArgConversions kNumberAndName = {{"d", "i"}, {"s"}};
  const char* chosen = format.translated();
  // A translated text is used as a printf format, so its conversions must take an integer and then
  // a string. One that does not would make string_printf misread its arguments; the built-in text
  // replaces it.
  if (chosen == nullptr || !check_printf_args(nullptr, kNumberAndName, TextArg(chosen))) chosen = format.untranslated();
  std::string label;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  string_printf(&label, chosen, number, name.c_str());
#pragma GCC diagnostic pop
  return label;
}

std::string map_legend_value_text(const PlanterConfig& config, int layer, double value, bool metric) {
  std::string text;
  switch (layer_rate_kind(config, layer)) {
    case RateKind::kVolume:
    case RateKind::kMass: {
      const double unit =
          layer_rate_kind(config, layer) == RateKind::kVolume ? kLayerGallonsToLitres : kLayerPoundsToKilograms;
      // Converted before the number of decimals is chosen: 1.2 gallons per acre prints as "1.2",
      // but in metric becomes 11.22 and prints as "11". A value of 9.96 is still below 10 and
      // prints as "10.0".
      if (metric) value *= unit * kLayerPerAcreToPerHectare;
      string_printf(&text, value >= 10.0 ? "%.0lf" : "%.1lf", value);
      break;
    }
    case RateKind::kSeed:
      if (metric) value *= kLayerPerAcreToPerHectare;
      // A rate of 32000 prints as "32.0", or in metric, as 79073.7 per hectare, as "79.1".
      string_printf(&text, "%.1lf", value / 1000.0);
      break;
  }
  return text;
}

}  // namespace Gui
