// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/payload/ui/CAircraftLoadManagers.h"

namespace quorvane::config {

// Gives each aircraft type its own dialog class, which does nothing but pass its type to
// CLoadManagerBase. CreateLoadManager picks the class from the type at run time.
CA318LoadManager::CA318LoadManager(AppState& state, QWidget* parent)
    : CLoadManagerBase(AircraftType::kA318, state, parent) {}
CA319LoadManager::CA319LoadManager(AppState& state, QWidget* parent)
    : CLoadManagerBase(AircraftType::kA319, state, parent) {}
CA320LoadManager::CA320LoadManager(AppState& state, QWidget* parent)
    : CLoadManagerBase(AircraftType::kA320, state, parent) {}
CA321LoadManager::CA321LoadManager(AppState& state, QWidget* parent)
    : CLoadManagerBase(AircraftType::kA321, state, parent) {}
CACJLoadManager::CACJLoadManager(AppState& state, QWidget* parent)
    : CLoadManagerBase(AircraftType::kACJ, state, parent) {}

// The caller owns the dialog even when it has a Qt parent, so the pointer must be released or
// destroyed before that parent deletes its children. The controls are not built yet; that waits
// for the first show.
std::unique_ptr<CLoadManagerBase> CreateLoadManager(AircraftType type, AppState& state, QWidget* parent) {
    switch (type) {
        case AircraftType::kA318:
            return std::make_unique<CA318LoadManager>(state, parent);
        case AircraftType::kA319:
            return std::make_unique<CA319LoadManager>(state, parent);
        case AircraftType::kA320:
            return std::make_unique<CA320LoadManager>(state, parent);
        case AircraftType::kA321:
            return std::make_unique<CA321LoadManager>(state, parent);
        case AircraftType::kACJ:
            return std::make_unique<CACJLoadManager>(state, parent);
        case AircraftType::kNone:
            break;
    }
    // Reached for kNone and for values outside the enumeration.
    return nullptr;
}

}  // namespace quorvane::config
