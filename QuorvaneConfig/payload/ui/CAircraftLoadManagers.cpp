#include "QuorvaneConfig/payload/ui/CAircraftLoadManagers.h"

namespace quorvane::config {

CA318LoadManager::CA318LoadManager(AppState& state, QWidget* parent)
    : CLoadManagerBase(AircraftType::A318, state, parent) {}
CA319LoadManager::CA319LoadManager(AppState& state, QWidget* parent)
    : CLoadManagerBase(AircraftType::A319, state, parent) {}
CA320LoadManager::CA320LoadManager(AppState& state, QWidget* parent)
    : CLoadManagerBase(AircraftType::A320, state, parent) {}
CA321LoadManager::CA321LoadManager(AppState& state, QWidget* parent)
    : CLoadManagerBase(AircraftType::A321, state, parent) {}
CACJLoadManager::CACJLoadManager(AppState& state, QWidget* parent)
    : CLoadManagerBase(AircraftType::ACJ, state, parent) {}

std::unique_ptr<CLoadManagerBase> CreateLoadManager(AircraftType type, AppState& state, QWidget* parent) {
    switch (type) {
        case AircraftType::A318:
            return std::make_unique<CA318LoadManager>(state, parent);
        case AircraftType::A319:
            return std::make_unique<CA319LoadManager>(state, parent);
        case AircraftType::A320:
            return std::make_unique<CA320LoadManager>(state, parent);
        case AircraftType::A321:
            return std::make_unique<CA321LoadManager>(state, parent);
        case AircraftType::ACJ:
            return std::make_unique<CACJLoadManager>(state, parent);
        case AircraftType::None:
            break;
    }
    return nullptr;
}

}  // namespace quorvane::config
