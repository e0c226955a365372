list(APPEND ORV_DATAPROC_SOURCES
  control_model/sidedress_flow.cpp control_model/location_model_fields.cpp control_model/model_outputs.cpp)
