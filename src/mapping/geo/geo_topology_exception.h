// What the geometry layer throws when a shape cannot be built or overlaid.
#pragma once

#include <exception>
#include <string>

namespace geo {

class GeoTopologyException : public std::exception {
 public:
  explicit GeoTopologyException(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace geo
