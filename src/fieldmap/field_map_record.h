// Framing of field-map records as files and replay store them: a 4-byte
// little-endian length, then that many bytes of one serialised
// FieldMapDataSet. Sets written back to back parse as their union, so a
// record may be framed from several serialised parts.
//
// The reader checks each length against the bytes that remain and against
// kMaxFieldMapRecordBytes; a bad length or a record that does not parse
// ends reading like the end of a damaged file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace veltrin::protobuf {
class FieldMapDataSet;
}

inline constexpr uint32_t kFieldMapLengthBytes = 4;
inline constexpr uint32_t kMaxFieldMapRecordBytes = 16u * 1024u * 1024u;

// Appends one record made of the parts, in order. False (and nothing
// appended) when the parts together exceed kMaxFieldMapRecordBytes.
bool append_field_map_record(std::initializer_list<std::string_view> parts, std::string& out);

// Serialises the set and appends it as one record.
bool append_field_map_record(const veltrin::protobuf::FieldMapDataSet& set, std::string& out);

// The length a record's prefix gives.
uint32_t field_map_record_length(std::span<const uint8_t, kFieldMapLengthBytes> prefix);
// Whether a record of length bytes is allowed and lies within the bytes
// that follow its prefix.
bool field_map_record_length_fits(uint32_t length, uint64_t bytes_after_prefix);
// Clears the set and parses one record's bytes into it; false when they do not parse.
bool parse_field_map_record(std::span<const uint8_t> bytes, veltrin::protobuf::FieldMapDataSet& set);

class FieldMapRecordReader {
 public:
  enum class Status {
    kRecord,  // a record was read into the set
    kEnd,     // no bytes left
    kBad,     // a cut or oversized length, or a record that does not parse
  };

  explicit FieldMapRecordReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // Reads the next record. After kBad every further call gives kBad.
  Status next(veltrin::protobuf::FieldMapDataSet& set);

  // Bytes consumed by the records read so far.
  std::size_t position() const { return position_; }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t position_ = 0;
  bool failed_ = false;
};
