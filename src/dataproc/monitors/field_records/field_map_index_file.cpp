/*
 * Turns the bytes of the cached index file back into entries, their configurations and points, or
 * into a result that names the part that failed. A forward-only reader hands out the bytes in file
 * order: header, then each entry with its two serialised messages, then the points. The content is
 * assembled in a local and moved out only at the end, so a failed decode yields no partial index.
 */
#include "dataproc/monitors/field_records/field_map_index_file.h"

#include <cstring>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"

namespace {

constexpr std::size_t kFieldMapIndexHeaderBytes = kFieldMapIndexTitleBytes + 4 * sizeof(uint32_t);

// Reads forward through the file's bytes; a read past the end fails and
// leaves the position as it was.
class FieldMapIndexBytes {
 public:
  // Keeps a reference, so the string must outlive the reader.
  explicit FieldMapIndexBytes(const std::string& bytes) : bytes_(bytes) {}

  std::size_t left() const { return bytes_.size() - at_; }

  bool take(void* out, std::size_t n) {
    // Compares with what is left rather than adding n to the position, so a huge length from the
    // file cannot wrap around and pass.
    if (n > left()) return false;
    std::memcpy(out, bytes_.data() + at_, n);
    at_ += n;
    return true;
  }

  bool take_text(std::size_t n, std::string* out) {
    if (n > left()) return false;
    out->assign(bytes_, at_, n);
    at_ += n;
    return true;
  }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

bool index_entry_path_terminated(const FieldMapIndexEntry& entry) {
  return std::memchr(entry.path, '\0', sizeof entry.path) != nullptr;
}

bool read_index_file_entry(FieldMapIndexBytes& in, FieldMapIndexFile* file) {
  FieldMapIndexEntry& entry = file->entry;
  // An empty configuration serialises to no bytes: a length of 0 is whole.
  if (!in.take(&entry, sizeof entry) || !index_entry_path_terminated(entry)) return false;
  std::string blob;
  auto planter = std::make_shared<veltrin::config::PlanterConfig>();
  if (!in.take_text(entry.planter_config_length, &blob) || !planter->ParseFromString(blob)) return false;
  auto client_farm_field = std::make_shared<veltrin::protobuf::ClientFarmFieldSingleConfig>();
  if (!in.take_text(entry.client_farm_field_length, &blob) || !client_farm_field->ParseFromString(blob)) return false;
  entry.seen = 0;
  file->planter = std::move(planter);
  file->client_farm_field = std::move(client_farm_field);
  return true;
}

// A point must name an entry and lie inside that entry's indexed file.
bool index_point_fits(const FieldMapIndexPoint& point, const std::vector<FieldMapIndexFile>& files) {
  if (point.entry < 0 || static_cast<std::size_t>(point.entry) >= files.size()) return false;
  const int32_t size = files[static_cast<std::size_t>(point.entry)].entry.file_size;
  // A 100-byte file takes offset 99 and refuses 100; an entry with size 0 can own no points.
  return size > 0 && point.offset < static_cast<uint32_t>(size);
}

}  // namespace

FieldMapIndexDecoded decode_field_map_index(const std::string& bytes, int32_t season) {
  FieldMapIndexDecoded decoded;
  FieldMapIndexBytes in(bytes);
  std::string title;
  uint32_t entries = 0;
  uint32_t points = 0;
  if (bytes.size() < kFieldMapIndexHeaderBytes || !in.take_text(kFieldMapIndexTitleBytes, &title) ||
      title != kFieldMapIndexTitle || !in.take(&decoded.format, 4) || !in.take(&decoded.season, 4) ||
      !in.take(&entries, 4) || !in.take(&points, 4)) {
    return decoded;
  }
  if (decoded.format != kFieldMapIndexFormat || decoded.season != season) {
    decoded.result = FieldMapIndexDecode::kDiscarded;
    return decoded;
  }
  // The result is set ahead to the failure the next steps could meet, so the early returns already
  // carry it.
  decoded.result = FieldMapIndexDecode::kBadEntry;
  // Caps the count before the resize; a false count in the billions would otherwise be allocated
  // before the first read failed.
  if (entries > in.left() / sizeof(FieldMapIndexEntry)) return decoded;
  FieldMapIndexContent content;
  content.files.resize(entries);
  for (FieldMapIndexFile& file : content.files) {
    if (!read_index_file_entry(in, &file)) return decoded;
  }
  decoded.result = FieldMapIndexDecode::kBadPoints;
  // Exact equality also refuses trailing bytes: 3 points need 48 bytes left, no more and no fewer.
  if (in.left() != static_cast<std::size_t>(points) * sizeof(FieldMapIndexPoint)) return decoded;
  content.points.resize(points);
  for (FieldMapIndexPoint& point : content.points) {
    if (!in.take(&point, sizeof point) || !index_point_fits(point, content.files)) return decoded;
  }
  decoded.result = FieldMapIndexDecode::kRead;
  decoded.content = std::move(content);
  return decoded;
}
