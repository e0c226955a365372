// Fixture files through shapelib's writer, so the reader meets the format
// as other tools write it.
#include "shapefile_fixture.h"

#include <shapefil.h>

#include <stdexcept>
#include <string>

namespace shapefile_fixture {

// Builds closed square rings and writes polygons and attribute records through shapelib. Rings go
// into shapes, shapes into the geometry files, and rows of text into the .dbf. The two writers
// share no state: a record belongs to a shape only by position, so callers pass rows in the order
// of their shapes and give both writers the same path.
Ring square_ring(double south, double west, double side, bool clockwise) {
  const double north = south + side;
  const double east = west + side;
  // North-west, north-east, south-east, south-west runs clockwise on a
  // north-up map.
  Ring ring{{north, west}, {north, east}, {south, east}, {south, west}, {north, west}};
  // The first point is repeated at the end, so the reversed ring is still closed and starts at the
  // north-west corner.
  if (!clockwise) ring = Ring(ring.rbegin(), ring.rend());
  return ring;
}

void write_shapes(const std::string& path, const std::vector<Shape>& shapes) {
  SHPHandle handle = SHPCreate(path.c_str(), SHPT_POLYGON);
  if (handle == nullptr) throw std::runtime_error("cannot create " + path);
  for (const Shape& shape : shapes) {
    std::vector<int> starts;
    std::vector<double> x;
    std::vector<double> y;
    for (const Ring& ring : shape) {
      // Taken before the ring's points are added, so it is the index of its first vertex: two
      // square rings of five points start at 0 and 5.
      starts.push_back(static_cast<int>(x.size()));
      for (const veltrin::mapping::LatLon& point : ring) {
        x.push_back(point.longitude);
        y.push_back(point.latitude);
      }
    }
    const std::vector<int> types(starts.size(), SHPP_RING);
    SHPObject* object = SHPCreateObject(SHPT_POLYGON, -1, static_cast<int>(starts.size()), starts.data(), types.data(),
                                        static_cast<int>(x.size()), x.data(), y.data(), nullptr, nullptr);
    // Shape number -1 appends; the result is kept so that the object is freed before a failure
    // throws.
    const int written = SHPWriteObject(handle, -1, object);
    SHPDestroyObject(object);
    if (written < 0) throw std::runtime_error("cannot write a shape to " + path);
  }
  SHPClose(handle);
}

void write_records(const std::string& path, const std::vector<Field>& fields,
                   const std::vector<std::vector<std::string>>& rows) {
  DBFHandle handle = DBFCreate(path.c_str());
  if (handle == nullptr) throw std::runtime_error("cannot create " + path + ".dbf");
  for (const Field& field : fields) {
    const DBFFieldType type = field.type == 'N'   ? FTDouble
                             : field.type == 'I' ? FTInteger
                             : field.type == 'L' ? FTLogical
                                                 : FTString;
    // The width bounds the text a cell can hold: 16 characters for text and numbers, 9 for
    // integers.
    const int width = field.type == 'L' ? 1 : field.type == 'I' ? 9 : 16;
    DBFAddField(handle, field.name.c_str(), type, width, field.type == 'N' ? 3 : 0);
  }
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t column = 0; column < rows[row].size(); ++column) {
      const int record = static_cast<int>(row);
      const int field = static_cast<int>(column);
      const std::string& text = rows[row][column];
      // at() throws when a row has more cells than there are fields, and stoi throws on text that
      // doesn't start with a number.
      if (fields.at(column).type == 'I') {
        DBFWriteIntegerAttribute(handle, record, field, std::stoi(text));
      } else if (fields.at(column).type == 'N') {
        // The cell's own bytes, right-aligned as dBASE keeps numbers: the
        // library's text writer would read the text as a double's bytes.
        int width = 0;
        DBFGetFieldInfo(handle, field, nullptr, &width, nullptr);
        const std::size_t cells = static_cast<std::size_t>(width);
        // "12.5" in a 16-wide cell gets 12 spaces; the comparison keeps the unsigned subtraction
        // from wrapping on longer text.
        const std::size_t pad = text.size() < cells ? cells - text.size() : 0;
        std::string cell = std::string(pad, ' ') + text;
        DBFWriteAttributeDirectly(handle, record, field, cell.data());
      } else {
        DBFWriteStringAttribute(handle, record, field, text.c_str());
      }
    }
  }
  DBFClose(handle);
}

}  // namespace shapefile_fixture
