// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/CColorField.h"

#include <QPalette>

namespace quorvane::ui {

CColorField::CColorField(QWidget* parent) : CColorField(std::nullopt, parent) {}

CColorField::CColorField(const QColor& background, QWidget* parent)
    : CColorField(std::optional<QColor>(background), parent) {}

// The other constructors delegate here, so m_background is set before the single ApplyColours
// call.
CColorField::CColorField(std::optional<QColor> background, QWidget* parent)
    : QLineEdit(parent), m_background(background) {
    setReadOnly(true);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::ClickFocus);  // selectable and copyable, but not a tab stop
    ApplyColours();
}

void CColorField::SetBkColour(const QColor& colour) {
    m_background = colour;
    ApplyColours();
}

void CColorField::SetTextColour(const QColor& colour) {
    m_text = colour;
    ApplyColours();
}

// Starts from the current palette, so roles it does not set keep their colours; without a
// background, Base and Window are among them.
void CColorField::ApplyColours() {
    QPalette pal = palette();
    // Covers all three groups so that the field looks the same when its window is inactive or it
    // is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Text, m_text);
        if (m_background) {
            pal.setColor(group, QPalette::Base, *m_background);
            pal.setColor(group, QPalette::Window, *m_background);
        }
    }
    setPalette(pal);
    update();
}

}  // namespace quorvane::ui
