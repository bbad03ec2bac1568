#include "vclqt/EventLog.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QScrollBar>

#include "vclqt/TextPositions.h"

namespace vclqt {
namespace {
// Older lines go: a long session must not fill the memory.
constexpr int kKeptLines = 5000;
}  // namespace

EventLog::EventLog(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // Tab goes round the form's controls, never into the log.
    setFocusPolicy(Qt::NoFocus);
    setMaximumBlockCount(kKeptLines);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void EventLog::Append(const std::string& line) {
    // A keystroke traces a line or more; the text is laid out and the view
    // scrolled once for all the lines of the event.
    if (pending_.isEmpty()) QMetaObject::invokeMethod(this, [this] { ShowPending(); }, Qt::QueuedConnection);
    pending_.append(ToQt(line));
}

void EventLog::ShowPending() {
    if (pending_.isEmpty()) return;
    const QStringList lines = std::exchange(pending_, {});
    // Each line is a paragraph of its own, as if appended one by one.
    appendPlainText(lines.join('\n'));
}

bool EventLog::SaveTo(const QString& path) {
    ShowPending();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QString text = toPlainText();
    QByteArray bytes = text.toUtf8();
    if (!text.isEmpty()) bytes.append('\n');
    file.write(bytes);
    return file.commit();
}

std::unique_ptr<QMenu> EventLog::CreateMenu() {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->addSeparator();
    QAction* clearing = menu->addAction(tr("Clear"), this, [this] {
        pending_.clear();
        clear();
    });
    clearing->setEnabled(!document()->isEmpty() || !pending_.isEmpty());
    menu->addAction(tr("Save..."), this, [this] { Save(); });
    return menu;
}

void EventLog::contextMenuEvent(QContextMenuEvent* event) { CreateMenu()->exec(event->globalPos()); }

void EventLog::Save() {
    // Not modal for the application: the form's window goes on while the
    // user chooses.
    auto* dialog = new QFileDialog(this, tr("Save the event log"), QString(), tr("Text files (*.txt);;All files (*)"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix("txt");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        if (SaveTo(path)) return;
        auto* refused = new QMessageBox(QMessageBox::Warning, tr("Save the event log"),
                                        tr("The log could not be written to %1.").arg(path), QMessageBox::Ok, this);
        refused->setAttribute(Qt::WA_DeleteOnClose);
        refused->open();
    });
    dialog->open();
}

bool EventLog::AtNewestLine() const {
    const QScrollBar* bar = verticalScrollBar();
    return bar->value() == bar->maximum();
}

void EventLog::ScrollToNewestLine() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

void EventLog::resizeEvent(QResizeEvent* event) {
    const bool following = AtNewestLine();
    QPlainTextEdit::resizeEvent(event);
    if (following) ScrollToNewestLine();
}

}  // namespace vclqt
