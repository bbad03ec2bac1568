#pragma once
// What the peers of a combo box share, whatever its style: its text, caret
// and selection, items, item index and colour shown, and the user's edits,
// caret moves and picks handed to the input model.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vclqt/ControlPeer.h"

namespace vclqt {

class EditHistory;

class BoxPeer : public ControlPeer {
public:
    BoxPeer(vcl::TCustomComboBox& box, PeerSite& site);
    ~BoxPeer() override;

    vcl::TCustomComboBox& Box() const { return *box_; }

protected:
    /// Reports the user's edits and caret moves in the edit line to the host.
    void WatchEditLine(QLineEdit& edit);
    /// The user picked list item `index`.
    void Picked(int index);
    /// The text into an edit line, written only when it differs.
    void WriteText(QLineEdit& edit, const QString& text, int start, int length);

    virtual void ShowItemIndex(int index) = 0;
    virtual void ShowTextInWidget(const QString& text, int start, int length) = 0;
    virtual void ShowItemsInWidget(const QStringList& items) = 0;
    /// Focus events of the edit line: the widget's own selection habits do
    /// not reach the control.
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// A bound the box applied as the focus left it is heard once, in words.
    ///@{
    void FocusLeaving() override;
    void FocusLeft() override;
    ///@}

private:
    void ShowOwnState(vcl::Aspects aspects) final;
    void ShowText(const std::string& text, int selStart, int selLength);
    void ShowColor(vcl::TColor color);
    void ShowItems(const vcl::TStrings& items);
    void UserSelected(QLineEdit& edit);
    void UserEdited(QLineEdit& edit, const QString& text);
    void KeepHistory(QLineEdit& edit);

    vcl::TCustomComboBox* box_;
    std::vector<std::string> shownItems_;
    std::optional<vcl::TColor> shownColor_;
    qint64 shownPalette_ = 0;
    std::unique_ptr<EditHistory> history_;
    /// The widget that takes the focus for the edit line and hands its
    /// focus events on (an editable drop-down), if any.
    QWidget* focusForwarder_ = nullptr;
    /// The text and the count of beeps as the focus began to leave.
    std::string textLeft_;
    int alertsLeft_ = 0;
    /// An announcement made as the focus left stands until it comes back.
    bool announcedOnLeaving_ = false;
};

}  // namespace vclqt
