// What a change-tracking tree reports its reads to: each read of a field
// through a wrapper calls on_access once, before it reads, with the wrapper
// and the field's descriptor. Writes, copies and white-outs report nothing.
#pragma once

namespace veltrin::config {

class CTField;
class CTMessage;

class CTAccessorCallback {
 public:
  virtual ~CTAccessorCallback() = default;
  virtual void on_access(const CTMessage* wrapper, const CTField* field) = 0;
};

}  // namespace veltrin::config
