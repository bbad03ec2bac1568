#pragma once
// The commands on the designed form's controls, one action each, shared by
// the Edit and Format menus and the form's context menu: the clipboard
// (cut, copy, paste, duplicate, as form text on the system clipboard),
// delete, select all, the alignments, the stacking order, and the way to
// the properties. Each is one document call, one step to undo; each is
// enabled only when it would do something.

#include <QAction>
#include <QMenu>
#include <QObject>
#include <functional>
#include <map>

#include "DesignDocument.h"
#include "UserPrompts.h"

class QMenuBar;

namespace formdesigner {

class SelectionOverlay;

class SurfaceCommands final : public QObject, private DesignObserver {
public:
    // The shortcuts work while the overlay has the focus.
    SurfaceCommands(DesignDocument& document, SelectionOverlay& overlay, UserPrompts& prompts);
    ~SurfaceCommands() override;

    void Cut();
    void Copy();
    // From the system clipboard's text into the paste target.
    void Paste();
    void Duplicate();
    void DeleteSelected();
    void SelectAll();
    void Align(Alignment alignment);
    void BringToFront();
    void SendToBack();

    // Cut to Select All, for the Edit menu.
    void AddEditEntries(QMenu& menu);
    // The alignments and the stacking order, for a Format menu.
    void AddFormatEntries(QMenu& menu);
    // The menu for a right click on the form; it ends with the
    // properties, and the extra entry when one is given.
    QMenu& ContextMenu() { return contextMenu_; }
    // What the context menu's Properties entry does.
    void SetShowProperties(std::function<void()> show) { showProperties_ = std::move(show); }
    // An entry of another view for the context menu, before Properties.
    void AddContextEntry(QAction& action);

    QAction& CutAction() const { return *cut_; }
    QAction& CopyAction() const { return *copy_; }
    QAction& PasteAction() const { return *paste_; }
    QAction& AlignAction(Alignment alignment) const { return *align_.at(alignment); }

private:
    void DesignChanged(const DesignChange& change) override;
    void UpdateEnabled();
    QAction* Make(const QString& text, const QKeySequence& shortcut, std::function<void()> run);
    void BuildContextMenu();

    DesignDocument& document_;
    SelectionOverlay& overlay_;
    UserPrompts& prompts_;
    QAction* cut_;
    QAction* copy_;
    QAction* paste_;
    QAction* duplicate_;
    QAction* delete_;
    QAction* selectAll_;
    std::map<Alignment, QAction*> align_;
    QAction* front_;
    QAction* back_;
    QAction* properties_;
    std::vector<QAction*> extra_;
    QMenu contextMenu_;
    std::function<void()> showProperties_;
};

}  // namespace formdesigner
