#pragma once
// A script that is wrong: a malformed line, an unknown command, control,
// property, event or trace category, a value of bad syntax. Unlike an
// exception raised inside a control, it ends the script.

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace formhost {

class ScriptError : public std::exception {
public:
    explicit ScriptError(std::string message) : message_(std::move(message)) {}

    const char* what() const noexcept override { return message_.c_str(); }
    // Says where the error was met when that is not the line itself: the
    // handler that ran the command. Only the innermost one is told.
    void AddContextIfNone(const std::string& context) {
        if (hasContext_) return;
        message_ += " (" + context + ")";
        hasContext_ = true;
    }

    // The line that is wrong; set by the first command that the error passes
    // on its way out, which is the innermost one: for a command that an event
    // handler runs, the line of its `on`.
    const std::optional<int>& Line() const { return line_; }
    void SetLineIfUnknown(int line) {
        if (!line_) line_ = line;
    }

private:
    std::string message_;
    std::optional<int> line_;
    bool hasContext_ = false;
};

}  // namespace formhost
