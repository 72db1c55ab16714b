// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line of text that shows a weight against its limit, painted by the level
// the model gives it: plain, amber near the limit, red above it. A value
// label (ui::BindValueLabel): screen readers read "ZFW limit: MZFW 62,500 kg ·
// margin 3,125 kg" as its name and hear the level as its description.
#include "common/LimitLevel.h"

#include <QColor>
#include <QLabel>
#include <optional>

namespace quorvane::ui {

class LimitLine : public QLabel {
    Q_OBJECT
public:
    explicit LimitLine(QWidget* parent = nullptr);

    void Show(const QString& text, config::LimitLevel level);
    config::LimitLevel Level() const { return m_level; }

    // The background of a level; none for kNormal (the window's own).
    static std::optional<QColor> Background(config::LimitLevel level);

private:
    QPalette m_plain;
    config::LimitLevel m_level = config::LimitLevel::kNormal;
};

}  // namespace quorvane::ui
