// Load-settlement curve of a pile by the t-z method: the axial load at the
// pile head against the head's axial movement, climbing the pile from the tip
// for nine assumed tip movements, and for smaller ones on a pile whose first
// point already carries much of its largest load.
#pragma once

#include "model/limits.h"
#include "model/table.h"
#include "pile/axial_samples.h"

namespace zolan {

constexpr int LSNTIP = 9;  // the standard tip movements of a branch, 1e-4 in to at least 2 in
constexpr int LSNDEC = 6;  // decades below 1e-4 in that a branch may climb from
// The points of one branch: two branches and the origin fit a curve's MAXUCP.
using AXPTS = Table1<double, (MAXUCP - 1) / 2>;
// The largest share of a branch's largest load that its first point may
// carry as the straight line from the origin: piles in soft clay and loose
// sand carry a few per cent at a tip movement of 1e-4 in (up to 4.4 % in the
// project's inputs), long piles in stiff soil or rock 7.9 % and more.
constexpr double LSFIRST = 0.05;

// Branch 1 uplift, 2 compression, for property set p and pile row r; m is the
// number of the generated curve (report headings). When the call completes:
// n points of head load and movement (positive in both branches) in the
// order of their tip movements, and the property set's load-settlement table
// LSTAB (its nine points at the standard tip movements); on a non-zero ISTAT
// nothing is set. n is 9; where the first point carries more than LSFIRST of
// the branch's largest load, the branch adds climbs from the decades below
// 1e-4 in until its first point does not, and between its points over the
// working range where a chord would miss the climb (at most 24 points).
void LSCRV(int p, int branch, int m, int r, int& ISTAT, int& n, AXPTS& LOADS, AXPTS& MOVS);

// Axial force P(n) and movement w(n) at the nodes n = 1 (tip) .. NINCR + 1 (head).
using AXNODES = Table1<double, MAXINC + 1>;

// What went wrong in a climb (bits of its result).
constexpr int AXC_NOCONV = 1;  // a mid-point iteration reached its limit and kept its last iterate
constexpr int AXC_NOAE = 2;    // an increment with zero or negative AE passed no force up

// Climbs pile row r of property set p from the tip (force P0, movement w0) to
// the head, increment by increment: each increment adds the side resistance
// mobilised at its mid-point movement and shortens under its mean force.
// Each mid-point movement is closed to 1e-10 of itself or, `fine`, to 1e-11
// (TOLWFINE) from a nearer first estimate, at every scale of movement and in
// every unit system (the axial distribution solves for the climb's head
// movement and needs it smooth); a climb that reaches the pass limit within
// 1e-6 of its movement has converged.
void AXCLIMB(int r, int p, const AXSAMP& s, double P0, double w0, AXNODES& P, AXNODES& w, int& flags,
             bool fine = false);

// The warning lines of a climb of pile row r on the results report: a section
// without axial rigidity, a mid-point iteration that reached its limit. In a
// row report each line is kept once per row and loop.
void AXCWARN(int r, bool no_ae, bool no_conv);

// A value of the uplift branch as printed or stored: negated, a zero staying +0.
inline double flip(double v, bool up) { return up && v != 0.0 ? -v : v; }

}  // namespace zolan
