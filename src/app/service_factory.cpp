#include "app/service_factory.h"

#include "gui/data_management/field/field_service.h"

namespace Service {

std::unique_ptr<ServiceFactory>& ServiceFactory::instance() {
  static std::unique_ptr<ServiceFactory> factory;
  return factory;
}

}  // namespace Service

namespace ServiceImpl {

std::unique_ptr<Service::FieldService> ServiceFactoryImpl::createFieldService() {
  return std::make_unique<FieldServiceImpl>(std::make_unique<DAOImpl::FieldDAOImpl>());
}

}  // namespace ServiceImpl
