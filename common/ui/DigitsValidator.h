// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lets only the digits 0 to 9 into a field, as a "[0-9]*" expression would,
// without running an expression over every text a field is given.
#include <QValidator>

namespace quorvane::ui {

class DigitsValidator : public QValidator {
    Q_OBJECT
public:
    explicit DigitsValidator(QObject* parent = nullptr) : QValidator(parent) {}

    State validate(QString& input, int& position) const override;
};

}  // namespace quorvane::ui
