// Tangent of a closed lateral solution of the three-dimensional pile, or of
// the plane pile, with respect to its head values: the finite-difference
// system of its bending planes linearised at the closed deflections, with
// the soil's tangent at each node in place of its secant modulus, solved for
// a unit change of each head value. The plane pile's system is the y-plane
// of the pile in space alone.
//
// At a node deflected by v = (vy, vz) in soil moving by m = (my, mz), with
// r = v - m, |r| = y, on a spring whose force is g(y) = Es(y) y along r, the
// 2 x 2 tangent is
//
//     Kt = Es I + (g'(y) - Es) n n^T,   n = r / y,
//
// which couples the two planes. g' comes from the node's own curve by a
// difference over y +- dy (dy = 1e-4 y, at least 1e-6 of the largest
// length along the pile and 1e-8 of an increment); below dy the lower point
// is 0 and g' the secant at y + dy, so a curve whose slope is unbounded at
// zero movement (soft clay's cube root) gets a bounded tangent there.
//
// The head force's change is the soil's, summed as the solution sums its
// reactions; the head moment's is taken from the equilibrium of the pile
// below the head (the difference rows summed with their lever arms, closed
// by the free tip's rows), which equals EI times the head's curvature but
// keeps its digits where the pile is so stiff that that curvature, a second
// difference of deflections of an inch, does not.
//
// Threads: runs on the row's thread after the row's lateral solution; reads
// the row's work, writes only its scratch. The curve evaluations keep the
// row's cap-pass values as the solution left them, and their warning blocks
// are dropped (the solution has reported the same curves).
#pragma once

#include "pile/lateral_pile2d.h"
#include "pile/lateral_pile3d.h"

namespace zolan {

// Derivatives of the head forces F and moments M of the y- and z-planes
// (index 0 and 1) with respect to: 0 the y-plane head deflection, 1 its head
// rotation, 2 the z-plane head deflection, 3 its head rotation, 4 the axial
// head movement through the axial force along the pile (dP: the change of
// the axial force of each slot per unit axial movement).
struct LatTangent {
    double dF[2][5] = {};
    double dM[2][5] = {};
};

// Whether LLPTAN covers pile row `pile` of the current model: rigidities
// from moment-curvature data (user sets given, or a section of the row with a
// table) are not covered; their tangent is taken by differences. Moving soil
// is (every spring, of a layer or a user set, reads the deflection relative
// to the soil): differences of lateral solutions in moving soil, each closed
// to its own tolerance, gave the cap couplings of their round-off, a head
// moment per unit settlement of tens of inches, that turned stable states
// into states judged not stable.
bool llptan_covers(int pile);

// The tangent of the closed solution left in w (w.N, w.h, both planes'
// deflections, rigidities, axial forces, head rows and secant moduli). False
// when a curve evaluation failed (out left zero).
bool LLPTAN(const LateralControls& ctl, Llp3dWork& w, const SLOTVEC& dP, LatTangent& out);

// The same for the closed solution of the plane pile left in w (w.N, w.h,
// its plane's deflections, rigidities, axial forces, head rows and secant
// moduli): index 0 of out, its head deflection in column 0, its head
// rotation as the kernel takes it (minus the slope w.th) in column 1, the
// axial movement in column 4.
bool LLPTAN2D(const LateralControls& ctl, Llp2dWork& w, const SLOTVEC& dP, LatTangent& out);

}  // namespace zolan
