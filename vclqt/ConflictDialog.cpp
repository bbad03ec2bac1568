#include "vclqt/ConflictDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "vclqt/TextPositions.h"

namespace vclqt {
namespace {
constexpr int kKeepMine = 0;
constexpr int kTakeTheirs = 1;

// A value as the user reads it: NULL and the empty text told apart in words.
QString Shown(const vcl::TFieldValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return QStringLiteral("NULL");
    const vcl::String text = vcl::FieldValueText(value);
    return text.empty() ? QStringLiteral("(empty text)") : ToQt(text);
}

QLabel* ValueLabel(const QString& text, const QString& accessibleName, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(accessibleName);
    return label;
}

QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}
}  // namespace

ConflictDialog::ConflictDialog(const vcl::TDataSet& dataSet, const vcl::EUpdateConflict& conflict, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("conflictDialog"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    const QString record = ToQt(dataSet.Name().empty() ? vcl::String("the data") : dataSet.Name());
    QString explanation;
    if (conflict.RecordDeleted()) {
        setWindowTitle(QStringLiteral("Record deleted by another user"));
        explanation = QStringLiteral(
                          "Another user deleted this record of %1 since you read it. Keep your edit as a new record, "
                          "or drop it. Cancel goes back to your edit with everything you typed.")
                          .arg(record);
    } else {
        setWindowTitle(QStringLiteral("Record changed by another user"));
        explanation = QStringLiteral(
                          "Another user changed these fields of this record of %1 since you read it. Choose for each "
                          "field which value to keep; OK posts the record again. Cancel goes back to your edit with "
                          "everything you typed.")
                          .arg(record);
    }
    setAccessibleName(windowTitle());
    setAccessibleDescription(explanation);
    auto* text = new QLabel(explanation, this);
    text->setObjectName(QStringLiteral("explanation"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);
    buttons_ = new QDialogButtonBox(this);
    if (conflict.RecordDeleted())
        AddDeletedChoices();
    else
        AddFieldRows(conflict);
    buttons_->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ConflictDialog::AddFieldRows(const vcl::EUpdateConflict& conflict) {
    auto* grid = new QGridLayout;
    const QString headings[] = {QStringLiteral("Field"), QStringLiteral("Yours"), QStringLiteral("Theirs now"),
                                QStringLiteral("Read at first"), QStringLiteral("Keep")};
    for (int column = 0; column < 5; ++column) grid->addWidget(Heading(headings[column], this), 0, column, 1, column == 4 ? 2 : 1);
    int row = 1;
    for (const vcl::TFieldConflict& field : conflict.Conflicts()) {
        const QString name = ToQt(field.fieldName);
        grid->addWidget(ValueLabel(name, QStringLiteral("Field %1").arg(name), this), row, 0);
        grid->addWidget(ValueLabel(Shown(field.mine), QStringLiteral("%1, your value: %2").arg(name, Shown(field.mine)), this), row, 1);
        grid->addWidget(ValueLabel(Shown(field.theirs), QStringLiteral("%1, their value now: %2").arg(name, Shown(field.theirs)), this), row, 2);
        grid->addWidget(ValueLabel(Shown(field.original), QStringLiteral("%1, value read at first: %2").arg(name, Shown(field.original)), this), row, 3);
        // A box of its own for each field's pair, so that the arrow keys move within it and Tab to the next.
        auto* pair = new QWidget(this);
        auto* pairLayout = new QHBoxLayout(pair);
        pairLayout->setContentsMargins(0, 0, 0, 0);
        auto* group = new QButtonGroup(pair);
        const struct {
            int id;
            const char* caption;
            const char* objectPrefix;
            QString spoken;
        } options[] = {
            {kKeepMine, "Keep mine", "keepMine", QStringLiteral("Keep my value %2 for %1").arg(name, Shown(field.mine))},
            {kTakeTheirs, "Take theirs", "takeTheirs",
             QStringLiteral("Take their value %2 for %1").arg(name, Shown(field.theirs))},
        };
        for (const auto& option : options) {
            auto* button = new QRadioButton(QString::fromUtf8(option.caption), pair);
            button->setObjectName(QString::fromUtf8(option.objectPrefix) + QLatin1Char('.') + name);
            button->setAccessibleName(option.spoken);
            group->addButton(button, option.id);
            pairLayout->addWidget(button);
        }
        connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
            if (checked) ChoiceMade();
        });
        grid->addWidget(pair, row, 4, 1, 2);
        choices_.emplace_back(field.fieldName, group);
        ++row;
    }
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
    QPushButton* ok = buttons_->addButton(QDialogButtonBox::Ok);
    ok->setEnabled(false);
    ok->setAccessibleDescription(QStringLiteral("Posts the record again with the values chosen"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

void ConflictDialog::AddDeletedChoices() {
    QPushButton* keep = buttons_->addButton(QStringLiteral("&Keep as a new record"), QDialogButtonBox::AcceptRole);
    keep->setObjectName(QStringLiteral("keepAsNew"));
    keep->setAccessibleDescription(QStringLiteral("Posts your edit as a new record"));
    QPushButton* drop = buttons_->addButton(QStringLiteral("&Drop my edit"), QDialogButtonBox::DestructiveRole);
    drop->setObjectName(QStringLiteral("dropEdit"));
    drop->setAccessibleDescription(QStringLiteral("Lets your edit go; the record stays deleted"));
    connect(keep, &QPushButton::clicked, this, [this] {
        answer_ = Answer::KeepAsNew;
        accept();
    });
    connect(drop, &QPushButton::clicked, this, [this] {
        answer_ = Answer::Drop;
        accept();
    });
}

void ConflictDialog::ChoiceMade() {
    const bool all = std::all_of(choices_.begin(), choices_.end(), [](const auto& choice) { return choice.second->checkedId() >= 0; });
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(all);
}

vcl::TConflictOutcome ConflictDialog::Apply(vcl::TDataSet& dataSet) const {
    if (result() != QDialog::Accepted) return vcl::TConflictOutcome::Unresolved;
    if (answer_ == Answer::Drop) return vcl::TConflictOutcome::Dropped;
    if (answer_ == Answer::KeepAsNew) {
        dataSet.KeepAsNewRecord();
        return vcl::TConflictOutcome::Resolved;
    }
    for (const auto& [field, group] : choices_)
        dataSet.ResolveConflict(field, group->checkedId() == kTakeTheirs ? vcl::ccTheirs : vcl::ccMine);
    return vcl::TConflictOutcome::Resolved;
}

vcl::TConflictOutcome AskAboutConflict(QWidget* parent, vcl::TDataSet& dataSet, const vcl::EUpdateConflict& conflict) {
    ConflictDialog dialog(dataSet, conflict, parent);
    dialog.exec();
    return dialog.Apply(dataSet);
}

}  // namespace vclqt
