#include "vclqt/EventLog.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextCursor>

#include "vclqt/TextPositions.h"

namespace vclqt {
namespace {
// Older lines go in steps of this many: Qt's own limit on a document's
// blocks drops one block for each line appended once the log is full, and
// its layout then measures every line of the log again for each.
constexpr int kDroppedTogether = 500;
// New lines are drawn this long after they came at the latest, all that came
// meanwhile together.
constexpr int kDrawingDelayMs = 40;
}  // namespace

EventLog::EventLog(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // Tab goes round the form's controls, never into the log.
    setFocusPolicy(Qt::NoFocus);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    drawing_.setSingleShot(true);
    drawing_.setInterval(kDrawingDelayMs);
    connect(&drawing_, &QTimer::timeout, this, [this] { DrawNow(); });
}

void EventLog::Append(const std::string& line) {
    // A keystroke traces a line or more; the text is laid out and the view
    // scrolled once for all the lines of the event.
    if (pending_.isEmpty()) QMetaObject::invokeMethod(this, [this] { WritePending(); }, Qt::QueuedConnection);
    pending_.append(ToQt(line));
}

void EventLog::WritePending() {
    if (pending_.isEmpty()) return;
    const QStringList lines = std::exchange(pending_, {});
    // Drawing the log and its scroll bar costs several times what Qt spends
    // on the keystroke that traced the lines: a typist's next keystroke
    // would wait for it. The text is the log's at once; it is drawn once
    // for all the lines of a short while, after the box that changed.
    if (!drawing_.isActive()) {
        setUpdatesEnabled(false);
        drawing_.start();
    }
    // Each line is a paragraph of its own, as if appended one by one.
    appendPlainText(lines.join('\n'));
    if (blockCount() > kKeptLines + kDroppedTogether) DropOldestLines(blockCount() - kKeptLines);
}

void EventLog::DropOldestLines(int count) {
    QTextCursor oldest(document());
    oldest.movePosition(QTextCursor::Start);
    oldest.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, count);
    oldest.removeSelectedText();
}

void EventLog::DrawNow() {
    drawing_.stop();
    if (!updatesEnabled()) setUpdatesEnabled(true);
}

void EventLog::ShowPending() {
    WritePending();
    DrawNow();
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
