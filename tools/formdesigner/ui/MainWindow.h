#pragma once
// The designer's main window: the palette on top, the designed form in the
// middle, the object tree, the object inspector and the field list beside it; menus for files, edits, packages
// and running the form.
//
// Every command of the menus is also a function here, which the menus call
// after asking for a file, so that a program (and a test) can drive the
// designer without dialogs. The window observes the document for its title
// and the Undo and Redo commands; the surface and the inspector observe it
// themselves.

#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>

#include "DeclarationsDialog.h"
#include "DesignDocument.h"
#include "DesignSurface.h"
#include "FieldList.h"
#include "ObjectInspector.h"
#include "ObjectTree.h"
#include "TabOrderDialog.h"
#include "PackageManager.h"
#include "PaletteChoiceMenu.h"
#include "PaletteView.h"
#include "RecentFiles.h"
#include "RecoveryCopy.h"
#include "RunWindow.h"
#include "UserPrompts.h"

namespace formdesigner {

class MainWindow final : public QMainWindow, private DesignObserver {
public:
    // The prompts stay the caller's; they outlive the window.
    explicit MainWindow(UserPrompts& prompts);
    ~MainWindow() override;

    // Packages: false, with the reason told, when refused.
    bool InstallPackage(const QString& path);
    bool RemovePackage(const QString& path);

    // Files: false when refused, failed (the reason told) or cancelled by
    // the user when asked about unsaved changes.
    bool NewForm();
    // Offers the unsaved changes of a form never saved that a recovery copy
    // kept; true when they were taken up.
    bool OfferRecoveredNewForm();
    // The recovery copy brought up to date with the document now: written
    // while it is modified, removed once it is not.
    void KeepRecoveryCopy();
    const RecoveryCopies& Recovery() const { return recovery_; }
    bool OpenForm(const QString& path);
    // The same for a path as bytes, which need not be UTF-8.
    bool OpenFormFile(const std::string& path);
    bool Save();
    bool SaveAs(const QString& path);
    // The path Save As starts with: the form's file, or its name with the
    // form files' suffix.
    QString SuggestedPath() const;

    // The tab order of the controls beside the primary selected one (in
    // the form when the form is selected), in a dialog of its own; also
    // the Edit menu's action, for other views to offer.
    TabOrderDialog* EditTabOrder();
    QAction& TabOrderAction() const { return *tabOrderAction_; }

    void Undo();
    void Redo();

    // Runs the form in a window of its own; false, with the reason told,
    // when it does not read back.
    bool Run();
    RunWindow* Running() const { return running_.get(); }
    // The C++ the form compiler will make of the form, in a dialog of its
    // own that copies it (the Run menu's entry).
    DeclarationsDialog* ShowDeclarations();

    DesignDocument& Document() { return document_; }
    PaletteView& Palette() const { return *palette_; }
    DesignSurface& Surface() const { return *surface_; }
    ObjectInspector& Inspector() const { return *inspector_; }
    ObjectTree& Tree() const { return *tree_; }
    FieldList& Fields() const { return *fields_; }
    const RecentFiles& Recent() const { return recent_; }
    // View > Colour palette: the entries that apply a choice at once.
    const PaletteChoiceMenu& PaletteChoices() const { return *paletteChoices_; }
    // How often the title was made, for whoever checks that one change
    // costs one.
    int TitleUpdates() const { return titleUpdates_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void RebuildPackageMenu();
    void RebuildRecentMenu();
    // Asks about unsaved changes; true when the form may go.
    bool MayDiscard();
    void DesignChanged(const DesignChange& change) override;
    // In a message box and in the status bar.
    void Tell(const QString& message);
    // Places the class at a free spot of the form, from the palette's keys.
    void PlaceAtFreeSpot(const std::string& className);
    void FocusSurface();
    void UpdateTitle();
    // Offers the recovery copy of the form at `path` (empty: never saved);
    // true when its changes were taken up, else the copy goes.
    bool OfferRecovery(const std::string& path);

    UserPrompts& prompts_;
    // Declared first: the packages hold the code of the form's controls.
    PackageManager packages_;
    DesignDocument document_;
    RecentFiles recent_;
    PaletteView* palette_;
    DesignSurface* surface_;
    ObjectInspector* inspector_;
    ObjectTree* tree_;
    FieldList* fields_;
    QAction* tabOrderAction_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMenu* removeMenu_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* lastPaletteAction_ = nullptr;
    std::unique_ptr<PaletteChoiceMenu> paletteChoices_;
    std::unique_ptr<RunWindow> running_;
    QPointer<DeclarationsDialog> declarations_;
    int titleUpdates_ = 0;
    RecoveryCopies recovery_{DesignerStateFolder()};
    // A change is kept at most this long after it was made.
    QTimer recoveryDue_;
};

}  // namespace formdesigner
