// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/PlatformStart.h"

#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

void KeepMemoryForWindows() {
#if defined(__GLIBC__)
    // Blocks up to a 2x screen's window come from the heap and stay there; the
    // heap's top is given back only past 64 MB and grows 8 MB at a time.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 8 << 20);
#endif
}

}  // namespace quorvane::ui
