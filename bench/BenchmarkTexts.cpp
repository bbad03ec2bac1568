#include "BenchmarkTexts.h"

#include <algorithm>
#include <cstddef>

namespace quelt::bench {

std::string TextOfLength(const std::string& head, const std::string& filler, std::size_t length) {
    std::string text = head;
    while (text.size() < length) text += filler;
    text.resize(length);
    return text;
}

std::string OneThenZeros(std::size_t length) { return TextOfLength("1", "0", length); }

std::string LongFraction(std::size_t length) { return TextOfLength("3.", "1415926535", length); }

std::string ZerosThenNines(std::size_t length) {
    std::string text(length, '9');
    std::fill(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length / 2), '0');
    return text;
}

std::string DigitsThenLetter(std::size_t length) {
    std::string text = TextOfLength("", "1234567890", length);
    text.back() = 'x';
    return text;
}

std::string HalfwayAboveOneAndAHalf(std::size_t length) {
    // 1.5 + 2^-64, written out exactly.
    const std::string halfway = "1.5000000000000000000542101086242752217003726400434970855712890625";
    std::string text = TextOfLength(halfway, "0", length);
    text.back() = '1';
    return text;
}

std::string HalfwayAboveOneAndAHalfThenMore(std::size_t length) {
    std::string text = HalfwayAboveOneAndAHalf(length / 2);
    text.resize(length, '0');
    return text;
}

std::string OneThenLongExponent(std::size_t length) { return TextOfLength("1e", "1234567890", length); }

void AllLengths(benchmark::internal::Benchmark* b) {
    b->Arg(kTypingLength);
    for (std::int64_t length : kLongLengths) b->Arg(length);
    b->Unit(benchmark::kMicrosecond);
}

void StepByStepLengths(benchmark::internal::Benchmark* b) {
    b->Arg(kTypingLength);
    for (std::int64_t length : kLongLengths)
        if (length <= kLongestForStepByStep) b->Arg(length);
    b->Unit(benchmark::kMicrosecond);
}

}  // namespace quelt::bench
