// A root (or any wrapper) over one configuration whose every reported read
// is logged, made once the configuration is filled (section wrappers are
// made over it).
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/validation/ct_accessor_callback.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

class FieldReadLog : public CTAccessorCallback {
 public:
  void on_access(const CTMessage*, const CTField* field) override { fields.push_back(field); }
  std::vector<const CTField*> fields;
};

// A wrapper of any message over a stored message and its changes.
template <class Wrapper>
struct LoggedWrapper {
  typename Wrapper::M stored;
  typename Wrapper::M changes;
  std::shared_ptr<FieldReadLog> log = std::make_shared<FieldReadLog>();

  // The wrapper over stored as it is at the first call.
  const Wrapper& wrapper() {
    if (!tree_) tree_.emplace(&stored, &changes, typename Wrapper::TypedOverlayAccessor{}, log);
    return *tree_;
  }

 private:
  std::optional<Wrapper> tree_;
};

struct LoggedRoot : LoggedWrapper<CTPlanterConfig> {
  const CTPlanterConfig& root() { return wrapper(); }
};

// A builder run over a root and the fields it must report, in order.
struct BuilderReads {
  const char* builder;
  void (*build)(const CTPlanterConfig&);
  std::vector<const CTField*> reads;
};

}  // namespace veltrin::config
