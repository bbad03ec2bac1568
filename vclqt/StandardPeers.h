#pragma once
// The peers of the standard controls that sit beside the boxes: labels,
// push buttons, check boxes, group boxes and panels.
//
// A click on a button or a check box goes through the dialog's rules (the
// focus moves first, and the click happens only if it arrived), never
// through Qt's own handling: the buttons take no focus from a mouse press,
// and no Qt default or shortcut acts (the window takes Enter, Escape and
// Alt with a letter before any widget does).

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cstdint>
#include <string_view>

#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/Containers.h"
#include "vcl/controls/Label.h"
#include "vclqt/ControlPeer.h"

namespace vclqt {

// How much of a caption a widget shows: its first `lines` lines, and of
// each its first `columns` characters.
struct CaptionRoom {
    std::size_t lines = SIZE_MAX;
    std::size_t columns = SIZE_MAX;
};

// The room of a widget of this font and size: no shown character is
// narrower than a pixel, and no line lower than the font's line spacing.
CaptionRoom RoomOf(const QWidget& widget, QSize size);

// A caption with its accelerator underlined, as rich text: "&&" is a
// literal "&", and only the first mark underlines. Only what fits in
// `room` is written, so that Qt lays out no more than can be seen of a
// caption of any length.
QString CaptionMarkup(std::string_view caption, const CaptionRoom& room = {});

class LabelPeer final : public ControlPeer {
public:
    LabelPeer(vcl::TLabel& label, PeerSite& site, QWidget& parent);
    void ShowReferences(const PeerSet& peers) override;

private:
    void ShowOwnState(vcl::Aspects aspects) override;

    vcl::TLabel& label_;
    QLabel* widget_;

};

class ButtonPeer final : public ControlPeer {
public:
    ButtonPeer(vcl::TButton& button, PeerSite& site, QWidget& parent);

private:
    void ShowOwnState(vcl::Aspects aspects) override;

    vcl::TButton& button_;
    QPushButton* widget_;
};

class CheckBoxPeer final : public ControlPeer {
public:
    CheckBoxPeer(vcl::TCheckBox& checkBox, PeerSite& site, QWidget& parent);

private:
    void ShowOwnState(vcl::Aspects aspects) override;

    vcl::TCheckBox& checkBox_;
    QCheckBox* widget_;
};

class GroupBoxPeer final : public ControlPeer {
public:
    GroupBoxPeer(vcl::TGroupBox& groupBox, PeerSite& site, QWidget& parent);
    QWidget* ChildArea() const override { return widget_; }

private:
    void ShowOwnState(vcl::Aspects aspects) override;

    QGroupBox* widget_;
};

class PanelPeer final : public ControlPeer {
public:
    PanelPeer(vcl::TPanel& panel, PeerSite& site, QWidget& parent);
    QWidget* ChildArea() const override { return widget_; }

private:
    void ShowOwnState(vcl::Aspects aspects) override;

    QFrame* widget_;
    QLabel* caption_;
};

}  // namespace vclqt
