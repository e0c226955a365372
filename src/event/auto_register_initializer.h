// AutoRegisterInitializer: a static object that registers itself with the
// InitializerRegistry and, in the first phase that reaches it, creates one
// T (default-constructed) to which it forwards every phase.
// deinitialize deletes that T; its destructor does the clean-up.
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
    if (!instance_) instance_ = std::make_unique<T>();
    return *instance_;
  }

  std::unique_ptr<T> instance_;
  std::string name_;
};

}  // namespace veltrin::event
