/*
 * Runs the root discovery and stores its folder in the shared state first, since the preferences
 * path derives from it.
 */
#include "QuorvaneConfig/shell/AppState.h"

#include <utility>

namespace quorvane::config {

RootSource LocateSimulatorRoot(AppState& state, const RootEnvironment& env) {
    RootResult result = DiscoverSimulatorRoot(env);
    state.simulatorRoot = std::move(result.simulatorRoot);
    state.prefsFilePath = PrefsFilePath(state.simulatorRoot);
    return result.source;
}

}  // namespace quorvane::config
