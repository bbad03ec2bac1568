#include "StandardPeers.h"

#include <QVBoxLayout>
#include <algorithm>

#include "vclqt/PeerSet.h"
#include "vclqt/TextPositions.h"

namespace vclqt {
namespace {
constexpr char kMark = '&';
// What these controls show beside their enabled state and bounds: a
// caption, and a check mark, a default button's look or an alignment.
constexpr vcl::Aspects kOwnAspects = vcl::Aspect::Text | vcl::Aspect::Look;
// A label shows what of its caption fits in its bounds.
constexpr vcl::Aspects kCaptionAspects = kOwnAspects | vcl::Aspect::Bounds;

void AppendEscaped(std::string& markup, char c) {
    switch (c) {
        case '<': markup += "&lt;"; break;
        case '>': markup += "&gt;"; break;
        case '&': markup += "&amp;"; break;
        case '"': markup += "&quot;"; break;
        default: markup.push_back(c);
    }
}

// The bytes of the UTF-8 character that begins at `at`.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    std::size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) ++length;
    return length;
}

// The whole character (UTF-8) that the caption's first mark marks; empty
// for none.
std::string_view MarkedCharacter(std::string_view caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != kMark) continue;
        ++i;
        if (caption[i] != kMark) return caption.substr(i, CharacterLength(caption, i));
    }
    return {};
}

Qt::Alignment AlignmentOf(vcl::TAlignment alignment) {
    switch (alignment) {
        case vcl::taRightJustify: return Qt::AlignRight | Qt::AlignTop;
        case vcl::taCenter: return Qt::AlignHCenter | Qt::AlignTop;
        case vcl::taLeftJustify: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

void SetMarkup(QLabel& label, const QString& markup) {
    if (label.text() != markup) label.setText(markup);
}

// What of a caption a label widget of the control's bounds shows: Qt's
// layout of a caption costs what its length costs, seen or not, and the part
// beyond the bounds is never seen, since Qt aligns a line wider than the
// label, and a text taller than it, at their start whatever the alignment.
QString FittedCaption(const QLabel& label, std::string_view caption, const vcl::TControl& control) {
    const QSize size(std::clamp(control.Width(), 0, kCoordinateLimit), std::clamp(control.Height(), 0, kCoordinateLimit));
    return CaptionMarkup(caption, RoomOf(label, size));
}

void ShowCaption(QLabel& label, std::string_view caption, const vcl::TControl& control) {
    SetMarkup(label, FittedCaption(label, caption, control));
}

// Qt tells assistive technology the shortcut of a label's buddy ("Alt+Q")
// from the label's text, by Qt's own mark; a caption drawn as rich text
// marks its letter with <u>, so the text carries Qt's mark too, in a
// comment that draws nothing.
QString AcceleratorComment(std::string_view caption) {
    const std::string_view marked = MarkedCharacter(caption);
    if (marked.empty()) return {};
    return QStringLiteral("<!--&") + ToQt(marked) + QStringLiteral("-->");
}

// A button's caption is Qt's own mnemonic text, which marks its
// accelerator the same way.
void SetButtonText(QAbstractButton& button, std::string_view caption) {
    const QString text = ToQt(caption);
    if (button.text() != text) button.setText(text);
}
}  // namespace

CaptionRoom RoomOf(const QWidget& widget, QSize size) {
    // One more line and column than whole ones fit, for the one cut at the
    // edge, and one for a frame's margin rounding.
    const int lineSpacing = std::max(1, widget.fontMetrics().lineSpacing());
    return {static_cast<std::size_t>(size.height() / lineSpacing + 2), static_cast<std::size_t>(size.width() + 2)};
}

QString CaptionMarkup(std::string_view caption, const CaptionRoom& room) {
    std::string markup = "<span style=\"white-space:pre\">";
    bool underlined = false;
    std::size_t line = 0;
    std::size_t column = 0;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        bool marked = false;
        if (caption[i] == kMark) {
            if (i + 1 == caption.size()) break;  // a mark with nothing to mark
            ++i;
            marked = caption[i] != kMark && !underlined;
        }
        underlined = underlined || marked;
        const std::size_t length = CharacterLength(caption, i);
        if (caption[i] == '\n') {
            if (++line < room.lines) markup += '\n';
            column = 0;
        } else if (line < room.lines && column++ < room.columns) {
            if (marked) markup += "<u>";
            for (std::size_t k = 0; k < length; ++k) AppendEscaped(markup, caption[i + k]);
            if (marked) markup += "</u>";
        }
        i += length - 1;
    }
    markup += "</span>";
    return ToQt(markup);
}

LabelPeer::LabelPeer(vcl::TLabel& label, PeerSite& site, QWidget& parent) : ControlPeer(label, site), label_(label) {
    widget_ = new QLabel(&parent);
    widget_->setTextFormat(Qt::RichText);
    widget_->setFocusPolicy(Qt::NoFocus);
    SetWidget(widget_);
}

void LabelPeer::ShowOwnState(vcl::Aspects aspects) {
    if (!aspects.HasAny(kCaptionAspects)) return;
    const Qt::Alignment alignment = AlignmentOf(label_.GetAlignment());
    if (widget_->alignment() != alignment) widget_->setAlignment(alignment);
    SetMarkup(*widget_, AcceleratorComment(label_.TextView()) + FittedCaption(*widget_, label_.TextView(), label_));
}

void LabelPeer::ShowReferences(const PeerSet& peers) {
    // The buddy tells assistive tools what the label names; the window, not
    // Qt's shortcut, acts on the accelerator.
    vcl::TWinControl* target = label_.GetFocusControl();
    ControlPeer* peer = target ? peers.Find(*target) : nullptr;
    QWidget* buddy = peer ? &peer->KeyTarget() : nullptr;
    if (widget_->buddy() != buddy) widget_->setBuddy(buddy);
}

ButtonPeer::ButtonPeer(vcl::TButton& button, PeerSite& site, QWidget& parent)
    : ControlPeer(button, site), button_(button) {
    widget_ = new QPushButton(&parent);
    // The host decides which button is the default and what Enter does.
    widget_->setAutoDefault(false);
    widget_->setFocusPolicy(Qt::TabFocus);
    SetWidget(widget_);
    connect(widget_, &QPushButton::clicked, this, [this] { UserClicked(); });
}

void ButtonPeer::ShowOwnState(vcl::Aspects aspects) {
    if (!aspects.HasAny(kOwnAspects)) return;
    SetButtonText(*widget_, button_.TextView());
    if (widget_->isDefault() != button_.GetDefault()) widget_->setDefault(button_.GetDefault());
}

CheckBoxPeer::CheckBoxPeer(vcl::TCheckBox& checkBox, PeerSite& site, QWidget& parent)
    : ControlPeer(checkBox, site), checkBox_(checkBox) {
    widget_ = new QCheckBox(&parent);
    widget_->setFocusPolicy(Qt::TabFocus);
    SetWidget(widget_);
    // Qt has turned its own mark over by now; the control decides, and the
    // peer shows what it decided at the end of the click.
    connect(widget_, &QCheckBox::clicked, this, [this] { UserClicked(); });
}

void CheckBoxPeer::ShowOwnState(vcl::Aspects aspects) {
    if (!aspects.HasAny(kOwnAspects)) return;
    SetButtonText(*widget_, checkBox_.TextView());
    if (widget_->isChecked() != checkBox_.GetChecked()) widget_->setChecked(checkBox_.GetChecked());
}

GroupBoxPeer::GroupBoxPeer(vcl::TGroupBox& groupBox, PeerSite& site, QWidget& parent) : ControlPeer(groupBox, site) {
    widget_ = new QGroupBox(&parent);
    widget_->setFocusPolicy(Qt::NoFocus);
    SetWidget(widget_);
}

void GroupBoxPeer::ShowOwnState(vcl::Aspects aspects) {
    if (!aspects.HasAny(kOwnAspects)) return;
    // The frame's title marks its accelerator as a button's caption does.
    const QString title = ToQt(Control().TextView());
    if (widget_->title() != title) widget_->setTitle(title);
}

PanelPeer::PanelPeer(vcl::TPanel& panel, PeerSite& site, QWidget& parent) : ControlPeer(panel, site) {
    widget_ = new QFrame(&parent);
    widget_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    widget_->setFocusPolicy(Qt::NoFocus);
    // The caption fills the panel behind the controls placed in it, which
    // are made later and so lie above it.
    auto* layout = new QVBoxLayout(widget_);
    caption_ = new QLabel(widget_);
    caption_->setTextFormat(Qt::RichText);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(caption_);
    SetWidget(widget_);
}

void PanelPeer::ShowOwnState(vcl::Aspects aspects) {
    if (aspects.HasAny(kCaptionAspects)) ShowCaption(*caption_, Control().TextView(), Control());
}

}  // namespace vclqt
