// Display sharing between display units. A display either shares its live
// data (the sharer: a TCP server that streams to up to 20 viewers) or views
// another display's data (the viewer: a TCP client), never both. The role
// follows from the endpoint given at start: a valid port with a server host
// means viewer, a valid port alone means sharer. The threads and the stream
// live in companion/display_sharing/.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Starts the role the endpoint gives; host null or empty for the sharer. A
// port outside 1 to 65535 takes the endpoint from the command line (rdp,
// and rdh when it is a dotted IPv4 address). Answers 1 when a thread was
// started, 0 when a role already runs, the endpoint gives no role or the
// thread cannot be created.
int start_remote_display(int port, const char* host);

// Asks a running role to end; does not wait. The role's thread ends within
// about a second (the sharer's sender within 5 s) and logs "Remote display
// thread closed".
void remote_display_request_stop();

// Either role runs.
bool remote_display_is_active();
// The sharer role runs.
bool display_sharing_is_enabled();
// The viewer role runs: this display shows another's data.
bool remote_display_is_enabled();

// Marks a role as running, or not, without its thread: for tests of the
// link's users.
void remote_display_set_enabled(bool on);
void remote_display_set_serving(bool on);

uint16_t remote_display_get_port();
std::string remote_display_get_server_host();
// The sharer's own IPv4 address as found at its start; "<unknown>" when none.
std::string remote_display_get_local_address();

// True for a dotted IPv4 address other than 255.255.255.255.
bool remote_display_is_valid_host(const char* text);

// Queues one record (type word first) for the viewers. Answers 1 when it was
// queued, 0 when the viewers could not size it (a type without a fixed size
// in the stream's table, a size other than the table's, or a variable
// record over the bound), which is not queued. Callers queue only while
// display_sharing_is_enabled.
int remote_display_send(std::span<const uint8_t> record);
