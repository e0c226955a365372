#include "config/field_data/configuration_keys.h"

#include "config/cff/text/cff_text_sections.h"
#include "config/text/planter_keys/planter_text.h"

void apply_config_key(const std::string& key, const std::string& value, FieldMapConfigHolder& holder) {
  if (holder.client_farm_field != nullptr) {
    FieldConfig::read_field_header_key(holder.client_farm_field, key, value, nullptr);
  }
  if (holder.planter != nullptr) veltrin::config::read_data_header_line(holder.planter.get(), key, value);
}
