// The service factory of the process: it offers the field service.
#pragma once

#include <memory>

namespace Service {

class FieldService;

class ServiceFactory {
 public:
  virtual ~ServiceFactory() = default;
  // A new field service; the caller owns it.
  virtual std::unique_ptr<FieldService> createFieldService() = 0;

  // The slot holding the one factory; start-up fills it.
  static std::unique_ptr<ServiceFactory>& instance();
};

}  // namespace Service

namespace ServiceImpl {

class ServiceFactoryImpl : public Service::ServiceFactory {
 public:
  std::unique_ptr<Service::FieldService> createFieldService() override;
};

}  // namespace ServiceImpl
