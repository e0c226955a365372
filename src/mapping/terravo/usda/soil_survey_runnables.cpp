/*
 * Unpacks a soil data set or builds a field from one, and hands the outcome to the GUI through
 * post_gui_result. The new-field job copies its geometry in the constructor, so run() no longer
 * needs the caller's boundary. Both run() methods give away what the job holds: the shared data
 * set in one, the factory, boundary, client and farm in the other. A job object is therefore good
 * for a single run().
 */
#include "mapping/terravo/usda/soil_survey_runnables.h"

#include <set>
#include <utility>

#include "mapping/geo/geo_topology_exception.h"
#include "mapping/terravo/gps_adaptor/gui_result_post.h"
#include "mapping/terravo/gps_adaptor/multipart_poly_handler.h"
#include "mapping/terravo/usda/field_factory.h"
#include "packets/gui_packets.h"

namespace terravo::usda {
namespace {

// Into kept, poly's points without those that repeat an earlier one, and
// its last.
void add_unrepeated_points(const geo::GeoPoly& poly, geo::GeoSequence* kept) {
  geo::GeoSequence points;
  poly.get_sequence(&points);
  const std::vector<geo::GeoPoint>& all = points.get_points();
  std::set<std::pair<double, double>> taken;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The set compares exact latitude and longitude pairs. Points A B B C A are kept as A B C A:
    // the second B is dropped, while the last A stays because a ring must end where it starts.
    const bool first_time = taken.emplace(all[i].get_latitude(), all[i].get_longitude()).second;
    if (first_time || i + 1 == all.size()) kept->add_point(all[i]);
  }
}

}  // namespace

SoilSurveyDataSetRunnable::SoilSurveyDataSetRunnable(std::shared_ptr<SoilSurveyDataSet> data_set)
    : data_set_(std::move(data_set)), logger_(terravo::logging::TVLoggerFactory::instance().create_logger()) {}

void SoilSurveyDataSetRunnable::run() {
  logger_->log_trace("SoilSurveyDataSetRunnable run");
  std::unique_ptr<SoilSurveyDataSetResult> result(data_set_->unpack(delete_archive_));
  // unpack() needs data_set_, so the move comes after it; from here on the job's own pointer is
  // null.
  result->keep_data_set(std::move(data_set_));
  terravo::gps_adaptor::post_gui_result(GUI_DATA_IN_SOIL_SURVEY_RESULT, std::move(result));
  logger_->log_trace("SoilSurveyDataSetRunnable exiting run");
}

NewFieldRunnable::NewFieldRunnable(const geo::GeoMultipartPoly& boundary, std::string data_set_folder,
                                   std::string field_name, terravo::model::vtlml::Client* client,
                                   terravo::model::vtlml::Farm* farm, bool create_liquid, double liquid_rate,
                                   ::logging::ILogger* logger)
    : data_set_folder_(std::move(data_set_folder)), field_name_(std::move(field_name)), client_(client), farm_(farm),
      create_liquid_(create_liquid), liquid_rate_(liquid_rate), logger_(logger),
      factory_(geo::GeoFactoryProvider(logger).get_factory()), boundary_(factory_->create_multipart_poly()) {
  for (const geo::GeoPoly* poly : boundary.get_polys()) {
    geo::GeoSequence points;
    add_unrepeated_points(*poly, &points);
    try {
      // When create_poly throws, add_poly is not reached, and the loop goes on with the next
      // polygon.
      boundary_->add_poly(factory_->create_poly(&points));
    } catch (const geo::GeoTopologyException&) {
      logger_->log_error("NewFieldRunnable: skipping boundary polygon: %s", points.to_string().c_str());
    }
  }
}

void NewFieldRunnable::run() {
  logger_->log_trace("NewFieldRunnable run");
  {
    terravo::gps_adaptor::ThreadedMultiPartHandler handler;
    // The handler is declared first, so it outlives the factory that is given its address. Once
    // boundary_ is released below, get_boundary() must not be called any more.
    FieldFactory factory(data_set_folder_, factory_.release(), logger_, &handler);
    logger_->log_trace("Creating field: %s", field_name_.c_str());
    std::unique_ptr<GuiResult> result(factory.create_field(boundary_.release(), client_.release(), farm_.release(),
                                                           create_liquid_, field_name_, liquid_rate_));
    logger_->log_trace("Signaling field complete for field: %s", field_name_.c_str());
    terravo::gps_adaptor::post_gui_result(GUI_DATA_IN_NEW_FIELD_RESULT, std::move(result));
  }
  logger_->log_trace("NewFieldRunnable exiting run");
}

}  // namespace terravo::usda
