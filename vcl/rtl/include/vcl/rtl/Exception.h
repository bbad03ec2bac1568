#pragma once
// The runtime's exception classes. They are ordinary C++ exceptions that carry
// a message, and each knows its own class name so that a host can report it.

#include <exception>
#include <string>
#include <utility>

#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// The root of the runtime's exception classes: an ordinary C++ exception that carries a message (Message()) and
/// knows its own class name, so that a host can report it.
class QUELT_API Exception : public std::exception {
public:
    /// An exception with this message.
    explicit Exception(std::string message) : message_(std::move(message)) {}
    /// An exception may outlive the module that raised it (a package whose
    /// Initialize raises is unloaded before the host catches), so every
    /// module destroys it with the class library's destructor, not an inline
    /// copy of its own.
    QUELT_API ~Exception() override = default;

    /// The message.
    ///@{
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    ///@}
    /// The class name as a host reports it ("EConvertError").
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string message_;
};

// Declares an exception class that adds nothing but its name.
#define VCL_DECLARE_EXCEPTION(Name, Base)                                 \
    class QUELT_API Name : public Base {                                  \
        using BaseException = Base;                                       \
                                                                          \
    public:                                                               \
        using BaseException::BaseException;                               \
        QUELT_API ~Name() override = default;                             \
        const char* ClassName() const noexcept override { return #Name; } \
    }

/// A text that is not a number of the asked kind.
VCL_DECLARE_EXCEPTION(EConvertError, Exception);
/// An invalid floating-point operation, such as rounding a value that no
/// whole number of the result type can hold.
VCL_DECLARE_EXCEPTION(EInvalidOp, Exception);
/// A list index outside the list.
VCL_DECLARE_EXCEPTION(EListError, Exception);
/// A class name that the class registry does not know.
VCL_DECLARE_EXCEPTION(EClassNotFound, Exception);
/// A published property that does not exist, cannot be written, or was given a
/// value of the wrong kind.
VCL_DECLARE_EXCEPTION(EPropertyError, Exception);
/// An operation that the object's present state does not allow.
VCL_DECLARE_EXCEPTION(EInvalidOperation, Exception);
/// A component operation that cannot be done (a duplicate name, say).
VCL_DECLARE_EXCEPTION(EComponentError, Exception);

}  // namespace vcl
