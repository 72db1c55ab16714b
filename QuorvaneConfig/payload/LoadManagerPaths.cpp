// Kept apart so that code which names its files itself does not pull in the catalogue.
#include "QuorvaneConfig/payload/LoadManagerModel.h"
#include "QuorvaneConfig/shell/AircraftCatalogue.h"

namespace quorvane::config {

LoadManagerModel::LoadManagerModel(AircraftType type, std::string_view simulatorRoot)
    : LoadManagerModel(type, AircraftFilePaths(simulatorRoot, type)) {}

}  // namespace quorvane::config
