/*
 * Keeps the name behind a shared pointer, so copies of a Loggable share it and renaming one
 * renames all.
 */
#include "logging/loggable.h"

namespace veltrin::logging {

Loggable::Loggable(const std::string& name) : impl_(std::make_shared<LoggableImpl>(LoggableImpl{name})) {}

std::string Loggable::getLoggerName() const { return impl_->name; }

void Loggable::setLoggerName(const std::string& name) { impl_->name = name; }

}  // namespace veltrin::logging
