// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A load bar on an aircraft view: how full a cabin or a hold is, in its
// colour on white within a thin dark frame with round corners. A progress bar
// (values, range and accessibility as any) that paints itself rather than
// through a style sheet, to the same pixels.
#include <QColor>
#include <QProgressBar>

namespace quorvane::config {

class LoadBar : public QProgressBar {
    Q_OBJECT
public:
    explicit LoadBar(const QColor& colour, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};

}  // namespace quorvane::config
