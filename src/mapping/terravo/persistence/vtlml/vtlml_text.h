// The text pieces of a VTLML file: indented element lines ending in LF,
// escaped text, and numbers formatted alike in every locale.
#pragma once

#include <cstdint>
#include <string>

namespace terravo::persistence::vtlml {

// Fixed-point with the given digits after a ".".
std::string fixed_text(double value, int digits);
// Lower-case hexadecimal without prefix or leading zeros.
std::string color_text(uint32_t color);
// "&", "<" and ">" as entity references.
std::string escaped_text(const std::string& text);

class VtlmlLines {
 public:
  // "<name>" alone on a line at level (four spaces each).
  void open(int level, const std::string& name) { line(level, "<" + name + ">"); }
  void open(int level, const std::string& name, const std::string& attributes) {
    line(level, "<" + name + " " + attributes + ">");
  }
  void close(int level, const std::string& name) { line(level, "</" + name + ">"); }
  // Start tag, escaped text and end tag on one line.
  void element(int level, const std::string& name, const std::string& text) {
    line(level, "<" + name + ">" + escaped_text(text) + "</" + name + ">");
  }
  void line(int level, const std::string& content);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace terravo::persistence::vtlml
