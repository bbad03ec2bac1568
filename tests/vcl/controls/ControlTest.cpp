// TControl: the enabled state, the colour and the text buffer.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/PlatformObserver.h"

namespace {

using vcl::String;
using vcl::TColor;
using vcl::TComboBox;

class Observer : public vcl::IPlatformObserver {
public:
    Observer() { vcl::SetPlatformObserver(this); }
    ~Observer() override { vcl::SetPlatformObserver(nullptr); }

    void Notified(const vcl::PlatformNotice& notice) override {
        if (notice.kind != vcl::NoticeKind::Changed) return;
        if (notice.aspect == vcl::Aspect::Color) colors.push_back(std::get<TColor>(notice.value));
        if (notice.aspect == vcl::Aspect::Text) texts.push_back(*std::get<const String*>(notice.value));
    }

    std::vector<TColor> colors;
    std::vector<String> texts;
};

class ControlTest : public ::testing::Test {
protected:
    void TearDown() override { delete box; }
    Observer observer;
    // A combo box serves as the concrete control. It has no owner, so TearDown has to delete it.
    TComboBox* box = vcl::New<TComboBox>(nullptr);
};

#if VCL_GENERATION >= 4
// The generation-4 host lets a descendant take over the Enabled setter.
class TEnabledSpy : public TComboBox {
    VCL_CLASS(TEnabledSpy, TComboBox)

public:
    std::vector<bool> written;

protected:
    void SetEnabled(bool value) override {
        written.push_back(value);
        // Without this call the value would be recorded but not reach the control, and the check
        // of GetEnabled in the test below could not tell a working setter from a lost write.
        Inherited::SetEnabled(value);
    }
};

TEST_F(ControlTest, EnabledWriteRunsTheDescendantsSetter) {
    auto* spy = vcl::New<TEnabledSpy>(nullptr);
    spy->Enabled = false;
    // The first write goes through the property member, this one through the property found by
    // name. Both have to arrive at the overridden setter, which gives the record {false, true}.
    spy->FindProperty("Enabled")->Set(*spy, true);
    EXPECT_EQ(spy->written, (std::vector<bool>{false, true}));
    EXPECT_TRUE(spy->GetEnabled());
    delete spy;
}
#endif

TEST_F(ControlTest, EnabledIsReadAndWritten) {
    EXPECT_TRUE(box->Enabled());
    box->Enabled = false;
    EXPECT_FALSE(box->GetEnabled());
    // Whether the control can take the focus follows the enabled state in both directions.
    EXPECT_FALSE(box->CanFocus());
    box->Enabled = true;
    EXPECT_TRUE(box->Enabled());
    EXPECT_TRUE(box->CanFocus());
}

TEST_F(ControlTest, ColorNotifiesOnlyOnChange) {
    // Six writes give three notifications. The first is silent because clWindow is already the
    // colour of a new box, and the second clRed and the last clWindow repeat the value before
    // them.
    const TColor writes[] = {vcl::clWindow, vcl::clRed, vcl::clRed, vcl::clBtnFace, vcl::clWindow, vcl::clWindow};
    for (TColor color : writes) box->Color = color;
    EXPECT_EQ(observer.colors, (std::vector<TColor>{vcl::clRed, vcl::clBtnFace, vcl::clWindow}));
    EXPECT_EQ(box->GetColor(), vcl::clWindow);
}

TEST_F(ControlTest, GetTextBufCopiesWhatFits) {
    struct Case {
        int bufferSize;
        int copied;
        const char* expected;
    };
    // The size includes the terminating zero, while the result does not. Size 5 therefore takes
    // "Hell" and returns 4, size 6 is the first to hold all of "Hello", and a larger buffer still
    // returns 5.
    const Case cases[] = {
        {1, 0, ""}, {2, 1, "H"}, {5, 4, "Hell"}, {6, 5, "Hello"}, {7, 5, "Hello"}, {20, 5, "Hello"},
    };
    box->SetTextBuf("Hello");
    EXPECT_EQ(box->GetTextLen(), 5);
    for (const Case& test : cases) {
        char buffer[32];
        // The filler makes a byte that was written stand out from one left alone.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(box->GetTextBuf(buffer, test.bufferSize), test.copied) << test.bufferSize;
        EXPECT_STREQ(buffer, test.expected) << test.bufferSize;
        // The zero sits at index copied, so the next byte must still be filler. For size 5 the
        // zero is at 4 and the byte looked at is 5, the first outside the stated size.
        EXPECT_EQ(buffer[test.copied + 1], '#') << "wrote past the terminating zero, size " << test.bufferSize;
    }
}

TEST_F(ControlTest, GetTextBufWithoutRoomWritesNothing) {
    box->SetTextBuf("Hello");
    // With size 0 there is no room even for the terminating zero, so the buffer is left untouched;
    // a negative size is treated the same way.
    for (int size : {0, -1}) {
        char buffer[4] = {'#', '#', '#', '#'};
        EXPECT_EQ(box->GetTextBuf(buffer, size), 0) << size;
        EXPECT_EQ(buffer[0], '#') << size;
    }
    // A null buffer gives 0 whatever size comes with it.
    EXPECT_EQ(box->GetTextBuf(nullptr, 10), 0);
}

TEST_F(ControlTest, EmptyTextBuffer) {
    char buffer[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(box->GetTextLen(), 0);
    // The result is 0 here as well, but this time there is room, so the terminating zero is
    // written. A caller cannot tell the two cases apart by the result.
    EXPECT_EQ(box->GetTextBuf(buffer, 4), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(box->GetText(), "");
}

TEST_F(ControlTest, SetTextBufWritesAndNotifies) {
    box->SetTextBuf("first");
    // A null pointer stands for the empty text and is handed on as "".
    box->SetTextBuf(nullptr);
    box->SetTextBuf("first");
    box->SetTextBuf("first");  // a raw buffer write is always handed on
    EXPECT_EQ(observer.texts, (std::vector<String>{"first", "", "first", "first"}));
    EXPECT_EQ(box->GetText(), "first");
}

// A text handed over in a string is the buffer from then on, read to a zero
// byte as a raw buffer is.
TEST_F(ControlTest, SetTextBufTakesAStringOverUpToAZeroByte) {
    struct Case {
        String given;
        String kept;
    };
    const String longText(1000, 'y');
    // The explicit length 5 keeps "cd" behind the zero byte in the given string; the box must stop
    // at the zero and keep "ab". The last two cases both end as an empty text, and the second of
    // them is still handed on.
    const std::vector<Case> cases = {
        {longText, longText},
        {String("ab\0cd", 5), "ab"},
        {String("\0", 1), ""},
        {"", ""},
    };
    for (const Case& test : cases) {
        String handed = test.given;
        // Taken before the move, as the string's content may not be relied on afterwards.
        const char* held = handed.data();
        box->SetTextBuf(std::move(handed));
        EXPECT_EQ(box->GetText(), test.kept);
        EXPECT_EQ(observer.texts.back(), test.kept);
        // A short text may be stored inside the string object itself, and then moving it changes
        // its address. A text longer than the object cannot lie inside it, so its buffer must keep
        // the same address if it was taken over and not copied.
        if (test.kept.size() > sizeof(String)) {
            EXPECT_EQ(box->TextView().data(), held) << "the buffer is a copy";
        }
    }
    EXPECT_EQ(observer.texts.size(), cases.size()) << "each write is handed on";
}

TEST_F(ControlTest, TextPropertyWritesOnlyADifferentText) {
    box->Text = "abc";
    box->Text = "abc";
    box->Text = "";
    // Three writes give two notifications: unlike SetTextBuf, the property compares with the
    // present text first and drops the second "abc".
    EXPECT_EQ(observer.texts, (std::vector<String>{"abc", ""}));
    EXPECT_EQ(box->Text(), "");
}

// A window layer listens beside the tracer; both hear every notification,
// the observer first, and a removed listener hears nothing more.
TEST_F(ControlTest, ListenersHearTheNotificationsAfterTheObserver) {
    std::vector<std::string> heard;
    struct Listener : vcl::IPlatformObserver {
        std::vector<std::string>* heard;
        std::string name;
        void Notified(const vcl::PlatformNotice& notice) override {
            if (notice.kind == vcl::NoticeKind::Changed && notice.aspect == vcl::Aspect::Text)
                heard->push_back(name + " " + *std::get<const String*>(notice.value));
        }
    };
    Listener first, second;
    first.heard = second.heard = &heard;
    first.name = "first";
    second.name = "second";
    vcl::AddPlatformListener(&first);
    vcl::AddPlatformListener(&second);
    box->Text = "a";
    vcl::RemovePlatformListener(&first);
    box->Text = "b";
    vcl::RemovePlatformListener(&second);
    box->Text = "c";
    EXPECT_EQ(observer.texts, (std::vector<String>{"a", "b", "c"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"first a", "second a", "second b"}));
}

// A form's listener hears its form and what the form owns, however deep,
// and no other form's; a listener removed while it is told is told nothing
// more, and the others of the same notice still are.
TEST_F(ControlTest, FormListenersHearOnlyTheirForm) {
    struct Listener : vcl::IPlatformObserver {
        std::vector<std::string>* heard = nullptr;
        std::string name;
        std::function<void()> onHeard;
        void Notified(const vcl::PlatformNotice& notice) override {
            if (notice.kind != vcl::NoticeKind::Changed || notice.aspect != vcl::Aspect::Text) return;
            heard->push_back(name + " " + notice.control->Name());
            if (onHeard) onHeard();
        }
    };
    auto* shown = vcl::New<vcl::TForm>(nullptr);
    auto* other = vcl::New<vcl::TForm>(nullptr);
    auto* frame = vcl::New<vcl::TComboBox>(shown);  // an owner between the form and its control
    auto* inner = vcl::New<vcl::TComboBox>(frame);
    auto* mine = vcl::New<vcl::TComboBox>(shown);
    auto* theirs = vcl::New<vcl::TComboBox>(other);
    inner->Name = "Inner";
    mine->Name = "Mine";
    theirs->Name = "Theirs";
    std::vector<std::string> heard;
    Listener first, second;
    first.heard = second.heard = &heard;
    first.name = "first";
    second.name = "second";
    vcl::AddFormListener(*shown, &first);
    vcl::AddFormListener(*shown, &second);
    vcl::AddFormListener(*shown, &second);
    inner->Text = "a";
    theirs->Text = "b";
    first.onHeard = [&] { vcl::RemoveFormListener(*shown, &first); };
    mine->Text = "c";
    mine->Text = "d";
    vcl::RemoveFormListener(*shown, &second);
    mine->Text = "e";
    EXPECT_EQ(heard, (std::vector<std::string>{"first Inner", "second Inner", "first Mine", "second Mine",
                                               "second Mine"}));
    delete shown;
    delete other;
}


// With no observer set, each way of listening alone makes the notices heard,
// up to the moment its last listener goes, even one that leaves while it is
// told; with none left the library builds no notice.
TEST(PlatformHeardTest, FollowsEachWayOfListeningAlone) {
    struct Listener : vcl::IPlatformObserver {
        std::vector<String> texts;
        std::function<void()> onHeard;
        void Notified(const vcl::PlatformNotice& notice) override {
            if (notice.kind != vcl::NoticeKind::Changed || notice.aspect != vcl::Aspect::Text) return;
            texts.push_back(*std::get<const String*>(notice.value));
            if (onHeard) onHeard();
        }
    };
    auto* form = vcl::New<vcl::TForm>(nullptr);
    auto* box = vcl::New<TComboBox>(form);
    struct Way {
        const char* name;
        std::function<void(Listener&)> add;
        std::function<void(Listener&)> remove;
    };
    const Way ways[] = {
        {"observer", [](Listener& l) { vcl::SetPlatformObserver(&l); },
         [](Listener&) { vcl::SetPlatformObserver(nullptr); }},
        {"listener", [](Listener& l) { vcl::AddPlatformListener(&l); },
         [](Listener& l) { vcl::RemovePlatformListener(&l); }},
        {"form listener", [&](Listener& l) { vcl::AddFormListener(*form, &l); },
         [&](Listener& l) { vcl::RemoveFormListener(*form, &l); }},
    };
    int written = 0;
    const auto write = [&] { box->Text = String(1, static_cast<char>('a' + written++ % 26)); };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_FALSE(vcl::PlatformHeard());
        Listener listener;
        way.add(listener);
        EXPECT_TRUE(vcl::PlatformHeard());
        write();
        const String heardFirst = box->Text;
        // Gone while it is told of the second write: it hears that one, and
        // nothing after.
        listener.onHeard = [&] { way.remove(listener); };
        write();
        const String heardLast = box->Text;
        EXPECT_FALSE(vcl::PlatformHeard());
        write();
        EXPECT_EQ(listener.texts, (std::vector<String>{heardFirst, heardLast}));
        // Listening again after the sweep is heard again.
        listener.onHeard = nullptr;
        way.add(listener);
        write();
        EXPECT_EQ(listener.texts.back(), box->Text);
        way.remove(listener);
    }
    delete form;
}

}  // namespace
