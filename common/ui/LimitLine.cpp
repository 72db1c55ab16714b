// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/LimitLine.h"

#include "common/ui/ValueLabel.h"

#include <QPalette>

namespace quorvane::ui {

LimitLine::LimitLine(QWidget* parent) : QLabel(parent), m_plain(palette()) {
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setMargin(3);
}

std::optional<QColor> LimitLine::Background(config::LimitLevel level) {
    switch (level) {
        case config::LimitLevel::kAmber:
            return QColor(255, 191, 0);
        case config::LimitLevel::kRed:
            return QColor(200, 30, 30);
        case config::LimitLevel::kNormal:
            break;
    }
    return std::nullopt;
}

void LimitLine::Show(const QString& text, config::LimitLevel level) {
    m_level = level;
    QPalette pal = m_plain;
    const std::optional<QColor> background = Background(level);
    if (background) {
        // Black on amber, white on red: both readable.
        const QColor textColour = level == config::LimitLevel::kRed ? QColor(255, 255, 255) : QColor(0, 0, 0);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            pal.setColor(group, QPalette::Window, *background);
            pal.setColor(group, QPalette::WindowText, textColour);
        }
    }
    setAutoFillBackground(background.has_value());
    setPalette(pal);
    // The colour alone would leave a screen reader without the warning; the
    // level first, so that it is there when the new name is announced.
    setAccessibleDescription(level == config::LimitLevel::kRed     ? QStringLiteral("above the limit")
                             : level == config::LimitLevel::kAmber ? QStringLiteral("near the limit")
                                                                   : QString());
    ShowValue(this, text);
}

}  // namespace quorvane::ui
