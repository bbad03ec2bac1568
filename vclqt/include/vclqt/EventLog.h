#pragma once
// The pane under a shown form that lists the trace lines as they come.

#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <string>

#include "vcl/rtl/Export.h"

class QMenu;

namespace vclqt {

/// The pane under a shown form that lists the trace lines as they come; a child of the window,
/// on the GUI thread. The lines of one pass of the event loop are written together once it is
/// done and drawn a little later (at most 40 ms), together with those of the passes meanwhile;
/// the newest line stays in view while the user has not scrolled away from it, through a resize
/// too.
class QUELT_API EventLog final : public QPlainTextEdit {
public:
    /// The log keeps at least this many of the newest lines; older ones go a few hundred at a time.
    static constexpr int kKeptLines = 5000;

    /// An empty log.
    explicit EventLog(QWidget* parent = nullptr);
    /// Adds a trace line at the end, shown once the current event is done.
    void Append(const std::string& line);
    /// Writes the lines appended so far and not yet shown, and draws the log now.
    void ShowPending();
    /// Every line the log holds, each ending in a newline, into the file at `path` (UTF-8,
    /// replaced if it exists). False when the file could not be written.
    bool SaveTo(const QString& path);
    /// The log's context menu: the text's own actions, then "Clear" and "Save...". The caller
    /// owns it.
    std::unique_ptr<QMenu> CreateMenu();

protected:
    /// The menu of CreateMenu at the pointer.
    void contextMenuEvent(QContextMenuEvent* event) override;
    /// Keeps the newest line in view when it was before.
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Writes the lines appended so far; the log is drawn a little later.
    void WritePending();
    /// Draws what the log holds now rather than later.
    void DrawNow();
    /// Takes the first `count` lines out of the log.
    void DropOldestLines(int count);
    bool AtNewestLine() const;
    void ScrollToNewestLine();
    /// Asks for a file and saves the log there.
    void Save();

    QStringList pending_;
    QTimer drawing_;
};

}  // namespace vclqt
