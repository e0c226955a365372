// The sharer's two access settings: the address it listens on
// (rdp_listen_address, every address when empty) and the viewers it lets
// in (rdp_allowed_viewers, comma-separated IPv4 addresses, any when empty).
#pragma once

#include <netinet/in.h>

#include <string_view>

// The address to bind; false when the setting is no dotted IPv4 address.
bool remote_display_listen_address(in_addr* address);

// The viewer at this dotted address may connect.
bool remote_display_viewer_allowed(std::string_view host);
