list(APPEND ORV_GEO_SOURCES prescription/prescription_attributes.cpp prescription/index_table.cpp
  prescription/rate_units.cpp prescription/shape_records.cpp prescription/shape_file.cpp)
