// SPDX-License-Identifier: GPL-3.0-or-later
// The digits validator answers every text as the "[0-9]*" expression
// validator it stands in for.
#include "common/ui/DigitsValidator.h"

#include <gtest/gtest.h>

#include <QRegularExpressionValidator>

namespace quorvane::ui {
namespace {

TEST(DigitsValidatorTest, AnswersAsTheDigitsExpression) {
    const QRegularExpressionValidator reference(QRegularExpression(QStringLiteral("[0-9]*")));
    const DigitsValidator validator;
    const char16_t* texts[] = {
        u"",
        u"0",
        u"0123456789",
        u"12a",
        u"a12",
        u"-5",
        u"+5",
        u"1 2",
        u" 12",
        u"1.5",
        u"1,500",
        u"12\n",
        // Digits of other scripts, full-width digits and a superscript are no ASCII digit.
        u"\u0663\u0664",
        u"\uff11\uff12",
        u"12\u00b2",
    };
    for (const char16_t* text : texts) {
        QString forReference = QString::fromUtf16(text), forOurs = forReference;
        int position = static_cast<int>(forReference.size()), ourPosition = position;
        EXPECT_EQ(validator.validate(forOurs, ourPosition), reference.validate(forReference, position))
            << forReference.toStdString();
        EXPECT_EQ(forOurs, forReference);
    }
}

}  // namespace
}  // namespace quorvane::ui
