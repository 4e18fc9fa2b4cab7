// Flexural rigidity of the nodes of a pile row from the moment-curvature
// tables of its sections: the secant EI = M / phi at each node's current
// curvature, interpolated linearly between the two axial-load levels that
// bracket the pile's axial force. The lateral solvers call EIMPHI for the
// first bending plane and EIMPHI2 for the second (three-dimensional model).
//
// Node arrays are in the lateral solvers' numbering (SLOTVEC): real node j in
// slot solver_index(j), the head at 4, the tip at NINCR + 4.
// Node positions and the increment are read from NDAXIS and HINCR, which the
// node-mesh routine lays out before each lateral solution.
//
// Threads: the routines run inside the parallel loops over pile rows and
// write nothing but the caller's arrays. In particular they do not store
// into KHINGE: it starts at 0 and no routine stores another value, so the
// clear on every call is a no-op, and a store from every thread would be a
// data race. A solver that wants the clear does it once, outside the loop.
#pragma once

#include "model/node_tables.h"

namespace zolan {

// Secant rigidity of every real node of pile row `pile` whose section has a
// moment-curvature table (SECMC1 for EIMPHI, SECMC2 for EIMPHI2); other nodes
// keep the EI they had. P is the pile's axial force, y the lateral deflection
// of each node in the routine's bending plane.
//
// The levels of a table need not be in increasing axial load: the levels that
// bracket P are the one with the largest load at or below P and the one with
// the smallest load above it (for levels in increasing load, the usual bracketing). A
// level with fewer than two points keeps the EI as it was at that step, and
// a point of zero curvature never serves as the initial secant (no 0/0).
// Input that does not fit the tables (a pile row, property set, table number
// or count out of range) leaves EI unchanged.
void EIMPHI(int pile, double P, SLOTVEC& EI, const SLOTVEC& y);
void EIMPHI2(int pile, double P, SLOTVEC& EI, const SLOTVEC& y);

// The tangent form of the same law, by which the lateral solvers iterate a
// pile that bends by moment-curvature tables (Newton on the section law): at
// each such node, at the curvature phi of y, the moment EI y'' is taken as
// EI_t y'' + Mr, EI_t the slope of the curve at phi (blended between the
// axial-load levels as the moment is) and Mr = M(phi) - EI_t phi, signed as
// y'' (so that both agree at y). On a flat part of a curve (a plastic
// hinge), where the secant M / phi tells a solve nothing about how the
// curvature must change, the tangent does: the hinge closes in a few solves
// where the secant iteration creeps. EI_t is never below a ten-thousandth
// of the node's rigidity at zero curvature, so that the system stays regular
// (the offset Mr keeps the moment right whatever the slope). Nodes without a
// table keep their EI, and Mr is not written there; levels and unusable data
// as for EIMPHI (a node that keeps its EI gets Mr 0).
void EITANG(int pile, double P, SLOTVEC& EI, SLOTVEC& Mr, const SLOTVEC& y);
void EITANG2(int pile, double P, SLOTVEC& EI, SLOTVEC& Mr, const SLOTVEC& y);

// What a lateral solution keeps of each node's law between its solves: the
// part of its curve the node lay on at the last EINEXT (0 the straight line
// from the origin, else the segment, signed as the curvature), the secant
// there, the curvature at which the part below that one begins (0 when that
// is the first part, and at the nodes without a table), and the least
// tangent rigidity of the node (formed at the first call). All 0 at every
// node before the first call of a solution.
struct LawState {
    SLOTVEC part, secant, below, floor;
};

// The rigidity of a lateral solver's next solve at the deflections y: the
// tangent form (EITANG) when every node with a table lies on the part of its
// curve that it lay on at the last call, as st.part holds it; else the
// secant of EIMPHI, with Mr 0. st takes the parts, secants and starts of the
// parts below at y. Newton on a section's law is exact while its nodes stay
// on their parts, and finds a hinge's equilibrium at once; a solve that
// moves nodes onto other parts is followed by secant solves, which never
// overshoot, until the parts settle. Returns whether the tangent form was
// taken. EINEXT reads the tables of EIMPHI, EINEXT2 those of EIMPHI2.
bool EINEXT(int pile, double P, SLOTVEC& EI, SLOTVEC& Mr, LawState& st, const SLOTVEC& y);
bool EINEXT2(int pile, double P, SLOTVEC& EI, SLOTVEC& Mr, LawState& st, const SLOTVEC& y);

// How far a solve on that tangent form may be taken: the largest fraction
// a <= 1 of the step from the deflections `from` (at which EINEXT filled
// st) to the solve's `to`, on increments h, along which no node of slots 4
// to t goes back past the part of its curve below the one it lay on (a hinge
// unloading off the flat and through the stiffer part below it, or a
// curvature turning round). A solve on the tangents of a zone at the flat
// top of its curves finds it a mechanism and throws the pile far beyond its
// equilibrium; a node that goes back a part has met a curve stiffer than its
// tangent, and the solve's prediction beyond the next part is worth nothing.
// The step ends just past the start of that part, on it.
double EISTEP(const LawState& st, const SLOTVEC& from, const SLOTVEC& to, double h, int t);

// The step so shortened: v := from + a (v - from) at the slots 1 to t + 3
// (the affine rows of the head and tip still hold); nothing for a >= 1.
void PARTSTEP(SLOTVEC& v, const SLOTVEC& from, double a, int t);

// Whether a section of pile row `pile` bends by a moment-curvature table
// (MPSEC1 or MPSEC2 names one): a user set, or the curves of a nonlinear
// cross section, whether or not the file gives user sets. The lateral
// solvers call EIMPHI and EIMPHI2 for such a row; for any other row they
// would leave every EI as it is.
bool bends_by_mphi(int pile);

}  // namespace zolan
