// SPDX-License-Identifier: GPL-3.0-or-later
// A value label: its accessible name carries the caption, the value and the
// unit and follows every change. That a running screen reader hears each
// change is checked on the desktop's bus (AccessibilityBusTest).
#include "common/ui/ValueLabel.h"
#include "tests/support/Accessibility.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace quorvane::ui {
namespace {

TEST(ValueLabelTest, NameJoinsCaptionValueAndUnit) {
    const struct {
        const char* caption;
        const char* text;
        const char* unit;
        const char* name;
    } cases[] = {
        {"Aircraft Weight", "42389", "kg", "Aircraft Weight: 42389 kg"},
        {"Taxi Fuel unit", "100lb/h", "", "Taxi Fuel unit: 100lb/h"},
        {"ZFW limit", "MZFW 62,500 kg \u00b7 margin 3,125 kg", "", "ZFW limit: MZFW 62,500 kg \u00b7 margin 3,125 kg"},
        // Nothing shown: the caption alone, the unit not heard either.
        {"OFP comparison", "", "kg", "OFP comparison"},
        {"", "/home/pilot/FSX", "", "/home/pilot/FSX"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueLabelName(QString::fromUtf8(c.caption), QString::fromUtf8(c.text), QString::fromUtf8(c.unit)),
                  QString::fromUtf8(c.name))
            << c.caption;
}

TEST(ValueLabelTest, NameFollowsEveryChangeAndAnnouncesIt) {
    QLabel label;
    BindValueLabel(&label, 1031, "aircraftWeightField", QStringLiteral("Aircraft Weight"));
    EXPECT_EQ(label.objectName(), "aircraftWeightField");
    EXPECT_EQ(label.property("controlId").toInt(), 1031);
    EXPECT_EQ(label.accessibleName(), "Aircraft Weight");
    EXPECT_TRUE(IsValueLabel(&label));

    ShowValue(&label, QStringLiteral("42389"), QStringLiteral("kg"));
    EXPECT_EQ(label.text(), "42389");
    EXPECT_EQ(test::AccessibleText(&label, QAccessible::Name), "Aircraft Weight: 42389 kg");
    // The same figure in another unit is a new name.
    ShowValue(&label, QStringLiteral("0"), QStringLiteral("kg"));
    ShowValue(&label, QStringLiteral("0"), QStringLiteral("lb"));
    EXPECT_EQ(test::AccessibleText(&label, QAccessible::Name), "Aircraft Weight: 0 lb");
    ShowValue(&label, QString());
    EXPECT_EQ(label.accessibleName(), "Aircraft Weight");
    EXPECT_EQ(label.text(), "");
}

TEST(ValueLabelTest, AValueShownBeforeBindingKeepsItsCaptionAfter) {
    QLabel label(QStringLiteral("kg"));
    BindValueLabel(&label, 0, "fobUnit", QStringLiteral("FOB unit"));
    EXPECT_EQ(label.accessibleName(), "FOB unit: kg");
    ShowValue(&label, QStringLiteral("lb"));
    EXPECT_EQ(label.accessibleName(), "FOB unit: lb");

    QLabel plain(QStringLiteral("NM"));
    EXPECT_FALSE(IsValueLabel(&plain));
}

}  // namespace
}  // namespace quorvane::ui
