#include "mapping/maps/attribute_channels.h"

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/cff/prescriptions/cff_attributes.h"
#include "config/drives/drive_sections.h"

namespace veltrin::mapping {
namespace {

using DriveSection = config::PlanterConfig_VariableRate_DriveSection;

constexpr int32_t kProductTypes = 10;
constexpr int32_t kLastProductSystem = 5;
constexpr int32_t kTanks = 2;
constexpr int32_t kFirstKdoseChannel = 20;
constexpr int32_t kFirstInsecticideChannel = 24;
constexpr int32_t kProductChannels = 4;

int32_t kind_of_state(int32_t state) {
  if (state == DriveSection::VR_DRIVE_STATE_FLUID) return kProductFluid;
  if (state == DriveSection::VR_DRIVE_STATE_GRANULAR) return kProductGranular;
  return kProductSeeding;
}

int32_t kind_of_product_system(const config::PlanterConfig& config, int32_t type) {
  const config::DriveSectionList& systems = config::active_drive_sections(config);
  return type <= kLastProductSystem && type < systems.size() ? kind_of_state(systems.Get(type).state())
                                                             : kProductSeeding;
}

void assign(PrescriptionAttributeTable& table, int32_t channel, const std::string& name, int32_t kind) {
  if (name.empty()) return;
  for (std::size_t i = 0; i < table.attributes.size(); ++i) {
    if (table.attributes[i].name == name && table.attributes[i].product_type == kind) {
      table.motor_attribute[channel] = static_cast<int32_t>(i);
      return;
    }
  }
  table.attributes.push_back(PrescriptionAttribute{name, kind});
  table.motor_attribute[channel] = static_cast<int32_t>(table.attributes.size() - 1);
}

template <typename Names>
void assign_products(PrescriptionAttributeTable& table, int32_t first_channel, const Names& names, int32_t kind) {
  for (int32_t j = 0; j < names.size() && j < kProductChannels; ++j)
    assign(table, first_channel + j, names.Get(j), kind);
}

}  // namespace

void assign_from_configuration(PrescriptionAttributeTable& table, const protobuf::FieldConfig& field,
                               const config::PlanterConfig& config, const std::string& source_name) {
  table = PrescriptionAttributeTable{};
  for (int32_t type = 0; type < kProductTypes; ++type) {
    const int32_t kind = kind_of_product_system(config, type);
    for (int32_t tank = 0; tank < kTanks; ++tank) {
      const std::string name =
          FieldConfig::prescription_attribute_for_tank(field, static_cast<unsigned>(type), static_cast<unsigned>(tank));
      assign(table, kTanks * type + tank, name, kind);
    }
  }
  if (field.kdose_prescription_name() == source_name) {
    assign_products(table, kFirstKdoseChannel, field.kdose_prescription_attribute(), kProductFluid);
  }
  if (field.insecticide_prescription_name() == source_name) {
    assign_products(table, kFirstInsecticideChannel, field.insecticide_prescription_attribute(), kProductInsecticide);
  }
}

PrescriptionAttributeTable sidedress_attribute_selector(const std::string& attribute,
                                                        const config::PlanterConfig& config) {
  const int32_t state = config::liquid_or_granular_drive_state(config);
  return PrescriptionAttributeTable(attribute,
                                    state == DriveSection::VR_DRIVE_STATE_GRANULAR ? kProductGranular : kProductFluid);
}

}  // namespace veltrin::mapping
