#pragma once
// The pane under a shown form that lists the trace lines as they come.

#include <QAbstractScrollArea>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "vcl/rtl/Export.h"

class QMenu;

namespace vclqt {

/// The pane under a shown form that lists the trace lines as they come; a child of the window,
/// on the GUI thread. A line is the log's as soon as it is appended; it is drawn a little later
/// (at most 40 ms), together with those that came meanwhile, and only the lines in view are
/// ever laid out. The newest line stays in view while the user has not scrolled away from it,
/// through a resize too. Lines are not wrapped: a long one scrolls sideways.
class QUELT_API EventLog final : public QAbstractScrollArea {
public:
    /// The log keeps at least this many of the newest lines; older ones go a few hundred at a time.
    static constexpr int kKeptLines = 5000;

    /// An empty log.
    explicit EventLog(QWidget* parent = nullptr);
    /// Adds a trace line at the end; it is drawn a little later.
    void Append(const std::string& line);
    /// Draws the log now with every line appended so far.
    void ShowPending();
    /// Every line the log holds, joined by newlines (no newline after the last).
    QString PlainText() const;
    /// How many lines the log holds.
    int LineCount() const;
    /// The lines selected with the mouse or by Select All, joined by newlines; empty when none is.
    QString SelectedText() const;
    /// Every line the log holds, each ending in a newline, into the file at `path` (UTF-8,
    /// replaced if it exists). False when the file could not be written.
    bool SaveTo(const QString& path);
    /// The log's context menu: "Copy", "Select All", then "Clear" and "Save...", with the keys
    /// that do the same in the focused log (Ctrl+C, Ctrl+A, Delete, Ctrl+S). The caller owns it.
    std::unique_ptr<QMenu> CreateMenu();

protected:
    /// Draws the lines in view.
    void paintEvent(QPaintEvent* event) override;
    /// Starts selecting lines at the one under the pointer.
    void mousePressEvent(QMouseEvent* event) override;
    /// Selects the lines from where the press was to the one under the pointer.
    void mouseMoveEvent(QMouseEvent* event) override;
    /// Offers the selected lines to the system's selection, where it has one.
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// Copy, Select All, Clear and Save by their keys; the rest scrolls.
    void keyPressEvent(QKeyEvent* event) override;
    /// The menu of CreateMenu at the pointer.
    void contextMenuEvent(QContextMenuEvent* event) override;
    /// Keeps the newest line in view when it was before.
    void resizeEvent(QResizeEvent* event) override;
    /// Measures the lines again when the font changes.
    void changeEvent(QEvent* event) override;

private:
    /// Draws what the log holds now rather than later.
    void DrawNow();
    /// Takes the oldest lines out once there are a good many more than are kept.
    void DropOldestLines();
    void Clear();
    /// Fits both scroll bars to the lines and the room, the newest line in view if it was.
    void UpdateScrollRanges();
    int LinesInView() const;
    int LineHeight() const;
    /// The number (counted since the log began) of the line at the viewport's height `y`.
    std::int64_t LineNumberAt(int y) const;
    bool HasSelection() const;
    void SelectAll();
    void Copy();
    /// Asks for a file and saves the log there.
    void Save();

    std::deque<QString> lines_;
    /// How many lines were dropped or cleared since the log began: the number of lines_.front().
    std::int64_t dropped_ = 0;
    qsizetype longestLine_ = 0;
    /// The selected lines, by number since the log began; none when the anchor is negative.
    std::int64_t selectionAnchor_ = -1;
    std::int64_t selectionEnd_ = -1;
    /// Whether the newest line is to stay in view; false once the user scrolls away from it.
    bool following_ = true;
    QTimer drawing_;
};

}  // namespace vclqt
