// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/DigitsValidator.h"

#include <algorithm>

namespace quorvane::ui {

QValidator::State DigitsValidator::validate(QString& input, int&) const {
    // ASCII digits only: other scripts' digits are no number the model reads.
    const bool digits = std::all_of(input.cbegin(), input.cend(),
                                    [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    return digits ? Acceptable : Invalid;
}

}  // namespace quorvane::ui
