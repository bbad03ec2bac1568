#include "MainWindow.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "vcl/packages/StandardPalette.h"
#include "vcl/postgres/PostgresComponents.h"
#include "vcl/sqlite/SQLiteComponents.h"
#include "vcl/rtl/Exception.h"
#include "vclqt/TextPositions.h"

namespace formdesigner {
namespace {
const char* const kFormFilter = "Form files (*.qfm);;All files (*)";
const char* const kFormSuffix = "qfm";
// The part of the screen the window takes at most when it opens.
constexpr double kScreenShare = 0.9;

// A name without a suffix gets the form files' one, so that Open's filter
// lists the file.
QString WithFormSuffix(const QString& path) {
    return QFileInfo(path).suffix().isEmpty() ? path + "." + kFormSuffix : path;
}
const char* const kPackageFilter = "Packages (*.so);;All files (*)";
constexpr int kInspectorWidth = 300;
// How the side column is shared at first, in parts.
constexpr int kTreeShare = 3;
constexpr int kInspectorShare = 5;
constexpr int kFieldListShare = 3;
constexpr int kSmallestPane = 60;
constexpr int kStartWidth = 900;
constexpr int kStartHeight = 600;
// At most this long passes between a change and its recovery copy.
constexpr int kRecoveryDelayMs = 2000;

// Where the user's choice of the palette's start page is kept.
const char* const kOrganization = "Quelt";
const char* const kApplication = "formdesigner";
const char* const kLastPaletteKey = "palette/startOnLastPage";

using vclqt::ToQt;
}  // namespace

MainWindow::MainWindow(UserPrompts& prompts) : prompts_(prompts) {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    palette_ = new PaletteView(central);
    layout->addWidget(palette_);

    auto* splitter = new QSplitter(Qt::Horizontal, central);
    auto* scroll = new QScrollArea(splitter);
    auto* side = new QSplitter(Qt::Vertical, splitter);
    tree_ = new ObjectTree(document_, side);
    inspector_ = new ObjectInspector(document_, prompts_, side);
    fields_ = new FieldList(document_, prompts_, side);
    side->addWidget(tree_);
    side->addWidget(inspector_);
    side->addWidget(fields_);
    side->setStretchFactor(1, 1);
    // The inspector takes the most; the field list, seldom used, the least.
    side->setSizes({kTreeShare, kInspectorShare, kFieldListShare});
    surface_ = new DesignSurface(document_, *palette_, prompts_);
    scroll->setWidget(surface_);
    scroll->setWidgetResizable(false);
    splitter->addWidget(scroll);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 1);
    // Small minimums, so that the window fits a small screen (or a large
    // scale factor) and the splitters share what there is.
    const QSize screen = this->screen()->availableGeometry().size() * kScreenShare;
    side->setMinimumWidth(std::min(kInspectorWidth, screen.width() / 2));
    tree_->setMinimumHeight(kSmallestPane);
    inspector_->setMinimumHeight(kSmallestPane);
    fields_->setMinimumHeight(kSmallestPane);
    scroll->setMinimumSize(kSmallestPane, kSmallestPane);
    layout->addWidget(splitter, 1);
    setCentralWidget(central);

    BuildMenus();
    statusBar();
    vcl::RegisterStandardPalette();
    vcl::RegisterSQLitePalette();
    vcl::RegisterPostgresPalette();
    palette_->SetPlacingHandler([this](const std::string& className) { PlaceAtFreeSpot(className); });
    palette_->Rebuild();
    UpdateTitle();
    document_.AddObserver(*this);
    recoveryDue_.setSingleShot(true);
    recoveryDue_.setInterval(kRecoveryDelayMs);
    connect(&recoveryDue_, &QTimer::timeout, this, [this] { KeepRecoveryCopy(); });
    // Within the screen also at a large scale factor.
    resize(QSize(kStartWidth, kStartHeight).boundedTo(screen));
}

MainWindow::~MainWindow() {
    // A window that goes without closing (a test, an end by the program)
    // keeps the copy of unsaved changes as a killed one does.
    running_.reset();
    // From here on no change of the document reaches DesignChanged while the views are taken down.
    document_.RemoveObserver(*this);
    // The views observe the document and show its controls: they go first.
    delete takeCentralWidget();
}

void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&New"), QKeySequence::New, this, [this] { NewForm(); });
    file->addAction(tr("&Open..."), QKeySequence::Open, this, [this] {
        if (!MayDiscard()) return;
        if (auto path = prompts_.AskOpenPath(this, tr("Open form"), kFormFilter)) OpenForm(*path);
    });
    file->addAction(tr("&Save"), QKeySequence::Save, this, [this] { Save(); });
    file->addAction(tr("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this, [this] {
        if (auto path = prompts_.AskSavePath(this, tr("Save form as"), kFormFilter, SuggestedPath()))
            SaveAs(WithFormSuffix(*path));
    });
    recentMenu_ = file->addMenu(tr("&Recent files"));
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    undoAction_ = edit->addAction(tr("&Undo"), QKeySequence::Undo, this, [this] { Undo(); });
    redoAction_ = edit->addAction(tr("&Redo"), QKeySequence::Redo, this, [this] { Redo(); });
    edit->addSeparator();
    surface_->Commands().AddEditEntries(*edit);
    edit->addSeparator();
    tabOrderAction_ = edit->addAction(tr("Tab &order..."), this, [this] { EditTabOrder(); });
    surface_->Commands().AddContextEntry(*tabOrderAction_);
    surface_->Commands().AddFormatEntries(*menuBar()->addMenu(tr("F&ormat")));
    surface_->Commands().SetShowProperties([this] { inspector_->FocusProperties(); });

    QMenu* component = menuBar()->addMenu(tr("&Component"));
    component->addAction(tr("&Install package..."), this, [this] {
        if (auto path = prompts_.AskOpenPath(this, tr("Install package"), kPackageFilter)) InstallPackage(*path);
    });
    removeMenu_ = component->addMenu(tr("&Remove package"));
    component->addSeparator();
    // The keys reach the palette from anywhere; the form's overlay keeps Tab.
    component->addAction(tr("Go to the &palette"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), this,
                         [this] { palette_->FocusStartPage(lastPaletteAction_->isChecked()); });
    // Off unless the user turns it on: then the keys may place another class.
    lastPaletteAction_ = component->addAction(tr("Palette keys start on the &last page used"));
    lastPaletteAction_->setCheckable(true);
    lastPaletteAction_->setChecked(QSettings(kOrganization, kApplication).value(kLastPaletteKey, false).toBool());
    connect(lastPaletteAction_, &QAction::toggled, this,
            [](bool on) { QSettings(kOrganization, kApplication).setValue(kLastPaletteKey, on); });
    // F12, as the classic designers' toggle between form and code: back from
    // the palette, the inspector or the tree, the selection as it was.
    component->addAction(tr("Back to the &form"), QKeySequence(Qt::Key_F12), this, [this] { FocusSurface(); });

    QMenu* view = menuBar()->addMenu(tr("&View"));
    paletteChoices_ = std::make_unique<PaletteChoiceMenu>(*view->addMenu(tr("Colour &palette")));

    QMenu* run = menuBar()->addMenu(tr("&Run"));
    run->addAction(tr("&Run"), QKeySequence(Qt::Key_F9), this, [this] { Run(); });
    run->addAction(tr("C++ &declarations..."), this, [this] { ShowDeclarations(); });
    RebuildRecentMenu();
    RebuildPackageMenu();
}

DeclarationsDialog* MainWindow::ShowDeclarations() {
    const std::string path = document_.Path();
    const std::string file = path.empty() ? "form.qfm" : QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    delete declarations_;
    declarations_ = new DeclarationsDialog(document_.Text(), file, this);
    declarations_->setAttribute(Qt::WA_DeleteOnClose);
    declarations_->show();
    return declarations_;
}

void MainWindow::RebuildRecentMenu() {
    recentMenu_->clear();
    // Each action keeps its own copy of the path, because opening a file changes the recent list
    // and builds this menu again.
    for (const QString& path : recent_.Paths())
        recentMenu_->addAction(path, this, [this, path] {
            if (MayDiscard()) OpenForm(path);
        });
    recentMenu_->setEnabled(!recent_.Paths().isEmpty());
}

// Has to follow each install and removal, since the entries are a snapshot of the package list. An
// entry carries the path and not the package, so RemovePackage looks the package up afresh.
void MainWindow::RebuildPackageMenu() {
    removeMenu_->clear();
    for (const auto& package : packages_.Packages()) {
        const QString path = ToQt(package->Path());
        removeMenu_->addAction(path, this, [this, path] { RemovePackage(path); });
    }
    removeMenu_->setEnabled(!packages_.Packages().empty());
}

void MainWindow::Tell(const QString& message) {
    statusBar()->showMessage(message);
    prompts_.Tell(*this, message);
}

void MainWindow::PlaceAtFreeSpot(const std::string& className) {
    try {
        document_.PlaceAtFreeSpot(className);
    } catch (const vcl::Exception& error) {
        Tell(ToQt(error.Message()));
        return;
    }
    // On to the form, where the keys move and size what was placed.
    FocusSurface();
}

void MainWindow::FocusSurface() { surface_->Overlay().setFocus(Qt::ShortcutFocusReason); }

TabOrderDialog* MainWindow::EditTabOrder() {
    // The form is the fallback: it serves when the form itself is primary, when the primary
    // component is not a control, and when a control has no parent. For a button on a panel the
    // dialog gets the panel.
    vcl::TWinControl* parent = &document_.Form();
    if (auto* control = dynamic_cast<vcl::TControl*>(&document_.Primary()); control && control->GetParent())
        parent = control->GetParent();
    auto* dialog = new TabOrderDialog(document_, *parent, this);
    // The dialog deletes itself when closed, and open() returns without waiting for the user, so
    // the returned pointer holds only while the dialog is open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

QString MainWindow::SuggestedPath() const {
    if (!document_.Path().empty()) return QFile::decodeName(QByteArray::fromStdString(document_.Path()));
    return ToQt(document_.Form().Name()) + "." + kFormSuffix;
}

void MainWindow::DesignChanged(const DesignChange& change) {
    if (change.Has(DesignAspect::FileState)) UpdateTitle();
    // A change waits for the copy no longer than the delay: the timer is not
    // started again by the changes that follow it.
    if (change.Has(DesignAspect::FileState) && !recoveryDue_.isActive()) recoveryDue_.start();
}

void MainWindow::KeepRecoveryCopy() {
    recoveryDue_.stop();
    if (!document_.Modified()) {
        recovery_.Remove(document_.Path());
        return;
    }
    try {
        recovery_.Write(document_.Path(), document_.Text());
    } catch (const vcl::Exception& error) {
        // The user's edit stands; the status bar says that it is not kept.
        statusBar()->showMessage(tr("The recovery copy could not be written: %1").arg(ToQt(error.Message())));
    }
}

bool MainWindow::OfferRecovery(const std::string& path) {
    if (!prompts_.Attended()) return false;
    std::optional<std::string> kept = recovery_.Read(path);
    if (!kept) return false;
    const QString name = path.empty() ? tr("A form never saved")
                                      : QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
    if (prompts_.AskRecover(this, name)) {
        try {
            document_.Recover(*kept, path);
            return true;
        } catch (const vcl::Exception& error) {
            Tell(ToQt(error.Message()));
        }
    }
    recovery_.Remove(path);
    return false;
}

bool MainWindow::OfferRecoveredNewForm() { return OfferRecovery(""); }

void MainWindow::UpdateTitle() {
    ++titleUpdates_;
    // A saved form shows its file name without the directory, an unsaved one its component name.
    // With unsaved changes, "price.qfm" shows as "price.qfm*" ahead of the dash.
    const QString name = document_.Path().empty() ? ToQt(document_.Form().Name())
                                                  : QFileInfo(ToQt(document_.Path())).fileName();
    setWindowTitle(QString("%1%2 - %3").arg(name, document_.Modified() ? "*" : "",
                                            tr("Form designer, generation %1").arg(VCL_GENERATION)));
    // The steps by name: "Undo Move Price".
    auto named = [](const QString& verb, const std::string& step) {
        return step.empty() ? verb : verb + " " + ToQt(step);
    };
    if (undoAction_) {
        undoAction_->setEnabled(document_.CanUndo());
        undoAction_->setText(named(tr("&Undo"), document_.UndoName()));
    }
    if (redoAction_) {
        redoAction_->setEnabled(document_.CanRedo());
        redoAction_->setText(named(tr("&Redo"), document_.RedoName()));
    }
}

bool MainWindow::InstallPackage(const QString& path) {
    try {
        packages_.Install(path.toStdString());
    } catch (const PackageRefusal& refused) {
        Tell(QString::fromStdString(refused.what()));
        return false;
    }
    // Palette, menu and inspector are rebuilt only after Install has succeeded; a refusal returns
    // above and leaves all three as they were.
    palette_->Rebuild();
    // The package's page comes last: the one the user wants next.
    palette_->setCurrentIndex(palette_->count() - 1);
    RebuildPackageMenu();
    inspector_->Rebuild();
    return true;
}

bool MainWindow::RemovePackage(const QString& path) {
    if (running_) {
        Tell(tr("Close the running form before removing a package"));
        return false;
    }
    for (const auto& package : packages_.Packages()) {
        if (ToQt(package->Path()) != path) continue;
        std::string refusal = packages_.RemovalRefusal(*package, document_.Form());
        if (!refusal.empty()) {
            Tell(ToQt(refusal));
            return false;
        }
        // Steps of the history may hold the package's classes.
        document_.ForgetHistory();
        palette_->ClearChoice();
        packages_.Remove(*package);
        palette_->Rebuild();
        RebuildPackageMenu();
        inspector_->Rebuild();
        return true;
    }
    Tell(tr("The package %1 is not installed").arg(path));
    return false;
}

bool MainWindow::MayDiscard() {
    if (!document_.Modified()) return true;
    switch (prompts_.AskUnsaved(this, ToQt(document_.Form().Name()))) {
        case UnsavedChoice::Save: return Save();
        case UnsavedChoice::Discard: recovery_.Remove(document_.Path()); return true;
        case UnsavedChoice::Cancel: return false;
    }
    return false;
}

bool MainWindow::NewForm() {
    if (!MayDiscard()) return false;
    document_.New();
    return true;
}

bool MainWindow::OpenForm(const QString& path) { return OpenFormFile(QFile::encodeName(path).toStdString()); }

bool MainWindow::OpenFormFile(const std::string& path) {
    if (!MayDiscard()) return false;
    DesignDocument::ReadForm read;
    try {
        read = document_.ReadLeavingOut(path);
    } catch (const vcl::Exception& error) {
        Tell(ToQt(error.Message()));
        return false;
    }
    const QString shownPath = QFile::decodeName(QByteArray::fromStdString(path));
    if (OfferRecovery(path)) {
        recent_.Add(shownPath);
        RebuildRecentMenu();
        return true;
    }
    if (!read.dropped.empty() &&
        !prompts_.AskOpenLeavingOut(this, QFileInfo(shownPath).fileName(), LostLines(read.dropped))) {
        statusBar()->showMessage(tr("%1 was not opened").arg(shownPath));
        return false;
    }
    const std::size_t lost = read.dropped.size();
    document_.Open(std::move(read));
    if (lost > 0) statusBar()->showMessage(tr("%1 opened without %n properties", nullptr, static_cast<int>(lost)).arg(shownPath));
    recent_.Add(QFile::decodeName(QByteArray::fromStdString(path)));
    RebuildRecentMenu();
    return true;
}

// A form without a path asks for one, and cancelling that dialog returns false. MayDiscard relies
// on this result.
bool MainWindow::Save() {
    if (document_.Path().empty()) {
        auto path = prompts_.AskSavePath(this, tr("Save form as"), kFormFilter);
        return path && SaveAs(*path);
    }
    return SaveAs(ToQt(document_.Path()));
}

bool MainWindow::SaveAs(const QString& path) {
    try {
        document_.SaveAs(path.toStdString());
    } catch (const vcl::Exception& error) {
        Tell(ToQt(error.Message()));
        return false;
    }
    KeepRecoveryCopy();
    recent_.Add(path);
    RebuildRecentMenu();
    return true;
}

void MainWindow::Undo() { document_.Undo(); }

void MainWindow::Redo() { document_.Redo(); }

bool MainWindow::Run() {
    if (running_) {
        running_->Window().raise();
        return true;
    }
    try {
        const std::string folder = document_.Path().empty() ? "" : hostshared::FormFileFolder(document_.Path());
        running_ = std::make_unique<RunWindow>(document_.Text(), folder, [this] { running_.reset(); }, this);
    } catch (const vcl::Exception& error) {
        Tell(ToQt(error.Message()));
        return false;
    }
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!MayDiscard()) {
        event->ignore();
        return;
    }
    running_.reset();
    // Saved or discarded: nothing is left to recover.
    recoveryDue_.stop();
    recovery_.Remove(document_.Path());
    event->accept();
}

}  // namespace formdesigner
