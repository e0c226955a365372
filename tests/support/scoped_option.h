// Sets an option variable for a scope and puts the old value back after.
#pragma once

#include <atomic>
#include <string>

class ScopedOption {
 public:
  ScopedOption(int& option, int value) : plain_(&option), saved_(option) { option = value; }
  // An option that other threads read while it is flipped at run time.
  ScopedOption(std::atomic<int>& option, int value) : shared_(&option), saved_(option.exchange(value)) {}
  ~ScopedOption() {
    if (plain_ != nullptr) *plain_ = saved_;
    if (shared_ != nullptr) shared_->store(saved_);
  }
  ScopedOption(const ScopedOption&) = delete;
  ScopedOption& operator=(const ScopedOption&) = delete;

 private:
  int* plain_ = nullptr;
  std::atomic<int>* shared_ = nullptr;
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
