// The simulated in-cab link and the routing of its packets.
#include "comm/sim/sim_incab_link_source.h"

#include <algorithm>

#include "comm/drivers/driver.h"
#include "comm/framing/incab_packet.h"

namespace Comm {
namespace {

// Index 0 to 3 becomes CAN address 4 to 7.
constexpr int kLintrelSimFirstAddress = 4;

}  // namespace

SimInCabLinkSource::SimInCabLinkSource(ClockSource& clock, const std::string& firmware_dir)
    : clock_(clock),
      tk_version_(tk_sim_image_version(firmware_dir)),
      lnm_version_(lnm_sim_image_version(firmware_dir)) {}

// The modules are polled in a fixed order and both loops stop at the first packet found. A later
// module gets its turn only when all before it have nothing due, and its packet waits for a later
// read.
int SimInCabLinkSource::read(std::span<uint8_t> buffer) {
  const auto now_us = static_cast<uint64_t>(std::max<int64_t>(clock_.monotonic_us(), 0));
  bool found = incab_.next_packet(now_us, buffer);
  for (auto it = connectors_.begin(); !found && it != connectors_.end(); ++it)
    found = (*it)->next_packet(now_us, buffer);
  for (auto it = lintrel_modules_.begin(); !found && it != lintrel_modules_.end(); ++it) {
    found = (*it)->next_packet(now_us, buffer);
  }
  return found ? static_cast<int>(packet_length(buffer)) : 0;
}

// The full size is returned for every whole packet, even one whose group or sub no module here
// takes.
int SimInCabLinkSource::write(std::span<const uint8_t> bytes) {
  if (bytes.size() < kIncabHeaderLength || packet_length(bytes) > bytes.size()) return 0;
  const uint32_t id = incab_id(bytes);
  if (incab_group(id) == kIdGroupGateway) incab_.handle_packet(bytes);
  // Only sub 0 of the row bus belongs to the connectors. Each of them gets the packet, with no
  // address compared here.
  if (incab_group(id) == kIdGroupRs485 && incab_sub(id) == 0) {
    for (const auto& connector : connectors_) connector->handle_packet(bytes);
  }
  if (incab_group(id) == kIdGroupCan) {
    // A negative clock value is raised to 0, since the cast to unsigned would turn it into a huge
    // time.
    const auto now_us = static_cast<uint64_t>(std::max<int64_t>(clock_.monotonic_us(), 0));
    for (const auto& module : lintrel_modules_) module->handle_packet_at(bytes, now_us);
  }
  return static_cast<int>(bytes.size());
}

// The link owns the connector. Each one is a heap object of its own, so pointers handed out
// earlier stay valid when the vector grows.
TessikConnSimPeriph* SimInCabLinkSource::add_connector(uint8_t address) {
  if (address >= kSimLinkMaxConnectors || connector(address) != nullptr) return nullptr;
  connectors_.push_back(std::make_unique<TessikConnSimPeriph>(address, tk_version_));
  return connectors_.back().get();
}

TessikConnSimPeriph* SimInCabLinkSource::connector(uint8_t address) {
  const auto it = std::find_if(connectors_.begin(), connectors_.end(),
                               [address](const auto& connector) { return connector->address() == address; });
  return it == connectors_.end() ? nullptr : it->get();
}

LnmSimPeriph* SimInCabLinkSource::add_lintrel_module(int index, int total_sections) {
  if (index < 0 || index >= kSimLinkMaxLintrelModules) return nullptr;
  // Index 2 gives address 6. The duplicate test compares this with the address each module
  // reports, so the module must derive the same address from its index.
  const auto address = static_cast<uint8_t>(kLintrelSimFirstAddress + index);
  const bool taken = std::any_of(lintrel_modules_.begin(), lintrel_modules_.end(),
                                 [address](const auto& module) { return module->address() == address; });
  if (taken) return nullptr;
  lintrel_modules_.push_back(std::make_unique<LnmSimPeriph>(index, total_sections, lnm_version_));
  return lintrel_modules_.back().get();
}

}  // namespace Comm
