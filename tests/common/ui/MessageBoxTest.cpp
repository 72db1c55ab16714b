// SPDX-License-Identifier: GPL-3.0-or-later
// The real message box (no test handler) on a 1280x1024 screen: a long path
// is broken at its separators so that the whole text is inside the box, and
// the box inside the screen.
#include "common/ui/MessageBox.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace quorvane::ui {
namespace {

// The offscreen platform's one screen, set before the test's QApplication starts.
class ScreenOf1280x1024 {
public:
    // The process id in the name keeps test programs that run at the same time from sharing one
    // file.
    ScreenOf1280x1024()
        : m_path(std::filesystem::temp_directory_path() / ("quorvane-screen-" + std::to_string(::getpid()) + ".json")) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the variable names it. The final 1 in setenv replaces a platform already set.
        std::ofstream(m_path) << R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
                              << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + m_path.string()).c_str(), 1);
    }
    ~ScreenOf1280x1024() { std::filesystem::remove(m_path); }

private:
    std::filesystem::path m_path;
};
// Built during static initialization, so the variable is set before main can create an
// application, and destroyed at exit, which removes the file.
const ScreenOf1280x1024 g_screen;

// Lets two texts be compared whatever line breaks either has gained. All other characters, spaces
// included, must still match.
QString WithoutBreaks(QString text) {
    for (const QChar c : {QChar(u'\n'), QChar(0x2028), QChar(0x2029)}) text.remove(c);
    return text;
}

TEST(WrapLongLines, BreaksOnlyWideLinesAfterASeparatorWhereOneFits) {
    const QFontMetrics metrics(QApplication::font());
    const int maxWidth = metrics.horizontalAdvance(QString(30, u'x'));
    const QString path =
        "/home/pilot/.wine/drive_c/Program Files (x86)/Games/Sim/Aircraft/Halvorn ZKT A320/aircraft.cfg";
    // With no separator to break after, this passes the width check only if the run is broken
    // between its letters.
    const QString unbroken = QString(80, u'x');
    for (const QString& text :
         {QString("short line\nand another"), path, "Cause:\n" + path + " (read-only)", unbroken}) {
        SCOPED_TRACE(text.toStdString());
        const QString wrapped = WrapLongLines(text, metrics, maxWidth);
        EXPECT_EQ(WithoutBreaks(wrapped), WithoutBreaks(text));
        const QStringList lines = wrapped.split(u'\n');
        for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), maxWidth) << line.toStdString();
        if (metrics.horizontalAdvance(text) <= maxWidth) {
            EXPECT_EQ(wrapped, text);
        }
        // The last line is left out because it ends with the file name, not with a separator.
        if (text == path) {
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                EXPECT_TRUE(lines[i].endsWith(u'/') || lines[i].endsWith(u' ')) << lines[i].toStdString();
        }
    }
}

TEST(MessageBox, WholeTextWithA300CharacterPathIsInsideTheBoxOnTheScreen) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Stops here if the configured screen did not take effect, as the checks below would then
    // measure another one.
    ASSERT_EQ(screen->geometry().size(), QSize(1280, 1024));
    QString path = "/home/pilot/.wine/drive_c/Program Files (x86)/Microsoft Games/Flight Simulator 9/Aircraft";
    for (int i = 0; path.size() < 280; ++i) path += "/Halvorn ZKT A320 livery " + QString::number(i);
    path += "/aircraft.cfg";
    // 287 characters plus the 13 of the file name make 300. The loop and the line above leave at
    // least 293, so the cut has enough to take from.
    path = path.left(300 - 13) + "/aircraft.cfg";
    ASSERT_EQ(path.size(), 300);
    const QString text =
        "The new payload could not be saved in the aircraft file (aircraft.cfg):\n" + path + " (the file is read-only)";

    bool inspected = false;
    QTimer poll;
    // Runs inside the event loop of the open box, while ShowMessage below has not yet returned.
    // Ticks that come before the box is up leave the timer running.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        poll.stop();
        inspected = true;
        const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        EXPECT_TRUE(screen->availableGeometry().contains(box->frameGeometry()));
        if (label) {
            const QRect labelInBox(label->mapTo(box, QPoint(0, 0)), label->size());
            EXPECT_TRUE(box->rect().contains(labelInBox));
            // The text needs no more room than the label has: nothing is cut off.
            EXPECT_LE(label->sizeHint().width(), label->width());
            EXPECT_LE(label->sizeHint().height(), label->height());
            QTextDocument shown;
            shown.setHtml(label->text());
            EXPECT_EQ(WithoutBreaks(shown.toPlainText()), WithoutBreaks(text));
        } else {
            ADD_FAILURE() << "no label in the box";
        }
        // The description must be the text as given, without the added breaks.
        EXPECT_EQ(box->accessibleDescription(), text);
        box->accept();
    });
    poll.start(10);
    // Ends the wait if the poll never finds a message box, so the test fails on inspected instead
    // of hanging. It captures nothing, as it may fire after this test has returned.
    QTimer::singleShot(5000, [] {
        if (auto* box = QApplication::activeModalWidget()) box->close();
    });
    ShowMessage(nullptr, text, "ERROR", MessageIcon::kError);
    EXPECT_TRUE(inspected);
}

}  // namespace
}  // namespace quorvane::ui
