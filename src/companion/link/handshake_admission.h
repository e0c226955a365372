// The companion server's rule for a new connection, given the connections
// still in their TLS handshake. A newer connection from the address of a
// pending handshake replaces it, so each address holds at most one. When
// the handshake places or all the clients' places are taken, the oldest
// handshake is closed for the newcomer. Only open connections in every
// place refuse it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace veltrin::mfi {

struct AdmissionLimits {
  std::size_t max_handshakes = 0;
  // Open connections and handshakes together.
  std::size_t max_clients = 0;
};

struct Admission {
  enum class Cause { kSameAddress, kOldest };
  struct Closing {
    // In the list of pending handshakes given.
    std::size_t index = 0;
    Cause cause = Cause::kOldest;
  };
  bool admitted = false;
  // The handshake to close before the newcomer is let in.
  std::optional<Closing> closing;
};

// Whether a connection from host (a numeric address without the port;
// empty when unknown, matching no other) is let in beside the pending
// handshakes, given by their peers' addresses in order of acceptance, and
// the open connections.
Admission admit_connection(const std::vector<std::string>& pending_hosts, std::size_t open, const std::string& host,
                           const AdmissionLimits& limits);

}  // namespace veltrin::mfi
