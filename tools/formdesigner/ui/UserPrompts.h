#pragma once
// What the designer tells the user and asks of them. The window asks through
// this one object, so that a test can answer in the user's place.

#include <QString>
#include <optional>
#include <vector>

#include "quelt/hostshared/FormFiles.h"

class QWidget;

namespace formdesigner {

// The dropped properties one a line, as the user is asked about them.
QString LostLines(const std::vector<hostshared::DroppedProperty>& dropped);

enum class UnsavedChoice { Save, Discard, Cancel };

class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    // A message that does not hold the designer up: a refused package, an
    // error of a setter, a file that did not read.
    virtual void Inform(QWidget* parent, const QString& title, const QString& message);
    // Informs over the window that holds `from`, under that window's title.
    void Tell(QWidget& from, const QString& message);
    // The form has unsaved changes and is about to go.
    virtual UnsavedChoice AskUnsaved(QWidget* parent, const QString& formName);
    virtual std::optional<QString> AskOpenPath(QWidget* parent, const QString& title, const QString& filter);
    // `suggested` is the path the dialog starts with.
    virtual std::optional<QString> AskSavePath(QWidget* parent, const QString& title, const QString& filter,
                                               const QString& suggested = {});
    // The form file holds properties that this generation's classes do not
    // have, one a line in `lost`; true opens the form without them.
    virtual bool AskOpenLeavingOut(QWidget* parent, const QString& fileName, const QString& lost);
    // Whether to paste the clipboard's controls without the properties the
    // classes of this generation do not have (`lost`, one a line).
    virtual bool AskPasteLeavingOut(QWidget* parent, const QString& lost);
    // Whether to take up the unsaved changes of the form that a recovery
    // copy kept; refused, the copy goes.
    virtual bool AskRecover(QWidget* parent, const QString& formName);
    // Whether someone answers: an unattended run (a screenshot) is offered
    // no recovery copy, and leaves it where it is.
    virtual bool Attended() const { return true; }

    // The last message told, for whoever checks what the user saw.
    const QString& LastMessage() const { return lastMessage_; }

protected:
    void Remember(const QString& message) { lastMessage_ = message; }

private:
    QString lastMessage_;
};

}  // namespace formdesigner
