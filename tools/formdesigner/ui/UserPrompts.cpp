#include "UserPrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

namespace formdesigner {

QString LostLines(const std::vector<hostshared::DroppedProperty>& dropped) {
    QStringList lines;
    for (const hostshared::DroppedProperty& lost : dropped)
        lines << QObject::tr("%1 (%2): %3, line %4")
                     .arg(QString::fromStdString(lost.component), QString::fromStdString(lost.className),
                          QString::fromStdString(lost.property))
                     .arg(lost.line);
    return lines.join('\n');
}

void UserPrompts::Inform(QWidget* parent, const QString& title, const QString& message) {
    Remember(message);
    // Lives on the heap because open() returns at once; WA_DeleteOnClose frees the box when the
    // user closes it.
    auto* box = new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void UserPrompts::Tell(QWidget& from, const QString& message) {
    QWidget* window = from.window();
    // Goes through the virtual Inform, so an override receives these messages too.
    Inform(window, window->windowTitle(), message);
}

UnsavedChoice UserPrompts::AskUnsaved(QWidget* parent, const QString& formName) {
    const auto answer = QMessageBox::question(parent, QObject::tr("Unsaved changes"),
                                              QObject::tr("Save the changes to %1?").arg(formName),
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Save) return UnsavedChoice::Save;
    if (answer == QMessageBox::Discard) return UnsavedChoice::Discard;
    return UnsavedChoice::Cancel;
}

std::optional<QString> UserPrompts::AskOpenPath(QWidget* parent, const QString& title, const QString& filter) {
    QString path = QFileDialog::getOpenFileName(parent, title, {}, filter);
    // Qt reports a cancelled file dialog as an empty path.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> UserPrompts::AskSavePath(QWidget* parent, const QString& title, const QString& filter,
                                                const QString& suggested) {
    QString path = QFileDialog::getSaveFileName(parent, title, suggested, filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

bool UserPrompts::AskOpenLeavingOut(QWidget* parent, const QString& fileName, const QString& lost) {
    // Cancel is the default button, so pressing Enter does not give up the properties. Passing
    // both texts to one arg() call keeps a "%2" inside the file name from being replaced.
    const auto answer = QMessageBox::question(
        parent, QObject::tr("Properties this generation does not have"),
        QObject::tr("%1 holds properties that the classes of this generation do not have:\n\n%2\n\n"
                    "Open the form without them? Saving it then writes the form without them.")
            .arg(fileName, lost),
        QMessageBox::Open | QMessageBox::Cancel, QMessageBox::Cancel);
    return answer == QMessageBox::Open;
}

bool UserPrompts::AskPasteLeavingOut(QWidget* parent, const QString& lost) {
    const auto answer = QMessageBox::question(
        parent, QObject::tr("Properties this generation does not have"),
        QObject::tr("The clipboard holds properties that the classes of this generation do not have:\n\n%1\n\n"
                    "Paste the controls without them?")
            .arg(lost),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    return answer == QMessageBox::Ok;
}

bool UserPrompts::AskRecover(QWidget* parent, const QString& formName) {
    const auto answer = QMessageBox::question(
        parent, QObject::tr("Unsaved changes kept"),
        QObject::tr("%1 has unsaved changes that were kept when the designer last ended. Take them up?")
            .arg(formName),
        QMessageBox::Yes | QMessageBox::Discard, QMessageBox::Yes);
    return answer == QMessageBox::Yes;
}

}  // namespace formdesigner
