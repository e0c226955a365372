// AutoRegisterInitializer: a static object that registers itself with the
// InitializerRegistry and, in the first phase that reaches it, creates one
// T (default-constructed, shared, so that T may subscribe itself to the bus
// with shared_from_this) to which it forwards every phase.
// deinitialize drops its reference to that T; T's destructor does the
// clean-up once the last reference, perhaps one held for a running
// callback, is gone.
//
//   static AutoRegisterInitializer<FieldMapCollector> collector("FieldMapCollector");
#pragma once

#include <memory>
#include <string>

#include "event/initializer.h"
#include "event/initializer_registry.h"

namespace veltrin::event {

template <typename T>
class AutoRegisterInitializer : public Initializer {
 public:
  explicit AutoRegisterInitializer(const std::string& name) : name_(name) {
    InitializerRegistry::instance().addInitializer(this);
  }
  ~AutoRegisterInitializer() override {
    InitializerRegistry::instance().removeInitializer(this);
    instance_.reset();
  }

  void preInitialize() override { target().preInitialize(); }
  void initialize() override { target().initialize(); }
  void postInitialize() override { target().postInitialize(); }
  void deinitialize() override { instance_.reset(); }

  const std::string& name() const { return name_; }
  T* instance() const { return instance_.get(); }

 private:
  T& target() {
    if (!instance_) instance_ = std::make_shared<T>();
    return *instance_;
  }

  std::shared_ptr<T> instance_;
  std::string name_;
};

}  // namespace veltrin::event
