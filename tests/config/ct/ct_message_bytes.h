// A message's serialised bytes as spaced lower-case hex ("12 07 42 ..."), so
// a test can compare them with the bytes a case names.
#pragma once

#include <google/protobuf/message.h>

#include <string>

namespace veltrin::config {

inline std::string message_hex_bytes(const google::protobuf::Message& message) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char byte : message.SerializeAsString()) {
    if (!text.empty()) text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

}  // namespace veltrin::config
