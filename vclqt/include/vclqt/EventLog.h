#pragma once
// The pane under a shown form that lists the trace lines as they come.

#include <QPlainTextEdit>
#include <QStringList>
#include <memory>
#include <string>

#include "vcl/rtl/Export.h"

class QMenu;

namespace vclqt {

/// The pane under a shown form that lists the trace lines as they come; a child of the window,
/// on the GUI thread. The lines of one pass of the event loop are written together once it is
/// done, and the newest line stays in view while the user has not scrolled away from it, through
/// a resize too.
class QUELT_API EventLog final : public QPlainTextEdit {
public:
    /// An empty log.
    explicit EventLog(QWidget* parent = nullptr);
    /// Adds a trace line at the end, shown once the current event is done.
    void Append(const std::string& line);
    /// Writes the lines appended so far and not yet shown.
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
    bool AtNewestLine() const;
    void ScrollToNewestLine();
    /// Asks for a file and saves the log there.
    void Save();

    QStringList pending_;
};

}  // namespace vclqt
