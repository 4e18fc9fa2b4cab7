// Reading a whole run's reports in a test: how often a text occurs, and the
// part of the results report that belongs to one load case.
#pragma once

#include <string>

namespace zolan::test {

inline int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// From load case n's heading ("LOAD CASE :     n") to the next case's, or
// to the end; empty when the case has no heading.
inline std::string case_part(const std::string& res, int n) {
    const std::size_t from = res.find("LOAD CASE :     " + std::to_string(n));
    if (from == std::string::npos) return "";
    const std::size_t to = res.find("LOAD CASE :     " + std::to_string(n + 1), from);
    return res.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

}  // namespace zolan::test
