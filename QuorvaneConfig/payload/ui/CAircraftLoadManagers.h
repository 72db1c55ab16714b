// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five load managers: one small class per aircraft type over
// CLoadManagerBase, differing only in their type (catalogue row, images, files).
#include "QuorvaneConfig/payload/ui/CLoadManagerBase.h"

#include <memory>

namespace quorvane::config {

class CA318LoadManager : public CLoadManagerBase {
    Q_OBJECT
public:
    explicit CA318LoadManager(AppState& state, QWidget* parent = nullptr);
};

class CA319LoadManager : public CLoadManagerBase {
    Q_OBJECT
public:
    explicit CA319LoadManager(AppState& state, QWidget* parent = nullptr);
};

class CA320LoadManager : public CLoadManagerBase {
    Q_OBJECT
public:
    explicit CA320LoadManager(AppState& state, QWidget* parent = nullptr);
};

class CA321LoadManager : public CLoadManagerBase {
    Q_OBJECT
public:
    explicit CA321LoadManager(AppState& state, QWidget* parent = nullptr);
};

class CACJLoadManager : public CLoadManagerBase {
    Q_OBJECT
public:
    explicit CACJLoadManager(AppState& state, QWidget* parent = nullptr);
};

// The load manager of a type (paths built from the state's simulator root,
// installed flag settled); nullptr for AircraftType::kNone.
std::unique_ptr<CLoadManagerBase> CreateLoadManager(AircraftType type, AppState& state, QWidget* parent = nullptr);

}  // namespace quorvane::config
