#pragma once
// A read-only display field with its own background and text colour. Its
// owner sets the text; the field only changes colours.
#include <QColor>
#include <QLineEdit>
#include <optional>

namespace quorvane::config {

class CColorField : public QLineEdit {
    Q_OBJECT
public:
    explicit CColorField(QWidget* parent = nullptr);

    // Until a background is set the field keeps the style's own colours.
    void SetBkColour(const QColor& colour);
    void SetTextColour(const QColor& colour);

    std::optional<QColor> BkColour() const { return background_; }
    QColor TextColour() const { return text_; }

private:
    void ApplyColours();

    QColor text_{0, 0, 0};
    std::optional<QColor> background_;
};

}  // namespace quorvane::config
