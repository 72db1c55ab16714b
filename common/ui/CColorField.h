// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A read-only display field with its own background and text colour. Its
// owner sets the text; the field only changes colours.
#include <QColor>
#include <QLineEdit>
#include <optional>

namespace quorvane::ui {

class CColorField : public QLineEdit {
    Q_OBJECT
public:
    explicit CColorField(QWidget* parent = nullptr);
    // With its background from the start: one palette change, not two.
    CColorField(const QColor& background, QWidget* parent);

    // Until a background is set the field keeps the style's own colours.
    void SetBkColour(const QColor& colour);
    void SetTextColour(const QColor& colour);

    std::optional<QColor> BkColour() const { return m_background; }
    QColor TextColour() const { return m_text; }

private:
    CColorField(std::optional<QColor> background, QWidget* parent);
    void ApplyColours();

    QColor m_text{0, 0, 0};
    std::optional<QColor> m_background;
};

}  // namespace quorvane::ui
