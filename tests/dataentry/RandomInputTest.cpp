// Whatever the user does, the control ends each edit in a state its data type
// allows, and nothing the user does raises. Built for both generations.

#include <gtest/gtest.h>

#include <random>

#include "support/BoxFixture.h"
#include "support/DecimalSeparator.h"
#include "vcl/controls/UserInput.h"

namespace quelt::testing {
namespace {

using vcl::EditingKey;
using vcl::UserInput;

constexpr int kActionsPerRun = 3000;
// The fixed seed makes a failing sequence repeatable with the same standard library; the
// distributions may give other sequences with another one.
constexpr unsigned kSeed = 20261221;

// Characters that make numbers, break them, or are simply unusual bytes.
const std::string kAlphabet = std::string("0123456789+-.,eEx \t") + "\x01\x7f\xc3\xa9\xff";

class RandomInput : public BoxFixture<> {
protected:
    std::mt19937 random{kSeed};

    std::string RandomText(std::size_t maxLength) {
        std::uniform_int_distribution<std::size_t> length(0, maxLength);
        // Both ends of the range are included, hence size minus one. Empty texts occur too, since
        // a length of 0 can be drawn.
        std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
        std::string text(length(random), ' ');
        for (char& c : text) c = kAlphabet[pick(random)];
        return text;
    }

    void RandomAction() {
        static constexpr EditingKey kKeys[] = {EditingKey::BackSpace, EditingKey::Delete, EditingKey::Home,
                                               EditingKey::End,       EditingKey::Left,   EditingKey::Right,
                                               EditingKey::SelectAll};
        switch (std::uniform_int_distribution<int>(0, 4)(random)) {
            case 0: UserInput::Type(*box, RandomText(3)); break;
            case 1: UserInput::Paste(*box, RandomText(40)); break;
            case 2: UserInput::Edit(*box, RandomText(40)); break;
            // The 6 is the index of the last key and has to follow the length of kKeys.
            case 3: UserInput::Key(*box, kKeys[std::uniform_int_distribution<std::size_t>(0, 6)(random)]); break;
            case 4: {
                int count = box->Items->Count();
                // An empty list is skipped, because the range 0 to -1 is not valid for the
                // distribution.
                if (count > 0) UserInput::Pick(*box, std::uniform_int_distribution<int>(0, count - 1)(random));
                break;
            }
        }
    }

    void ExpectAllowedState(TDataType type) {
        String text = box->Text;
        const String& value = box->StoredOutput();
        switch (type) {
            // An emptied number box has to come back as a number, so an empty text is a failure
            // here.
            case dtInteger:
            case dtReal: ASSERT_FALSE(text.empty());
#if VCL_GENERATION >= 4
                // Only a lone "-" stays on screen unaccepted.
                ASSERT_TRUE(text == value || (text == "-" && value == "0")) << text << " / " << value;
#else
                ASSERT_EQ(text, value);
#endif
                break;
            case dtBoolean:
                ASSERT_TRUE(text == "False" || text == "True") << text;
                // A Boolean shows a word but stores a digit, so text and value are compared
                // through this mapping.
                ASSERT_EQ(value, text == "True" ? "1" : "0");
                break;
            case dtCustom:
            case dtString: ASSERT_EQ(text, value); break;
        }
    }
};

TEST_F(RandomInput, EveryEditEndsInAnAllowedState) {
    for (const char* separator : {".", ","}) {
        DecimalSeparator setting(separator);
        for (TDataType type : {dtString, dtInteger, dtReal, dtBoolean}) {
            box->DataType = type;
            // The state is checked after each of the 24000 actions (two separators, four types,
            // 3000 each), so a failure points at the action that caused it.
            for (int i = 0; i < kActionsPerRun; ++i) {
                ASSERT_NO_THROW(RandomAction());
                ExpectAllowedState(type);
            }
            // Passing through dtCustom means that the next type starts from there and not from the
            // type just tested.
            box->DataType = dtCustom;
        }
    }
}

}  // namespace
}  // namespace quelt::testing
