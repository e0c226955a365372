// Sets an option variable for a scope and puts the old value back after.
#pragma once

#include <string>

class ScopedOption {
 public:
  ScopedOption(int& option, int value) : option_(option), saved_(option) { option_ = value; }
  ~ScopedOption() { option_ = saved_; }
  ScopedOption(const ScopedOption&) = delete;
  ScopedOption& operator=(const ScopedOption&) = delete;

 private:
  int& option_;
  int saved_;
};

// The same for a text option; null leaves the option unset.
class ScopedTextOption {
 public:
  ScopedTextOption(char*& option, const char* value) : option_(option), saved_(option), value_(value ? value : "") {
    option_ = value != nullptr ? value_.data() : nullptr;
  }
  ~ScopedTextOption() { option_ = saved_; }
  ScopedTextOption(const ScopedTextOption&) = delete;
  ScopedTextOption& operator=(const ScopedTextOption&) = delete;

 private:
  char*& option_;
  char* saved_;
  std::string value_;
};
