# System status: each sub-folder lists its own sources, appending to
# ORV_DATAPROC_SOURCES.
foreach(part IN ITEMS peripherals config_alerts row_status module_events field_prompts)
  include(${CMAKE_CURRENT_LIST_DIR}/${part}/sources.cmake OPTIONAL)
endforeach()
# A sub-folder added later re-runs the configuration.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR})
list(APPEND ORV_DATAPROC_SOURCES system_status/system_status.cpp system_status/default_status_outputs.cpp)
