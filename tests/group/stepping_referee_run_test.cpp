// Whole runs of rigid-cap groups judged against the rigid-cap referee
// (tests/support/rigid_cap_referee.h), an independent path-following of the
// same groups: each load in first increments of 1, 0.5, 0.333, 0.2, 0.1, 0.05
// and 0.02 (one to fifty steps), minimum increment 0.005, in both cap models,
// as an ordinary case and as the same load given at a point of definition
// (every slot a load). A load below the referee's first limit completes
// ("1 ANALYSIS COMPLETED") at the referee's state, every displacement of the
// cap (and every rotation times the piles' 240 in) within 1E-4 of its
// largest displacement; a load past it stops "8 STABILITY LOST AT" a factor
// at or below the limit, within the minimum increment of it.
//
// The groups (generated below, plane and space twins): four piles 20 ft
// long, heads fixed to the cap at the origin's level and on the ground line,
// 20 increments of 12 in, outer piles at Y = -+3 ft (the plane rows of one
// pile), the inner pair at Y = 0 (the space piles at Z = -+2.25 ft, the plane
// row of two), on user p-y sets and one user axial curve, no group factors:
// - kink: outer p = 1,000 y up to 100 lb/in at 0.1 in then flat, inner 50 y,
//   axial 1.0E5 lb/in; 400 kips down with 40, 80 or 160 kips along Y at the
//   origin: nothing has a capacity and every load completes (UY 2.00, 5.89
//   and 13.78 in, the cap turning 0.011 to 0.068 rad, the P-delta of the 400
//   kips taking up to a fifth off its resistance to turning);
// - kink80iter1: kink80 with a cap iteration limit of 1, so that no step
//   converges by its iterations and every one is carried by its path: a
//   stepping of fifty steps, each needing its own path, reaches the full
//   load at the referee's state as one step does;
// - snap: outer p falling from 100 lb/in at 0.1 in to 50 at 0.3 in, inner
//   50 y, axial 1.0E5 lb/in; 60 kips along Y at the origin, past the limit
//   (the cap turning loads the outer springs near the heads first: the
//   group's peak is at 29.70 % of the load, UY 0.266 in);
// - vertical: the snap group on axial curves of 1.0E5 lb/in up to 120 kips
//   at 1.2 in then flat, under 440 kips down with 16 kips along Y at 60, 90,
//   99 and 110 % of its limit (1.0507 times that load, UY 0.233 in: the
//   leading outer pile reaches its axial plateau just before the lateral
//   peak);
// - battered: the outer piles battered 1H:4V outward (tips away from the
//   inner pair), on 1,000 y up to 100 lb/in then flat, inner 50 y, every
//   pile on an axial curve peaking at 150 kips at 1.0 in and falling to 120
//   kips at 2.0 in (either sense); 400 kips down with 100 kips along Y at
//   60, 90, 99 and 110 % of its limit (0.9530 times that load, UY 2.99 in:
//   the leading battered pile passes its peak near 85 % of it on a stable
//   path; the limit is the inner pair's peak, UX 1.0 in);
// - movement: every pile on 1,000 y up to 100 lb/in then flat, axial 1.0E9
//   lb/in, the cap free and unloaded, the soil moving 0.5 in along Y from
//   the ground line down to 10.1 ft and not below: the piles go with the
//   soil until the bottom springs reach their plateau (near 40 % of the
//   movement), then the top springs (over 120 in) hold them 0.1 x 114 / 120
//   = 0.095 in behind the soil on their rising part against the bottom
//   plateaus (over 114 in), and the path goes on stably to UY 0.4051 in;
// - twist (space only): the kink's lateral springs, every head on a torque
//   curve rising to 1.0E6 lb-in at 0.005 rad and falling to 0.5E6 lb-in at
//   0.015 rad, 8.0E6 lb-in about X at the origin: the cap's twist theta
//   moves the outer heads 36 theta and the inner 27 theta across; at the
//   torque's peak the outer springs hold their plateau (36 x 0.005 > 0.1
//   in), 2 x 100 x 234 x 36 = 1.68E6 lb-in, the inner 2 x 50 x 234 x 27^2
//   x 0.005 = 8.5E4, the torques 4.0E6: 5.77E6 lb-in, 72 % of the load;
//   past it the torques fall at 2.0E8 lb-in/rad against 1.7E7 of the inner
//   springs, a snap to a state at some 0.25 rad;
// - snap in moving soil: every pile on 50 y, the outer piles on an axial
//   curve peaking at 100 kips at 0.1 in and falling to 50 kips at 0.3 in,
//   the inner pair on 1.0E5 lb/in; 300 kips down with the soil moving 0.3
//   in along Y over the whole depth: a uniform movement carries the group
//   and changes nothing else, so the group snaps where it would in still
//   soil, at 2 x 100 + 2 x 10 = 220 kips, 73.33 % of the load;
// - pushed (at a point, displacement control): four piles in a row at Y =
//   -+1.5 ft (inner) and -+4.5 ft (outer), every pile on 1,000 y, the
//   outer piles' axial curves peaking at 100 kips at 0.1 in and falling to
//   50 kips at 0.3 in, the inner pair's at 120 kips at 0.25 in falling to 60
//   kips at 0.5 in, flat beyond; the cap pushed 0.05, 0.2, 0.6 and 1.0 in
//   down, every other load 0: by hand the reaction 2 x 50 + 2 x 24 = 148,
//   2 x 75 + 2 x 96 = 342, and 2 x 50 + 2 x 60 = 220 kips twice, every pile
//   on the flat end of its curve; the path is stable, the p-y springs
//   holding the cap from tilting (2 x 2.5E5 lb/in falling 54 in off its
//   axis, 1.5E9 lb-in/rad, against 4 x 1,000 x 240^3 / 3 = 1.8E10);
// - plateau, the same row pushed the same way onto axial curves flat at 100 and 120 kips
//   from 0.1 and 0.25 in (piles crushing at a constant load): 0.05, 0.2
//   and 0.5 in, by hand 148, 392 and 440 kips.
//
// The referee's piles are rigid; the engine's bend, EI = 2.9E16 lb-in2: on
// the stiffest springs, 1,000 lb/in2, a cantilever of the piles' length
// under the springs' reaction deflects k L^4 / (8 EI) = 1,000 x 240^4 /
// 2.32E17 = 1.4E-5 of the deflection, an order below the tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/fixed_run.h"
#include "support/report_text.h"
#include "support/rigid_cap_referee.h"
#include "support/steppings.h"
#include "support/temp_dir.h"

namespace zolan::test {
namespace {

constexpr int kIncrements = 20;
constexpr double kLength = 240.0;  // in

// A curve as the input gives it and the referee reads it: (x, f) points.
struct Curve {
    std::vector<double> x, f;
};
const Curve kEpp{{0.0, 0.1}, {0.0, 100.0}};
const Curve kSoft{{0.0, 0.1, 0.3}, {0.0, 100.0, 50.0}};
const Curve kLinear50{{0.0, 100.0}, {0.0, 5000.0}};
const Curve kAxial5{{-100.0, 0.0, 100.0}, {-1.0e7, 0.0, 1.0e7}};
const Curve kAxial9{{-1.0, 0.0, 1.0}, {-1.0e9, 0.0, 1.0e9}};
const Curve kAxialEpp{{-1.2, 0.0, 1.2}, {-120000.0, 0.0, 120000.0}};
const Curve kAxialPeak{{-2.0, -1.0, 0.0, 1.0, 2.0}, {-120000.0, -150000.0, 0.0, 150000.0, 120000.0}};
const Curve kAxialSoft{{-1.0, 0.0, 0.1, 0.3, 1.0}, {-1.0e6, 0.0, 1.0e5, 5.0e4, 5.0e4}};
const Curve kTorqueStiff{{-0.01, 0.0, 0.01}, {-2.0e9, 0.0, 2.0e9}};
const Curve kLinear1000{{0.0, 100.0}, {0.0, 100000.0}};
const Curve kAxialPeak120{{-1.0, 0.0, 0.25, 0.5, 1.0}, {-1.0e6, 0.0, 1.2e5, 6.0e4, 6.0e4}};
const Curve kAxialFlat100{{-1.0, 0.0, 0.1, 1.0}, {-1.0e6, 0.0, 1.0e5, 1.0e5}};
const Curve kAxialFlat120{{-1.0, 0.0, 0.25, 1.0}, {-1.0e6, 0.0, 1.2e5, 1.2e5}};
const Curve kTorqueSoft{{-1.0, -0.015, -0.005, 0.0, 0.005, 0.015, 1.0},
                        {-0.5e6, -0.5e6, -1.0e6, 0.0, 1.0e6, 0.5e6, 0.5e6}};

struct Group {
    const char* name;
    const Curve *outer, *inner, *axial;
    double batter;  // of the outer rows, outward (0.25: 1H:4V)
    double fx, fy;  // lb at the origin
    bool movement;  // 0.5 in along Y down to 10.1 ft
    double mx = 0.0;                      // lb-in about X at the origin (space only)
    const Curve* torque = &kTorqueStiff;  // every head's (space)
    const Curve* inner_axial = nullptr;   // the inner pair's axial curve, when not `axial`
    double uniform = 0.0;                 // a soil movement along Y over the whole depth (in)
    double push = 0.0;                    // the cap pushed down this far at the origin, a point of definition
    bool row4 = false;  // four piles in a row, at Y = -+1.5 (inner) and -+4.5 ft (outer)
    int capiter = 100;  // the cap's iteration limit (LCOPT 6)
};

// The group's rows: Y and the Z of each pile (ft), inner or outer, the
// outer rows battered outward.
struct LayoutRow {
    double y;
    std::vector<double> z;
    bool inner;
};
std::vector<LayoutRow> layout_of(const Group& g) {
    if (g.row4) return {{-4.5, {0.0}, false}, {-1.5, {0.0}, true}, {1.5, {0.0}, true}, {4.5, {0.0}, false}};
    return {{-3.0, {0.0}, false}, {0.0, {-2.25, 2.25}, true}, {3.0, {0.0}, false}};
}

const Group kGroups[] = {
    {"kink40", &kEpp, &kLinear50, &kAxial5, 0.0, 400000.0, 40000.0, false},
    {"kink80", &kEpp, &kLinear50, &kAxial5, 0.0, 400000.0, 80000.0, false},
    {"kink160", &kEpp, &kLinear50, &kAxial5, 0.0, 400000.0, 160000.0, false},
    {"kink80iter1", &kEpp, &kLinear50, &kAxial5, 0.0, 400000.0, 80000.0, false, 0.0, &kTorqueStiff, nullptr, 0.0, 0.0,
     false, 1},
    {"snap60", &kSoft, &kLinear50, &kAxial5, 0.0, 0.0, 60000.0, false},
    {"vertical", &kSoft, &kLinear50, &kAxialEpp, 0.0, 440000.0, 16000.0, false},
    {"battered", &kEpp, &kLinear50, &kAxialPeak, 0.25, 400000.0, 100000.0, false},
    {"movement", &kEpp, &kEpp, &kAxial9, 0.0, 0.0, 0.0, true},
    {"twist", &kEpp, &kLinear50, &kAxial5, 0.0, 0.0, 0.0, false, 8.0e6, &kTorqueSoft},
    {"snapmoving", &kLinear50, &kLinear50, &kAxialSoft, 0.0, 300000.0, 0.0, false, 0.0, &kTorqueStiff, &kAxial5, 0.3},
    {"battplateau", &kEpp, &kLinear50, &kAxialEpp, 0.25, 400000.0, 100000.0, false},
    {"pushed005", &kLinear1000, &kLinear1000, &kAxialSoft, 0.0, 0.0, 0.0, false, 0.0, &kTorqueStiff, &kAxialPeak120, 0.0, 0.05, true},
    {"pushed020", &kLinear1000, &kLinear1000, &kAxialSoft, 0.0, 0.0, 0.0, false, 0.0, &kTorqueStiff, &kAxialPeak120, 0.0, 0.2, true},
    {"pushed060", &kLinear1000, &kLinear1000, &kAxialSoft, 0.0, 0.0, 0.0, false, 0.0, &kTorqueStiff, &kAxialPeak120, 0.0, 0.6, true},
    {"pushed100", &kLinear1000, &kLinear1000, &kAxialSoft, 0.0, 0.0, 0.0, false, 0.0, &kTorqueStiff, &kAxialPeak120, 0.0, 1.0, true},
    {"plateau005", &kLinear1000, &kLinear1000, &kAxialFlat100, 0.0, 0.0, 0.0, false, 0.0, &kTorqueStiff, &kAxialFlat120, 0.0, 0.05, true},
    {"plateau020", &kLinear1000, &kLinear1000, &kAxialFlat100, 0.0, 0.0, 0.0, false, 0.0, &kTorqueStiff, &kAxialFlat120, 0.0, 0.2, true},
    {"plateau050", &kLinear1000, &kLinear1000, &kAxialFlat100, 0.0, 0.0, 0.0, false, 0.0, &kTorqueStiff, &kAxialFlat120, 0.0, 0.5, true},
};

bool scaled(const Group& g) {
    const std::string n = g.name;
    return n == "vertical" || n == "battered" || n == "battplateau";
}

// The shares of the limit a scaled group is loaded to. At 99 % of the
// battered plateau's limit the cap sways 88 in on a tangent a small
// fraction of its elastic one, so that the fourth digit of its displacement
// answers to the tolerances of the iterations rather than to the stepping:
// that group is judged below the limit at 60 and 90 %, and past it.
std::vector<double> shares(const Group& g) {
    if (!scaled(g)) return {0.0};
    if (std::string(g.name) == "battplateau") return {0.6, 0.9, 1.1};
    return {0.6, 0.9, 0.99, 1.1};
}

struct Row {
    const Group* g;
    double share;  // the load: the group's times its limit times share; 0: the group's load as it stands
    bool space, pod;
    std::string id;
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.id; }

std::vector<Row> rows() {
    std::vector<Row> out;
    for (const Group& g : kGroups)
        for (bool space : {true, false})
            for (bool pod : {false, true}) {
                if (!space && g.mx != 0.0) continue;
                if (g.push > 0.0 && !pod) continue;
                for (double share : shares(g))
                    out.push_back({&g, share, space, pod,
                                   std::string(g.name) + (share > 0 ? "_" + std::to_string(int(share * 100 + 0.5)) : "") +
                                       (space ? "_3d" : "_2d") + (pod ? "_point" : "")});
            }
    return out;
}

// The referee's group.
RefGroup referee_group(const Group& g, bool space) {
    const auto pwl = [](const Curve* c, bool odd) { return Pwl{c->x, c->f, odd}; };
    std::vector<RefRow> rows;
    for (const LayoutRow& l : layout_of(g)) {
        std::vector<double> z;
        for (double zf : l.z) z.push_back(12.0 * zf);
        rows.push_back({12.0 * l.y, z, pwl(l.inner ? g.inner : g.outer, true),
                        l.inner ? 0.0 : (l.y < 0.0 ? -g.batter : g.batter)});
    }
    RefGroup r = rigid_group(!space, rows, pwl(g.axial, false), kLength, kIncrements);
    r.load = {g.fx, g.fy, 0, g.mx, 0, 0};
    if (g.mx != 0.0) {
        for (RefPile& p : r.piles) p.torque = pwl(g.torque, false);
        r.lead = 3, r.step = 2.0e-4, r.most = 1.0e-3;
    }
    if (g.movement) r.mdep = {0.0, 121.2}, r.mvy = {0.5, 0.5}, r.mvz = {0.0, 0.0};
    if (g.uniform > 0.0) r.mdep = {0.0, 360.0}, r.mvy = {g.uniform, g.uniform}, r.mvz = {0.0, 0.0}, r.lead = 0;
    if (g.inner_axial)
        for (RefPile& p : r.piles)
            for (const LayoutRow& l : layout_of(g))
                if (l.inner && p.head[1] == 12.0 * l.y) p.axial = pwl(g.inner_axial, false);
    if (g.push > 0.0) r.load = {1.0, 0, 0, 0, 0, 0}, r.lead = 0, r.step = 1.0e-3;
    return r;
}

// The referee's path of a group, followed once per process: to the full
// load or the first limit, and to the limit of a group whose loads are
// shares of it.
const RigidCapReferee& referee(const Group& g, bool space) {
    static std::map<std::pair<const Group*, bool>, RigidCapReferee> paths;
    auto it = paths.find({&g, space});
    if (it == paths.end()) {
        it = paths.emplace(std::pair{&g, space}, RigidCapReferee(referee_group(g, space))).first;
        if (g.push == 0.0) {
            EXPECT_TRUE(it->second.follow(scaled(g) ? 10.0 : 1.0));
        }
    }
    return it->second;
}

std::string num(double v) {
    std::ostringstream o;
    o << std::setprecision(12) << v;
    return o.str();
}

// The input's pile table, properties, section and soil.
std::string piles_of(const Group& g, bool space) {
    const double deg = std::atan(g.batter) * 180.0 / 3.14159265358979323846;
    const std::vector<LayoutRow> rows = layout_of(g);
    std::size_t piles = 0;
    for (const LayoutRow& r : rows) piles += r.z.size();
    std::string s = std::to_string(space ? piles : rows.size()) + "\n";
    for (const LayoutRow& r : rows) {
        const std::string axial = r.inner && g.inner_axial ? "2" : "1", set = r.inner ? "2" : "1";
        const double slope = r.inner ? 0.0 : r.y < 0.0 ? -deg : deg;
        if (!space) {
            s += "2 " + std::to_string(r.z.size()) + " 1 " + set + " " + axial + " 0 0\n0.0 6.0 1.0 1.0 1.0\n0.0 " +
                 num(r.y) + " " + num(slope) + " 0.0\n";
            continue;
        }
        for (double z : r.z)
            s += "2 2 1 " + set + " " + axial + " 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " + num(r.y) + " " +
                 num(z) + " " + (r.y < 0 ? "180.0 " : "0.0 ") + num(90.0 - std::abs(slope)) + " 0.0 0.0\n";
    }
    return s + "PILE PROPERTIES\n1\n1 1\n" + std::to_string(kIncrements) +
           " 20.0 1\n0.0 20.0 1\nCROSS SECTIONS\n1\n1 1 1 0\n'RIGID PIPE'\n18.0 17.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
           "11.2E6 27.5 1.0E9 1.0E9 0.0 2.4E12 5.0E8 3.0E7 29.0E6 0.0 0\n0 0 0.0 0 0\n'NONE'\n"
           "SOIL LAYERS\n1\n1 12\n0.0 30.0\n2 9\n110.0 0.0 0.0 10.0 0.0 0.0 0.0 0.0 0.0\n"
           "110.0 0.0 0.0 10.0 0.0 0.0 0.0 0.0 0.0\n";
}

// A curve's points, one pair a line, x first (p-y) or f first (axial).
std::string points(const Curve& c, bool f_first) {
    std::string s = std::to_string(c.x.size()) + "\n";
    for (std::size_t k = 0; k < c.x.size(); ++k)
        s += f_first ? num(c.f[k]) + " " + num(c.x[k]) + "\n" : num(c.x[k]) + " " + num(c.f[k]) + "\n";
    return s;
}

// The curves: p-y sets 1 (outer) and 2 (inner), the same curve at 0 and 30
// ft; the axial curve; in space the torque curve; the movement.
std::string curves_of(const Group& g, bool space) {
    std::string s = "USER P-Y CURVES\n2\n";
    for (int set : {1, 2}) {
        const Curve& c = *(set == 1 ? g.outer : g.inner);
        s += std::to_string(set) + " 2\n0.0\n" + points(c, false) + "30.0\n" + points(c, false);
    }
    s += "GENERATED AXIAL LOAD-SETTLEMENT CURVES\n0\n";
    if (space) s += "GENERATED TORQUE-ROTATION CURVES\n0\n";
    s += g.inner_axial ? "USER AXIAL CURVES\n2\n1 " + points(*g.axial, true) + "2 " + points(*g.inner_axial, true)
                       : "USER AXIAL CURVES\n1\n1 " + points(*g.axial, true);
    if (space) s += "USER TORQUE CURVES\n1\n1 " + points(*g.torque, true);
    s += space ? "MOMENT-CURVATURE OF CROSS SECTIONS\n1\n1 0\n1 0\n" : "MOMENT-CURVATURE OF CROSS SECTIONS\n1\n1 0\n";
    if (g.movement) s += "SOIL MOVEMENT\n2\n0.0 0.5 0.0\n10.1 0.5 0.0\n";
    if (g.uniform > 0.0) s += "SOIL MOVEMENT\n2\n0.0 " + num(g.uniform) + " 0.0\n30.0 " + num(g.uniform) + " 0.0\n";
    return s;
}

// One load case: the row's load (fx, fy, mx at the origin) in the stepping
// whose first increment is dt; with a push, the cap driven that far down at
// the origin, every other load 0.
std::string case_of(double fx, double fy, double mx, bool pod, double dt, double push, int capiter) {
    std::string c = "0 0 1 1 0 " + std::to_string(capiter) + " 200\n" + "1.0E-5 1.0E-5 " + num(dt) + " " + num(kMinStep) + "\nFIRST INCREMENT " +
                    num(dt) + "\n0 0 0 0 0 0 0 " + (pod ? "1" : "0") + "\n0 5 1.0 0 0.0 0.0 0 0 0\n0\n" +
                    "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    if (!pod) return c + "1\n" + num(fx) + " " + num(fy) + " 0 0 0 " + num(mx) + " 0.0 0.0 0.0\n0\n0\n";
    if (push > 0.0) return c + "0\n0\n0\n0 1 1 1 1 1\n" + num(push) + " 0 0 0 0 0\n0 0 0 0 0 0\n0.0 0.0 0.0\n";
    return c + "0\n0\n0\n1 1 1 1 1 1\n0 " + num(fx) + " 0 " + num(fy) + " 0 0\n0 0 0 0 0 " + num(mx) +
           "\n0.0 0.0 0.0\n";
}

std::string input_of(const Row& r, double fx, double fy, double mx) {
    const Group& g = *r.g;
    std::string s = std::string(g.name) + " GROUP, JUDGED AGAINST THE RIGID-CAP REFEREE\nVERSION 1\nCONTROL INTEGERS\n1 " +
                    (r.space ? "3 0 0 1 1 1" : "2 0 0 1 1 0") + " 0 0 0 0 0 0 0 0 1 0 " + (g.movement || g.uniform > 0.0 ? "1" : "0") +
                    " 0 0\nPILE CAP\n12.0 12.0 3.0 0.0 0.0 0\nLOAD CASES\n" + std::to_string(std::size(kSteps)) +
                    " 0 0 0 0\n";
    for (double dt : kSteps) s += case_of(fx, fy, mx, r.pod, dt, g.push, g.capiter);
    return s + "LOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n0\nPILE LAYOUT\n" + piles_of(g, r.space) +
           curves_of(g, r.space);
}

// What a run said of one load case: its status line and the cap's
// displacements at the origin (UX UY UZ RX RY RZ; the plane model's UX UY RZ
// in slots 0, 1 and 5).
struct Said {
    std::string line;
    Dofs u{NAN, NAN, NAN, NAN, NAN, NAN};
    double fx = NAN;  // the load at the origin along X, Table L
};

Said said_of(const std::string& status, const std::string& summary, int n, bool space) {
    Said s;
    static const std::regex outcome(R"(\n +(\d+ [A-Z][^\n]*))");
    const std::string part = case_part(status, n);
    std::smatch m;
    if (std::regex_search(part, m, outcome)) s.line = m[1];
    const std::string block = case_part(summary, n);
    const std::size_t load = block.find("EQUIVALENT CONCENTRATED LOAD AT ORIGIN");
    if (load != std::string::npos)
        for (const std::string& l : lines_of(block.substr(load))) {
            const std::vector<double> w = numbers_of(l);
            if (w.size() != 3) continue;
            s.fx = w[0];
            break;
        }
    const std::size_t at = block.find("DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN");
    if (at == std::string::npos) return s;
    std::vector<double> v;
    for (const std::string& l : lines_of(block.substr(at))) {
        const std::vector<double> w = numbers_of(l);
        if (w.size() == 3) v.insert(v.end(), w.begin(), w.end());
        if (v.size() == (space ? 6u : 3u)) break;
    }
    if (v.size() == 6) std::copy(v.begin(), v.end(), s.u.begin());
    if (v.size() == 3) s.u[0] = v[0], s.u[1] = v[1], s.u[5] = v[2];
    if (!space) s.u[2] = s.u[3] = s.u[4] = 0.0;
    return s;
}

// A push at a point in every stepping: completed at the referee's state,
// every displacement of the cap (and every rotation times 240 in) within
// 1E-4 of the push, the reaction along X within 1E-4 of the referee's.
void pushed_in_every_stepping(const Row& r, const RigidCapReferee& ref) {
    const RefState want = ref.push(r.g->push);
    ASSERT_TRUE(std::isfinite(want.t)) << "the referee's path is not stable";
    TempDir dir;
    write_file("source.in", input_of(r, 0.0, 0.0, 0.0));
    ASSERT_EQ(run_at_fixed_time("source.in", "case.in"), 0);
    const std::string status = read_file("status.txt"), summary = read_file("summary.txt");
    for (std::size_t k = 0; k < std::size(kSteps); ++k) {
        const Said s = said_of(status, summary, static_cast<int>(k) + 1, r.space);
        SCOPED_TRACE(::testing::Message() << "first increment " << num(kSteps[k]) << ": \"" << s.line << "\", FX "
                                          << s.fx << ", U " << s.u[0] << " " << s.u[1] << " " << s.u[2]);
        EXPECT_EQ(s.line, "1 ANALYSIS COMPLETED");
        for (int a = 0; a < 6; ++a)
            EXPECT_NEAR(s.u[a] * (a < 3 ? 1.0 : kLength), want.u[a] * (a < 3 ? 1.0 : kLength), 1e-4 * r.g->push)
                << "slot " << a;
        EXPECT_NEAR(s.fx, want.t, 1e-4 * want.t) << "the referee's reaction";
    }
}

class SteppingReferee : public ::testing::TestWithParam<Row> {};

TEST_P(SteppingReferee, RefereeOutcomeInEveryStepping) {
    const Row& r = GetParam();
    // 1. The referee: its limit in the group's load, and the row's load.
    const RigidCapReferee& ref = referee(*r.g, r.space);
    if (r.g->push > 0.0) return pushed_in_every_stepping(r, ref);
    const double lim = ref.limit(), scale = r.share > 0 ? r.share * lim : 1.0;
    ASSERT_TRUE(r.share == 0 || std::isfinite(lim)) << "the group has no limit";
    const double t_limit = lim / scale;  // the limit in the row's load
    const RefState want = t_limit > 1.0 ? ref.at(scale) : RefState{};
    // 2. The run, every stepping a load case.
    TempDir dir;
    write_file("source.in", input_of(r, scale * r.g->fx, scale * r.g->fy, scale * r.g->mx));
    ASSERT_EQ(run_at_fixed_time("source.in", "case.in"), 0);
    const std::string status = read_file("status.txt"), summary = read_file("summary.txt");
    const double size = std::max({std::abs(want.u[0]), std::abs(want.u[1]), std::abs(want.u[2])});
    static const std::regex lost(R"(^8 STABILITY LOST AT +(\S+) % OF THE TOTAL LOAD)");
    for (std::size_t k = 0; k < std::size(kSteps); ++k) {
        const Said s = said_of(status, summary, static_cast<int>(k) + 1, r.space);
        SCOPED_TRACE(::testing::Message() << "first increment " << num(kSteps[k]) << ": \"" << s.line << "\", U "
                                          << s.u[0] << " " << s.u[1] << " " << s.u[2] << " R " << s.u[3] << " "
                                          << s.u[4] << " " << s.u[5]);
        if (t_limit > 1.0) {
            // 3. Below the limit: completed at the referee's state.
            EXPECT_EQ(s.line, "1 ANALYSIS COMPLETED");
            for (int a = 0; a < 6; ++a)
                EXPECT_NEAR(s.u[a] * (a < 3 ? 1.0 : kLength), want.u[a] * (a < 3 ? 1.0 : kLength), 1e-4 * size)
                    << "slot " << a << ", the referee's " << want.u[a];
            continue;
        }
        // 4. Past it: stability lost at the last stable state, at or below
        //    the limit within the minimum increment (and the print's 1E-4).
        std::smatch m;
        if (!std::regex_search(s.line, m, lost)) {
            ADD_FAILURE() << "no loss of stability named; the referee's limit " << t_limit;
            continue;
        }
        const double t = std::stod(m[1]) / 100.0;
        EXPECT_LE(t, t_limit + 1e-4) << "the referee's limit " << t_limit;
        EXPECT_GE(t, t_limit - kMinStep - 1e-4) << "the referee's limit " << t_limit;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SteppingReferee, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& i) { return i.param.id; });

}  // namespace
}  // namespace zolan::test
