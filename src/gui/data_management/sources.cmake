list(APPEND ORV_GUI_SOURCES data_management/swath_transfer_done.cpp)
list(APPEND ORV_GUI_SOURCES data_management/field_service.cpp)
