#pragma once
// Random choices for tests that generate texts: fixed seeds, so that a
// failure comes back on every run.

#include <random>
#include <string>
#include <vector>

namespace quelt::testing {

class RandomPieces {
public:
    explicit RandomPieces(unsigned seed) : random_(seed) {}

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    template <class Choices>
    const auto& Pick(const Choices& choices) {
        return choices[std::uniform_int_distribution<std::size_t>(0, std::size(choices) - 1)(random_)];
    }

    // One to eight pieces glued together, now and then a long run of one.
    std::string Glued(const std::vector<std::string>& pieces, int longestRun) {
        std::string text;
        for (int n = Between(1, 8); n > 0; --n) {
            const std::string& piece = Pick(pieces);
            for (int repeat = Chance(0.1) ? Between(20, longestRun) : 1; repeat > 0; --repeat) text += piece;
        }
        return text;
    }

private:
    std::mt19937 random_;
};

}  // namespace quelt::testing
