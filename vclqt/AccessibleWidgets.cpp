#include "AccessibleWidgets.h"

#include <QAccessibleWidget>
#include <algorithm>
#include <QLineEdit>

#include "RestingLineEdit.h"
#include "SpokenNotice.h"
#include "vclqt/EventLog.h"
#include "vclqt/FormWindow.h"

namespace vclqt {
namespace {
// A plain text has no attributes: all of it is one run, whatever the offset
// asked (a run of no length per character makes a screen reader that joins
// them drop the last one).
QString OneRun(int characterCount, int offset, int* startOffset, int* endOffset) {
    *startOffset = 0;
    *endOffset = std::max(characterCount, offset);
    return {};
}

// The log as read-only text, its lines joined by newlines: a screen reader
// reads it by lines, words or characters. It has no caret or selection of
// its own for assistive technology.
class EventLogAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit EventLogAccessible(EventLog& log) : QAccessibleWidget(&log, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }

    void selection(int /*index*/, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*index*/) override {}
    void setSelection(int /*index*/, int /*startOffset*/, int /*endOffset*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    QString text(int startOffset, int endOffset) const override {
        return Log().PlainText().mid(startOffset, endOffset - startOffset);
    }
    using QAccessibleWidget::text;
    int characterCount() const override { return static_cast<int>(Log().PlainText().size()); }
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        return OneRun(characterCount(), offset, startOffset, endOffset);
    }

private:
    const EventLog& Log() const { return static_cast<const EventLog&>(*widget()); }
};

// A control's edit line, as Qt's own interface gives it but for the runs of
// its text's attributes: Qt's edit line tells each character as a run of no
// length, and a screen reader that joins the runs (Orca) reads the text
// without its last character ("9.7" for "9.75", nothing for "3"). The text
// is one run. Edits from assistive technology go the way the user's keys do.
class EditLineAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit EditLineAccessible(QLineEdit& line) : QAccessibleWidget(&line, QAccessible::EditableText) {
        addControllingSignal(QLatin1String("textChanged(const QString&)"));
        addControllingSignal(QLatin1String("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return Line().text();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Line().isReadOnly();
        state.editable = !state.readOnly;
        state.selectableText = true;
        return state;
    }

    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index != 0 || !Line().hasSelectedText()) return;
        *startOffset = Line().selectionStart();
        *endOffset = Line().selectionEnd();
    }
    int selectionCount() const override { return Line().hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int /*index*/) override { Line().deselect(); }
    void setSelection(int /*index*/, int startOffset, int endOffset) override {
        Line().setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Line().cursorPosition(); }
    void setCursorPosition(int position) override { Line().setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        return Line().text().mid(startOffset, endOffset - startOffset);
    }
    using QAccessibleWidget::text;
    int characterCount() const override { return static_cast<int>(Line().text().size()); }
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        return OneRun(characterCount(), offset, startOffset, endOffset);
    }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        Line().setSelection(startOffset, endOffset - startOffset);
        if (text.isEmpty() && Line().hasSelectedText()) Line().del();
        else Line().insert(text);
    }

private:
    QLineEdit& Line() const { return *static_cast<QLineEdit*>(widget()); }
};

// Qt's widgets make a plain top-level widget a client area, which assistive
// technology presents as a nameless filler; the window of a form is a
// dialog, named by its title. An announcement's words are a notification.
// None of these classes (nor the controls' edit line) has meta-object data of its
// own, so Qt asks by the class they stand on.
QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("QWidget"))
        if (auto* window = dynamic_cast<FormWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Dialog);
    if (className == QLatin1String("QLineEdit"))
        if (auto* line = dynamic_cast<RestingLineEdit*>(object)) return new EditLineAccessible(*line);
    if (className == QLatin1String("QLabel"))
        if (auto* notice = dynamic_cast<SpokenNotice*>(object))
            return new QAccessibleWidget(notice, QAccessible::Notification);
    if (className == QLatin1String("QAbstractScrollArea"))
        if (auto* log = dynamic_cast<EventLog*>(object)) return new EventLogAccessible(*log);
    return nullptr;
}
}  // namespace

void InstallAccessibleWidgets() {
    static const bool installed = (QAccessible::installFactory(&MakeAccessible), true);
    (void)installed;
}

}  // namespace vclqt
