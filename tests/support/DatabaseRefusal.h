#pragma once
// What a call that the data layer must refuse raised: the field its
// EDatabaseError names, and its message.

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "vcl/data/Field.h"

namespace quelt::test {

/// The field an EDatabaseError names, and its message, from a call that must raise one (a failure when none).
template <class Call>
std::pair<std::string, std::string> Refusal(Call&& call) {
    try {
        call();
    } catch (const vcl::EDatabaseError& error) {
        return {error.FieldName(), error.Message()};
    }
    ADD_FAILURE() << "no EDatabaseError";
    return {};
}

}  // namespace quelt::test
