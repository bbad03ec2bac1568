#include "AccessibleWidgets.h"

#include <QAccessibleWidget>

#include "SpokenNotice.h"
#include "vclqt/EventLog.h"
#include "vclqt/FormWindow.h"

namespace vclqt {
namespace {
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
        *startOffset = 0;
        *endOffset = std::max(characterCount(), offset);
        return {};
    }

private:
    const EventLog& Log() const { return static_cast<const EventLog&>(*widget()); }
};

// Qt's widgets make a plain top-level widget a client area, which assistive
// technology presents as a nameless filler; the window of a form is a
// dialog, named by its title. An announcement's words are a notification.
// None of these classes has meta-object data of its
// own, so Qt asks by the class they stand on.
QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("QWidget"))
        if (auto* window = dynamic_cast<FormWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Dialog);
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
