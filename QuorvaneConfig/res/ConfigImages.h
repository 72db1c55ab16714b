// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The configurator's images: the names of its SVG resources and which image
// shows which type. Rendering is ui::Render and ui::Icon (common/ui/SvgImage.h).
#include "QuorvaneConfig/aircraft/AircraftType.h"

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

namespace quorvane::config::images {

inline const QString kAppIcon = QStringLiteral(":/images/app_icon.svg");
inline const QString kMenuConfiguration = QStringLiteral(":/images/menu_configuration.svg");
inline const QString kMenuLoadManager = QStringLiteral(":/images/menu_load_manager.svg");
inline const QString kMenuFuelPlanner = QStringLiteral(":/images/menu_fuel_planner.svg");
inline const QString kMenuKeyConfig = QStringLiteral(":/images/menu_key_config.svg");
inline const QString kLoadManagerHeader = QStringLiteral(":/images/load_manager_header.svg");
inline const QString kConfigHeader = QStringLiteral(":/images/config_header.svg");
inline const QString kFuelWings = QStringLiteral(":/images/fuel_wings.svg");

inline constexpr QSize kMenuBannerSize{450, 69};
inline constexpr QSize kHeaderSize{638, 100};
inline constexpr QSize kSelectorImageSize{200, 65};
// The images' own sizes (their SVG's width and height).
inline constexpr QSize kTopViewSize{270, 198};
inline constexpr QSize kSideViewSize{270, 82};
inline constexpr QSize kFuelWingsSize{480, 140};

// ":/images/select_a318.svg" ...; empty for AircraftType::kNone.
QString SelectorImage(AircraftType type);
QString TopView(AircraftType type);
QString SideView(AircraftType type);

// The application icon in the window sizes (16 to 64 pixels).
QIcon ApplicationIcon();

// Every image the windows show, at the size shown: quorvane_store_renderings
// draws them at build time, so that no window renders an SVG as it opens.
struct ShownImage {
    QString resource;
    QSize logicalSize;
};
QList<ShownImage> ShownImages();
// Those of the windows the main menu opens (drawn with ui::Render; the menu's
// and the selector's are icons).
QList<ShownImage> WindowImages();

// The elements of the views that the load bars are laid over: on the top
// views the two cabins, on the side views the two holds.
inline const QString kFirstCabinBar = QStringLiteral("bar-first");
inline const QString kSecondCabinBar = QStringLiteral("bar-second");
inline const QString kForwardHoldBar = QStringLiteral("bar-forward");
inline const QString kAftHoldBar = QStringLiteral("bar-aft");
// Each view with its bar elements, whose places quorvane_store_renderings
// finds at build time.
struct PlacedElement {
    QString resource;
    QString elementId;
};
QList<PlacedElement> PlacedElements();

// Takes the window images at the screen's pixel ratio, and the bar places,
// into the run's caches, so that the windows find them ready: the main menu
// calls it once, right after its first paint, while the user reads it.
void PrepareWindowImages();

}  // namespace quorvane::config::images
