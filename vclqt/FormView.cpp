#include "vclqt/FormView.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <iostream>

#include "BeepCue.h"
#include "quelt/trace/TraceVocabulary.h"
#include "DialogEvents.h"
#include "vcl/controls/UserInput.h"
#include "vcl/data/DataSet.h"
#include "vclqt/ConflictDialog.h"
#include "vcl/rtl/Exception.h"

namespace vclqt {
namespace {
bool Holds(const QWidget& root, const QWidget* widget) {
    return widget && (widget == &root || root.isAncestorOf(widget));
}

template <class Set>
Set Take(Set& set) {
    Set taken;
    taken.swap(set);
    return taken;
}
}  // namespace

FormView::FormView(QWidget& surface)
    : surface_(surface), peers_(surface, *this, PeerFocus::Takes), mirror_(*this), focus_(*this) {
    // A click on the form outside its controls takes the focus to the form
    // (DialogEvents), not one on a control that takes none.
    surface_.setFocusPolicy(Qt::NoFocus);
    events_ = std::make_unique<DialogEvents>(
        surface_, [this] { return form_; },
        [this](const QWidget* widget) { return peers_.ControlOf(widget) != nullptr; }, [this] { UserClickedInto(nullptr, surface_); },
        [this](const std::function<void(vcl::TForm&)>& operation) {
            if (!form_) return;
            vcl::TForm& form = *form_;
            RunOperation(&form, [&] { operation(form); });
        });
}

FormView::~FormView() {
    // The peers go with the set, at once: no event of theirs is running.
    FocusBridge::Suspended quiet(focus_);
    events_.reset();
    form_ = nullptr;
}

void FormView::Bind(vcl::TForm* form) {
    if (form == form_) return;
    Unbind();
    form_ = form;
    mirror_.Follow(form);
    Reconcile();
}

void FormView::Unbind() {
    FocusBridge::Suspended quiet(focus_);
    peers_.RetireAll();
    form_ = nullptr;
    mirror_.Follow(nullptr);
    mirror_.Marks().Clear();
    created_.clear();
    unlinked_.clear();
}

void FormView::Reconcile() {
    if (!form_) return;
    // Qt moves the keyboard focus on its own when a focused widget is
    // disabled, hidden or replaced; none of that is the user's.
    FocusBridge::Suspended quiet(focus_);
    mirror_.Marks().Clear();
    created_.clear();
    const std::vector<vcl::TControl*> controls = CollectControls(*form_);
    if (peers_.UpdateAll(controls)) relinkAll_ = true;
    Layout(controls);
    if (!KeyboardFollowsHost()) FollowHostFocusLater();
}

void FormView::Refresh() {
    if (!form_) return;
    FocusBridge::Suspended quiet(focus_);
    for (const vcl::TControl* control : Take(created_)) {
        // Made in the form, and complete by now (one made and gone again
        // has left the list).
        auto* made = const_cast<vcl::TControl*>(control);
        if (vcl::OwningForm(*made) != form_ || PeerOf(*made)) continue;
        // Its peer reads all of its state now: what it was told before is
        // in there.
        mirror_.Marks().Take(*made);
        if (!peers_.Update(*made)) continue;
        unlinked_.insert(made);
        layoutChanged_ = true;
    }
    UpdateChanged();
    if (!KeyboardFollowsHost()) FollowHostFocusLater();
}

void FormView::UpdateChanged() {
    FocusBridge::Suspended quiet(focus_);
    for (const auto& [control, aspects] : mirror_.Marks().TakeAll())
        if (ControlPeer* peer = PeerOf(*control))
            if (peers_.Update(peer->Control(), aspects)) {
                unlinked_.insert(control);
                layoutChanged_ = true;
            }
    if (layoutChanged_) Layout();
}

void FormView::ShowChangedNow(vcl::TControl& box) {
    const vcl::Aspects aspects = mirror_.Marks().Take(box);
    if (aspects.Empty()) return;
    ControlPeer* peer = PeerOf(box);
    if (!peer) return;
    FocusBridge::Suspended quiet(focus_);
    if (peers_.Update(box, aspects)) {
        unlinked_.insert(&box);
        layoutChanged_ = true;
    }
}

void FormView::Layout() { Layout(CollectControls(*form_)); }

void FormView::Layout(const std::vector<vcl::TControl*>& controls) {
    layoutChanged_ = false;
    // The surface grows to hold what a screen can show, no further.
    QSize extent(std::clamp(form_->Width(), 0, kCoordinateLimit), std::clamp(form_->Height(), 0, kCoordinateLimit));
    // A new widget comes last in Qt's focus chain: it is linked in after the
    // widget of the control before it, and the rest of the chain stays.
    bool relinkAll = std::exchange(relinkAll_, false);
    const std::unordered_set<const vcl::TControl*> unlinked = Take(unlinked_);
    QWidget* previous = nullptr;
    for (vcl::TControl* control : controls) {
        ControlPeer* peer = PeerOf(*control);
        if (!peer) continue;
        QWidget& widget = peer->Widget();
        // A control inside a container lies within the container's bounds.
        const vcl::TWinControl* parent = control->GetParent();
        if (!parent || parent == form_)
            extent = extent.expandedTo(QSize(widget.geometry().right() + 1, widget.geometry().bottom() + 1));
        if (widget.focusPolicy() == Qt::NoFocus && !widget.focusProxy()) continue;
        const bool fresh = unlinked.contains(control);
        // A new first widget has nothing to follow: the chain is made anew.
        if (fresh && !previous) relinkAll = true;
        // Qt orders only widgets that take the focus: a compound peer's
        // stop is the widget its focus goes to.
        QWidget* stop = widget.focusProxy() ? widget.focusProxy() : &widget;
        if (previous && (relinkAll || fresh)) QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
    extent = extent.boundedTo(QSize(kCoordinateLimit, kCoordinateLimit));
    if (surface_.minimumSize() != extent) surface_.setMinimumSize(extent);
    FitOwnWindow(extent);
}

void FormView::FitOwnWindow(QSize extent) {
    // A surface that is a window of its own (a plain widget the program
    // shows) is as large as its form, until the user gives it another size.
    if (!surface_.isWindow()) return;
    if (surface_.testAttribute(Qt::WA_Resized) && surface_.size() != sizedByView_) return;
    surface_.resize(extent);
    sizedByView_ = extent;
}

void FormView::RefreshLater() {
    if (refreshQueued_) return;
    refreshQueued_ = true;
    QMetaObject::invokeMethod(
        &context_,
        [this] {
            refreshQueued_ = false;
            Refresh();
        },
        Qt::QueuedConnection);
}

void FormView::Changed(vcl::TControl& control, vcl::Aspects aspects) {
    using vcl::Aspect;
    if (&control == form_) {
        layoutChanged_ = true;
    } else if (!PeerOf(control)) {
        return;
    } else if (aspects.Has(Aspect::Style)) {
        // The widget of the old style goes at once: a handler's input next
        // goes to the new one.
        FocusBridge::Suspended quiet(focus_);
        peers_.Restyle(static_cast<vcl::TCustomComboBox&>(control));
        unlinked_.insert(&control);
        layoutChanged_ = true;
    } else {
        layoutChanged_ = layoutChanged_ || aspects.HasAny(Aspect::Bounds | Aspect::Parent);
    }
    // A program's call outside any operation is an operation of its own.
    if (depth_ == 0) UpdateChanged();
}

void FormView::RepaintRequested(vcl::TControl& control) {
    // The control asks for a repaint in the middle of its work, often more
    // than once for one keystroke; Qt paints once, when the event is done,
    // what the control holds then.
    if (ControlPeer* peer = PeerOf(control)) peer->Widget().update();
}

void FormView::ControlCreated(vcl::TControl& control) {
    if (!form_) return;
    created_.push_back(&control);
    // Outside an operation the control is complete once its maker's call
    // has returned, after the current event.
    if (depth_ == 0) RefreshLater();
}

void FormView::ControlLeaving(vcl::TControl& control) {
    if (&control == form_) {
        Unbind();
        return;
    }
    std::erase(created_, &control);
    unlinked_.erase(&control);
    if (!PeerOf(control)) return;
    FocusBridge::Suspended quiet(focus_);
    peers_.Retire(control);
    layoutChanged_ = true;
}

void FormView::FormClosed(vcl::TForm& form, vcl::TModalResult result) {
    if (&form == form_ && closedHandler_) closedHandler_(result);
}

std::optional<vcl::TWinControl*> FormView::ControlAt(const QWidget* widget) const {
    if (!form_) return std::nullopt;
    // A label's or a container's widget takes no focus: the form keeps it.
    if (vcl::TControl* control = peers_.ControlOf(widget)) {
        if (PeerOf(*control)->PassesFocusOn(*widget)) return std::nullopt;
        if (auto* windowed = dynamic_cast<vcl::TWinControl*>(control)) return windowed;
    }
    if (Holds(surface_, widget)) return nullptr;
    return std::nullopt;
}

QWidget& FormView::KeyboardHome() const {
    vcl::TWinControl* active = form_->ActiveControl();
    ControlPeer* peer = active ? PeerOf(*active) : nullptr;
    // A disabled control stays the form's active one, but Qt cannot focus
    // its widget: the form's surface holds the keyboard for it, so that the
    // next move into a control is a move Qt reports.
    if (!peer || !peer->KeyTarget().isEnabled()) return surface_;
    return peer->KeyTarget();
}

bool FormView::KeyboardFollowsHost() const {
    const QWidget* focused = QApplication::focusWidget();
    if (focused == &KeyboardHome()) return true;
    const std::optional<vcl::TWinControl*> has = ControlAt(focused);
    return has && *has && *has == form_->ActiveControl();
}

void FormView::UserFocused(vcl::TWinControl* target) {
    if (!form_) return;
    vcl::TForm& form = *form_;
    RunOperation(&form, [&] { vcl::UserInput::Focus(form, target); });
    FollowHostFocusLater();
}

void FormView::UserClickedInto(vcl::TWinControl* control, QWidget& widget) {
    if (!form_) return;
    if (control && QApplication::focusWidget() != &widget) {
        widget.setFocus(Qt::MouseFocusReason);
        return;
    }
    {
        // The form hears of the move once, below.
        FocusBridge::Suspended quiet(focus_);
        widget.setFocus(Qt::MouseFocusReason);
    }
    UserFocused(control);
}

void FormView::RunUserOperation(vcl::TControl& control, const std::function<void()>& operation) {
    // The control the user's hand is on changed without telling: it reads
    // its state with the others at the end.
    mirror_.Marks().Mark(control, kEditedAspects);
    hands_.push_back(&control);
    RunOperation(&control, [&] {
        operation();
        // Inside another control's operation (a handler's input), the widget
        // shows what its control made of the edit before it reports its
        // caret, as it does at the end of an outermost operation.
        if (depth_ > 1) ShowChangedNow(control);
    });
    hands_.pop_back();
}

void FormView::Beeped() {
    QApplication::beep();
    vcl::TControl* beeping = nullptr;
    if (!hands_.empty())
        beeping = hands_.back();
    else if (form_ && surface_.window()->isActiveWindow())
        beeping = form_->ActiveControl();
    ControlPeer* peer = beeping ? PeerOf(*beeping) : nullptr;
    if (!peer) return;
    peer->Alert();
    if (!beepCueOn_) return;
    if (!beepCue_) beepCue_ = new BeepCue(surface_);
    static_cast<BeepCue*>(beepCue_.data())->Flash(peer->Widget());
}

void FormView::RunOperation(vcl::TObject* held, const std::function<void()>& operation) {
    // Whatever moves the focus (a click, Tab, an accelerator, a handler),
    // what the control left does as it loses it (a bound applied) is shown
    // by the end of the outermost operation: its peer may tell of it then.
    // A handler may free the control meanwhile, and retire its peer.
    QPointer<ControlPeer> leaving = depth_ == 0 ? ActivePeer() : nullptr;
    if (leaving) leaving->FocusLeaving();
    {
        // A post that another user's change or delete refuses asks the user
        // here, in the dialog, when the user's own hand is at work; a script
        // that plays input (errors held) chooses with its own commands.
        std::optional<vcl::TConflictResolution> asking;
        if (depth_ == 0 && holding_ == 0)
            asking.emplace([this](vcl::TDataSet& dataSet, const vcl::EUpdateConflict& conflict) {
                return AskAboutConflict(surface_.window(), dataSet, conflict);
            });
        // A handler may free the control under the user's hand; it goes
        // when the operation is over, as it does under a script.
        vcl::OperationGuard alive(held);
        ++depth_;
        try {
            operation();
        } catch (...) {
            ReportError(std::current_exception());
        }
        --depth_;
    }
    if (depth_ == 0) Refresh();
    if (leaving && !leaving->Retired() && ActivePeer() != leaving) leaving->FocusLeft();
}

ControlPeer* FormView::ActivePeer() const {
    vcl::TWinControl* active = form_ ? form_->ActiveControl() : nullptr;
    return active ? PeerOf(*active) : nullptr;
}

void FormView::ReportError(std::exception_ptr error) {
    if (holding_ > 0) {
        if (!held_) held_ = error;
        return;
    }
    if (errorHandler_) {
        errorHandler_(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const vcl::Exception& raised) {
        std::cerr << quelt::trace::ErrorLine(raised.ClassName(), raised.Message()) << '\n';
    } catch (const std::exception& raised) {
        std::cerr << "error: " << raised.what() << '\n';
    } catch (...) {
        std::cerr << "error: unknown\n";
    }
}

void FormView::HeldErrors::RaiseKept() {
    if (std::exception_ptr kept = std::exchange(view_.held_, nullptr)) std::rethrow_exception(kept);
}

void FormView::FollowHostFocus() {
    followQueued_ = false;
    if (!form_) return;
    if (KeyboardFollowsHost()) return;
    FocusBridge::Suspended quiet(focus_);
    // A list left open would keep the keyboard: the focus moves, the list
    // closes.
    ClosePopup();
    KeyboardHome().setFocus(Qt::OtherFocusReason);
}

void FormView::ClosePopup() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

void FormView::FollowHostFocusLater() {
    if (followQueued_) return;
    followQueued_ = true;
    QMetaObject::invokeMethod(&context_, [this] { FollowHostFocus(); }, Qt::QueuedConnection);
}

}  // namespace vclqt
