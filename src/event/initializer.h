// Initializer: base of objects that take part in the phased start-up run
// by the InitializerRegistry. Its constructor touches the singletons that
// initializers rely on, so that they are destroyed after every initializer.
#pragma once

namespace veltrin::event {

class Initializer {
 public:
  Initializer();
  virtual ~Initializer() = default;
  Initializer(const Initializer&) = delete;
  Initializer& operator=(const Initializer&) = delete;

  virtual void preInitialize() {}
  virtual void initialize() = 0;
  virtual void postInitialize() {}
  virtual void deinitialize() {}
};

}  // namespace veltrin::event
