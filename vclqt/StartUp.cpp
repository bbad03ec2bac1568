#include "vclqt/StartUp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace vclqt {
namespace {
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// Platforms that draw into memory or onto a device of their own.
bool NeedsNoDisplay(std::string_view platform) {
    constexpr std::array<std::string_view, 6> kOwnSurfaces{"offscreen", "minimal", "vnc", "eglfs", "linuxfb", "vkkhrdisplay"};
    for (std::string_view own : kOwnSurfaces)
        if (platform.starts_with(own)) return true;
    return false;
}

// A display on this machine (":0", ":99.0") has its socket in the X folder;
// one on another host is trusted to be there.
bool XDisplayReachable(std::string_view display) {
    if (display.empty()) return false;
    if (!display.starts_with(':')) return true;
    std::string_view number = display.substr(1);
    number = number.substr(0, number.find('.'));
    std::error_code failed;
    return std::filesystem::exists("/tmp/.X11-unix/X" + std::string(number), failed);
}

bool WaylandDisplaySet() { return !Environment("WAYLAND_DISPLAY").empty(); }

// Notices of Qt's platform layer about itself, never about the program.
bool IsQtChatter(const QString& message) {
    return message.contains(QLatin1String("propagateSizeHints")) ||
           message.contains(QLatin1String("XDG_RUNTIME_DIR")) ||
           message.contains(QLatin1String("This plugin does not support"));
}

QtMessageHandler previousHandler = nullptr;

void DropChatter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) && IsQtChatter(message)) return;
    if (previousHandler) {
        previousHandler(type, context, message);
        return;
    }
    std::fputs((qFormatLogMessage(type, context, message) + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

// Qt wants a runtime folder of the user's alone and warns when it makes
// one itself.
void GiveARuntimeFolder() {
    if (!Environment("XDG_RUNTIME_DIR").empty()) return;
    std::error_code failed;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(failed) / ("quelt-runtime-" + std::to_string(getuid()));
    if (failed) return;
    ::mkdir(folder.c_str(), 0700);
    struct stat found {};
    if (::lstat(folder.c_str(), &found) != 0 || !S_ISDIR(found.st_mode) || found.st_uid != getuid()) return;
    ::chmod(folder.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}
}  // namespace

bool DisplayAvailable() {
    const std::string_view platform = Environment("QT_QPA_PLATFORM");
    if (NeedsNoDisplay(platform)) return true;
    if (platform.starts_with("xcb")) return XDisplayReachable(Environment("DISPLAY"));
    if (platform.starts_with("wayland")) return WaylandDisplaySet();
    if (!platform.empty()) return true;  // a platform this check does not know: Qt decides
    return WaylandDisplaySet() || XDisplayReachable(Environment("DISPLAY"));
}

std::string NoDisplayLine(std::string_view program, std::string_view offscreenOption) {
    const std::string option = offscreenOption.empty() ? "" : std::string(offscreenOption) + " and ";
    return std::string(program) + ": no display to show the window on (DISPLAY is not set or not reachable); " +
           "without one, run with " + option + "QT_QPA_PLATFORM=offscreen";
}

void QuietQtStartUp() {
    GiveARuntimeFolder();
    QtMessageHandler before = qInstallMessageHandler(DropChatter);
    if (before != DropChatter) previousHandler = before;
}

}  // namespace vclqt
