#include "PropertyEditors.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "PropertyEditing.h"
#include "quelt/hostshared/ValueText.h"
#include "vclqt/TextPositions.h"

namespace formdesigner {
namespace {
using vclqt::ToQt;
std::string FromQt(const QString& text) { return text.toUtf8().toStdString(); }

// Keeps the text last shown, because editingFinished also comes when the user leaves the line
// untouched. Until ShowText brings the new value, finishing again with the same text commits it
// again.
class LineEditor final : public PropertyEditor {
public:
    explicit LineEditor(Commit commit) : line_(new QLineEdit) {
        line_->setFrame(false);
        // QLineEdit otherwise cuts texts at 32767 characters. A longer value would then differ
        // from shown_, and merely leaving the line would commit the shortened text.
        line_->setMaxLength(std::numeric_limits<int>::max());
        QObject::connect(line_, &QLineEdit::editingFinished, Context(), [this, commit] {
            // Return and leaving the line both finish; only a change commits.
            const std::string entered = FromQt(line_->text());
            if (entered != shown_) commit(entered);
        });
    }
    QWidget* Widget() const override { return line_; }
    void ShowText(const std::string& text) override {
        shown_ = text;
        QSignalBlocker blocked(line_);
        line_->setText(ToQt(text));
    }

private:
    QLineEdit* line_;
    std::string shown_;
};

// Lists that open over their current item invite a pick of the item next to
// it when the user only meant to look; the inspector's open below the line,
// or above it where the screen has no room below.
class DropBelowCombo final : public QComboBox {
public:
    void showPopup() override {
        // The base class opens and sizes the popup first; only then is its height known for the
        // choice of place.
        QComboBox::showPopup();
        QWidget* popup = view()->window();
        const QRect screen = this->screen()->availableGeometry();
        const int below = mapToGlobal(QPoint(0, height())).y();
        const int above = mapToGlobal(QPoint(0, 0)).y() - popup->height();
        // QRect::bottom() is the last row inside, hence the + 1. On a screen with rows 0 to 1079,
        // a line from 976 to 1000 and a popup 200 high, below would end at 1200, past 1080, so the
        // popup opens at 776. Where neither side has room it stays below.
        popup->move(popup->x(), below + popup->height() <= screen.bottom() + 1 || above < screen.top() ? below : above);
    }
};

// A list of choices showing a value: filled anew when the choices or the
// value change, the value an item of its own when no choice names it (a
// list whose line takes no typing).
class ShownChoices {
public:
    // The combo is held by reference and must outlive this object; the choices are copied. The
    // first fill runs with an empty value, so a list without typing starts with an empty item
    // until ShowText is called.
    ShownChoices(QComboBox& combo, const std::vector<std::string>& choices) : combo_(combo), choices_(choices) {
        Fill();
    }
    const std::string& Shown() const { return shown_; }
    void ShowText(const std::string& text) {
        shown_ = text;
        Fill();
    }
    void Offer(const std::vector<std::string>& choices) {
        choices_ = choices;
        Fill();
    }

private:
    void Fill() {
        QSignalBlocker blocked(&combo_);
        // lineEdit() is null for a combo without typing, which QSignalBlocker accepts.
        QSignalBlocker blockedLine(combo_.lineEdit());
        combo_.clear();
        for (const std::string& choice : choices_) combo_.addItem(ToQt(choice));
        int index = combo_.findText(ToQt(shown_));
        // With the choices A and B and the value C, C is added as item 2 and selected; the next
        // Fill clears it away with the rest. An editable combo keeps index -1 here and shows the
        // value in its line alone.
        if (index < 0 && !combo_.isEditable()) {
            combo_.addItem(ToQt(shown_));
            index = combo_.count() - 1;
        }
        combo_.setCurrentIndex(index);
        // Comes last because setting the index rewrites the line too, to an empty text for -1.
        if (combo_.isEditable()) combo_.setEditText(ToQt(shown_));
    }

    QComboBox& combo_;
    std::vector<std::string> choices_;
    std::string shown_;
};

class ChoiceEditor final : public PropertyEditor {
public:
    ChoiceEditor(const std::vector<std::string>& choices, Commit commit)
        : combo_(new DropBelowCombo), shown_(*combo_, choices) {
        // activated comes from the user's picks only, not from Fill. Picking the item already
        // shown commits as well, unlike in EditableList.
        QObject::connect(combo_, &QComboBox::activated, Context(),
                         [this, commit](int index) { commit(FromQt(combo_->itemText(index))); });
    }
    QWidget* Widget() const override { return combo_; }
    void ShowText(const std::string& text) override { shown_.ShowText(text); }
    void Offer(const std::vector<std::string>& choices) override { shown_.Offer(choices); }

private:
    QComboBox* combo_;
    ShownChoices shown_;
};

// A list whose line also takes a text typed: a pick or a text entered that
// differs from the value shown commits.
class EditableList {
public:
    // The handlers capture this, so the list has to stay at its address while they are connected.
    // The context is the editor's, which ends the connections even if the widget lives on.
    EditableList(QWidget* parent, const std::vector<std::string>& choices, QObject* context,
                 const PropertyEditor::Commit& commit)
        : combo_(Editable(new DropBelowCombo, parent)), shown_(*combo_, choices) {
        QObject::connect(combo_, &QComboBox::activated, context, [this, commit](int index) {
            const std::string text = FromQt(combo_->itemText(index));
            if (text != shown_.Shown()) commit(text);
        });
        // A pick followed by leaving the line raises both signals; once the picked value has been
        // shown, the second finds no difference and commits nothing.
        QObject::connect(combo_->lineEdit(), &QLineEdit::editingFinished, context, [this, commit] {
            const std::string text = FromQt(combo_->currentText());
            if (text != shown_.Shown()) commit(text);
        });
    }
    QComboBox* Combo() const { return combo_; }
    const std::string& Shown() const { return shown_.Shown(); }
    void ShowText(const std::string& text) { shown_.ShowText(text); }
    void Offer(const std::vector<std::string>& choices) { shown_.Offer(choices); }

private:
    // Runs before shown_ is built, since setEditable() creates the line edit that Fill and the
    // constructor use. NoInsert keeps Return from adding the typed text to the choices.
    static QComboBox* Editable(QComboBox* combo, QWidget* parent) {
        combo->setParent(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        return combo;
    }

    QComboBox* combo_;
    ShownChoices shown_;
};

// The form's methods that fit the event, or a new handler's name typed; or
// any other list of names that takes one typed.
class HandlerEditor final : public PropertyEditor {
public:
    HandlerEditor(const std::vector<std::string>& choices, Commit commit)
        : list_(nullptr, choices, Context(), commit) {}
    QWidget* Widget() const override { return list_.Combo(); }
    void ShowText(const std::string& text) override { list_.ShowText(text); }
    void Offer(const std::vector<std::string>& choices) override { list_.Offer(choices); }

private:
    EditableList list_;
};

// Names of colours to choose, any other value typed as 0x and eight hex
// digits, or picked in the colour dialog.
class ColorEditor final : public PropertyEditor {
public:
    ColorEditor(const vcl::PropertyInfo& property, const std::vector<std::string>& names, Commit commit)
        : box_(new QWidget), list_(box_, names, Context(), commit) {
        auto* layout = new QHBoxLayout(box_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(list_.Combo(), 1);
        auto* pick = new QToolButton(box_);
        pick->setText("...");
        pick->setToolTip(QObject::tr("Choose a colour"));
        layout->addWidget(pick);
        // The property is captured by reference and must outlive the editor.
        QObject::connect(pick, &QToolButton::clicked, Context(), [this, &property, commit] {
            // A shown text that does not read as a value leaves this initial colour, so the dialog
            // opens all the same.
            Rgb rgb{};
            try {
                rgb = ColorValueToRgb(std::get<std::int64_t>(ValueFromEditorText(property, list_.Shown())));
            } catch (const PropertyInputError&) {
            }
            const QColor chosen = QColorDialog::getColor(QColor(rgb.red, rgb.green, rgb.blue), box_);
            // Cancelling the dialog returns an invalid colour, and nothing is committed.
            if (!chosen.isValid()) return;
            // The colour goes out as editor text, the same way as a typed one, and without a
            // comparison with the value shown.
            commit(EditorText(property, RgbToColorValue({chosen.red(), chosen.green(), chosen.blue()})));
        });
    }
    QWidget* Widget() const override { return box_; }
    // Offer is not overridden, so the names stay those given at construction.
    void ShowText(const std::string& text) override { list_.ShowText(text); }

private:
    QWidget* box_;
    EditableList list_;
};

// The button shows only the number of items; the texts are edited in a modal dialog that starts
// from shown_.
class TextListEditor final : public PropertyEditor {
public:
    TextListEditor(const vcl::PropertyInfo& property, Commit commit) : button_(new QToolButton) {
        button_->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        QObject::connect(button_, &QToolButton::clicked, Context(), [this, &property, commit] {
            QDialog dialog(button_);
            dialog.setWindowTitle(QString::fromUtf8(property.Name().data(), property.Name().size()));
            auto* layout = new QVBoxLayout(&dialog);
            auto* lines = new QPlainTextEdit(&dialog);
            lines->setPlainText(ToQt(shown_));
            layout->addWidget(lines);
            auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
            QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
            QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
            layout->addWidget(buttons);
            // OK commits even when the lines are unchanged; Cancel drops the edits.
            if (dialog.exec() == QDialog::Accepted) commit(FromQt(lines->toPlainText()));
        });
    }
    QWidget* Widget() const override { return button_; }
    void ShowText(const std::string& text) override {
        shown_ = text;
        // Line breaks are counted, each item being taken to end in one: "a\nb\n" gives 2, an empty
        // text 0.
        const auto count = std::count(text.begin(), text.end(), '\n');
        button_->setText(QObject::tr("(%n item(s))...", nullptr, static_cast<int>(count)));
    }

private:
    QToolButton* button_;
    std::string shown_;
};

// Takes no commit function, so nothing can be written through it.
class ReadOnlyEditor final : public PropertyEditor {
public:
    ReadOnlyEditor() : label_(new QLabel) { label_->setEnabled(false); }
    QWidget* Widget() const override { return label_; }
    void ShowText(const std::string& text) override { label_->setText(ToQt(text)); }

private:
    QLabel* label_;
};
}  // namespace

std::unique_ptr<PropertyEditor> MakeNameEditor(const std::vector<std::string>& choices, PropertyEditor::Commit commit) {
    return std::make_unique<HandlerEditor>(choices, std::move(commit));
}

std::unique_ptr<PropertyEditor> MakePropertyEditor(const vcl::PropertyInfo& property,
                                                   const std::vector<std::string>& choices,
                                                   PropertyEditor::Commit commit) {
    // Asked before the kind, so a read-only property gets the label whatever its kind.
    if (property.ReadOnly()) return std::make_unique<ReadOnlyEditor>();
    using hostshared::InspectorEditor;
    switch (hostshared::SpellingOf(property.Kind()).inspectorEditor) {
        case InspectorEditor::Choice: return std::make_unique<ChoiceEditor>(choices, std::move(commit));
        case InspectorEditor::ChoiceOrName: return std::make_unique<HandlerEditor>(choices, std::move(commit));
        case InspectorEditor::Color: return std::make_unique<ColorEditor>(property, choices, std::move(commit));
        case InspectorEditor::Lines: return std::make_unique<TextListEditor>(property, std::move(commit));
        // Leaves the switch for the line editor below, which also serves a value that no case
        // names.
        case InspectorEditor::Line: break;
    }
    return std::make_unique<LineEditor>(std::move(commit));
}

}  // namespace formdesigner
