// The forms of configuration a dependency rule or query runs over. A rule is
// written once as a template over a form and instantiated per form; each
// form hands out a view whose accessors have the generated message's names:
//  - read(): the value to read. The tree form reads the overlay value where
//    the overlay holds the field, else the base value, and reports every read
//    to the tree's accessor callback; the plain and reference forms read the
//    message itself.
//  - write() (writable forms only): where writes go. mutable_<f>() creates a
//    missing sub-message and set_<f>() marks the field present; in the tree
//    form both land in the overlay, with the presence bits along the path.
// A change-set handle is one more writable adapter whose read() and write()
// return the tree it exposes.
#pragma once

#include "config/config_ref.h"

namespace veltrin::config {

class CTPlanterConfig;
class PlanterConfig;

template <class Form>
concept ConfigReadForm = requires(const Form& form) {
  form.read().planter();
  form.read().swath_control();
};

template <class Form>
concept ConfigWriteForm = ConfigReadForm<Form> && requires(const Form& form) {
  form.write().mutable_planter();
};

// A plain configuration, read and written in place (initialisation, load and
// upgrade).
class PlainConfigForm {
 public:
  explicit PlainConfigForm(PlanterConfig& config) : config_(&config) {}
  const PlanterConfig& read() const { return *config_; }
  PlanterConfig& write() const { return *config_; }

 private:
  PlanterConfig* config_;
};

// A plain configuration that is only read.
class PlainConfigReader {
 public:
  explicit PlainConfigReader(const PlanterConfig& config) : config_(&config) {}
  const PlanterConfig& read() const { return *config_; }

 private:
  const PlanterConfig* config_;
};

// A change-tracking tree: reads overlay-else-base and reported, writes into
// the overlay.
class TreeConfigForm {
 public:
  explicit TreeConfigForm(CTPlanterConfig& tree) : tree_(&tree) {}
  const CTPlanterConfig& read() const { return *tree_; }
  CTPlanterConfig& write() const { return *tree_; }

 private:
  CTPlanterConfig* tree_;
};

// A change-tracking tree that is only read (its reads still reported).
class TreeConfigReader {
 public:
  explicit TreeConfigReader(const CTPlanterConfig& tree) : tree_(&tree) {}
  const CTPlanterConfig& read() const { return *tree_; }

 private:
  const CTPlanterConfig* tree_;
};

// A thread's configuration view; the caller's reference keeps it alive.
class RefConfigReader {
 public:
  explicit RefConfigReader(const ConfigRef& config) : config_(&config.config()) {}
  const PlanterConfig& read() const { return *config_; }

 private:
  const PlanterConfig* config_;
};

}  // namespace veltrin::config
