// A change-tracking tree over a stored configuration for validation tests:
// the stored configuration, the change written through the tree, a recorder
// that logs every read in order, and one pass (walker, then visitor).
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/validation/ct_accessor_callback.h"
#include "config/validation/validation_context.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

class ReadLog : public CTAccessorCallback {
 public:
  ReadLog(std::shared_ptr<CTDependencyList> list, bool recording) : CTAccessorCallback(std::move(list), recording) {}
  void on_access(const CTMessage* wrapper, const CTField* field) override {
    CTAccessorCallback::on_access(wrapper, field);
    reads.emplace_back(wrapper, field);
  }
  bool read_any_of(const CTMessage* wrapper) const {
    for (const auto& read : reads) {
      if (read.first == wrapper) return true;
    }
    return false;
  }
  std::vector<std::pair<const CTMessage*, const CTField*>> reads;
};

struct ValidationTree {
  explicit ValidationTree(PlanterConfig stored_config = {}, bool recording = false,
                          std::shared_ptr<const CTDependencyList> current = nullptr)
      : stored(std::move(stored_config)),
        list(std::make_shared<CTDependencyList>(std::move(current))),
        log(std::make_shared<ReadLog>(list, recording)) {}

  // The root over stored as it is at the first call.
  CTPlanterConfig& root() {
    if (!tree_) tree_.emplace(&stored, &changes, CTPlanterConfig::TypedOverlayAccessor{}, log);
    return *tree_;
  }
  ValidationContext& context() {
    if (!context_) context_.emplace(&root(), list.get());
    return *context_;
  }
  // The walker, then the root visitor.
  const ValidationResult& pass() {
    root().collect_set_fields(context());
    root().validate(context());
    return context().result;
  }

  PlanterConfig stored;
  PlanterConfig changes;
  std::shared_ptr<CTDependencyList> list;
  std::shared_ptr<ReadLog> log;

 private:
  std::optional<CTPlanterConfig> tree_;
  std::optional<ValidationContext> context_;
};

}  // namespace veltrin::config
