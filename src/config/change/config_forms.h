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

#include "config/change_set/change_set.h"
#include "config/change_set/config_ref.h"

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

// A view read and written in place: a plain configuration (initialisation,
// load and upgrade) or a change-tracking tree (reads overlay-else-base and
// reported, writes into the overlay).
template <class View>
class WritableConfigForm {
 public:
  explicit WritableConfigForm(View& view) : view_(&view) {}
  const View& read() const { return *view_; }
  View& write() const { return *view_; }

 private:
  View* view_;
};

// A view that is only read (a tree's reads are still reported).
template <class View>
class ReadOnlyConfigForm {
 public:
  explicit ReadOnlyConfigForm(const View& view) : view_(&view) {}
  const View& read() const { return *view_; }

 private:
  const View* view_;
};

using PlainConfigForm = WritableConfigForm<PlanterConfig>;
using TreeConfigForm = WritableConfigForm<CTPlanterConfig>;
using PlainConfigReader = ReadOnlyConfigForm<PlanterConfig>;
using TreeConfigReader = ReadOnlyConfigForm<CTPlanterConfig>;

// A change set's tree, reached through its handle: reads see the overlay
// else the base, writes land in the overlay. The caller's handle keeps the
// change set alive.
class ChangeSetConfigForm {
 public:
  explicit ChangeSetConfigForm(const ChangeSet<CTPlanterConfig>& handle) : handle_(&handle) {}
  const CTPlanterConfig& read() const { return handle_->tree(); }
  CTPlanterConfig& write() const { return handle_->tree(); }

 private:
  const ChangeSet<CTPlanterConfig>* handle_;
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
