// The referee of the load stepping: an independent path-following of a rigid
// cap on rigid piles whose springs are given as curves, in the space form (six
// cap displacements) and the plane form (X, Y and the rotation about Z, a row
// standing for its piles).
//
// The model. Each pile is fixed to the cap and stays straight: a bar from its
// head r_h along its unit axis e (down the pile), length L in n increments of
// h = L / n. A cap displacement u and a small rotation w at the origin move a
// point r by u + w x r, so the pile's node at s = i h along the axis moves by
// d_i = u + w x (r_h + s e). Its springs:
// - lateral, at nodes i = 1 .. n (the node at the head, on the ground line,
//   takes none; node n, the tip, half an increment; the others a whole one,
//   the weights of the engine's finite-difference pile): p(rho) along the
//   node's deflection across the axis relative to the soil's movement
//   across it, rel = P (d_i - t m(x)) with P = I - e e', rho = |rel|, the
//   curve read at the length and acting along rel on both lateral axes
//   alike (the movement m read at the node's distance along the axis below
//   the head, added to the head's X, zero outside the profile, scaled by the
//   load factor t);
// - axial, at the head: N (compression positive) from the head's settlement
//   along the axis, e . (u + w x r_h);
// - torsion, at the head: T from the twist e . w.
// The P-delta of the turning pile: the pile's axial force N is carried to
// the soil at its tip, along the pile's original axis, and the tip stands
// L (w x e) across from where a pile that did not turn would have it, so
// the head takes the moment N L (w x e) x e = -N L P w more. (This is the
// beam-column's: EI v'''' + N v'' = -p with a free tip, EI v''' + N v' = 0
// there, gives the head's moment EI v''(0) = N (v(L) - v(0)) + the springs'
// moment for a straight pile, and the head's shear the springs' resultant.)
//
// The cap's resistance at the origin, R(u, t) = sum over piles of the
// springs' forces f and moments r x f, the axial force N e with its moment
// r_h x N e, the torque T e and the P-delta moment, balances t F, the load F
// at the origin.
//
// The path. From rest, the displacement of the lead slot (UY for a lateral
// load or movement) is stepped and the other slots and the load factor
// solved by Newton at each step. A state of the path is stable when the
// tangent dR/du of its slots (the load-controlled one) has positive pivots
// in an elimination without exchanges; the first limit is where, from rest,
// the load factor stops rising or a state stops being stable, located by
// bisection of the lead displacement to round-off.
#pragma once

#include <array>
#include <cmath>
#include <vector>

namespace zolan::test {

// A piecewise-linear curve through the points (x, f), linear between them,
// its end values held beyond. An odd curve (a p-y curve) is given for x >= 0
// from (0, 0) and read at |x| with the sign of x.
struct Pwl {
    std::vector<double> x, f;
    bool odd = false;
    double at(double v) const;
    // The slope of the segment holding v, the segment beyond a point at it;
    // zero beyond the ends.
    double slope(double v) const;
};

using Vec3 = std::array<double, 3>;
using Dofs = std::array<double, 6>;  // UX, UY, UZ (in), RX, RY, RZ (rad)

struct RefPile {
    Vec3 head{};         // X, Y, Z of the head (in)
    Vec3 axis{1, 0, 0};  // unit, from the head down to the tip
    double count = 1;    // the piles it stands for (a plane row)
    double length = 240.0;
    int n = 40;
    Pwl py, axial, torque;
};

struct RefGroup {
    bool plane = false;  // slots UX, UY, RZ only
    std::vector<RefPile> piles;
    Dofs load{};                             // FX, FY, FZ, MX, MY, MZ at the origin (lb, lb-in)
    std::vector<double> mdep, mvy, mvz;      // soil movement: depth X (in), along Y and Z (in)
    int lead = 1;                            // the slot followed
    double step = 0.002, most = 0.01;        // first and largest step of the lead slot (in)
};

struct RefState {
    double t = 0.0;
    Dofs u{};
};

// A row of vertical or battered piles fixed to the cap, heads at the
// origin's level: its Y and the Z of each pile (in), its p-y curve, and its
// batter in the X-Y plane (the tip's run across its fall: 0.25 for 1H:4V
// with the tip towards +Y, -0.25 towards -Y).
struct RefRow {
    double y = 0.0;
    std::vector<double> z{0.0};
    Pwl py;
    double batter = 0.0;
};

// The group of the rows on the axial curve `axial` (and in space the linear
// torsion 2.0E11 lb-in/rad of the engine's runs), every pile `length` long
// in n increments: a plane group takes a row as one pile standing for its
// piles, a space group each pile at its Z.
RefGroup rigid_group(bool plane, const std::vector<RefRow>& rows, const Pwl& axial, double length, int n);

class RigidCapReferee {
  public:
    explicit RigidCapReferee(RefGroup g);
    // Follows the path from rest until the load factor reaches `upto` or the
    // first limit. Returns false when a step could not be solved.
    bool follow(double upto);
    // The first limit's load factor; infinite when none was met.
    double limit() const { return limit_; }
    // The equilibrium state at load factor t on the path followed (t below
    // the limit and within the path).
    RefState at(double t) const;
    // Displacement control of the lead slot: driven from rest to c in the
    // group's steps, the other slots free under no load (the group's load is
    // a unit in the lead slot, so that the factor is the lead's reaction).
    // The state at c, or one whose factor is NaN when a state on the way is
    // not stable in the free slots or cannot be solved.
    RefState push(double c) const;
    // The cap's resistance at (u, t), its tangent K(i, j) = dR_i / du_j and dR / dt.
    void resist(const Dofs& u, double t, Dofs& R, std::array<Dofs, 6>& K, Dofs& Rt) const;
    bool stable(const Dofs& u, double t) const;

  private:
    bool solve(double c, RefState& s, int& its) const;  // the lead displacement c given
    bool settle(double t, RefState& s) const;            // the load factor t given
    RefGroup g_;
    std::vector<int> slots_;
    std::vector<RefState> path_;
    double limit_ = INFINITY;
};

}  // namespace zolan::test
