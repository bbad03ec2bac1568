#pragma once
// Texts for the trimming benchmarks, each of a given length, and the lengths
// they are measured at: typing-sized and long pasted texts.

#include <cstddef>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

namespace quelt::bench {

inline constexpr std::int64_t kTypingLength = 20;
inline constexpr std::int64_t kLongLengths[] = {100, 1'000, 10'000, 100'000, 1'048'576};
// The step-by-step rules are quadratic; beyond this they take seconds a call.
inline constexpr std::int64_t kLongestForStepByStep = 10'000;

// Measures at the typing length and at every long length.
void AllLengths(benchmark::internal::Benchmark* b);
// The same, without the lengths at which the step-by-step rules take too long.
void StepByStepLengths(benchmark::internal::Benchmark* b);

// `head`, then `filler` repeated, cut to `length` characters.
std::string TextOfLength(const std::string& head, const std::string& filler, std::size_t length);

// "1" and zeros: every leading part is a number, but all above 309 digits are
// above the real ceiling.
std::string OneThenZeros(std::size_t length);
// A number with a long fraction: accepted whole.
std::string LongFraction(std::size_t length);
// Zeros and then nines: a whole run of zeros before the integer leaves the
// 32-bit range.
std::string ZerosThenNines(std::size_t length);
// Digits and then a letter: refused from the letter on.
std::string DigitsThenLetter(std::size_t length);
// The point halfway between 1.5 and the next Extended up, a run of zeros and
// a 1: with a ceiling of 1.5 the trimming has to find where the zeros end.
std::string HalfwayAboveOneAndAHalf(std::size_t length);
// The same with the 1 halfway along and zeros after it: the longest accepted
// part ends in the middle, the farthest from both ends a search can go.
std::string HalfwayAboveOneAndAHalfThenMore(std::size_t length);
inline constexpr long double kOneAndAHalf = 1.5L;
// "1e" and digits: the legacy validator refuses each exponent above 4932.
std::string OneThenLongExponent(std::size_t length);
// "1" and dots: under a decimal character other than ".", each dot starts one
// more nested write-back.
std::string OneThenDots(std::size_t length);
// A number and then junk: every conversion stops early.
std::string NumberThenJunk(std::size_t length);
// The point halfway between the real ceiling, (2^33 - 1) * 2^991, and the
// next Extended up, a fraction of zeros with a 1 halfway along and zeros
// after it: the deciding digit in the middle of a text near the ceiling.
std::string HalfwayAboveTheCeilingThenMore(std::size_t length);

}  // namespace quelt::bench
