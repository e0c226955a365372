#include "config/edits/planter/row_sensor_edits.h"

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

constexpr unsigned kRowSensorRows = 54;
const char kInvalidRowSensorRowText[] = "Invalid row";

CTMessage* grown_firmer_row(CTPlanterConfig& root, unsigned row) {
  return grown_list_element(*root.mutable_sensors()->mutable_firmer()->mutable_row(), row, kRowSensorRows);
}

CTMessage* grown_retrovel_row(CTPlanterConfig& root, unsigned row) {
  return grown_list_element(*root.mutable_sensors()->mutable_retrovel()->mutable_row(), row, kRowSensorRows);
}

const ListElement kFirmerRowElement{&grown_firmer_row, kInvalidRowSensorRowText};
const ListElement kRetrovelRowElement{&grown_retrovel_row, kInvalidRowSensorRowText};

}  // namespace

#define ORV_DEFINE_FIRMER_ROW_EDIT(op, T, W, f) ORV_DEFINE_ELEMENT_EDIT(kFirmerRowElement, op, T, W, f)
#define ORV_DEFINE_RETROVEL_ROW_EDIT(op, T, W, f) ORV_DEFINE_ELEMENT_EDIT(kRetrovelRowElement, op, T, W, f)
ORV_FIRMER_ROW_EDITS(ORV_DEFINE_FIRMER_ROW_EDIT)
ORV_RETROVEL_ROW_EDITS(ORV_DEFINE_RETROVEL_ROW_EDIT)
#undef ORV_DEFINE_FIRMER_ROW_EDIT
#undef ORV_DEFINE_RETROVEL_ROW_EDIT

}  // namespace veltrin::config
