# The field's maps that drive rate and swath control: the prescription and
# plantable maps, the prescription and boundary files they are read from
# (VTLML files among them),
# and the Fendrix script's assignment of crop, hybrid and check strips.
list(APPEND ORV_MAPPING_SOURCES maps/fendrix_map.cpp maps/check_strip_text.cpp
  maps/fendrix_assignment.cpp maps/attribute_channels.cpp
  maps/build_checked_tile_map.cpp maps/first_tile_row_hold.cpp maps/map_build_support.cpp maps/prescription_map.cpp maps/plantable_map.cpp
  maps/control_maps.cpp maps/vtlml_text_pass.cpp maps/vtlml_zone_builder.cpp maps/vtlml_parser.cpp)
