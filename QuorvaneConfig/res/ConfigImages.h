#pragma once
// The configurator's images: SVG resources rendered at the screen's pixel
// density, so they stay crisp on high-DPI screens.
#include "QuorvaneConfig/shell/AircraftType.h"

#include <QIcon>
#include <QPixmap>
#include <QRectF>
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

// ":/images/select_a318.svg" ...; empty for AircraftType::None.
QString SelectorImage(AircraftType type);
QString TopView(AircraftType type);
QString SideView(AircraftType type);

// The image at its own size (or the size given), for a widget on a screen of
// the given pixel ratio. Null when the resource is missing or not an SVG.
QPixmap Render(const QString& resource, QSize logicalSize = {}, qreal devicePixelRatio = 0);
// Pixmaps for 1x, 2x and the application's ratio.
QIcon Icon(const QString& resource, QSize logicalSize = {});
QIcon ApplicationIcon();

// Bounds of the element with this id in the image's own coordinates (its
// view box), or an empty rectangle when the image or the element is missing.
QRectF ElementBounds(const QString& resource, const QString& elementId);

}  // namespace quorvane::config::images
