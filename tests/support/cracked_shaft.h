// The 1.5 m drilled shaft of tests/fixtures/cracked_shaft3d.in and
// cracked_shaft2d.in with its nonlinear cross section replaced by an elastic
// one of the same diameter, area, torsional and material constants and of
// inertias iz and iy (mm4): the independent twin of the shaft that bends by
// its moment-curvature curves.
#pragma once

#include <string>

namespace zolan::test {

inline std::string elastic_shaft(std::string text, const std::string& iz, const std::string& iy) {
    const std::size_t from = text.find("1 1 2 1"), to = text.find("SOIL LAYERS");
    text.replace(from, to - from,
                 "1 1 0 0\n'RC SHAFT 1500 MM'\n1500.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n1.25E7 1.76715E6 " + iz + " " + iy +
                     " 0.0 2.4E6 7000.0 3000.0 3.0E7 0.0 0\n0 0 0.0 0 0\n'NONE'\n");
    return text;
}

}  // namespace zolan::test
