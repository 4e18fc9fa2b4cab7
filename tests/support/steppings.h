// The steppings of the stepping-table runs: each load in first increments
// (LCTOL 3) of 1, 0.5, 0.333, 0.2, 0.1, 0.05 and 0.02 (one to fifty steps),
// minimum increment 0.005 (LCTOL 4). A sanitizer build runs four of them
// (one step, three, ten and fifty). (The thread sanitizer's build leaves
// these runs out: every analysis asks for one processor.)
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace zolan::test {

#if defined(__SANITIZE_ADDRESS__)
#define ZOLAN_STEPPINGS_LEAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOLAN_STEPPINGS_LEAN 1
#endif
#endif

#ifdef ZOLAN_STEPPINGS_LEAN
inline constexpr double kSteps[] = {1.0, 0.333, 0.1, 0.02};
#else
inline constexpr double kSteps[] = {1.0, 0.5, 0.333, 0.2, 0.1, 0.05, 0.02};
#endif
inline constexpr double kMinStep = 0.005;

// `text` with every stepping record `lctol` (tolerances, first increment,
// least increment) given the first increment dt, the rest of it kept.
inline std::string with_first_increment(std::string text, const std::string& lctol, double dt) {
    const std::size_t third = lctol.find(' ', lctol.find(' ') + 1) + 1, fourth = lctol.rfind(' ');
    const std::string record = lctol.substr(0, third) + std::to_string(dt) + lctol.substr(fourth);
    int n = 0;
    for (std::size_t at = text.find(lctol); at != std::string::npos; at = text.find(lctol, at + record.size()), ++n)
        text.replace(at, lctol.size(), record);
    EXPECT_GT(n, 0) << "no stepping record \"" << lctol << "\"";
    return text;
}

}  // namespace zolan::test
