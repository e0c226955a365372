// The rule that lets a new companion connection in beside the handshakes
// under way: one per address, the oldest giving way, and open connections
// alone refusing a newcomer.
#include "companion/link/handshake_admission.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using veltrin::mfi::Admission;
using veltrin::mfi::AdmissionLimits;
using veltrin::mfi::admit_connection;
using Cause = Admission::Cause;

// At most four handshakes may be pending, and at most eight connections may exist counting pending
// and open ones together.
constexpr AdmissionLimits kLimits{4, 8};

// One call of the rule with its expected answer. The cause is compared only when a handshake is
// closed, so cases without one leave it at its default.
struct AdmissionCase {
  const char* name;
  // The pending handshakes' addresses, oldest first.
  std::vector<std::string> pending;
  std::size_t open;
  std::string host;
  bool admitted;
  // The index in pending of the handshake closed, and why.
  std::optional<std::size_t> closed;
  Cause cause = Cause::kOldest;
};

// A handshake from the newcomer's own address is looked for before the oldest one is taken, so
// index 2 is closed there and not 0. Seven open and one pending make eight, and the pending one
// gives way; eight open leave nothing that may be closed, so the newcomer is refused. Addresses
// are compared whole, and an empty one matches none, not even another empty one.
TEST(HandshakeAdmissionTest, ANewcomerIsLetInAndTheHandshakeThatGivesWayIsChosen) {
  const std::vector<std::string> four = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
  const AdmissionCase cases[] = {
      {"nothing under way", {}, 0, "127.0.0.9", true, std::nullopt},
      {"three under way from other addresses",
       {"127.0.0.2", "127.0.0.3", "127.0.0.4"},
       1,
       "127.0.0.9",
       true,
       std::nullopt},
      {"four under way: the oldest gives way", four, 0, "127.0.0.9", true, 0},
      {"four under way beside open connections", four, 3, "127.0.0.9", true, 0},
      {"a handshake from the same address is replaced, not the oldest", four, 0, "127.0.0.4", true, 2,
       Cause::kSameAddress},
      {"the same address with places free", {"127.0.0.2"}, 0, "127.0.0.2", true, 0, Cause::kSameAddress},
      {"an address that merely begins like another", {"10.1.2.3"}, 0, "10.1.2.31", true, std::nullopt},
      {"IPv6 addresses", {"::1", "fe80::2"}, 0, "fe80::2", true, 1, Cause::kSameAddress},
      {"all clients' places taken with one handshake under way", {"127.0.0.4"}, 7, "127.0.0.9", true, 0},
      {"all clients' places taken by open connections", {}, 8, "127.0.0.9", false, std::nullopt},
      {"open connections refuse even the same address", {"127.0.0.5"}, 8, "127.0.0.5", false, std::nullopt},
      {"an unknown address matches no other", {""}, 0, "", true, std::nullopt},
      {"an unknown address with the places taken", {"", "", "", ""}, 0, "", true, 0},
  };
  for (const AdmissionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Admission admission = admit_connection(c.pending, c.open, c.host, kLimits);
    EXPECT_EQ(admission.admitted, c.admitted);
    // An assertion, because closing is dereferenced below and must hold a value whenever the case
    // expects one.
    ASSERT_EQ(admission.closing.has_value(), c.closed.has_value());
    if (!c.closed) continue;
    EXPECT_EQ(admission.closing->index, *c.closed);
    EXPECT_EQ(admission.closing->cause, c.cause);
  }
}

}  // namespace
