// Twins: two inputs that give the same physics two ways must give one
// answer, through whole runs. A user p-y set given positive, negative in a
// user-curve layer, and as the elastic subgrade with the same springs; a
// liquefied layer and its own printed curves in a user-curve layer; an
// elastic subgrade with and without a lateral stress limit under an axial
// load; a uniform soil movement that carries a free cap with it and a uniform load
// whose reactions total q L; the plane model and its space twin; English,
// open and SI units; a load case, its point of definition and a combination
// of it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "support/plot_data.h"

namespace zolan {
namespace {

using test::PlotAnalysis;
using test::PlotRun;

// The factors from English file units to a file's units: 1 for English and
// the open system, the SI factors for SI.
struct Units {
    int nunits = 1;
    double ft = 1, in = 1, mm = 1, lb = 1, psi = 1, psf = 1, pcf = 1, pci = 1;
    double len() const { return in; }                    // a deflection or a tolerance
    double lbin() const { return lb * in; }              // a moment
    double lbin2() const { return lb * in * in; }        // a rigidity GJ
    double lbpin() const { return lb / in; }             // a load per length
};

const Units kEnglish{};
const Units kOpen{3};
// The SI factors of docs/INPUT.md, exact: 1 in = 0.0254 m, 1 lb = 0.0044482216152605 kN.
const Units kSi{2,
                0.3048,
                0.0254,
                25.4,
                0.0044482216152605,
                0.0044482216152605 / (0.0254 * 0.0254),
                0.0044482216152605 / (0.3048 * 0.3048),
                0.0044482216152605 / (0.3048 * 0.3048 * 0.3048),
                0.0044482216152605 / (0.0254 * 0.0254 * 0.0254)};

std::string num(double v) {
    std::ostringstream o;
    o << std::setprecision(12) << v;
    return o.str();
}

std::string join(const std::vector<double>& v) {
    std::string s;
    for (double x : v) {
        if (!s.empty()) s += ' ';
        s += num(x);
    }
    return s + "\n";
}

// One load case, in English units: its concentrated load records (FX FY MZ
// FZ MY MX in lb and lb-in, X Y Z in ft), its distributed-load lines, LCKIND 7
// and the records of a point of definition.
struct Case {
    std::string name;
    std::vector<std::vector<double>> loads{};
    std::vector<std::string> lines{};
    int lckind7 = 0;
    std::vector<int> pod_flags{};  // empty: no point of definition
    std::vector<double> pod_disp{}, pod_load{}, pod_point{};
};

// A soil layer: its code, top and bottom X (ft), nine values at the top and
// at the bottom (pcf, psf or psi for rock, degrees, pci, psi, -, -, psf, psf).
struct Layer {
    int code;
    double top, bottom;
    std::vector<double> at_top, at_bottom;
};

// A pile row: the head's Y, Z (ft), its batter from the vertical (degrees,
// the tip towards +Y, or in space turned by `alpha` degrees from Y towards
// Z), the head connection (1 pinned, 2 fixed), its user p-y set, the ground
// line below the head (ft); in the plane model its piles and their spacing
// (ft).
struct Row {
    double y = 0, z = 0, batter = 0, alpha = 0;
    int connection = 2, upy = 0;
    double ground = 0;
    int piles = 1;
    double spacing = 4.0;
};

// A whole input, in English units, written in the units `u`.
struct Job {
    int nantyp = 3;
    std::vector<Case> cases;
    std::vector<std::pair<int, double>> combination;  // one combination of these cases and factors
    std::vector<std::vector<std::pair<double, double>>> load_sets;  // (ft from the head, lb/in)
    std::vector<Row> rows;
    int increments = 60, pile_type = 1;
    double length = 60.0;
    // The 24 in x 0.5 in steel pipe of the examples.
    std::vector<double> dims = {24.0, 23.0};
    double G = 11.2E6, A = 36.914, I = 2549.35, GJ = 5.7106E10, Mn = 1.3808E7, Vn = 5.537E5, E = 29.0E6;
    std::vector<Layer> layers;
    std::vector<std::vector<std::pair<double, double>>> upy_curves;  // one set: per depth (ft) the (y, p) points
    std::vector<double> upy_depths;
    std::vector<std::pair<double, std::vector<double>>> py_prints;  // p-y curves printed for row 1: (ft, in)
    bool user_axial = true;                   // else generated axial (and torque) curves
    std::vector<std::vector<double>> movement;  // (X ft, Y in, Z in)
    double pile_tol = 1.0E-8, cap_tol = 1.0E-9, step = 1.0;
    int kgrprf = 0;  // group factors: 1 computed from the layout
    // The cap: clear of the soil (0), embedded with its passive block (1) or
    // as a pseudo-pile of 10 increments (2); rigid, or a slab of 4 x 4
    // elements of concrete (3.6E6 psi); its depth, width and thickness in ft.
    int kcapop = 0;
    bool slab = false;
    double cap_deq = 0.0, cap_thk = 3.0;
};

// A soil layer's value v (1 .. 9) of code `code`, English to the file's units.
double soil_value(const Units& u, int code, int v, double x) {
    switch (v) {
        case 1: return x * u.pcf;
        case 2: return x * (code == 6 || code == 9 ? u.psi : u.psf);
        case 4: return x * u.pci;
        case 5: return x * u.psi;
        case 8: case 9: return x * u.psf;
        default: return x;
    }
}

std::string case_text(const Job& j, const Case& c, const Units& u) {
    std::string s = "0 0 0 1 0 100 300\n" + num(j.cap_tol) + " " + num(j.pile_tol * u.len()) + " " + num(j.step) +
                    " 0.001\n" + c.name + "\n0 0 0 0 0 0 " + std::to_string(c.lckind7) + " " +
                    (c.pod_flags.empty() ? "0" : "1") +
                    "\n2 1 1.0 0 0.0 0.0 0 0 0\n0\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0\n";
    s += std::to_string(c.loads.size()) + "\n";
    for (const auto& l : c.loads)
        s += join({l[0] * u.lb, l[1] * u.lb, l[2] * u.lbin(), l[3] * u.lb, l[4] * u.lbin(), l[5] * u.lbin(),
                   l[6] * u.ft, l[7] * u.ft, l[8] * u.ft});
    s += std::to_string(c.lines.size()) + "\n";
    for (const auto& l : c.lines) s += l + "\n";
    s += "0\n";
    if (!c.pod_flags.empty()) {
        for (int k = 0; k < 6; ++k) s += std::to_string(c.pod_flags[k]) + (k < 5 ? " " : "\n");
        // Slots X, Y, rotation Z, Z, rotation Y, rotation X.
        const double d[6] = {u.len(), u.len(), 1.0, u.len(), 1.0, 1.0};
        const double f[6] = {u.lb, u.lb, u.lbin(), u.lb, u.lbin(), u.lbin()};
        std::vector<double> a, b;
        for (int k = 0; k < 3; ++k) a.insert(a.end(), {c.pod_disp[k] * d[k], c.pod_load[k] * f[k]});
        for (int k = 3; k < 6; ++k) b.insert(b.end(), {c.pod_disp[k] * d[k], c.pod_load[k] * f[k]});
        s += join(a) + join(b) + join({c.pod_point[0] * u.ft, c.pod_point[1] * u.ft, c.pod_point[2] * u.ft});
    }
    return s;
}

std::string input(const Job& j, const Units& u) {
    const bool space = j.nantyp == 3, upy = !j.upy_curves.empty(), moving = !j.movement.empty();
    const int user = j.user_axial ? 1 : 0;
    std::string s = "TWIN\nVERSION 1\nCONTROL PARAMETERS\n" + std::to_string(u.nunits) + " " +
                    std::to_string(j.nantyp) + " " + std::to_string(j.kcapop) + (j.slab ? " 1 " : " 0 ") +
                    (upy ? "1 " : "0 ") + std::to_string(user) + " " +
                    std::to_string(space ? user : 0) + " " + std::to_string(j.kgrprf) + " 0 0 " +
                    (j.py_prints.empty() ? "0" : "1") +
                    " 0 0 0 0 1 0 " + (moving ? "1" : "0") + " 0 0\n";
    s += "PILE CAP\n" + num(20 * u.ft) + " " + num(20 * u.ft) + " " + num(j.cap_thk * u.ft) + " " +
         num(j.cap_deq * u.ft) + " 0.0 0\n";
    if (j.kcapop > 1) s += "1 0 10 0.0 0.0 0.0\n";
    if (j.slab) s += "0.0 0.0 4 4 " + num(3.6E6 * u.psi) + " 0.2\n";
    s += "LOAD CASES\n" + std::to_string(j.cases.size()) + " 0 0 0 0\n";
    for (const Case& c : j.cases) s += case_text(j, c, u);
    s += "LOAD COMBINATIONS\n";
    if (j.combination.empty()) {
        s += "0 0 0 0 0\n";
    } else {
        s += "1 0 0 0 0\n0 0 0 1 0 100 300\n" + num(j.cap_tol) + " " + num(j.pile_tol * u.len()) + " " +
             num(j.step) + " 0.001\nCOMBINATION\n0.9 0.9 0\n2 1 0 0.0 0.0 0 0 0\n0\n"
             "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0\n" +
             std::to_string(j.combination.size()) + "\n";
        for (const auto& [c, f] : j.combination) s += std::to_string(c) + " " + num(f) + "\n";
    }
    s += "DISTRIBUTED LOAD SETS\n" + std::to_string(j.load_sets.size()) + "\n";
    for (const auto& set : j.load_sets) {
        s += std::to_string(set.size()) + "\n";
        for (const auto& [d, q] : set) s += join({d * u.ft, q * u.lbpin()});
    }
    s += "PILE LAYOUT\n" + std::to_string(j.rows.size()) + "\n";
    for (const Row& r : j.rows) {
        const std::string set = std::to_string(r.upy), axial = j.user_axial ? "1" : "0",
                          gen = j.user_axial ? "0" : "1";
        if (space) {
            s += std::to_string(r.connection) + " " + std::to_string(r.connection) + " 1 " + set + " " + axial + " " +
                 axial + " 0 0 " + gen + " " + gen + "\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n";
            s += join({0.0, r.y * u.ft, r.z * u.ft, r.alpha, 90.0 - r.batter, 0.0, r.ground * u.ft});
        } else {
            s += std::to_string(r.connection) + " " + std::to_string(r.piles) + " 1 " + set + " " + axial + " 0 " +
                 gen + "\n" + join({0.0, r.spacing * u.ft, 1.0, 1.0, 1.0});
            s += join({0.0, r.y * u.ft, r.batter, r.ground * u.ft});
        }
    }
    s += "PILE PROPERTIES\n1\n1 1\n" + std::to_string(j.increments) + " " + num(j.length * u.ft) + " " +
         std::to_string(j.pile_type) + "\n0.0 " + num(j.length * u.ft) + " 1\nCROSS SECTIONS\n1\n1 1 1 0\n'PIPE'\n";
    s += join({j.dims[0] * u.mm, j.dims[1] * u.mm, 0, 0, 0, 0, 0, 0});
    s += join({j.G * u.psi, j.A * u.mm * u.mm, j.I * std::pow(u.mm, 4), j.I * std::pow(u.mm, 4), 0.0,
               j.GJ * u.lbin2(), j.Mn * u.lbin(), j.Vn * u.lb, j.E * u.psi, 0.0, 0.0});
    s += "0 0 0.0 0 0\n'NONE'\nSOIL LAYERS\n" + std::to_string(j.layers.size()) + "\n";
    for (std::size_t k = 0; k < j.layers.size(); ++k) {
        const Layer& l = j.layers[k];
        s += std::to_string(k + 1) + " " + std::to_string(l.code) + "\n" + join({l.top * u.ft, l.bottom * u.ft}) +
             "2 9\n";
        for (const auto* vals : {&l.at_top, &l.at_bottom}) {
            std::vector<double> v;
            for (int i = 0; i < 9; ++i) v.push_back(soil_value(u, l.code, i + 1, (*vals)[i]));
            s += join(v);
        }
    }
    if (!j.py_prints.empty()) {
        s += "P-Y CURVES TO PRINT\n" + std::to_string(j.py_prints.size()) + "\n";
        for (const auto& [x, ys] : j.py_prints) {
            std::vector<double> v;
            for (double y : ys) v.push_back(y * u.len());
            s += "1 " + num(x * u.ft) + "\n" + std::to_string(ys.size()) + "\n" + join(v);
        }
    }
    if (upy) {
        s += "USER P-Y CURVES\n1\n1 " + std::to_string(j.upy_curves.size()) + "\n";
        for (std::size_t c = 0; c < j.upy_curves.size(); ++c) {
            s += num(j.upy_depths[c] * u.ft) + "\n" + std::to_string(j.upy_curves[c].size()) + "\n";
            for (const auto& [y, p] : j.upy_curves[c]) s += join({y * u.len(), p * u.lbpin()});
        }
    }
    s += std::string("GENERATED AXIAL LOAD-SETTLEMENT CURVES\n") + (j.user_axial ? "0\n" : "1\n1\n");
    if (space) s += std::string("GENERATED TORQUE-ROTATION CURVES\n") + (j.user_axial ? "0\n" : "1\n1\n");
    if (j.user_axial) {
        // Straight: 100 kips at 0.5 in; 2,000 kip-in at 0.01 rad.
        s += "USER AXIAL CURVES\n1\n1 3\n" + join({-1.0E5 * u.lb, -0.5 * u.len()}) + "0.0 0.0\n" +
             join({1.0E5 * u.lb, 0.5 * u.len()});
        if (space)
            s += "USER TORQUE CURVES\n1\n1 3\n" + join({-2.0E6 * u.lbin(), -0.01}) + "0.0 0.0\n" +
                 join({2.0E6 * u.lbin(), 0.01});
    }
    s += "MOMENT-CURVATURE OF CROSS SECTIONS\n0\n";
    if (moving) {
        s += "SOIL MOVEMENT\n" + std::to_string(j.movement.size()) + "\n";
        for (const auto& m : j.movement) s += join({m[0] * u.ft, m[1] * u.len(), m[2] * u.len()});
    }
    return s;
}

// The largest magnitude of a list.
double largest(const std::vector<double>& v) {
    double m = 0.0;
    for (double x : v) m = std::max(m, std::fabs(x));
    return m;
}

// Two answers agree when every component differs by at most tol times the
// largest of either (a component of round-off size against a real one
// counts at that scale), or times `least` when that is larger.
void expect_same(const std::vector<double>& got, const std::vector<double>& want, double tol, const std::string& what,
                 double least = 0.0) {
    ASSERT_EQ(got.size(), want.size()) << what;
    const double scale = std::max({largest(got), largest(want), least});
    for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_NEAR(got[k], want[k], tol * scale) << what << ", component " << k + 1;
}

// A run that completes every analysis.
PlotRun completed(const std::string& text, const std::string& what) {
    PlotRun r = test::run_plot_data(text);
    EXPECT_EQ(r.status, 0) << what;
    EXPECT_EQ(r.unfinished, "") << what;
    return r;
}

// Rows like r at each Y of `ys` (ft), of two piles 6 ft apart: in space
// one pile at Z = -3 and one at 3 ft, each then set by `each`; in the plane
// one row of two.
template <class Each>
std::vector<Row> rows_of_two(int nantyp, Row r, std::initializer_list<double> ys, Each each) {
    std::vector<Row> rows;
    for (double y : ys) {
        r.y = y;
        if (nantyp == 2) {
            r.piles = 2, r.spacing = 6.0;
            rows.push_back(r);
            continue;
        }
        for (double z : {-3.0, 3.0}) {
            r.z = z;
            each(r);
            rows.push_back(r);
        }
    }
    return rows;
}

// The soft clay over sand of the examples, every value given (no default
// taken): e50 0.01, k 60 pci; the side friction and tip resistance estimated.
std::vector<Layer> clay_over_sand() {
    return {{1, 0.0, 20.0, {50, 400, 0, 0, 0, 0.01, 0, 0, 0}, {50, 800, 0, 0, 0, 0.01, 0, 0, 0}},
            {4, 20.0, 120.0, {60, 0, 33, 60, 0, 0, 0, 0, 0}, {60, 0, 33, 60, 0, 0, 0, 0, 0}}};
}

// ---------------------------------------------------------------------------
// A positive user p-y set = a negative set in a user-curve layer = the
// elastic subgrade with the same springs.

enum class Push { HeadY, SoilPlusY, SoilMinusY, SoilPlusZ };

// One fixed-head 24 in pipe, 60 ft in 60 increments, its ground line
// `ground` ft below the head, on linear springs p = 1,000 psi x y given
// three ways: `way` 1 a positive user set (over a soft clay it replaces), 2
// the same set negative in a code-5 layer, 3 code 12 with k = 1,000 / 24 pci
// (k b = 1,000 psi). Pushed by 10 kips along Y at the head, or by the soil
// moving 2 in at the ground line, falling to 0 20 ft below it.
Job user_py_job(int nantyp, double ground, Push push, int way) {
    Job j;
    j.nantyp = nantyp;
    Case c{"PUSH", {}, {}};
    if (push == Push::HeadY) c.loads.push_back({0, 10000, 0, 0, 0, 0, 0, 0, 0});
    j.cases = {c};
    Row r;
    r.ground = ground;
    r.upy = way == 1 ? 1 : way == 2 ? -1 : 0;
    j.rows = {r};
    const std::vector<double> clay = {50, 500, 0, 0, 0, 0.01, 0, 0, 0}, user = {50, 0, 0, 0, 0, 0, 0, 0, 0},
                              elastic = {50, 0, 0, 1000.0 / 24.0, 0, 0, 0, 0, 0};
    const std::vector<double>& v = way == 1 ? clay : way == 2 ? user : elastic;
    j.layers = {{way == 1 ? 1 : way == 2 ? 5 : 12, ground, 120.0, v, v}};
    if (way != 3) {
        j.upy_depths = {ground, 100.0};
        j.upy_curves = {{{0.0, 0.0}, {100.0, 100000.0}}, {{0.0, 0.0}, {100.0, 100000.0}}};
    }
    if (push != Push::HeadY) {
        const double m = push == Push::SoilMinusY ? -2.0 : 2.0;
        const bool z = push == Push::SoilPlusZ;
        j.movement = {{ground, z ? 0.0 : m, z ? m : 0.0}, {ground + 20.0, 0.0, 0.0}, {120.0, 0.0, 0.0}};
    }
    return j;
}

TEST(TwinsUserPy, PositiveSetNegativeSetAndElasticSubgradeAgree) {
    struct Twin { int nantyp; double ground; Push push; const char* what; };
    const Twin twins[] = {
        {3, 0.0, Push::HeadY, "space, ground at the head, head load"},
        {3, 0.0, Push::SoilPlusY, "space, ground at the head, soil along +Y"},
        {3, 0.0, Push::SoilMinusY, "space, ground at the head, soil along -Y"},
        {3, 0.0, Push::SoilPlusZ, "space, ground at the head, soil along +Z"},
        {3, 10.0, Push::HeadY, "space, ground 10 ft down, head load"},
        {3, 10.0, Push::SoilPlusY, "space, ground 10 ft down, soil along +Y"},
        {3, 10.0, Push::SoilMinusY, "space, ground 10 ft down, soil along -Y"},
        {3, 10.0, Push::SoilPlusZ, "space, ground 10 ft down, soil along +Z"},
        // The plane model has no Z: its soil moves along Y only.
        {2, 0.0, Push::HeadY, "plane, ground at the head, head load"},
        {2, 0.0, Push::SoilPlusY, "plane, ground at the head, soil along +Y"},
        {2, 0.0, Push::SoilMinusY, "plane, ground at the head, soil along -Y"},
        {2, 10.0, Push::HeadY, "plane, ground 10 ft down, head load"},
        {2, 10.0, Push::SoilPlusY, "plane, ground 10 ft down, soil along +Y"},
        {2, 10.0, Push::SoilMinusY, "plane, ground 10 ft down, soil along -Y"},
    };
    for (const Twin& t : twins) {
        SCOPED_TRACE(t.what);
        const PlotRun elastic = completed(input(user_py_job(t.nantyp, t.ground, t.push, 3), kEnglish), "code 12");
        ASSERT_EQ(elastic.analyses.size(), 1u);
        const std::vector<double>& want = elastic.analyses[0].U;
        ASSERT_GT(largest(want), 0.05);  // the pile moves (1.82 in in the soil moving along +Y)
        for (int way : {1, 2}) {
            const PlotRun r = completed(input(user_py_job(t.nantyp, t.ground, t.push, way), kEnglish),
                                        way == 1 ? "positive set" : "negative set");
            ASSERT_EQ(r.analyses.size(), 1u);
            expect_same(r.analyses[0].U, want, 1e-6, way == 1 ? "positive set" : "negative set in code 5");
        }
    }
}

// ---------------------------------------------------------------------------
// A liquefied layer = its own printed curves in a user-curve layer: the same
// springs, and the same resistance handed to the equivalent depth of the
// layer below.

using Curve = std::pair<double, std::vector<std::pair<double, double>>>;  // depth (ft), points (in, lb/in)

// The p-y curves a run printed (the plot file's block of generated p-y
// curves: their count, then per curve its request, pile row and point
// count, its depth in internal units and its points), back in English file units.
std::vector<Curve> printed_curves(const std::string& plot, const Units& u) {
    std::vector<Curve> out;
    const std::size_t at = plot.find("* GENERATED P-Y CURVES *");
    if (at == std::string::npos) return out;
    std::istringstream in(plot.substr(at + 24));
    int n = 0;
    in >> n;
    for (int c = 0; c < n && in; ++c) {
        int request = 0, row = 0, npts = 0;
        double x = 0.0;
        in >> request >> row >> npts >> x;
        Curve curve{u.nunits == 2 ? x / u.ft : x / 12.0, {}};
        for (int k = 0; k < npts && in; ++k) {
            double y = 0.0, p = 0.0;
            in >> y >> p;
            curve.second.emplace_back(y / u.len(), p / u.lbpin());
        }
        out.push_back(std::move(curve));
    }
    return out;
}

// A 2 x 2 group of fixed-head 24 in pipes at 6 ft (the plane model: two rows
// of two), 60 ft in 60 increments, in liquefied sand (code 11, 57 pcf, 9
// kN/m3) from 0 to 20 ft over dense sand (phi 38 deg, 67 pcf) or a stiff
// clay (c 2,000 psf); 300 kips down and either the soil moving 40 in at the
// ground, falling to 0 at 20 ft, or 45 kips along Y. `curves` empty: the
// liquefied layer, its curves printed just below each node of the layer
// (so that a node reads the curve at its own depth) at 25 deflections up to
// 12 in; else a code-5 layer reading them as a negative set.
Job liquefied_job(int nantyp, bool clay_below, bool moving, const std::vector<Curve>& curves) {
    Job j;
    j.nantyp = nantyp;
    const std::vector<double> down = {300000, moving ? 0.0 : 45000.0, 0, 0, 0, 0, 0, 0, 0};
    j.cases = {{moving ? "DOWN IN MOVING SOIL" : "DOWN AND ACROSS", {down}, {}}};
    if (moving) j.movement = {{0.0, 40.0, 0.0}, {20.0, 0.0, 0.0}, {120.0, 0.0, 0.0}};
    Row r;
    r.upy = curves.empty() ? 0 : -1;
    j.rows = rows_of_two(nantyp, r, {-3.0, 3.0}, [](Row&) {});
    const std::vector<double> top = {57, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<double> below =
        clay_below ? std::vector<double>{60, 2000, 0, 0, 0, 0.005, 0, 0, 0} : std::vector<double>{67, 0, 38, 90, 0, 0, 0, 0, 0};
    j.layers = {{curves.empty() ? 11 : 5, 0.0, 20.0, top, top}, {clay_below ? 3 : 4, 20.0, 120.0, below, below}};
    if (curves.empty()) {
        std::vector<double> ys = {0.0};
        for (int i = 0; i < 24; ++i) ys.push_back(0.01 * std::pow(1200.0, i / 23.0));
        for (int k = 1; k <= 19; ++k) j.py_prints.push_back({k + 0.001, ys});
    } else {
        for (const Curve& c : curves) {
            j.upy_depths.push_back(c.first);
            j.upy_curves.push_back(c.second);
        }
    }
    return j;
}

TEST(TwinsLiquefied, ALiquefiedLayerAnswersAsItsCurvesInAUserLayer) {
    // The user curves sample the liquefied curve at 25 deflections and read
    // it linearly between them, and the user layer sums its last points
    // node by node where the liquefied layer sums node to node: 3 %.
    struct Twin { int nantyp; bool clay, moving; const Units* u; const char* what; };
    const Twin twins[] = {
        {3, false, true, &kSi, "space, over sand, soil moving, SI"},
        {3, false, false, &kSi, "space, over sand, head load, SI"},
        {3, true, true, &kSi, "space, over stiff clay, soil moving, SI"},
        {3, true, false, &kEnglish, "space, over stiff clay, head load, English"},
        {3, false, true, &kEnglish, "space, over sand, soil moving, English"},
        {2, false, true, &kSi, "plane, over sand, soil moving, SI"},
        {2, true, false, &kEnglish, "plane, over stiff clay, head load, English"},
    };
    for (const Twin& t : twins) {
        SCOPED_TRACE(t.what);
        const PlotRun liquefied = completed(input(liquefied_job(t.nantyp, t.clay, t.moving, {}), *t.u), "code 11");
        const std::vector<Curve> curves = printed_curves(liquefied.curves, *t.u);
        ASSERT_EQ(curves.size(), 19u);
        ASSERT_EQ(curves.back().second.size(), 25u);
        const PlotRun user = completed(input(liquefied_job(t.nantyp, t.clay, t.moving, curves), *t.u), "code 5");
        ASSERT_EQ(liquefied.analyses.size(), 1u);
        ASSERT_EQ(user.analyses.size(), 1u);
        const PlotAnalysis &a = liquefied.analyses[0], &b = user.analyses[0];
        // The sway along Y, and each pile's head shear FY and moment MZ.
        ASSERT_GT(std::fabs(a.U[1]), 0.1 * t.u->len());  // the group sways
        EXPECT_NEAR(b.U[1], a.U[1], 0.03 * std::fabs(a.U[1])) << "sway";
        ASSERT_EQ(a.piles.size(), b.piles.size());
        const std::size_t fy = t.nantyp == 3 ? 7 : 4, mz = t.nantyp == 3 ? 11 : 5;
        for (std::size_t k = 0; k < a.piles.size(); ++k) {
            ASSERT_GT(a.piles[k].global.size(), mz);
            ASSERT_GT(b.piles[k].global.size(), mz);
            for (std::size_t q : {fy, mz})
                EXPECT_NEAR(b.piles[k].global[q], a.piles[k].global[q], 0.03 * std::fabs(a.piles[k].global[q]))
                    << "pile " << k + 1 << ", component " << q + 1;
        }
    }
}

// ---------------------------------------------------------------------------
// A uniform soil movement carries a free cap with it; a uniform load over a
// free pile totals q L in its reactions.

// Piles 100 ft long on the elastic subgrade (k 75 pci, 20,000 kN/m3 near
// enough), no load, the soil moving 0.8 in (20.32 mm) along `my`, `mz` from
// above the heads to below the tips. Written in SI.
Job uniform_movement_job(int nantyp, const std::vector<Row>& rows, int increments, double my, double mz) {
    Job j;
    j.nantyp = nantyp;
    j.cases = {{"SOIL MOVING", {}, {}}};
    j.rows = rows;
    j.increments = increments;
    j.length = 100.0;
    const std::vector<double> v = {60, 0, 0, 75, 0, 0, 0, 0, 0};
    j.layers = {{12, 0.0, 200.0, v, v}};
    j.movement = {{-10.0, my, mz}, {200.0, my, mz}};
    return j;
}

TEST(TwinsUniformMovement, AFreeCapMovesWithTheSoil) {
    Row fixed, plane;
    plane.piles = 2;
    std::vector<Row> group, pinned;
    for (double y : {-3.0, 3.0})
        for (double z : {-3.0, 3.0}) {
            Row r;
            r.y = y, r.z = z;
            group.push_back(r);
            r.connection = 1;
            pinned.push_back(r);
        }
    Row back = plane, front = plane;
    back.y = -3.0, front.y = 3.0;
    struct Case { const char* what; int nantyp; std::vector<Row> rows; int increments; double my, mz; };
    const Case cases[] = {
        {"one fixed pile, 1 ft increments", 3, {fixed}, 100, 0.8, 0.0},
        {"one fixed pile, 2 ft increments", 3, {fixed}, 50, 0.8, 0.0},
        // One pinned pile would leave the cap free to turn: four of them.
        {"2 x 2 group of pinned piles", 3, pinned, 100, 0.8, 0.0},
        {"2 x 2 group, along Y", 3, group, 100, 0.8, 0.0},
        {"2 x 2 group, along Y and Z", 3, group, 50, 0.8, -0.6},
        {"plane row of 2", 2, {plane}, 100, 0.8, 0.0},
        {"plane, two rows, 2 ft increments", 2, {back, front}, 50, 0.8, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlotRun r = completed(input(uniform_movement_job(c.nantyp, c.rows, c.increments, c.my, c.mz), kSi), "");
        if (r.analyses.size() != 1u) {
            ADD_FAILURE() << "analyses: " << r.analyses.size();
            continue;
        }
        const std::vector<double>& U = r.analyses[0].U;
        // The cap translates by the movement, in metres; it neither settles nor turns.
        std::vector<double> want = {0.0, c.my * 0.0254, 0.0};
        if (c.nantyp == 3) want = {0.0, c.my * 0.0254, c.mz * 0.0254, 0.0, 0.0, 0.0};
        if (U.size() != want.size()) {
            ADD_FAILURE() << "cap components: " << U.size();
            continue;
        }
        const std::size_t n = want.size() / 2;  // translations, then rotations (the plane: UX, UY, then RZ)
        for (std::size_t k = 0; k < U.size(); ++k)
            EXPECT_NEAR(U[k], want[k], k < n || (n == 1 && k < 2) ? 1e-6 * 0.02032 : 1e-9) << "component " << k + 1;
        // No pile bends: the soil's pull on a pile, k b M L = 20,000 kN/m3 x
        // 0.61 m x 0.02 m x 30 m = 7,300 kN, leaves round-off at the heads.
        for (const auto& p : r.analyses[0].piles) {
            const std::size_t m = c.nantyp == 3 ? 6 : 3;  // UX .. RZ, then FX .. MZ
            EXPECT_GE(p.global.size(), 2 * m);
            for (std::size_t k = m; k < std::min(2 * m, p.global.size()); ++k) EXPECT_NEAR(p.global[k], 0.0, 1e-2) << "head reaction " << k - m + 1;
        }
    }
}

// A loaded pile or group in soil moving uniformly, in any direction, is
// the same pile or group in still soil carried along by the movement: every
// displacement shifted by it, every rotation, moment, shear and head force
// the same. One fixed-head 24 in pipe or a 2 x 2 at 9 ft under a free cap,
// on the soft clay over sand (generated curves) or on a positive user set
// (p = 1,000 psi y up to 300 lb/in at the head, ten times that at 100 ft),
// the soil moving along the load, across it, diagonally and against it;
// the plane row along and against its one direction.
Job shifted_job(int nantyp, bool group, bool user_set, double my, double mz) {
    Job j;
    j.nantyp = nantyp;
    j.user_axial = false;
    j.layers = clay_over_sand();
    Row r;
    if (user_set) r.upy = 1;
    if (!group) {
        j.rows = {r};
    } else if (nantyp == 3) {
        for (double y : {-4.5, 4.5})
            for (double z : {-4.5, 4.5}) {
                r.y = y, r.z = z;
                j.rows.push_back(r);
            }
    } else {
        r.piles = 2, r.spacing = 9.0;
        Row back = r, front = r;
        back.y = -4.5, front.y = 4.5;
        j.rows = {back, front};
    }
    if (user_set) {
        j.upy_depths = {0.0, 100.0};
        j.upy_curves = {{{0.0, 0.0}, {0.3, 300.0}, {10.0, 300.0}}, {{0.0, 0.0}, {0.3, 3000.0}, {10.0, 3000.0}}};
    }
    const double down = group ? 200000 : 50000, across = (group ? 4 : 1) * (user_set ? 30000 : 10000);
    j.cases = {{"DOWN AND ALONG Y", {{down, across, 0, 0, 0, 0, 0, 0, 0}}, {}}};
    if (my != 0.0 || mz != 0.0) j.movement = {{-10.0, my, mz}, {200.0, my, mz}};
    return j;
}

// A run in soil moving uniformly by (my, mz) in against the same in still
// soil: every displacement shifted by the movement, every rotation, moment,
// shear and head force the same, to `tol` of the largest of its kind. The
// rotations are weighed by a lever of 120 in as the translations; `piles`
// false leaves the piles out (the slab's runs carry no cap displacement,
// `cap` false leaves that out).
void expect_shifted(const PlotAnalysis& a, const PlotAnalysis& s, const Job& j, double my, double mz, double tol,
                    bool cap = true) {
    const int nantyp = j.nantyp;
    const int n = nantyp == 3 ? 6 : 3;  // cap components: translations, then rotations (plane: UX UY RZ)
    const int nt = nantyp == 3 ? 3 : 2;
    // The movement in the cap's components (X, Y, Z, ...).
    std::vector<double> shift(n, 0.0);
    shift[1] = my;
    if (nantyp == 3) shift[2] = mz;
    // Displacements less the movement, rotations times a lever of 120 in
    // to weigh them as the translations.
    const auto weighed = [&](const std::vector<double>& u, bool less) {
        std::vector<double> w(u.begin(), u.begin() + n);
        for (int k = 0; k < n; ++k) w[k] = k < nt ? w[k] - (less ? shift[k] : 0.0) : 120.0 * w[k];
        return w;
    };
    if (cap) {
        ASSERT_EQ(s.U.size(), static_cast<std::size_t>(n));
        ASSERT_EQ(a.U.size(), s.U.size());
        expect_same(weighed(a.U, true), weighed(s.U, false), tol, "cap");
    }
    ASSERT_EQ(a.piles.size(), s.piles.size());
    ASSERT_EQ(j.rows.size(), s.piles.size());
    for (std::size_t p = 0; p < s.piles.size(); ++p) {
        SCOPED_TRACE(testing::Message() << "pile row " << p + 1);
        const test::PlotPile &q = a.piles[p], &r = s.piles[p];
        // The movement on the pile's lateral axes (space, no turn THETA):
        // sin BETA (Y cos ALPHA + Z sin ALPHA) and Z cos ALPHA - Y sin ALPHA;
        // the plane's rows here are vertical.
        const double deg = 3.141592653589793 / 180.0, al = j.rows[p].alpha * deg,
                     be = (90.0 - j.rows[p].batter) * deg;
        const double across[2] = {nantyp == 3 ? std::sin(be) * (my * std::cos(al) + mz * std::sin(al)) : my,
                                  mz * std::cos(al) - my * std::sin(al)};
        ASSERT_GE(q.global.size(), static_cast<std::size_t>(2 * n));
        ASSERT_GE(r.global.size(), static_cast<std::size_t>(2 * n));
        expect_same(weighed(q.global, true), weighed(r.global, false), tol, "pile head displacement");
        expect_same({q.global.begin() + n, q.global.begin() + 2 * n}, {r.global.begin() + n, r.global.begin() + 2 * n},
                    tol, "pile head reactions");
        // Along the pile: the deflections shifted by the movement (on a
        // vertical pile its lateral axes are Y and Z), the moments and
        // shears the same.
        ASSERT_EQ(q.nodes.size(), r.nodes.size());
        std::vector<double> dq, dr, mq, mr;
        for (std::size_t k = 0; k < r.nodes.size(); ++k)
            for (int axis = 0; axis < nt - 1; ++axis) {  // y (quantities 2, 9, 12), z (3, 10, 13)
                dq.push_back(q.at(k, 2 + axis) - across[axis]);
                dr.push_back(r.at(k, 2 + axis));
                for (const auto& [qty, f] : {std::pair{9, 1.0}, std::pair{12, 120.0}}) {
                    mq.push_back(q.at(k, qty + axis) * f);
                    mr.push_back(r.at(k, qty + axis) * f);
                }
            }
        // (Printed to eight digits, the deflections in moving soil are
        // known to those of the movement's size.)
        expect_same(dq, dr, tol, "deflections along the pile", std::hypot(my, mz));
        expect_same(mq, mr, tol, "moments and shears along the pile");
    }
}

TEST(TwinsUniformMovement, ALoadedPileOrGroupIsShiftedByTheMovement) {
    struct Move { double my, mz; const char* what; };
    const Move space[] = {{1.0, 0.0, "along the load"},
                          {0.0, 1.0, "across the load"},
                          {0.7071, 0.7071, "diagonal"},
                          {-0.6, -0.8, "against the load and across"}};
    const Move plane[] = {{1.0, 0.0, "along the load"}, {-1.0, 0.0, "against the load"}};
    for (int nantyp : {3, 2}) {
        for (bool group : {false, true}) {
            for (bool user_set : {false, true}) {
                SCOPED_TRACE(testing::Message() << (nantyp == 3 ? "space, " : "plane, ") << (group ? "group, " : "one pile, ")
                                                << (user_set ? "user set" : "generated curves"));
                const PlotRun still = completed(input(shifted_job(nantyp, group, user_set, 0, 0), kEnglish), "still");
                ASSERT_EQ(still.analyses.size(), 1u);
                for (const Move& m : nantyp == 3 ? std::vector<Move>(std::begin(space), std::end(space))
                                                 : std::vector<Move>(std::begin(plane), std::end(plane))) {
                    SCOPED_TRACE(m.what);
                    const PlotRun moved =
                        completed(input(shifted_job(nantyp, group, user_set, m.my, m.mz), kEnglish), "moved");
                    ASSERT_EQ(moved.analyses.size(), 1u);
                    expect_shifted(moved.analyses[0], still.analyses[0], shifted_job(nantyp, group, user_set, 0, 0),
                                   m.my, m.mz, 1e-4);
                }
            }
        }
    }
}

// A group under a cap whose factors are computed from the layout (KGRPRF 1)
// takes them by the way its piles push through the soil: a uniform
// movement shifts the answer and leaves the factors as in still soil. A 2 x 3
// group of fixed-head 24 in pipes, rows at Y = -6, 0, 6 ft (3 diameters in
// line), two piles at Z = -3, 3 ft in space (a plane row of two at 6 ft);
// on the soft clay over sand, its piles in space battered 1H:4V outward
// along Z (across the push, so that a movement along Y lies across every
// pile: one along a battered pile's axis the pile does not take), or all
// vertical on the user set; 400 kips down and 60 kips along Y; under the
// rigid cap in both models and under a slab of concrete.
Job factor_job(int nantyp, bool user_set, bool slab, double my, double mz) {
    Job j = shifted_job(nantyp, false, user_set, my, mz);
    j.kgrprf = 1;
    j.slab = slab;
    j.rows = rows_of_two(nantyp, j.rows[0], {-6.0, 0.0, 6.0}, [user_set](Row& r) {
        r.batter = user_set ? 0.0 : 14.04;
        r.alpha = r.z > 0.0 ? 90.0 : 270.0;
    });
    j.cases = {{"DOWN AND ALONG Y", {{400000, 60000, 0, 0, 0, 0, 0, 0, 0}}, {}}};
    return j;
}

TEST(TwinsUniformMovement, GroupFactorsReadTheMovementThroughTheSoil) {
    struct Move { double my, mz; const char* what; };
    const std::vector<Move> along = {{1.0, 0.0, "along the push"}, {-1.0, 0.0, "against it"}};
    const Move across{0.0, 1.0, "across it"};
    struct Model { int nantyp; bool slab; const char* what; };
    for (const Model& md : {Model{3, false, "space"}, Model{2, false, "plane"}, Model{3, true, "slab"}}) {
        for (bool user_set : {false, true}) {
            SCOPED_TRACE(testing::Message() << md.what << (user_set ? ", the user set" : ", clay over sand"));
            const PlotRun still = completed(input(factor_job(md.nantyp, user_set, md.slab, 0, 0), kEnglish), "still");
            ASSERT_EQ(still.analyses.size(), 1u);
            std::vector<Move> moves = along;
            if (md.nantyp == 3 && user_set) moves.push_back(across);  // across the vertical piles only
            for (const Move& m : moves) {
                SCOPED_TRACE(m.what);
                const PlotRun moved =
                    completed(input(factor_job(md.nantyp, user_set, md.slab, m.my, m.mz), kEnglish), "moved");
                ASSERT_EQ(moved.analyses.size(), 1u);
                expect_shifted(moved.analyses[0], still.analyses[0], factor_job(md.nantyp, user_set, md.slab, 0, 0),
                               m.my, m.mz, 1e-6, !md.slab);
            }
        }
    }
}

// The soil in front of an embedded cap resists the cap's movement through
// it, as the piles' springs do: in soil moving uniformly from above the cap
// to below the tips, a 2 x 2 group at 9 ft under a cap 3 ft thick embedded
// in the soft clay over sand (its top at the ground, 12 ft wide), pushed
// 40 kips along Y under 200 kips, is the same group in still soil shifted
// by the movement: the passive block in space and in the plane, and the cap
// as a pseudo-pile on the soil's p-y springs.
Job embedded_job(int nantyp, int kcapop, double my, double mz) {
    Job j = shifted_job(nantyp, true, false, my, mz);
    j.kcapop = kcapop;
    j.cap_deq = 12.0;
    j.layers = clay_over_sand();
    j.layers[0].top = -3.0;
    for (Row& r : j.rows) r.ground = -3.0;
    j.cases = {{"DOWN AND ALONG Y", {{200000, 40000, 0, 0, 0, 0, 0, 0, 0}}, {}}};
    return j;
}

TEST(TwinsUniformMovement, AnEmbeddedCapMovesWithTheSoil) {
    struct Move { double my, mz; const char* what; };
    const std::vector<Move> space = {{1.0, 0.0, "along the push"}, {0.0, 1.0, "across it"}, {-1.0, 0.0, "against it"}};
    const std::vector<Move> plane = {{1.0, 0.0, "along the push"}, {-1.0, 0.0, "against it"}};
    struct Model { int nantyp, kcapop; const char* what; };
    for (const Model& md : {Model{3, 1, "space, passive block"}, Model{2, 1, "plane, passive block"},
                            Model{3, 2, "space, pseudo-pile"}}) {
        SCOPED_TRACE(md.what);
        const PlotRun still = completed(input(embedded_job(md.nantyp, md.kcapop, 0, 0), kEnglish), "still");
        ASSERT_EQ(still.analyses.size(), 1u);
        for (const Move& m : md.nantyp == 3 ? space : plane) {
            SCOPED_TRACE(m.what);
            const PlotRun moved = completed(input(embedded_job(md.nantyp, md.kcapop, m.my, m.mz), kEnglish), "moved");
            ASSERT_EQ(moved.analyses.size(), 1u);
            expect_shifted(moved.analyses[0], still.analyses[0], embedded_job(md.nantyp, md.kcapop, 0, 0), m.my,
                           m.mz, 1e-6);
        }
        // The cap takes its share of the push: the piles' head shears sum
        // to less than the 40 kips.
        double fy = 0.0;
        for (const auto& p : still.analyses[0].piles) fy += p.global[md.nantyp == 3 ? 7 : 4];
        EXPECT_LT(std::fabs(fy), 0.99 * 40000.0);
    }
}

TEST(TwinsUniformLoad, TheReactionsOfAFreePileTotalQL) {
    // 50 lb/in along y over a whole fixed-head pile of 100 ft under a cap
    // with no load: the soil reactions total q L = 50 x 1,200 = 60,000 lb and
    // the head carries nothing.
    for (int nantyp : {3, 2}) {
        for (int increments : {100, 50}) {
            SCOPED_TRACE(testing::Message() << (nantyp == 3 ? "space" : "plane") << ", " << increments << " increments");
            Job j = uniform_movement_job(nantyp, {Row{}}, increments, 0.0, 0.0);
            j.movement.clear();
            j.load_sets = {{{0.0, 50.0}, {100.0, 50.0}}};
            j.cases = {{"UNIFORM LOAD", {}, {"1 0 1 1 1 1 1.0 0 0.0"}}};
            const PlotRun r = completed(input(j, kEnglish), "");
            ASSERT_EQ(r.analyses.size(), 1u);
            ASSERT_EQ(r.analyses[0].piles.size(), 1u);
            const test::PlotPile& p = r.analyses[0].piles[0];
            EXPECT_NEAR(p.integral(22), 60000.0, 1e-6 * 60000.0);  // the load as the pile takes it
            EXPECT_NEAR(p.integral(15), 60000.0, 1e-6 * 60000.0);  // the soil's reactions
            EXPECT_NEAR(p.global[nantyp == 3 ? 7 : 4], 0.0, 1e-6 * 60000.0);  // head shear FY
        }
    }
}

// ---------------------------------------------------------------------------
// The plane model = its space twin for a row of identical piles.

// Three piles at 4 ft in a row across the plane (plane: one row of 3; space:
// at Z = -4, 0, 4), vertical or battered 1H:4V with the tips towards +Y, on
// the soft clay over sand with generated curves; with or without the soil
// moving 2 in along Y at the ground, falling to 0 at 20 ft.
Job row_job(int nantyp, double batter, bool moving) {
    Job j;
    j.nantyp = nantyp;
    j.user_axial = false;
    j.length = 60.0;
    j.layers = clay_over_sand();
    const std::vector<double> down = {300000, 0, 0, 0, 0, 0, 0, 0, 0};
    if (nantyp == 2) {
        Row r;
        r.batter = batter, r.piles = 3;
        j.rows = {r};
    } else {
        for (double z : {-4.0, 0.0, 4.0}) {
            Row r;
            r.batter = batter, r.z = z;
            j.rows.push_back(r);
        }
    }
    const std::string last = std::to_string(j.rows.size());
    if (moving) {
        j.cases = {{"DOWN IN MOVING SOIL", {down}, {}}};
        j.movement = {{0.0, 2.0, 0.0}, {20.0, 0.0, 0.0}, {120.0, 0.0, 0.0}};
        return j;
    }
    // 100 lb/in from the head to 20 ft, nothing below.
    j.load_sets = {{{0.0, 100.0}, {20.0, 100.0}, {20.01, 0.0}, {60.0, 0.0}}};
    Case pushed{"PUSHED AT A POINT", {}, {}};
    pushed.pod_flags = {1, 0, 1, 1, 1, 1};
    pushed.pod_disp = {0, 0.5, 0, 0, 0, 0};
    pushed.pod_load = {300000, 0, 0, 0, 0, 0};
    pushed.pod_point = {-3.0, 0.0, 0.0};
    j.cases = {{"CAP LOADS", {{300000, 30000, -1.0E6, 0, 0, 0, -3.0, 0, 0}}, {}},
               {"GLOBAL LOAD, AXIAL PART ALONG THE PILES", {down}, {"1 1 1 " + last + " 1 1 1.0 0 0.0"}, 0},
               {"GLOBAL LOAD, AXIAL PART AT THE HEADS", {down}, {"1 1 1 " + last + " 1 1 1.0 0 0.0"}, 1},
               {"LOCAL LOAD", {down}, {"1 0 1 " + last + " 1 1 1.0 0 0.0"}},
               pushed};
    return j;
}

TEST(TwinsPlaneSpace, ARowOfPilesAnswersAsItsSpaceTwin) {
    for (double batter : {0.0, 14.04}) {
        for (bool moving : {false, true}) {
            SCOPED_TRACE(testing::Message() << (batter == 0 ? "vertical row" : "battered row")
                                            << (moving ? ", moving soil" : ""));
            const PlotRun plane = completed(input(row_job(2, batter, moving), kEnglish), "plane");
            const PlotRun space = completed(input(row_job(3, batter, moving), kEnglish), "space");
            ASSERT_EQ(plane.analyses.size(), space.analyses.size());
            for (std::size_t a = 0; a < plane.analyses.size(); ++a) {
                const PlotAnalysis &p = plane.analyses[a], &s = space.analyses[a];
                SCOPED_TRACE(p.title);
                ASSERT_EQ(s.U.size(), 6u);
                ASSERT_EQ(p.U.size(), 3u);
                // Space UX UY RZ (the rotation times a lever of 120 in, to
                // weigh it as the translations); its UZ, RX, RY vanish.
                expect_same({p.U[0], p.U[1], p.U[2] * 120.0}, {s.U[0], s.U[1], s.U[5] * 120.0}, 1e-6, "cap");
                for (int k : {2, 3, 4}) EXPECT_NEAR(s.U[k], 0.0, 1e-9) << "space component " << k + 1;
                expect_same(p.load, {s.load[0], s.load[1], s.load[5]}, 1e-6, "load at the origin");
                // Every pile of the space row as the plane row's pile: UX UY RZ FX FY MZ.
                ASSERT_EQ(p.piles.size(), 1u);
                ASSERT_EQ(s.piles.size(), 3u);
                const std::vector<double>& q = p.piles[0].global;
                ASSERT_GE(q.size(), 6u);
                for (const auto& sp : s.piles) {
                    const std::vector<double>& g = sp.global;
                    ASSERT_GE(g.size(), 12u);
                    expect_same({q[0], q[1], q[2] * 120.0}, {g[0], g[1], g[5] * 120.0}, 1e-6, "head displacements");
                    expect_same({q[3], q[4], q[5]}, {g[6], g[7], g[11]}, 1e-6, "head reactions");
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// English = open = SI for the generated curves of every soil code.

// One 24 in pipe, 40 ft, driven or drilled, in one layer of soil code `code`
// with every value given that the code reads (no default taken), its side
// friction and tip resistance estimated where the code has an estimate;
// 50 kips down, 3 kips along Y and a torque of 50 kip-in at the head.
Job soil_code_job(int code, int pile_type) {
    std::vector<double> v;
    switch (code) {
        case 1: v = {50, 400, 0, 0, 0, 0.01, 0, 0, 0}; break;
        case 2: v = {60, 2000, 0, 500, 0, 0.007, 0, 0, 0}; break;
        case 3: v = {60, 2000, 0, 0, 0, 0.007, 0, 0, 0}; break;
        case 4: v = {60, 0, 33, 60, 0, 0, 0, 0, 0}; break;
        case 6: v = {70, 1000, 0, 0, 0, 0, 0, 0, 0}; break;
        case 7: v = {60, 400, 28, 100, 0, 0.01, 0, 0, 0}; break;
        case 8: v = {60, 0, 35, 90, 0, 0, 0, 0, 0}; break;
        case 9: v = {70, 1000, 0, 0, 100000, 0.0005, 50, 0, 0}; break;
        case 10: v = {60, 2000, 0, 1000, 0, 0.005, 0, 0, 0}; break;
        case 11: v = {60, 0, 0, 0, 0, 0, 0, 200, 20000}; break;  // no estimate: friction and tip given
        case 12: v = {60, 0, 0, 100, 0, 0, 0, 500, 30000}; break;
        case 13: v = {50, 400, 0, 0, 0, 0.01, 0.25, 0, 0}; break;
        default: break;
    }
    Job j;
    j.user_axial = false;
    j.length = 40.0;
    j.increments = 40;
    j.pile_type = pile_type;
    j.cases = {{"DOWN, ACROSS AND TURNED", {{50000, 3000, 0, 0, 0, 50000, 0, 0, 0}}, {}}};
    j.rows = {Row{}};
    j.layers = {{code, 0.0, 60.0, v, v}};
    return j;
}

// Job j run in English, open and SI units, each completing its one
// analysis: the open system is English with other labels (the same
// numbers), SI the same in metres to `si_tol`. The English cap displacement.
std::vector<double> expect_unit_twins(const Job& j, double si_tol) {
    const PlotRun en = completed(input(j, kEnglish), "English");
    const PlotRun open = completed(input(j, kOpen), "open");
    const PlotRun si = completed(input(j, kSi), "SI");
    if (en.analyses.size() != 1 || open.analyses.size() != 1 || si.analyses.size() != 1) {
        ADD_FAILURE() << "analyses: " << en.analyses.size() << " English, " << open.analyses.size() << " open, "
                      << si.analyses.size() << " SI";
        return {};
    }
    const std::vector<double>& U = en.analyses[0].U;
    expect_same(open.analyses[0].U, U, 1e-6, "open");
    // SI metres back to inches: the translations, three in space, two in the plane.
    std::vector<double> back = si.analyses[0].U;
    for (int k = 0; k < (j.nantyp == 3 ? 3 : 2); ++k) back[k] /= 0.0254;
    expect_same(back, U, si_tol, "SI");
    return U;
}

TEST(TwinsUnits, EnglishOpenAndSiAgreeForEverySoilCode) {
    // Code 5 has no generated p-y curve: its user curves are numbers in the
    // file's own units, the same in every system. SI agrees with English to
    // the single-precision factors (1e-6) but where a method's SI constant is
    // a rounded twin of the English one, stated per row.
    struct Case { int code, pile_type; double si; };
    const Case cases[] = {
        {1, 1, 1e-6}, {2, 1, 1e-6}, {3, 1, 1e-6},
        // The driven pile's t-z hyperbola in sand takes 20.88 psf per kPa
        // (20.885 exactly): its SI stiffness is 2.6e-4 off the English.
        {4, 1, 3e-4}, {6, 1, 1e-6}, {7, 1, 3e-4}, {8, 1, 3e-4}, {9, 1, 1e-6}, {10, 1, 1e-6},
        {11, 1, 1e-6}, {12, 1, 1e-6}, {13, 1, 1e-6},
        {1, 2, 1e-6}, {4, 2, 1e-5}, {7, 2, 1e-5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "soil code " << c.code << (c.pile_type == 1 ? ", driven" : ", drilled"));
        const std::vector<double> U = expect_unit_twins(soil_code_job(c.code, c.pile_type), c.si);
        ASSERT_EQ(U.size(), 6u);
        EXPECT_GT(std::fabs(U[0]), 1e-4);  // the pile settles and sways
        EXPECT_GT(std::fabs(U[1]), 1e-4);
    }
}

// A plane group of three rows of three driven piles, the +Y row battered
// 1H:4V, with group factors computed from the layout, under a dead load of
// 600 kips down and 40 kips along Y; soft clay over a stiff clay with free
// water that gives no e50, so that the stiff clay's default e50 builds the
// p-y curves and the tips' load-settlement and torque curves. The open
// system takes the English default there, as it does for the p-y curves (an
// open file used to stop with a zero e50 at the tips).
TEST(TwinsUnits, APlaneGroupWithComputedFactorsAgreesInEveryUnitSystem) {
    Job j;
    j.nantyp = 2;
    j.kgrprf = 1;
    j.user_axial = false;
    j.cap_tol = 1.0E-8;
    j.step = 0.25;
    j.cases = {{"DEAD LOAD", {{600000, 40000, 0, 0, 0, 0, 0, 0, 0}}, {}}};
    for (double y : {-6.0, 0.0, 6.0}) {
        Row r;
        r.y = y;
        r.batter = y > 0.0 ? 14.04 : 0.0;
        r.piles = 3;
        r.spacing = 5.0;
        j.rows.push_back(r);
    }
    // Stiff clay of 2,000 to 3,000 psf (the 2,000 to 4,000 psf class
    // everywhere: default e50 0.005), k 1,000 pci given.
    j.layers = {{1, 0.0, 20.0, {50, 400, 0, 0, 0, 0.01, 0, 0, 0}, {50, 800, 0, 0, 0, 0.01, 0, 0, 0}},
                {2, 20.0, 120.0, {60, 2000, 0, 1000, 0, 0, 0, 0, 0}, {60, 3000, 0, 1000, 0, 0, 0, 0, 0}}};
    const std::vector<double> U = expect_unit_twins(j, 1e-6);
    ASSERT_EQ(U.size(), 3u);
    EXPECT_GT(std::fabs(U[0]), 1e-2);  // the cap settles and sways (the battered row holds it back)
    EXPECT_GT(std::fabs(U[1]), 1e-4);
}

// The iterations of each load step attempt, in run order, from a run log.
std::vector<int> iterations_per_step(const std::string& runtime) {
    std::vector<int> out;
    for (const std::string& l : test::lines_of(runtime)) {
        if (l.find("     STEP ") == 0) out.push_back(0);
        else if (l.find("     ITERATION ") == 0 && !out.empty()) ++out.back();
    }
    return out;
}

// The cap's convergence test decides alike in every unit system: one pile
// at the origin on soft clay (no lever for its rotations) pushed down,
// across and turned, and four piles at 6 ft on the soft clay over sand
// under a load down alone (rotations of round-off) and a torque alone
// (translations of round-off), in four steps: each step attempt takes as
// many iterations in English, open and SI units, to one answer.
TEST(TwinsUnits, TheCapIterationsAreTheSameInEveryUnitSystem) {
    Job group;
    group.step = 0.25;
    group.cases = {{"DOWN", {{400000, 0, 0, 0, 0, 0, 0, 0, 0}}, {}},
                   {"TORQUE", {{0, 0, 0, 0, 0, 2.0e6, 0, 0, 0}}, {}}};
    group.rows = rows_of_two(3, Row{}, {-3.0, 3.0}, [](Row&) {});
    group.layers = clay_over_sand();
    Job one = soil_code_job(1, 1);
    one.step = 0.25;
    for (const Job* j : {&one, &group}) {
        SCOPED_TRACE(j == &one ? "one pile" : "four piles");
        const PlotRun en = completed(input(*j, kEnglish), "English");
        const PlotRun open = completed(input(*j, kOpen), "open");
        const PlotRun si = completed(input(*j, kSi), "SI");
        const std::vector<int> steps = iterations_per_step(en.runtime);
        EXPECT_GE(steps.size(), 4 * j->cases.size());
        EXPECT_EQ(iterations_per_step(open.runtime), steps);
        EXPECT_EQ(iterations_per_step(si.runtime), steps);
        ASSERT_EQ(si.analyses.size(), en.analyses.size());
        for (std::size_t a = 0; a < en.analyses.size(); ++a) {
            std::vector<double> back = si.analyses[a].U;
            for (int k = 0; k < 3; ++k) back[k] /= 0.0254;  // metres to inches
            expect_same(back, en.analyses[a].U, 1e-6, "SI, analysis " + std::to_string(a + 1));
        }
    }
}

// ---------------------------------------------------------------------------
// An elastic subgrade's lateral stress limit reaches its p-y curves only: the
// generated axial curves read its given side friction and tip resistance.

TEST(TwinsElasticSubgrade, ItsStressLimitLeavesTheSettlementAlone) {
    // One 24 in pipe, 60 ft, in code 12 (k 41.667 pci, k b = 1,000 psi; side
    // friction 500 psf and tip 40,000 psf given: 188 kips on the shaft), 150
    // kips down and 5 kips along Y. A limit of 3,000 psf (500 lb/in across the pile, reached at
    // 0.5 in) leaves the springs linear under this sway; with or without it,
    // and whatever e50 (a value code 12 does not read), one answer.
    struct Case { double tmax, e50; const char* what; };
    const Case cases[] = {
        {3000, 0.0, "stress limit 3,000 psf"},
        {3000, 0.01, "stress limit 3,000 psf, e50 0.01 given"},
        {0, 0.01, "no limit, e50 0.01 given"},
    };
    for (int pile_type : {1, 2}) {
        Job j = soil_code_job(12, pile_type);
        j.length = 60.0;
        j.increments = 60;
        j.layers[0].bottom = 120.0;
        j.cases = {{"DOWN AND ACROSS", {{150000, 5000, 0, 0, 0, 0, 0, 0, 0}}, {}}};
        j.layers[0].at_top = j.layers[0].at_bottom = {60, 0, 0, 1000.0 / 24.0, 0, 0, 0, 500, 40000};
        const PlotRun free = completed(input(j, kEnglish), "no limit");
        ASSERT_EQ(free.analyses.size(), 1u);
        const std::vector<double>& want = free.analyses[0].U;
        ASSERT_GT(want[0], 0.05);  // it settles
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (pile_type == 1 ? "driven, " : "drilled, ") << c.what);
            j.layers[0].at_top[1] = j.layers[0].at_bottom[1] = c.tmax;
            j.layers[0].at_top[5] = j.layers[0].at_bottom[5] = c.e50;
            const PlotRun r = completed(input(j, kEnglish), c.what);
            ASSERT_EQ(r.analyses.size(), 1u);
            expect_same(r.analyses[0].U, want, 1e-9, "cap");
        }
    }
}

// ---------------------------------------------------------------------------
// A load case = its loads given at a point of definition = a combination of
// the case alone with factor 1.

Job case_twins_job(int nantyp) {
    Job j;
    j.nantyp = nantyp;
    j.user_axial = false;
    j.layers = clay_over_sand();
    if (nantyp == 3) {
        for (double y : {-3.0, 3.0})
            for (double z : {-3.0, 3.0}) {
                Row r;
                r.y = y, r.z = z;
                j.rows.push_back(r);
            }
    } else {
        Row back, front;
        back.y = -3.0, front.y = 3.0, back.piles = front.piles = 2;
        j.rows = {back, front};
    }
    // FX FY MZ FZ MY MX at X = -3 ft, Y = 1 ft, Z = 2 ft.
    const std::vector<double> load = {400000, 40000, -1.0E6, 20000, 6.0E5, 2.0E5};
    Case at_point{"AT A POINT OF DEFINITION", {}, {}};
    at_point.pod_flags = {1, 1, 1, 1, 1, 1};
    at_point.pod_disp = {0, 0, 0, 0, 0, 0};
    at_point.pod_load = load;
    at_point.pod_point = {-3.0, 1.0, 2.0};
    std::vector<double> record = load;
    record.insert(record.end(), {-3.0, 1.0, 2.0});
    j.cases = {{"LOADS", {record}, {}}, at_point};
    j.combination = {{1, 1.0}};
    return j;
}

TEST(TwinsCases, ACaseItsPointOfDefinitionAndItsCombinationAgree) {
    for (int nantyp : {3, 2}) {
        SCOPED_TRACE(nantyp == 3 ? "space" : "plane");
        const PlotRun r = completed(input(case_twins_job(nantyp), kEnglish), "");
        ASSERT_EQ(r.analyses.size(), 3u);
        const PlotAnalysis& c = r.analyses[0];
        for (std::size_t a = 1; a < 3; ++a) {
            SCOPED_TRACE(r.analyses[a].title);
            expect_same(r.analyses[a].load, c.load, 1e-7, "load at the origin");
            expect_same(r.analyses[a].U, c.U, 1e-6, "cap");
            ASSERT_EQ(r.analyses[a].piles.size(), c.piles.size());
            for (std::size_t k = 0; k < c.piles.size(); ++k)
                expect_same(r.analyses[a].piles[k].global, c.piles[k].global, 1e-6, "pile head");
        }
    }
}

}  // namespace
}  // namespace zolan
