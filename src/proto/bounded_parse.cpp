// The walk before the parse. The protobuf parser trusts a nested message's
// declared length until it runs out of bytes, and within it reserves up to
// 50 MB for each text that declares a large length; checking every length
// against the bytes of its enclosing message first bounds what it reserves
// by the bytes held.
#include "proto/bounded_parse.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <climits>
#include <cstdint>

namespace veltrin::protobuf {
namespace {

namespace pb = google::protobuf;

// The parser's own default nesting limit.
constexpr int kMaxDepth = 100;
constexpr int kMaxVarintBytes = 10;

enum WireType : uint32_t { kVarint = 0, kFixed64 = 1, kLengthDelimited = 2, kStartGroup = 3, kEndGroup = 4, kFixed32 = 5 };

class Walk {
 public:
  explicit Walk(const uint8_t* begin) : at_(begin) {}

  // The fields up to limit (or, with end_group_field, up to the group's
  // end tag) of a message of the given type (null: unknown).
  bool fields(const uint8_t* limit, const pb::Descriptor* type, int depth, uint32_t end_group_field) {
    while (at_ < limit) {
      uint64_t tag = 0;
      if (!varint(limit, &tag) || tag > UINT32_MAX) return false;
      const auto number = static_cast<uint32_t>(tag >> 3);
      if (number == 0) return false;
      const pb::FieldDescriptor* field =
          type != nullptr && number <= INT_MAX ? type->FindFieldByNumber(static_cast<int>(number)) : nullptr;
      switch (static_cast<uint32_t>(tag & 7)) {
        case kVarint: {
          uint64_t ignored = 0;
          if (!varint(limit, &ignored)) return false;
          break;
        }
        case kFixed64:
          if (!skip(limit, 8)) return false;
          break;
        case kFixed32:
          if (!skip(limit, 4)) return false;
          break;
        case kLengthDelimited: {
          uint64_t length = 0;
          if (!varint(limit, &length) || length > static_cast<uint64_t>(limit - at_)) return false;
          const uint8_t* inner_end = at_ + length;
          if (field != nullptr && field->type() == pb::FieldDescriptor::TYPE_MESSAGE) {
            if (depth >= kMaxDepth || !fields(inner_end, field->message_type(), depth + 1, 0)) return false;
          }
          at_ = inner_end;
          break;
        }
        case kStartGroup: {
          const pb::Descriptor* group =
              field != nullptr && field->type() == pb::FieldDescriptor::TYPE_GROUP ? field->message_type() : nullptr;
          if (depth >= kMaxDepth || !fields(limit, group, depth + 1, number)) return false;
          break;
        }
        case kEndGroup:
          return end_group_field != 0 && number == end_group_field;
        default:
          return false;
      }
    }
    return end_group_field == 0;
  }

 private:
  bool varint(const uint8_t* limit, uint64_t* value) {
    *value = 0;
    for (int i = 0; i < kMaxVarintBytes && at_ < limit; ++i) {
      const uint8_t byte = *at_++;
      *value |= static_cast<uint64_t>(byte & 0x7F) << (7 * i);
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }

  bool skip(const uint8_t* limit, std::ptrdiff_t count) {
    if (limit - at_ < count) return false;
    at_ += count;
    return true;
  }

  const uint8_t* at_;
};

}  // namespace

bool parse_bounded(const void* data, std::size_t size, google::protobuf::Message* message) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (size <= INT_MAX) {
    Walk walk(bytes);
    if (walk.fields(bytes + size, message->GetDescriptor(), 0, 0) &&
        message->ParseFromArray(data, static_cast<int>(size))) {
      return true;
    }
  }
  message->Clear();
  return false;
}

}  // namespace veltrin::protobuf
