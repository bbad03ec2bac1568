#pragma once
// A shown form whose controls' events and platform calls are recorded, and
// the peers' widgets to press keys on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <algorithm>

#include "support/Recorder.h"
#include "vclqt/FormWindow.h"
#include "vclqt/playback/WidgetInput.h"

namespace quelt::testing {

class WindowFixture : public ::testing::Test {
protected:
    Recorder recorder;
    vcl::TForm* form = vcl::New<vcl::TForm>(nullptr);
    vclqt::FormWindow window;

    ~WindowFixture() override { delete form; }

    TQueltDataEntry& Add(const std::string& name, TDataType type, int top = 0) {
        auto* box = vcl::New<TQueltDataEntry>(form);
        box->Name = name;
        box->DataType = type;
        box->Top = top;
        recorder.Watch(*box);
        return *box;
    }

    // Shows the form in an active window; what happened before is forgotten.
    void Show() {
        window.View().Bind(form);
        ASSERT_TRUE(window.ShowActive());
        recorder.Clear();
    }

    vclqt::ControlPeer& Peer(const TQueltDataEntry& box) {
        vclqt::ControlPeer* peer = window.View().PeerOf(box);
        EXPECT_NE(peer, nullptr);
        return *peer;
    }
    QLineEdit& EditLine(const TQueltDataEntry& box) {
        QLineEdit* edit = Peer(box).EditLine();
        EXPECT_NE(edit, nullptr);
        return *edit;
    }
    // The edit line with the keyboard focus, as a click gives it.
    QLineEdit& ClickedEditLine(const TQueltDataEntry& box) {
        QLineEdit& edit = EditLine(box);
        edit.setFocus(Qt::MouseFocusReason);
        return edit;
    }
    bool HasKeyboardFocus(const TQueltDataEntry& box) {
        QWidget* focused = QApplication::focusWidget();
        QWidget& root = Peer(box).Widget();
        return focused && (focused == &root || root.isAncestorOf(focused));
    }
    // Lets queued calls (the focus given back) run.
    static void Settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    long Count(const std::string& line) const { return std::count(recorder.lines.begin(), recorder.lines.end(), line); }
};

}  // namespace quelt::testing
