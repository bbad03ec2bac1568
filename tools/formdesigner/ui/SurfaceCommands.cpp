#include "SurfaceCommands.h"

#include <QClipboard>
#include <QGuiApplication>

#include "SelectionOverlay.h"
#include "vcl/rtl/Exception.h"

namespace formdesigner {

// The overlay becomes the QObject parent and so deletes this object with itself, unless it is
// deleted earlier.
SurfaceCommands::SurfaceCommands(DesignDocument& document, SelectionOverlay& overlay, UserPrompts& prompts)
    : QObject(&overlay), document_(document), overlay_(overlay), prompts_(prompts) {
    cut_ = Make(tr("Cu&t"), QKeySequence::Cut, [this] { Cut(); });
    copy_ = Make(tr("&Copy"), QKeySequence::Copy, [this] { Copy(); });
    paste_ = Make(tr("&Paste"), QKeySequence::Paste, [this] { Paste(); });
    duplicate_ = Make(tr("D&uplicate"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { Duplicate(); });
    delete_ = Make(tr("&Delete"), QKeySequence(), [this] { DeleteSelected(); });
    selectAll_ = Make(tr("Select &All"), QKeySequence::SelectAll, [this] { SelectAll(); });
    for (Alignment alignment : kAlignments)
        align_[alignment] = Make(tr(AlignmentName(alignment)), QKeySequence(), [this, alignment] { Align(alignment); });
    front_ = Make(tr("Bring to &Front"), QKeySequence(), [this] { BringToFront(); });
    back_ = Make(tr("Send to &Back"), QKeySequence(), [this] { SendToBack(); });
    properties_ = Make(tr("P&roperties"), QKeySequence(), [this] {
        if (showProperties_) showProperties_();
    });
    // Delete is the surface's own key; the menus show it.
    delete_->setShortcut(QKeySequence::Delete);
    delete_->setShortcutContext(Qt::WidgetShortcut);
    // Make has added the action to the overlay, where its shortcut would take the key. Taken off
    // again, the action still shows the shortcut in menus while the key press reaches
    // SelectionOverlay::keyPressEvent.
    overlay_.removeAction(delete_);
    BuildContextMenu();
    UpdateEnabled();
    // Comes last, because a notification runs UpdateEnabled, which needs all the actions to exist.
    document_.AddObserver(*this);
}

// The document must still be alive here, so it has to outlive the overlay that owns this object.
SurfaceCommands::~SurfaceCommands() { document_.RemoveObserver(*this); }

QAction* SurfaceCommands::Make(const QString& text, const QKeySequence& shortcut, std::function<void()> run) {
    // Owned by this object, not by a menu, so clearing a menu does not delete it.
    auto* action = new QAction(text, this);
    action->setShortcut(shortcut);
    // Only while the form has the focus: an inspector's edit line keeps
    // its own cut and paste.
    action->setShortcutContext(Qt::WidgetShortcut);
    overlay_.addAction(action);
    connect(action, &QAction::triggered, this, std::move(run));
    return action;
}

// Can be run again at any time: the shared actions survive clear(), and the separators are made
// anew.
void SurfaceCommands::BuildContextMenu() {
    contextMenu_.clear();
    for (QAction* action : {cut_, copy_, paste_, delete_}) contextMenu_.addAction(action);
    contextMenu_.addSeparator();
    QMenu* align = contextMenu_.addMenu(tr("&Align"));
    for (Alignment alignment : kAlignments) align->addAction(align_.at(alignment));
    contextMenu_.addAction(front_);
    contextMenu_.addAction(back_);
    contextMenu_.addSeparator();
    for (QAction* action : extra_) contextMenu_.addAction(action);
    contextMenu_.addAction(properties_);
}

void SurfaceCommands::AddContextEntry(QAction& action) {
    // Only the pointer is kept and used again at each rebuild, so the action must outlive this
    // object's use of it. The menu is rebuilt to keep Properties last.
    extra_.push_back(&action);
    BuildContextMenu();
}

void SurfaceCommands::AddEditEntries(QMenu& menu) {
    for (QAction* action : {cut_, copy_, paste_, duplicate_, delete_}) menu.addAction(action);
    menu.addSeparator();
    menu.addAction(selectAll_);
}

void SurfaceCommands::AddFormatEntries(QMenu& menu) {
    for (Alignment alignment : kAlignments) {
        // Splits the list in two before SameWidth; this relies on the order of kAlignments.
        if (alignment == Alignment::SameWidth) menu.addSeparator();
        menu.addAction(align_.at(alignment));
    }
    menu.addSeparator();
    menu.addAction(front_);
    menu.addAction(back_);
}

void SurfaceCommands::DesignChanged(const DesignChange& change) {
    if (change.Has(DesignAspect::Selection) || change.Has(DesignAspect::Components) || change.Has(DesignAspect::Form))
        UpdateEnabled();
}

void SurfaceCommands::UpdateEnabled() {
    const std::size_t selected = document_.SelectedControls().size();
    // Icons are cut, copied and deleted as controls are, but have no stacking order.
    const bool anySelected = !document_.SelectedComponents().empty();
    for (QAction* action : {cut_, copy_, duplicate_, delete_}) action->setEnabled(anySelected);
    for (QAction* action : {front_, back_}) action->setEnabled(selected > 0);
    for (auto& [alignment, action] : align_) action->setEnabled(selected > 1);
    selectAll_->setEnabled(!document_.Form().Components().empty());
}

void SurfaceCommands::Copy() {
    const std::string text = document_.SelectionText();
    // An empty text leaves the clipboard's content as it was.
    if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void SurfaceCommands::Cut() {
    const std::string text = document_.Cut();
    if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void SurfaceCommands::Paste() {
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    try {
        // Text another generation wrote is offered without what this one
        // lacks, as opening its file is.
        const std::vector<hostshared::DroppedProperty> lost = document_.PasteLeavesOut(text);
        if (!lost.empty() && !prompts_.AskPasteLeavingOut(overlay_.window(), LostLines(lost))) return;
        document_.Paste(text, document_.PasteTarget(), !lost.empty());
    } catch (const vcl::Exception& error) {
        prompts_.Tell(overlay_, QString::fromStdString(error.Message()));
    }
}

void SurfaceCommands::Duplicate() {
    try {
        document_.Duplicate();
    } catch (const vcl::Exception& error) {
        prompts_.Tell(overlay_, QString::fromStdString(error.Message()));
    }
}

void SurfaceCommands::DeleteSelected() {
    const std::vector<vcl::TComponent*> selected = document_.SelectedComponents();
    if (!selected.empty()) document_.Delete(selected);
}

void SurfaceCommands::SelectAll() {
    // The controls of the container that holds the primary one.
    vcl::TComponent& primary = document_.Primary();
    auto* control = dynamic_cast<vcl::TControl*>(&primary);
    const vcl::TWinControl& container =
        control && control != &document_.Form() && control->GetParent() ? *control->GetParent() : document_.Form();
    std::vector<vcl::TComponent*> members;
    if (control && control != &document_.Form()) members.push_back(control);
    for (vcl::TControl* child : container.Controls())
        if (child != control) members.push_back(child);
    if (&container == &document_.Form())
        for (vcl::TComponent* icon : IconComponents(document_.Form())) members.push_back(icon);
    document_.Select(members);
}

void SurfaceCommands::Align(Alignment alignment) { document_.Align(alignment); }

void SurfaceCommands::BringToFront() {
    // Acts on the primary control alone, even when several are selected, and does nothing when the
    // primary is the form or not a control.
    if (auto* control = dynamic_cast<vcl::TControl*>(&document_.Primary()); control && control != &document_.Form())
        document_.BringToFront(*control);
}

void SurfaceCommands::SendToBack() {
    if (auto* control = dynamic_cast<vcl::TControl*>(&document_.Primary()); control && control != &document_.Form())
        document_.SendToBack(*control);
}

}  // namespace formdesigner
