// One pass over a VTLML file with libxml2's text reader: every element
// start and every text node is handed on with the element path it lies in
// ("/" and the local names joined with "/", such as "/field/name").
// External entities, DTDs and the network are never read, and libxml2's own
// limits on depth and text size hold.
#pragma once

#include <libxml/parser.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace Mapping {

// The text reader options of every VTLML reader: no entity substitution,
// DTD loading or validation, XInclude or huge documents; only the network
// needs refusing explicitly.
inline constexpr int kVtlmlReaderOptions = XML_PARSE_NONET;

// The bounds of every VTLML reader: larger files are refused unread, and a
// ring of more coordinate texts fails the read.
inline constexpr std::uintmax_t kVtlmlMaxFileBytes = std::uintmax_t{64} << 20;
inline constexpr std::size_t kVtlmlMaxRingPoints = 1'000'000;

// Empty when every VTLML reader may read the file; otherwise why it is
// refused unread: "<file> holds N bytes, more than the M bytes a VTLML file
// may hold". A file whose size cannot be read is left to its opening.
std::string vtlml_size_refusal(const std::string& file_name);

class VtlmlPassHandler {
 public:
  virtual ~VtlmlPassHandler() = default;
  // Each returns false to stop the pass as failed.
  virtual bool on_element(const std::string& path) = 0;
  virtual bool on_text(const std::string& path, const char* text) = 0;
};

// Opens "safe:" + file_name and reads it to its end. False, logged, when it
// cannot be opened, is too large (its refusal logged too), is not
// well-formed or the handler stops it; what the handler took before then
// stays with it.
bool run_vtlml_pass(const std::string& file_name, VtlmlPassHandler& handler);

}  // namespace Mapping
