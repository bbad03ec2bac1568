#include "DialogEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace vclqt {

DialogEvents::DialogEvents(QWidget& surface, std::function<vcl::TForm*()> shownForm, ControlWidget isControl,
                           std::function<void()> formClicked, FormRunner run)
    : surface_(surface),
      shownForm_(std::move(shownForm)),
      isControl_(std::move(isControl)),
      formClicked_(std::move(formClicked)),
      run_(std::move(run)) {
    // On the application: the key goes to whichever widget of the form has
    // the keyboard focus, or to the window when none has.
    qApp->installEventFilter(this);
}

DialogEvents::~DialogEvents() { qApp->removeEventFilter(this); }

std::optional<DialogEvents::Meaning> DialogEvents::MeaningOf(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const int code = key.key();
    if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) {
        const bool shifted = modifiers == Qt::ShiftModifier;
        if (code == Qt::Key_Backtab || (code == Qt::Key_Tab && shifted)) return Meaning{vcl::DialogKey::ShiftTab};
        if (shifted) return std::nullopt;
        if (code == Qt::Key_Return || code == Qt::Key_Enter) return Meaning{vcl::DialogKey::Enter};
        if (code == Qt::Key_Escape) return Meaning{vcl::DialogKey::Escape};
        if (code == Qt::Key_Tab) return Meaning{vcl::DialogKey::Tab};
        return std::nullopt;
    }
    if (modifiers != Qt::AltModifier) return std::nullopt;
    if (code >= Qt::Key_A && code <= Qt::Key_Z)
        return Meaning{std::nullopt, static_cast<char>('a' + (code - Qt::Key_A))};
    if (code >= Qt::Key_0 && code <= Qt::Key_9)
        return Meaning{std::nullopt, static_cast<char>('0' + (code - Qt::Key_0))};
    return std::nullopt;
}

bool DialogEvents::ForTheForm(const QObject* watched) const {
    if (!watched->isWidgetType() || !shownForm_()) return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    return widget == &surface_ || surface_.isAncestorOf(widget) || widget == surface_.window();
}

bool DialogEvents::Act(const Meaning& meaning) {
    bool taken = true;
    run_([&](vcl::TForm& form) {
        if (meaning.key)
            vcl::DialogInput::Key(form, *meaning.key);
        else
            taken = vcl::DialogInput::Accelerator(form, meaning.letter);
    });
    return taken;
}

namespace {
bool HasTabStop(const vcl::TForm& form) {
    for (const vcl::TComponent* owned : form.Components())
        if (const auto* windowed = dynamic_cast<const vcl::TWinControl*>(owned); windowed && windowed->GetTabStop())
            return true;
    return false;
}
}  // namespace

bool DialogEvents::TakenBy(const vcl::TForm& form, const Meaning& meaning) {
    // On a form without any tab stop Tab moves the focus nowhere, as the
    // input model has it, where the window would move it into a control that
    // is no tab stop. Controls that are tab stops outside the form's tab
    // order (without a parent) leave the key to the window's focus chain.
    const bool tab = meaning.key == vcl::DialogKey::Tab || meaning.key == vcl::DialogKey::ShiftTab;
    if (tab) return !vcl::DialogInput::TabSequence(form).empty() || !HasTabStop(form);
    // Escape means something to the form only through its Cancel button;
    // without one it stays the window's (a run window closes on it).
    if (meaning.key == vcl::DialogKey::Escape) return vcl::DialogInput::CancelButton(form) != nullptr;
    return true;
}

bool DialogEvents::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress && watched == &surface_) {
        // Sent on by a control that takes no click (a label, a container):
        // the focus stays where it is.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (!isControl_(surface_.childAt(at))) formClicked_();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    if (!ForTheForm(watched)) return false;
    const std::optional<Meaning> meaning = MeaningOf(*static_cast<QKeyEvent*>(event));
    if (!meaning || !TakenBy(*shownForm_(), *meaning)) return false;
    if (type == QEvent::ShortcutOverride) {
        // Taken here, the key comes as a key press instead of a shortcut.
        event->accept();
        return true;
    }
    return Act(*meaning);
}

}  // namespace vclqt
