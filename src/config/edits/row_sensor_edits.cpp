/*
 * Defines the per-row edits of the firmer and retrovel sensors. Each sensor has an element
 * descriptor that pairs a row locator with an error text, and the macros at the end bind the
 * header's edit lists to those descriptors. Both locators share one helper that grows the row list
 * on demand.
 */
#include "config/edits/row_sensor_edits.h"

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

// Valid rows are 0 to 53.
constexpr unsigned kRowSensorRows = 54;
const char kInvalidRowSensorRowText[] = "Invalid row";

template <class Rows>
CTMessage* grown_row_sensor_row(Rows& rows, unsigned row) {
  // This check must come before the growth loop, as it is what bounds the list's size. For row 5
  // of a list of 2, the loop adds four default rows and the sixth is returned.
  if (row >= kRowSensorRows) return nullptr;
  while (static_cast<unsigned>(rows.size()) <= row) rows.add();
  return rows.mutable_get(static_cast<int>(row));
}

const ListElement kFirmerRowElement{[](CTPlanterConfig& root, unsigned row) {
                                      return grown_row_sensor_row(
                                          *root.mutable_sensors()->mutable_firmer()->mutable_row(), row);
                                    },
                                    kInvalidRowSensorRowText};
const ListElement kRetrovelRowElement{[](CTPlanterConfig& root, unsigned row) {
                                        return grown_row_sensor_row(
                                            *root.mutable_sensors()->mutable_retrovel()->mutable_row(), row);
                                      },
                                      kInvalidRowSensorRowText};

}  // namespace

#define ORV_DEFINE_FIRMER_ROW_EDIT(op, T, W, f) ORV_DEFINE_ELEMENT_EDIT(kFirmerRowElement, op, T, W, f)
#define ORV_DEFINE_RETROVEL_ROW_EDIT(op, T, W, f) ORV_DEFINE_ELEMENT_EDIT(kRetrovelRowElement, op, T, W, f)
ORV_FIRMER_ROW_EDITS(ORV_DEFINE_FIRMER_ROW_EDIT)
ORV_RETROVEL_ROW_EDITS(ORV_DEFINE_RETROVEL_ROW_EDIT)
#undef ORV_DEFINE_FIRMER_ROW_EDIT
#undef ORV_DEFINE_RETROVEL_ROW_EDIT

}  // namespace veltrin::config
