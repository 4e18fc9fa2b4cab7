#include <gtest/gtest.h>

#include <cmath>

#include "soil/value_memo.h"

namespace zolan {
namespace {

// A kept value is exactly the one forming gives for an argument of the same
// bits; a repeated argument is not formed again; arguments that take each
// other's slots (more than the memo holds) are formed anew, never answered
// with another argument's value; -0 and 0 are two arguments.
TEST(ValueMemo, GivesBackTheFormedValueOfTheSameBitsOnly) {
    ValueMemo memo;
    int formed = 0;
    const auto f = [&formed](double x) {
        ++formed;
        return std::sqrt(std::fabs(x)) + (std::signbit(x) ? 1.0 : 0.0);
    };
    // 1. Formed once, then kept.
    EXPECT_EQ(memo.get(0.25, f), 0.5);
    EXPECT_EQ(memo.get(0.25, f), 0.5);
    EXPECT_EQ(formed, 1);
    // 2. The next representable argument is another argument.
    const double next = std::nextafter(0.25, 1.0);
    EXPECT_EQ(memo.get(next, f), std::sqrt(next));
    EXPECT_EQ(formed, 2);
    // 3. Signed zeros: sqrt(0) = 0, and 1 for -0 by the sign term above.
    EXPECT_EQ(memo.get(0.0, f), 0.0);
    EXPECT_EQ(memo.get(-0.0, f), 1.0);
    EXPECT_EQ(formed, 4);
    // 4. Four thousand arguments, eight times the slots, twice over: every
    //    answer is its own argument's.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 1; i <= 4000; ++i) {
            const double x = 0.001 * i;
            ASSERT_EQ(memo.get(x, f), std::sqrt(x)) << x;
        }
}

}  // namespace
}  // namespace zolan
