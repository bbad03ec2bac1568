#include "PropertyEditors.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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

class LineEditor final : public PropertyEditor {
public:
    explicit LineEditor(Commit commit) : line_(new QLineEdit) {
        line_->setFrame(false);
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

class ChoiceEditor final : public PropertyEditor {
public:
    ChoiceEditor(const std::vector<std::string>& choices, Commit commit) : combo_(new QComboBox) {
        for (const std::string& choice : choices) combo_->addItem(ToQt(choice));
        QObject::connect(combo_, &QComboBox::activated, Context(),
                         [this, commit](int index) { commit(FromQt(combo_->itemText(index))); });
    }
    QWidget* Widget() const override { return combo_; }
    void ShowText(const std::string& text) override {
        QSignalBlocker blocked(combo_);
        int index = combo_->findText(ToQt(text));
        if (index < 0) {
            combo_->addItem(ToQt(text));
            index = combo_->count() - 1;
        }
        combo_->setCurrentIndex(index);
    }

private:
    QComboBox* combo_;
};

// Names of colours to choose, any other value typed as 0x and eight hex
// digits, or picked in the colour dialog.
class ColorEditor final : public PropertyEditor {
public:
    ColorEditor(const vcl::PropertyInfo& property, const std::vector<std::string>& names, Commit commit)
        : box_(new QWidget), combo_(new QComboBox(box_)) {
        auto* layout = new QHBoxLayout(box_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        combo_->setEditable(true);
        combo_->setInsertPolicy(QComboBox::NoInsert);
        for (const std::string& name : names) combo_->addItem(ToQt(name));
        layout->addWidget(combo_, 1);
        auto* pick = new QToolButton(box_);
        pick->setText("...");
        pick->setToolTip(QObject::tr("Choose a colour"));
        layout->addWidget(pick);
        QObject::connect(combo_, &QComboBox::activated, Context(), [this, commit](int index) {
            const std::string text = FromQt(combo_->itemText(index));
            if (text != shown_) commit(text);
        });
        QObject::connect(combo_->lineEdit(), &QLineEdit::editingFinished, Context(), [this, commit] {
            const std::string text = FromQt(combo_->currentText());
            if (text != shown_) commit(text);
        });
        QObject::connect(pick, &QToolButton::clicked, Context(), [this, &property, commit] {
            Rgb rgb{};
            try {
                rgb = ColorValueToRgb(std::get<std::int64_t>(ValueFromEditorText(property, shown_)));
            } catch (const PropertyInputError&) {
            }
            const QColor chosen = QColorDialog::getColor(QColor(rgb.red, rgb.green, rgb.blue), box_);
            if (!chosen.isValid()) return;
            commit(EditorText(property, RgbToColorValue({chosen.red(), chosen.green(), chosen.blue()})));
        });
    }
    QWidget* Widget() const override { return box_; }
    void ShowText(const std::string& text) override {
        shown_ = text;
        QSignalBlocker blocked(combo_);
        QSignalBlocker blockedLine(combo_->lineEdit());
        combo_->setCurrentIndex(combo_->findText(ToQt(text)));
        combo_->setEditText(ToQt(text));
    }

private:
    QWidget* box_;
    QComboBox* combo_;
    std::string shown_;
};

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
            if (dialog.exec() == QDialog::Accepted) commit(FromQt(lines->toPlainText()));
        });
    }
    QWidget* Widget() const override { return button_; }
    void ShowText(const std::string& text) override {
        shown_ = text;
        const auto count = std::count(text.begin(), text.end(), '\n');
        button_->setText(QObject::tr("(%n item(s))...", nullptr, static_cast<int>(count)));
    }

private:
    QToolButton* button_;
    std::string shown_;
};

class ReadOnlyEditor final : public PropertyEditor {
public:
    ReadOnlyEditor() : label_(new QLabel) { label_->setEnabled(false); }
    QWidget* Widget() const override { return label_; }
    void ShowText(const std::string& text) override { label_->setText(ToQt(text)); }

private:
    QLabel* label_;
};
}  // namespace

std::unique_ptr<PropertyEditor> MakePropertyEditor(const vcl::PropertyInfo& property,
                                                   const std::vector<std::string>& choices,
                                                   PropertyEditor::Commit commit) {
    if (property.ReadOnly()) return std::make_unique<ReadOnlyEditor>();
    using hostshared::InspectorEditor;
    switch (hostshared::SpellingOf(property.Kind()).inspectorEditor) {
        case InspectorEditor::Choice: return std::make_unique<ChoiceEditor>(choices, std::move(commit));
        case InspectorEditor::Color: return std::make_unique<ColorEditor>(property, choices, std::move(commit));
        case InspectorEditor::Lines: return std::make_unique<TextListEditor>(property, std::move(commit));
        case InspectorEditor::Line: break;
    }
    return std::make_unique<LineEditor>(std::move(commit));
}

}  // namespace formdesigner
