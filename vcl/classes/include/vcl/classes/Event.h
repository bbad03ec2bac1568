#pragma once
// TNotifyEvent: a method pointer, that is an object and code, called with the
// object that sends the notification.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

class TObject;

/// A method pointer, that is an object and code, called with the object that sends the notification. It is assigned
/// from a member function and its object, or from any callable taking a TObject*; an empty one is unassigned, and
/// an event with an unassigned handler does not fire.
class QUELT_API TNotifyEvent {
public:
    /// What the event calls, with the sender.
    using Code = std::function<void(TObject* sender)>;

    TNotifyEvent() = default;
    /// Code without an object of its own, such as a lambda.
    ///@{
    template <class F>
    requires std::is_invocable_v<F&, TObject*> TNotifyEvent(F code)
        : code_(std::make_shared<const Code>(std::move(code))) {}  // NOLINT: a handler converts implicitly
    ///@}
    /// A member function bound to its object; a null method is no code.
    ///@{
    template <class C>
    TNotifyEvent(C* object, void (C::*method)(TObject*)) : object_(object) {
        if (method)
            code_ = std::make_shared<const Code>([object, method](TObject* sender) { (object->*method)(sender); });
    }
    ///@}

    /// Whether the handler has code; a handler without code counts as
    /// unassigned.
    ///@{
    bool Assigned() const { return code_ && static_cast<bool>(*code_); }
    explicit operator bool() const { return Assigned(); }
    ///@}
    /// Runs the code with the sender; raises std::bad_function_call when
    /// there is none.
    void operator()(TObject* sender) const {
        // The handler may replace or clear the very event it runs from; its
        // code stays alive until it returns.
        std::shared_ptr<const Code> running = code_;
        if (!running) throw std::bad_function_call();
        (*running)(sender);
    }

    /// The object that the code belongs to, if any.
    void* Object() const { return object_; }

    /// The name of the form method the handler was bound to by name (form
    /// files store events by that name); empty for handlers set in code.
    const std::string& MethodName() const { return methodName_; }
    /// The same handler, bound by the given method name.
    TNotifyEvent Named(std::string methodName) const {
        TNotifyEvent named = *this;
        named.methodName_ = std::move(methodName);
        return named;
    }

private:
    void* object_ = nullptr;
    /// Shared by the copies, which never change it.
    std::shared_ptr<const Code> code_;
    std::string methodName_;
};

}  // namespace vcl
