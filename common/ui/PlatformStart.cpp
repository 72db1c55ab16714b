// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/PlatformStart.h"

#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace quorvane::ui {
namespace {

// A message handler takes no context: one start at a time per process.
bool g_startingUp = false;
const char* g_noDisplayLine = "";
QStringList g_heldBack;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && g_startingUp) {
        std::fputs(g_noDisplayLine, stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (g_startingUp) {
        g_heldBack.append(qFormatLogMessage(type, context, message));
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

PlatformStart::PlatformStart(const char* noDisplayLine) {
    g_noDisplayLine = noDisplayLine;
    g_startingUp = true;
    qInstallMessageHandler(StartupMessageHandler);
}

PlatformStart::~PlatformStart() { Started(); }

void PlatformStart::Started() {
    if (!g_startingUp) return;
    g_startingUp = false;
    qInstallMessageHandler(nullptr);
    for (const QString& held : std::as_const(g_heldBack)) std::fprintf(stderr, "%s\n", qPrintable(held));
    g_heldBack.clear();
}

}  // namespace quorvane::ui
