#include "DeclarationsDialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QVBoxLayout>

#include "quelt/hostshared/FormHeader.h"
#include "vcl/rtl/Exception.h"

namespace formdesigner {
namespace {
// The header, or the reason there is none.
QString HeaderOrReason(const std::string& text, const std::string& formFile) {
    try {
        return QString::fromStdString(hostshared::FormHeader(text, formFile, hostshared::StandardClasses(),
                                                             hostshared::UnknownClasses::NamedAsRegistered));
    } catch (const vcl::Exception& refused) {
        return QObject::tr("No C++ can be made of this form: %1").arg(QString::fromStdString(refused.Message()));
    }
}
}  // namespace

DeclarationsDialog::DeclarationsDialog(const std::string& text, const std::string& formFile, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("C++ declarations of %1").arg(QString::fromStdString(formFile)));
    auto* layout = new QVBoxLayout(this);
    declarations_ = new QPlainTextEdit(this);
    declarations_->setReadOnly(true);
    declarations_->setLineWrapMode(QPlainTextEdit::NoWrap);
    declarations_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    declarations_->setPlainText(HeaderOrReason(text, formFile));
    layout->addWidget(declarations_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    copy_ = buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole);
    connect(copy_, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(declarations_->toPlainText()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(720, 520);
}

}  // namespace formdesigner
