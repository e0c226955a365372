// The SRM device table handed to the configuration's peripheral table.
#include "comm/periph/srm_table_store.h"

#include <cstddef>

#include "config/modules/srm_periph_table.h"
#include "config_manager/srm_periph_settings.h"

namespace Comm {

static_assert(veltrin::config::kSrmPeriphEntries == kSrmTableEntries);

bool store_srm_device_table(const SrmDeviceTable& table) {
  veltrin::config::SrmPeripheralTable peripherals{};
  for (std::size_t i = 0; i < table.size(); ++i) peripherals[i] = table[i].record();
  return ThreadComm::srm_periph_set_table(peripherals);
}

}  // namespace Comm
