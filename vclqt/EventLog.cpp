#include "vclqt/EventLog.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QSaveFile>
#include <QScrollBar>
#include <algorithm>

#include "AccessibleWidgets.h"
#include "vclqt/TextPositions.h"

namespace vclqt {
namespace {
// Older lines go in steps of this many, so that the widest line is measured
// again only now and then.
constexpr int kDroppedTogether = 500;
// New lines are drawn this long after they came at the latest, all that came
// meanwhile together.
constexpr int kDrawingDelayMs = 40;
// Room between the frame and the text, on every side.
constexpr int kMargin = 4;
}  // namespace

EventLog::EventLog(QWidget* parent) : QAbstractScrollArea(parent) {
    // Tab goes round the form's controls, never into the log; a click or
    // the window's key (F6) brings the focus here, so the log's keys work
    // and a screen reader reads it.
    setFocusPolicy(Qt::ClickFocus);
    // Before the name, whose change asks for the log's interface.
    InstallAccessibleWidgets();
    setAccessibleName(tr("Event log"));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    viewport()->setCursor(Qt::IBeamCursor);
    drawing_.setSingleShot(true);
    drawing_.setInterval(kDrawingDelayMs);
    connect(&drawing_, &QTimer::timeout, this, [this] { DrawNow(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { following_ = value == verticalScrollBar()->maximum(); });
    UpdateScrollRanges();
}

void EventLog::Append(const std::string& line) {
    // Drawing the log and its scroll bars costs several times what Qt spends
    // on the keystroke that traced the line: a typist's next keystroke would
    // wait for it. The line is the log's at once (a push; nothing is laid
    // out until the lines in view are painted); the log is drawn once for
    // all the lines of a short while, after the box that changed.
    if (!drawing_.isActive()) {
        setUpdatesEnabled(false);
        drawing_.start();
    }
    lines_.push_back(ToQt(line));
    longestLine_ = std::max(longestLine_, lines_.back().size());
    if (lines_.size() > static_cast<std::size_t>(kKeptLines + kDroppedTogether)) DropOldestLines();
    UpdateScrollRanges();
}

void EventLog::DropOldestLines() {
    const auto count = static_cast<int>(lines_.size()) - kKeptLines;
    const int firstInView = std::max(0, verticalScrollBar()->value() - count);
    lines_.erase(lines_.begin(), lines_.begin() + count);
    dropped_ += count;
    longestLine_ = 0;
    for (const QString& line : lines_) longestLine_ = std::max(longestLine_, line.size());
    if (following_) return;
    // A user reading older lines keeps them in view while the oldest go.
    UpdateScrollRanges();
    verticalScrollBar()->setValue(firstInView);
}

void EventLog::DrawNow() {
    drawing_.stop();
    if (!updatesEnabled()) setUpdatesEnabled(true);
}

void EventLog::ShowPending() { DrawNow(); }

QString EventLog::PlainText() const {
    QString text;
    for (const QString& line : lines_) {
        if (&line != &lines_.front()) text.append('\n');
        text.append(line);
    }
    return text;
}

int EventLog::LineCount() const { return static_cast<int>(lines_.size()); }

int EventLog::LineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int EventLog::LinesInView() const { return std::max(1, (viewport()->height() - 2 * kMargin) / LineHeight()); }

void EventLog::UpdateScrollRanges() {
    const bool following = following_;
    QScrollBar* vertical = verticalScrollBar();
    const int inView = LinesInView();
    vertical->setRange(0, std::max(0, LineCount() - inView));
    vertical->setPageStep(inView);
    if (following) vertical->setValue(vertical->maximum());
    // The font is of fixed width: the widest line is the longest, measured
    // without laying out its text.
    QScrollBar* horizontal = horizontalScrollBar();
    const int charWidth = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0')));
    const qsizetype width = longestLine_ * charWidth + 2 * kMargin;
    horizontal->setRange(0, static_cast<int>(std::clamp<qsizetype>(width - viewport()->width(), 0, 1 << 24)));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(charWidth);
}

void EventLog::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setFont(font());
    const QPalette& colours = palette();
    const int lineHeight = LineHeight();
    const int ascent = fontMetrics().ascent();
    const int left = kMargin - horizontalScrollBar()->value();
    const int width = viewport()->width();
    const QRect dirty = event->rect();
    const std::int64_t selectedFrom = std::min(selectionAnchor_, selectionEnd_);
    const std::int64_t selectedTo = std::max(selectionAnchor_, selectionEnd_);
    for (int index = verticalScrollBar()->value(), top = kMargin; index < LineCount() && top < viewport()->height();
         ++index, top += lineHeight) {
        if (top + lineHeight <= dirty.top() || top >= dirty.bottom() + 1) continue;
        const std::int64_t number = dropped_ + index;
        const bool selected = selectionAnchor_ >= 0 && number >= selectedFrom && number <= selectedTo;
        if (selected) painter.fillRect(QRect(0, top, width, lineHeight), colours.brush(QPalette::Highlight));
        painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(QPoint(left, top + ascent), lines_[static_cast<std::size_t>(index)]);
    }
}

std::int64_t EventLog::LineNumberAt(int y) const {
    if (lines_.empty()) return -1;
    const int row = y < kMargin ? -1 : (y - kMargin) / LineHeight();
    const std::int64_t index = std::clamp<std::int64_t>(verticalScrollBar()->value() + row, 0, LineCount() - 1);
    return dropped_ + index;
}

void EventLog::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    selectionAnchor_ = selectionEnd_ = LineNumberAt(event->position().toPoint().y());
    viewport()->update();
}

void EventLog::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || selectionAnchor_ < 0) return QAbstractScrollArea::mouseMoveEvent(event);
    const int y = event->position().toPoint().y();
    // Dragging past the edge scrolls a line at a time.
    if (y < 0) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (y >= viewport()->height()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    selectionEnd_ = LineNumberAt(y);
    viewport()->update();
}

void EventLog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (HasSelection() && clipboard->supportsSelection()) clipboard->setText(SelectedText(), QClipboard::Selection);
}

bool EventLog::HasSelection() const {
    return selectionAnchor_ >= 0 && std::max(selectionAnchor_, selectionEnd_) >= dropped_ && !lines_.empty();
}

QString EventLog::SelectedText() const {
    if (!HasSelection()) return {};
    const std::int64_t from = std::max(std::min(selectionAnchor_, selectionEnd_), dropped_) - dropped_;
    const std::int64_t to = std::min<std::int64_t>(std::max(selectionAnchor_, selectionEnd_) - dropped_, LineCount() - 1);
    QString text;
    for (std::int64_t index = from; index <= to; ++index) {
        if (index != from) text.append('\n');
        text.append(lines_[static_cast<std::size_t>(index)]);
    }
    return text;
}

void EventLog::SelectAll() {
    if (lines_.empty()) return;
    selectionAnchor_ = dropped_;
    selectionEnd_ = dropped_ + LineCount() - 1;
    viewport()->update();
}

void EventLog::Copy() {
    if (HasSelection()) QGuiApplication::clipboard()->setText(SelectedText());
}

void EventLog::Clear() {
    dropped_ += LineCount();
    lines_.clear();
    longestLine_ = 0;
    selectionAnchor_ = selectionEnd_ = -1;
    following_ = true;
    UpdateScrollRanges();
    viewport()->update();
}

bool EventLog::SaveTo(const QString& path) {
    ShowPending();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QByteArray bytes;
    for (const QString& line : lines_) {
        bytes.append(line.toUtf8());
        bytes.append('\n');
    }
    file.write(bytes);
    return file.commit();
}

std::unique_ptr<QMenu> EventLog::CreateMenu() {
    auto menu = std::make_unique<QMenu>(this);
    // The keys shown are the log's own (keyPressEvent), for the focused log.
    auto entry = [&](const QString& text, QKeySequence keys, auto act, bool enabled) {
        QAction* action = menu->addAction(text, this, act);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setEnabled(enabled);
    };
    entry(tr("Copy"), QKeySequence::Copy, [this] { Copy(); }, HasSelection());
    entry(tr("Select All"), QKeySequence::SelectAll, [this] { SelectAll(); }, !lines_.empty());
    menu->addSeparator();
    entry(tr("Clear"), QKeySequence(Qt::Key_Delete), [this] { Clear(); }, !lines_.empty());
    entry(tr("Save..."), QKeySequence::Save, [this] { Save(); }, true);
    return menu;
}

void EventLog::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) Copy();
    else if (event->matches(QKeySequence::SelectAll)) SelectAll();
    else if (event->matches(QKeySequence::Save)) Save();
    else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) Clear();
    else return QAbstractScrollArea::keyPressEvent(event);
    event->accept();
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

void EventLog::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
}

void EventLog::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) UpdateScrollRanges();
}

}  // namespace vclqt
