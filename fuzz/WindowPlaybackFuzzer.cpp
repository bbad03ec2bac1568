// Any script played through `show --script`'s route, on the session's form shown
// in a window of Qt's offscreen platform: the user commands become real
// input events on the widgets, and the window follows the session after
// each command. As for the script runner: a malformed line ends the script
// with a ScriptError that names its line; nothing else may escape, crash or
// leak; the files scripts save and load stay in a folder of the fuzzer's own.

#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "PackageEntry.h"
#include "ScriptFuzzing.h"
#include "ScriptRunner.h"
#include "ScriptSession.h"
#include "WindowPlayback.h"
#include "quelt/hostshared/Tracer.h"
#include "vclqt/FormWindow.h"
#include "vclqt/StartUp.h"

namespace {

// The application lives as long as the process (Qt allows one), never
// torn down: at the exit the fuzzer calls, the package's code may be gone.
void StartApplication() {
    static int argc = 1;
    static char program[] = "fuzz_window_playback";
    static char* argv[] = {program, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    quelt::package::Register();
    scriptfuzzing::EnterOwnFolder();
    vclqt::QuietQtStartUp();
    StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scriptfuzzing::PlayInput(data, size, [](std::string script, formhost::ScriptSession& session,
                                            hostshared::Tracer& tracer) {
        vclqt::FormWindow window;
        vclqt::FormView& view = window.View();
        view.SetErrorHandler([&](std::exception_ptr error) { tracer.ReportUserError(error); });
        view.Bind(&session.Form());
        window.ShowActive();
        formhost::WindowInput input(view);
        // The session no longer plays on the window once it is gone.
        struct Playing {
            formhost::ScriptSession& session;
            ~Playing() { session.SetInput(nullptr); }
        } playing{session};
        session.SetInput(&input);
        formhost::RunScript(std::move(script), session, [&] { formhost::FollowTheSession(view, session); });
    });
    QApplication::processEvents();
    return 0;
}
