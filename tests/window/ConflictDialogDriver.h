#pragma once
// Driving the conflict dialog from a test: the dialog is modal, so the
// answer is given from Qt's loop once it shows, while the click that posts
// waits for it.
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "vclqt/ConflictDialog.h"

namespace quelt::test {

// Runs `post`; `answer` acts on the conflict dialog once it shows (and must close it). Returns whether it
// showed; one that stays open after the answer is cancelled, so that a failing test does not hang. With
// QUELT_CONFLICT_SCREENSHOT set, the dialog's picture goes to that file, to be looked at.
inline bool AnswerConflictDialog(const std::function<void()>& post,
                                 const std::function<void(vclqt::ConflictDialog&)>& answer) {
    bool shown = false;
    QTimer poll;
    int polls = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<vclqt::ConflictDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++polls > 200) poll.stop();
            return;
        }
        poll.stop();
        shown = true;
        if (const char* picture = std::getenv("QUELT_CONFLICT_SCREENSHOT"))
            dialog->grab().save(QString::fromUtf8(picture));
        // As the window manager does: the dialog shown is the active window, where the keys go.
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        answer(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the answer left the dialog open";
            dialog->reject();
        }
    });
    poll.start(10);
    post();
    return shown;
}

// Tab pressed until the widget named `name` has the focus; false when ten presses do not reach it.
inline bool TabTo(QDialog& dialog, const char* name) {
    for (int i = 0; i < 10; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (focused && focused->objectName() == QLatin1String(name)) return true;
        QTest::keyClick(focused ? focused : &dialog, Qt::Key_Tab);
    }
    return false;
}

inline QPushButton& OkButton(QDialog& dialog) {
    return *dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

}  // namespace quelt::test
