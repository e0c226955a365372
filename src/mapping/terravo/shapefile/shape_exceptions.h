// What the shapefile layer throws: a shape in error, too many shapes, or a
// file that does not open.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace shapefile {

class ShapeException : public std::exception {
 public:
  explicit ShapeException(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

class ShapeErrorException : public ShapeException {
 public:
  explicit ShapeErrorException(std::string message = "Shape is in error") : ShapeException(std::move(message)) {}
};

class ShapeLimitException : public ShapeException {
 public:
  explicit ShapeLimitException(std::string message = "Too many shapes") : ShapeException(std::move(message)) {}
};

class ShapeFileException : public ShapeException {
 public:
  explicit ShapeFileException(std::string message) : ShapeException(std::move(message)) {}
};

}  // namespace shapefile
