// A costly pure function of one real, kept by the bits of its argument: the
// peak of the static stiff-clay curve with free water depends on the node's
// As alone, and its bisection (some sixty powers) cost more than all the
// evaluations of a lateral solution at the node when it was formed at the
// first evaluation of every solution, which made groups in that soil three
// times slower.
//
// A value is given back only for an argument of the same bits as the one it
// was formed from, so it is the value that forming again would give; the
// memo is direct-mapped, and an argument whose slot another one holds is
// formed again and takes the slot. It lives in a pile row's p-y work
// (PyWork), which one thread uses at a time, and needs no reset: what it
// keeps is never out of date.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace zolan {

class ValueMemo {
public:
    // f(x) as `form` gives it, formed once for each x kept.
    template <class Form>
    double get(double x, Form&& form) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
        // Fibonacci hashing: the top bits of the product pick the slot.
        Entry& e = entries_[static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - LOG2SIZE))];
        if (!e.formed || e.bits != bits) {
            e.value = form(x);
            e.bits = bits;
            e.formed = true;
        }
        return e.value;
    }

private:
    // Room for the nodes of a few piles that differ (101 nodes a pile).
    static constexpr int LOG2SIZE = 9;
    struct Entry {
        std::uint64_t bits = 0;
        double value = 0;
        bool formed = false;
    };
    std::array<Entry, std::size_t{1} << LOG2SIZE> entries_{};
};

}  // namespace zolan
