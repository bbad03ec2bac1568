/*
 * Builds the benchmark input texts and sets the lengths they are measured at. Most makers repeat a
 * filler after a fixed head; the halfway ones then overwrite one digit so that the value lies just
 * past a rounding boundary. The two length functions add arguments to a benchmark, and each
 * argument later becomes the length given to a maker.
 */
#include "BenchmarkTexts.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace quelt::bench {

// The filler must not be empty, or a short head never reaches the length. The final cut applies to
// the head too: "3." at length 5 gives "3.141".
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
    // At length 20 the expansion itself is cut, leaving 1.5 + 10^-18, still above the halfway
    // point.
    text.back() = '1';
    return text;
}

std::string HalfwayAboveOneAndAHalfThenMore(std::size_t length) {
    std::string text = HalfwayAboveOneAndAHalf(length / 2);
    text.resize(length, '0');
    return text;
}

std::string OneThenLongExponent(std::size_t length) { return TextOfLength("1e", "1234567890", length); }

std::string OneThenDots(std::size_t length) { return TextOfLength("1", ".", length); }

std::string NumberThenJunk(std::size_t length) { return TextOfLength("1.5", "x", length); }

namespace {

std::string WholeDigitsOf(long double value) {
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0Lf", value);
    return digits;
}

// Adds as text because the halfway point needs one bit more than an Extended holds. Works from the
// last digits: "95" and "7" give 2, then 0, then the carry, "102".
std::string SumOfDecimals(std::string_view a, std::string_view b) {
    std::string sum;
    int carry = 0;
    for (std::size_t i = 0; i < a.size() || i < b.size() || carry != 0; ++i) {
        const int total = (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) +
                          (i < b.size() ? b[b.size() - 1 - i] - '0' : 0) + carry;
        sum.insert(sum.begin(), static_cast<char>('0' + total % 10));
        carry = total / 10;
    }
    return sum;
}

}  // namespace

std::string HalfwayAboveTheCeilingThenMore(std::size_t length) {
    const long double ceiling = (0x1p33L - 1) * 0x1p991L;
    // Extended values between 2^1023 and 2^1024 are 2^960 apart.
    const std::string halfway = SumOfDecimals(WholeDigitsOf(ceiling), WholeDigitsOf(0x1p959L));
    // The whole part has 309 digits, so at least 311 characters are kept to leave a fraction digit
    // for the 1. Short lengths therefore give a longer text than asked for.
    std::string text = TextOfLength(halfway + ".", "0", std::max(length / 2, halfway.size() + 2));
    text.back() = '1';
    text.resize(std::max(length, text.size()), '0');
    return text;
}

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
