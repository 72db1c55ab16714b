// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/res/ConfigImages.h"

#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "common/ui/DialogControls.h"
#include "common/ui/SvgImage.h"

// The resources sit in a static library: registering them here pulls them
// into every program that uses an image.
static void RegisterConfigResources() { Q_INIT_RESOURCE(QuorvaneConfig); }

namespace quorvane::config::images {
namespace {

[[maybe_unused]] const bool kResourcesRegistered = (RegisterConfigResources(), true);

QString TypeImage(const char* prefix, AircraftType type) {
    // "a318" ... "acj": the type's label in lower case.
    const AircraftCatalogueEntry* aircraft = FindCatalogueEntry(type);
    if (aircraft == nullptr) return {};
    return QStringLiteral(":/images/%1_%2.svg").arg(QLatin1String(prefix), ui::FromView(aircraft->label).toLower());
}

// Under X every size given is converted and sent to the server with each
// window shown; title bars and task lists use these, and the larger icons come
// from the installed icon theme by the desktop file name.
QList<QSize> ApplicationIconSizes() {
    QList<QSize> sizes;
    for (int size : {16, 24, 32, 48, 64}) sizes.append(QSize(size, size));
    return sizes;
}

}  // namespace

QString SelectorImage(AircraftType type) { return TypeImage("select", type); }
QString TopView(AircraftType type) { return TypeImage("top", type); }
QString SideView(AircraftType type) { return TypeImage("side", type); }

QIcon ApplicationIcon() { return ui::Icon(kAppIcon, ApplicationIconSizes()); }

QList<ShownImage> ShownImages() {
    QList<ShownImage> images;
    // The main menu's banners (the fuel planner shows its own too), the selector's types, the window icon.
    for (const QString& banner : {kMenuConfiguration, kMenuLoadManager, kMenuFuelPlanner, kMenuKeyConfig})
        images.append({banner, kMenuBannerSize});
    for (const AircraftCatalogueEntry& aircraft : AircraftCatalogue())
        images.append({SelectorImage(aircraft.type), kSelectorImageSize});
    for (const QSize& size : ApplicationIconSizes()) images.append({kAppIcon, size});
    images.append(WindowImages());
    return images;
}

QList<ShownImage> WindowImages() {
    QList<ShownImage> images;
    for (const QString& header : {kLoadManagerHeader, kConfigHeader}) images.append({header, kHeaderSize});
    for (const AircraftCatalogueEntry& aircraft : AircraftCatalogue()) {
        images.append({TopView(aircraft.type), kTopViewSize});
        images.append({SideView(aircraft.type), kSideViewSize});
    }
    images.append({kFuelWings, kFuelWingsSize});
    images.append({kMenuFuelPlanner, kMenuBannerSize});  // the fuel planner's banner, as a picture
    return images;
}

QList<PlacedElement> PlacedElements() {
    QList<PlacedElement> elements;
    for (const AircraftCatalogueEntry& aircraft : AircraftCatalogue()) {
        for (const QString& id : {kFirstCabinBar, kSecondCabinBar}) elements.append({TopView(aircraft.type), id});
        for (const QString& id : {kForwardHoldBar, kAftHoldBar}) elements.append({SideView(aircraft.type), id});
    }
    return elements;
}

void PrepareWindowImages() {
    for (const ShownImage& image : WindowImages()) ui::Render(image.resource, image.logicalSize);
    for (const PlacedElement& element : PlacedElements()) ui::ElementBounds(element.resource, element.elementId);
}

}  // namespace quorvane::config::images
