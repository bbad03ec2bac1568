#pragma once
// The handlers a designed form needs of the program that will load it: every
// name its events give (a tracing method too, which only the designer and
// the host supply), and which of them are new since the form was opened or
// last saved, so that a user knows which handlers are still to be written.

#include <set>
#include <string>
#include <vector>

#include "vcl/controls/Form.h"

namespace formdesigner {

class HandlerNeeds {
public:
    struct Needs {
        std::vector<std::string> needed;
        // Needed, but named by no event when the form was last saved.
        std::vector<std::string> fresh;
        bool operator==(const Needs&) const = default;
    };

    // The form as it was opened or saved: its handlers are not new.
    void TakeSaved(const vcl::TForm& form);
    Needs Of(const vcl::TForm& form) const;
    // The line the Events tab shows for them.
    static std::string Line(const Needs& needs);

private:
    std::set<std::string> saved_;
};

}  // namespace formdesigner
