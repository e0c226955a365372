#include "companion/display_sharing/viewer_access.h"

#include <arpa/inet.h>

#include "options/options.h"

namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

bool remote_display_listen_address(in_addr* address) {
  const char* setting = opt::rdp_listen_address;
  if (setting == nullptr || *setting == '\0') {
    address->s_addr = htonl(INADDR_ANY);
    return true;
  }
  return inet_pton(AF_INET, setting, address) == 1;
}

bool remote_display_viewer_allowed(std::string_view host) {
  const char* setting = opt::rdp_allowed_viewers;
  if (setting == nullptr || trimmed(setting).empty()) return true;
  std::string_view rest = setting;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    if (trimmed(rest.substr(0, comma)) == host) return true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return false;
}
