#include "common/ui/CColorField.h"

#include <QPalette>

namespace quorvane::config {

CColorField::CColorField(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::ClickFocus);  // selectable and copyable, but not a tab stop
    ApplyColours();
}

void CColorField::SetBkColour(const QColor& colour) {
    background_ = colour;
    ApplyColours();
}

void CColorField::SetTextColour(const QColor& colour) {
    text_ = colour;
    ApplyColours();
}

void CColorField::ApplyColours() {
    QPalette pal = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Text, text_);
        if (background_) {
            pal.setColor(group, QPalette::Base, *background_);
            pal.setColor(group, QPalette::Window, *background_);
        }
    }
    setPalette(pal);
    update();
}

}  // namespace quorvane::config
