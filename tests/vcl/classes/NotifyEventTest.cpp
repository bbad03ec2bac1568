// TNotifyEvent: an object and code; lambdas and bound member functions.

#include <gtest/gtest.h>

#include <functional>

#include "vcl/controls/ComboBox.h"
#include "vcl/controls/UserInput.h"

namespace {

using vcl::TNotifyEvent;
using vcl::TObject;

// Not derived from TObject, which shows that an event can bind a method of an unrelated class.
struct Listener {
    TObject* lastSender = nullptr;
    int calls = 0;
    void Heard(TObject* sender) {
        lastSender = sender;
        ++calls;
    }
};

void FreeHandler(TObject*) {}

TEST(NotifyEventTest, HandlersWithoutCodeAreUnassigned) {
    // Typed null pointers keep the handler's signature, so they select the same constructors as a
    // real function or method would.
    void (*noFunction)(TObject*) = nullptr;
    void (Listener::*noMethod)(TObject*) = nullptr;
    Listener listener;
    struct Case {
        const char* what;
        TNotifyEvent event;
        bool assigned;
    };
    const Case cases[] = {
        {"default", TNotifyEvent(), false},
        {"empty std::function", TNotifyEvent(std::function<void(TObject*)>()), false},
        {"null function pointer", TNotifyEvent(noFunction), false},
        {"bound null method", TNotifyEvent(&listener, noMethod), false},
        {"function pointer", TNotifyEvent(&FreeHandler), true},
        {"lambda", TNotifyEvent([](TObject*) {}), true},
        {"bound method", TNotifyEvent(&listener, &Listener::Heard), true},
    };
    // The bound null method has an object but no code and still counts as unassigned: the code
    // decides, not the object. Assigned and the conversion to bool must agree.
    for (const Case& test : cases) {
        EXPECT_EQ(test.event.Assigned(), test.assigned) << test.what;
        EXPECT_EQ(static_cast<bool>(test.event), test.assigned) << test.what;
    }
}

TEST(NotifyEventTest, LambdaIsCalledWithTheSender) {
    TObject sender;
    TObject* heard = nullptr;
    TNotifyEvent event([&heard](TObject* s) { heard = s; });
    // A lambda brings no object of its own, so Object has nothing to report even though the
    // handler is assigned.
    EXPECT_EQ(event.Object(), nullptr);
    event(&sender);
    EXPECT_EQ(heard, &sender);
}

TEST(NotifyEventTest, BoundMemberFunctionCallsItsObject) {
    TObject sender;
    Listener listener;
    TNotifyEvent event(&listener, &Listener::Heard);
    EXPECT_EQ(event.Object(), &listener);
    // Copying an event copies the reference to the listener, not the listener. Calling the copy
    // therefore counts on the original, which has to outlive both events.
    TNotifyEvent copy = event;
    copy(&sender);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.lastSender, &sender);
    EXPECT_EQ(copy.Object(), &listener);
}

TEST(NotifyEventTest, NamedHandlerKeepsItsCode) {
    int calls = 0;
    TNotifyEvent event([&calls](TObject*) { ++calls; });
    // Named returns a new event with the same code and leaves the one it was called on without a
    // name.
    TNotifyEvent named = event.Named("FormChange");
    EXPECT_EQ(named.MethodName(), "FormChange");
    EXPECT_TRUE(event.MethodName().empty());
    named(nullptr);
    EXPECT_EQ(calls, 1);
}

TEST(NotifyEventTest, EventPropertyTakesBothKindsOfHandler) {
    auto* box = vcl::New<vcl::TComboBox>(nullptr);
    EXPECT_FALSE(box->OnChange().Assigned());

    Listener listener;
    box->OnChange = TNotifyEvent(&listener, &Listener::Heard);
    ASSERT_TRUE(box->OnChange().Assigned());
    // The first pair of parentheses reads the property, the second calls the handler it returned.
    box->OnChange()(box);
    EXPECT_EQ(listener.lastSender, box);

    int lambdaCalls = 0;
    box->OnChange = [&lambdaCalls](TObject*) { ++lambdaCalls; };
    box->OnChange()(box);
    EXPECT_EQ(lambdaCalls, 1);
    // Assigning a handler replaces the one before, so the listener heard only the first call.
    EXPECT_EQ(listener.calls, 1);

    box->OnChange = TNotifyEvent();
    EXPECT_FALSE(box->OnChange().Assigned());
    delete box;
}

TEST(NotifyEventTest, HandlerThatReplacesItsOwnEventRunsToItsEnd) {
    auto* box = vcl::New<vcl::TComboBox>(nullptr);
    const std::string kept = "what the handler holds, long enough to live on the heap";
    for (bool cleared : {true, false}) {
        std::string heard;
        // The flag and the text are captured by value and so live inside the handler. Reading kept
        // after the assignment is valid only if the caller holds its own copy of the handler
        // during the call.
        box->OnChange = [box, cleared, kept, &heard](TObject*) {
            // Destroys the handler that runs, as `unhandle` or `off` from a
            // handler does; what it holds must last until it returns.
            box->OnChange = cleared ? TNotifyEvent() : TNotifyEvent([](TObject*) {});
            heard = kept;
        };
        // The handler is reached through simulated typing, so the control's own way of raising the
        // event is tested and not a direct call.
        vcl::UserInput::Type(*box, "x");
        EXPECT_EQ(heard, kept) << cleared;
        // Cleared leaves no handler, otherwise the empty lambda is in place. Either way the
        // replacement made during the call has to last.
        EXPECT_EQ(box->OnChange().Assigned(), !cleared);
    }
    delete box;
}

TEST(NotifyEventTest, CallingAnUnassignedHandlerRaises) {
    // The exception is the one an empty std::function raises.
    EXPECT_THROW(TNotifyEvent()(nullptr), std::bad_function_call);
}

}  // namespace
