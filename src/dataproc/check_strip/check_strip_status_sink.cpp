#include "dataproc/check_strip/check_strip_status_sink.h"

#include "config/cff/field_setters/cff_field_setters.h"

namespace {

class FieldCheckStripStatusSink final : public CheckStripStatusSink {
 public:
  void report(const std::string& field_uuid, int32_t strip, int32_t status) override {
    ::FieldConfig::set_field_check_strip_status(field_uuid, strip, status);
  }
};

}  // namespace

CheckStripStatusSink& field_check_strip_status_sink() {
  static FieldCheckStripStatusSink sink;
  return sink;
}
