// show: a form file as a live window, with an event log of the trace under
// it; optionally a script played on it first and a picture of it written.

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <iostream>
#include <optional>
#include <sstream>

#include "quelt/hostshared/FormFiles.h"
#include "HostVerbs.h"
#include "ScriptError.h"
#include "ScriptRunner.h"
#include "HostPackages.h"
#include "InputFiles.h"
#include "WindowPlayback.h"
#include "vcl/rtl/Exception.h"
#include "vclqt/FormWindow.h"
#include "vclqt/PaletteChoice.h"
#include "vclqt/StartUp.h"
#include "vclqt/TextPositions.h"

namespace formhost {
namespace {
struct ShowArguments {
    std::string form;
    std::optional<std::string> script;
    std::optional<std::string> screenshot;
    bool beepCue = true;
    vclqt::PaletteChoice palette = vclqt::PaletteChoice::System;
};

// While a script plays, the window is painted at most once an interval and
// when the script ends: painting after every command would paint again all
// that overlaps what the command changed, so that a script building a form
// control by control would cost a multiple of the form read from a file.
// The widgets themselves are brought up to date after every command.
class PaintsWhilePlaying {
public:
    explicit PaintsWhilePlaying(QWidget& window) : window_(window) {
        window_.setUpdatesEnabled(false);
        sincePaint_.start();
    }
    ~PaintsWhilePlaying() { window_.setUpdatesEnabled(true); }
    PaintsWhilePlaying(const PaintsWhilePlaying&) = delete;
    PaintsWhilePlaying& operator=(const PaintsWhilePlaying&) = delete;

    // Paints what the commands since the last painting changed, when an
    // interval has gone by.
    void PaintWhenDue() {
        if (sincePaint_.elapsed() < kIntervalMs) return;
        window_.setUpdatesEnabled(true);
        QApplication::processEvents();
        window_.setUpdatesEnabled(false);
        sincePaint_.restart();
    }

private:
    static constexpr qint64 kIntervalMs = 100;
    QWidget& window_;
    QElapsedTimer sincePaint_;
};

vclqt::PaletteChoice PaletteNamed(const std::string& word) {
    if (auto choice = vclqt::ParsePaletteChoice(word)) return *choice;
    throw UsageError(vclqt::PaletteChoiceRefusal(word));
}

ShowArguments ParseShowArguments(const hostshared::ParsedCommandLine& words) {
    if (words.operands.size() != 1) throw UsageError("show takes one FORM file, or - for the standard input");
    ShowArguments parsed{.form = words.operands[0],
                         .script = words.Value("script"),
                         .screenshot = words.Value("screenshot"),
                         .beepCue = !words.Has("no-beep-cue")};
    if (const std::optional<std::string> palette = words.Value("palette")) parsed.palette = PaletteNamed(*palette);
    if (parsed.form == kStandardInput && parsed.script == kStandardInput)
        throw UsageError("show reads either the FORM or the script from the standard input, not both");
    return parsed;
}

// The trace lines for the event log: held until the window is there, and
// no longer shown once it is gone.
class LogLines {
public:
    void Append(const std::string& line) {
        if (log_)
            log_->Append(line);
        else if (!shown_)
            held_.push_back(line);
    }
    void ShowIn(vclqt::EventLog& log) {
        log_ = &log;
        shown_ = true;
        for (const std::string& line : held_) log.Append(line);
        held_.clear();
    }

private:
    QPointer<vclqt::EventLog> log_;
    bool shown_ = false;
    std::vector<std::string> held_;
};

// What the trace writes while the form is read, held until the window can
// open: without a display show refuses in one line, and the lines of the
// form's start (its first OnChange, its OnEnter) would stand before it.
class HeldUntilShown {
public:
    HeldUntilShown() { stream_ << std::unitbuf; }
    std::ostream& Stream() { return stream_; }
    // What was held goes out, and whatever comes next goes straight there.
    void LetOut(std::ostream& to) {
        to << held_.view();
        held_.str({});
        stream_.rdbuf(to.rdbuf());
    }

private:
    std::stringbuf held_;
    std::ostream stream_{&held_};
};

}  // namespace

int RunShowCommand(const Invocation& invocation) {
    const ShowArguments arguments = ParseShowArguments(invocation.words);
    std::string script = arguments.script ? ReadScript(*arguments.script) : std::string();

    // Declared in this order so that the window and the application go
    // first, then the form, and the package, which holds the controls' code,
    // last. The form is read before Qt starts: a wrong file is refused even
    // where no window could open.
    const HostPackages packages(invocation.packagePaths, true);
    // Each line as it happens, for whoever watches the standard output; the
    // log takes them once the window is there.
    std::cout << std::unitbuf;
    HeldUntilShown traceOutput;
    LogLines logLines;
    Tracer tracer(traceOutput.Stream());
    tracer.SetLineListener([&logLines](const std::string& line) { logLines.Append(line); });
    ScriptSession session(tracer);
    try {
        session.ReplaceForm(ReadForm(arguments.form, session.TracedFormReading()));
    } catch (const vcl::Exception& error) {
        traceOutput.LetOut(std::cout);
        Complain(invocation.program) << error.Message() << '\n';
        return kExitRefused;
    }
    if (!vclqt::DisplayAvailable()) {
        std::cerr << vclqt::NoDisplayLine(invocation.program, "--screenshot PNG") << '\n';
        return kExitRefused;
    }
    traceOutput.LetOut(std::cout);

    vclqt::QuietQtStartUp();
    int argc = 1;
    std::string program = invocation.program;
    char* argv[] = {program.data(), nullptr};
    QApplication application(argc, argv);
    vclqt::ApplyPaletteChoice(arguments.palette);
    vclqt::FormWindow window;
    window.View().SetBeepCue(arguments.beepCue);
    logLines.ShowIn(window.Log());

    vclqt::FormView& view = window.View();
    view.SetErrorHandler(
        [&](std::exception_ptr error) { window.ShowStatus(vclqt::ToQt(tracer.ReportUserError(error))); });
    view.Bind(&session.Form());
    window.setWindowTitle(vclqt::WindowTitleOf(session.Form()));
    // A form closed with a result ends show; the trace has printed it. A
    // script plays on to its end first, as it does without a window.
    bool closed = false;
    view.SetClosedHandler([&closed](vcl::TModalResult) {
        closed = true;
        QApplication::exit(0);
    });
    window.ShowActive();

    if (arguments.script) {
        WindowInput input(view);
        session.SetInput(&input);
        PaintsWhilePlaying painting(window);
        auto afterEachCommand = [&] { FollowTheSession(view, session, [&] { painting.PaintWhenDue(); }); };
        try {
            RunScript(std::move(script), session, afterEachCommand);
        } catch (const ScriptError& error) {
            Complain(invocation.program) << InputLabel(*arguments.script) << ':' << error.Line().value_or(0) << ": " << error.what()
                                         << '\n';
            return kExitRefused;
        }
        session.SetInput(nullptr);
    }

    if (arguments.screenshot) {
        view.Refresh();
        QApplication::processEvents();
        window.Log().ShowPending();
        if (!window.grab().save(vclqt::ToQt(*arguments.screenshot), "PNG")) {
            throw FileError("cannot write the screenshot " + *arguments.screenshot);
        }
        std::cerr << "screenshot written to " << *arguments.screenshot << '\n';
        return kExitDone;
    }
    if (closed) return kExitDone;
    return QApplication::exec() == 0 ? kExitDone : kExitInternalError;
}

}  // namespace formhost

// The module's entry point, which the host looks up by this name.
extern "C" QUELT_API int quelt_formhost_show(const formhost::Invocation& invocation) {
    return formhost::RunShowCommand(invocation);
}
