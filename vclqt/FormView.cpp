#include "vclqt/FormView.h"

#include <QApplication>
#include <iostream>
#include <set>

#include "vcl/rtl/Exception.h"

namespace vclqt {
namespace {
void CollectBoxes(const vcl::TComponent& owner, std::vector<vcl::TCustomComboBox*>& boxes) {
    for (vcl::TComponent* component : owner.Components()) {
        if (auto* box = dynamic_cast<vcl::TCustomComboBox*>(component)) boxes.push_back(box);
        CollectBoxes(*component, boxes);
    }
}

bool Holds(const QWidget& root, const QWidget* widget) {
    return widget && (widget == &root || root.isAncestorOf(widget));
}
}  // namespace

FormView::FormView(QWidget& surface) : surface_(surface), mirror_(*this), focus_(*this) {
    // A click on the form outside its controls takes the focus to the form.
    surface_.setFocusPolicy(Qt::ClickFocus);
}

FormView::~FormView() {
    FocusBridge::Suspended quiet(focus_);
    form_ = nullptr;
    peers_.clear();
}

void FormView::Bind(vcl::TForm* form) {
    if (form == form_) return;
    {
        FocusBridge::Suspended quiet(focus_);
        for (auto& entry : peers_) Retire(std::move(entry.second));
        peers_.clear();
        peerStyles_.clear();
    }
    form_ = form;
    Reconcile();
}

std::vector<vcl::TCustomComboBox*> FormView::FormControls() const {
    std::vector<vcl::TCustomComboBox*> boxes;
    if (form_) CollectBoxes(*form_, boxes);
    return boxes;
}

void FormView::Reconcile() {
    if (!form_) return;
    // Qt moves the keyboard focus on its own when a focused widget is
    // disabled, hidden or replaced; none of that is the user's.
    FocusBridge::Suspended quiet(focus_);
    const std::vector<vcl::TCustomComboBox*> boxes = FormControls();
    const std::set<const vcl::TControl*> live(boxes.begin(), boxes.end());
    bool orderChanged = false;
    for (auto entry = peers_.begin(); entry != peers_.end();) {
        if (live.contains(entry->first)) {
            ++entry;
            continue;
        }
        peerStyles_.erase(entry->first);
        Retire(std::move(entry->second));
        entry = peers_.erase(entry);
    }
    for (vcl::TCustomComboBox* box : boxes) {
        auto found = peers_.find(box);
        if (found == peers_.end()) {
            auto peer = MakePeer(*box, *this, surface_);
            peer->Widget().show();
            peers_.emplace(box, std::move(peer));
            peerStyles_[box] = box->GetStyle();
            orderChanged = true;
        } else if (peerStyles_[box] != box->GetStyle()) {
            Restyle(*box);
            orderChanged = true;
        } else {
            found->second->ShowState();
        }
    }
    QSize extent(form_->Width(), form_->Height());
    QWidget* previous = nullptr;
    for (vcl::TCustomComboBox* box : boxes) {
        QWidget& widget = peers_.at(box)->Widget();
        extent = extent.expandedTo(QSize(widget.geometry().right() + 1, widget.geometry().bottom() + 1));
        if (orderChanged && previous) QWidget::setTabOrder(previous, &widget);
        previous = &widget;
    }
    if (surface_.minimumSize() != extent) surface_.setMinimumSize(extent);
    if (!KeyboardFollowsHost()) FollowHostFocusLater();
}

bool FormView::KeyboardFollowsHost() const {
    const std::optional<vcl::TWinControl*> has = ControlAt(QApplication::focusWidget());
    return has && *has == form_->ActiveControl();
}

ControlPeer* FormView::PeerOf(const vcl::TControl& control) const {
    auto found = peers_.find(&control);
    return found == peers_.end() ? nullptr : found->second.get();
}

std::optional<vcl::TWinControl*> FormView::ControlAt(const QWidget* widget) const {
    for (const auto& [control, peer] : peers_)
        if (Holds(peer->Widget(), widget)) return &peer->Box();
    if (Holds(surface_, widget)) return nullptr;
    return std::nullopt;
}

void FormView::Restyle(vcl::TCustomComboBox& box) {
    auto found = peers_.find(&box);
    if (found == peers_.end()) return;
    FocusBridge::Suspended quiet(focus_);
    const bool hadFocus = Holds(found->second->Widget(), QApplication::focusWidget());
    auto fresh = MakePeer(box, *this, surface_);
    fresh->Widget().show();
    if (hadFocus) fresh->KeyTarget().setFocus(Qt::OtherFocusReason);
    Retire(std::move(found->second));
    found->second = std::move(fresh);
    peerStyles_[&box] = box.GetStyle();
}

void FormView::Retire(std::unique_ptr<ControlPeer> peer) {
    if (!peer) return;
    // The peer may be in the middle of telling the host about the user's
    // hand (a Change that switched the style): it goes once that is over.
    FocusBridge::Suspended quiet(focus_);
    QWidget& widget = peer->Widget();
    Silence(widget);
    widget.hide();
    peer.release()->deleteLater();
}

void FormView::RunUserOperation(const std::function<void()>& operation) {
    ++depth_;
    try {
        operation();
    } catch (...) {
        ReportError(std::current_exception());
    }
    --depth_;
    // The control may have corrected the text inside Change, and its
    // handlers may have changed other controls: every peer shows the end.
    Reconcile();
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
        std::cerr << "error " << raised.ClassName() << ": " << raised.Message() << '\n';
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
    vcl::TWinControl* active = form_->ActiveControl();
    QWidget* wanted = &surface_;
    if (active)
        if (ControlPeer* peer = PeerOf(*active)) wanted = &peer->KeyTarget();
    FocusBridge::Suspended quiet(focus_);
    wanted->setFocus(Qt::OtherFocusReason);
}

void FormView::FollowHostFocusLater() {
    if (followQueued_) return;
    followQueued_ = true;
    QMetaObject::invokeMethod(&context_, [this] { FollowHostFocus(); }, Qt::QueuedConnection);
}

}  // namespace vclqt
