// Which handshake, if any, gives way to a new companion connection.
#include "companion/link/handshake_admission.h"

namespace veltrin::mfi {

Admission admit_connection(const std::vector<std::string>& pending_hosts, std::size_t open, const std::string& host,
                           const AdmissionLimits& limits) {
  if (open >= limits.max_clients) return {};
  for (std::size_t index = 0; index < pending_hosts.size(); ++index) {
    if (!host.empty() && pending_hosts[index] == host) {
      return {true, Admission::Closing{index, Admission::Cause::kSameAddress}};
    }
  }
  const std::size_t pending = pending_hosts.size();
  if (pending < limits.max_handshakes && open + pending < limits.max_clients) return {true, std::nullopt};
  if (pending == 0) return {};
  return {true, Admission::Closing{0, Admission::Cause::kOldest}};
}

}  // namespace veltrin::mfi
