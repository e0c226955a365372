// Sets an option variable for a scope and puts the old value back after.
#pragma once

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
