// The cap's pseudo-pile on p-y springs.
#include "group/cap_pseudo_pile.h"

#include <cmath>
#include <optional>

#include "group/cap_passive.h"
#include "group/group_services.h"
#include "group/pile_axes.h"
#include "group/pile_row_loops.h"
#include "model/input_tables.h"
#include "model/limits.h"
#include "model/node_tables.h"
#include "model/single_precision.h"
#include "model/soil_tables.h"
#include "model/status_codes.h"
#include "pile/node_loads.h"
#include "pile/node_mesh.h"
#include "report/row_report.h"
#include "report/run_files.h"
#include "soil/py_curves.h"

namespace zolan {

namespace {

constexpr double DSTEP = f32(1.0e-7f);
constexpr double RSTEP = f32(1.0e-7f) * f32(1.0e-6f);

// M v for a 6 x 6 transform.
CAPVEC apply(const CAPMAT& M, const CAPVEC& v) {
    CAPVEC r;
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) r(i) += M(i, j) * v(j);
    return r;
}

bool increments_usable() { return NCAPINC >= 1 && NCAPINC <= MAXINC; }

}  // namespace

bool CAPLAY(int& ISTAT) {
    const int c = NPILES + 1, N = NCAPINC;
    const double dh = CPPTHK / N;
    // (i) No layer holds a node yet.
    const int lmax = NLAYPY < MAXSLY ? NLAYPY + 1 : MAXSLY;
    for (int l = 1; l <= lmax; ++l) LAYNF(l, c) = LAYNL(l, c) = 0;
    // (ii-iii) The head at the cap top; the sentinel below the deepest layer.
    CPPTOP = CORX(c);
    NDEPTH(c, 1) = NDAXIS(c, 1) = CPPTOP;
    const bool profile = NLAYPY >= 1;
    if (profile && NLAYPY < MAXSLY) LAYTOP(NLAYPY + 1) = LAYBOT(NLAYPY);
    // (iv) Nodes by repeated addition; at most one layer starts per node.
    int l = 1;
    for (int k = 1; k <= N + 1; ++k) {
        if (k >= 2) {
            NDEPTH(c, k) = NDAXIS(c, k) = NDEPTH(c, k - 1) + dh;
            if (!(profile && NDEPTH(c, k) <= LAYBOT(NLAYPY))) {
                TOOLONG(CPPTHK);
                set_status_once(ISTAT, ISPLEN);
                return false;
            }
        }
        if (l <= NLAYPY && LAYTOP(l) <= NDEPTH(c, k)) LAYNF(l, c) = k, ++l;
    }
    // (v) The first layer not started begins after the tip.
    if (l <= lmax) LAYNF(l, c) = N + 1;
    // (vi) Last nodes.
    for (int m = 1; m <= NLAYPY; ++m)
        LAYNL(m, c) = m == NLAYPY || NDEPTH(c, N + 1) <= LAYBOT(m) ? N + 1 : LAYNF(m + 1, c) - 1;
    return true;
}

namespace {

// The pseudo-pile's nodes: their rigid-body displacements y, z in pile axes
// for a head displacement, the soil's movement at their depths on the same
// axes, and the secant moduli of their springs.
struct CapNodes {
    NODVEC y, z, es, smy, smz;
};

// 1. Rigid-body displacements of the nodes for the head's lateral
//    displacements y0, z0 and rotations rz (about z), ry (about y).
void node_displacements(double y0, double rz, double z0, double ry, CapNodes& n) {
    const double dh = CPPTHK / NCAPINC;
    for (int k = 1; k <= NCAPINC + 1; ++k) {
        n.y(k) = y0 + (k - 1) * dh * rz;
        n.z(k) = z0 - (k - 1) * dh * ry;
    }
}

// 1-2. The soil's movement at the nodes, as a pile's nodes take it, and the
//    secant moduli from the p-y curves with the cap's width at the nodes'
//    displacements relative to it. False (ISTAT set) on a status of the p-y
//    evaluation.
bool node_moduli(CapNodes& n, int& ISTAT) {
    const int c = NPILES + 1;
    PyWork w(NPILES >= 1 ? IPROP(1) : 1, c, c);  // the width is the cap's, never a section's
    for (int k = 1; k <= NCAPINC + 1; ++k) w.y(k) = n.y(k), w.y2(k) = n.z(k);
    if (NSMOV > 0) {
        SOILMOV(c);
        SMVNOD1(c, w.smy);
        SMVNOD2(c, w.smz);
    }
    PyControls ctl;
    ctl.kcappy = 1;
    int st = 0;
    KCAPPY = 1;
    PYFORM(w.prop, c, 1);
    PYCURV(ctl, w, st);
    KCAPPY = 0;
    if (st != 0) {
        set_status_once(ISTAT, st);
        return false;
    }
    n.es = w.es, n.smy = w.smy, n.smz = w.smz;
    return true;
}

// 3-7. The reactions of the springs on the nodes' displacements relative to
//    the soil, their integrals (trapezoid rule for the forces, the end
//    half-segments at their centroids for the moments) and the trace; the
//    soil pushes against the displacement.
CapSprings node_resultants(const CapNodes& n, bool trace) {
    const int N = NCAPINC;
    const double dh = CPPTHK / N;
    if (trace) {
        io::write_list(RESFILE);
        io::write_list(RESFILE, {"REACTIONS CAP"});
    }
    double S1 = 0.0, S2 = 0.0, S3 = 0.0, S4 = 0.0, a = 0.0;
    for (int k = 1; k <= N + 1; ++k) {
        // The spring acts on the node's displacement relative to the soil.
        const double es = n.es(k), py = es * (n.y(k) - n.smy(k)), pz = es * (n.z(k) - n.smz(k));
        if (trace) {
            io::write_list(RESFILE, {k + 3, es, dh});
            io::write_list(RESFILE, {"DISP  ", n.y(k), n.z(k)});
            io::write_list(RESFILE, {"RES   ", py, pz});
            io::write_list(RESFILE, {"FORCE ", S1, S2});
            io::write_list(RESFILE, {"MOMENT", S3, S4});
        }
        double wt = dh, lever = 0.0;
        if (k == 1) {
            wt = dh / 2.0, lever = dh / 4.0;
        } else if (k == N + 1) {
            wt = dh / 2.0, lever = a + 3.0 * dh / 4.0;
        } else {
            a += dh;
            lever = a;
        }
        S1 += py * wt;
        S2 += pz * wt;
        S3 += py * wt * lever;
        S4 -= pz * wt * lever;
    }
    if (trace) {
        io::write_list(RESFILE, {"FORCE ", S1, S2});
        io::write_list(RESFILE, {"MOMENT", S3, S4});
    }
    CapSprings out;
    out.Fy = -S1, out.Fz = -S2, out.Mz = -S3, out.My = -S4;
    return out;
}

// Head force (global axes) for the head displacement Uh: the springs' moduli
// read at Uh, or with `held` those already in `n` (its nodes laid out and
// read at another displacement). `n` is left with the nodes of Uh. Zero,
// ISTAT set, when the layout or the p-y evaluation fails.
CAPVEC head_force(const CAPVEC& Uh, CapNodes& n, bool held, int& ISTAT, bool trace) {
    // 1. The head displacement in pile axes.
    const PileTransform t = PILETR(NPILES + 1);
    const CAPVEC V = apply(t.QT, Uh);
    // 3-4. Node layout, moduli and soil resultants.
    node_displacements(V(2), V(6), V(3), V(5), n);
    int st = 0;
    if (!held && (!CAPLAY(st) || !node_moduli(n, st))) {
        set_status_once(ISTAT, st);
        return CAPVEC{};
    }
    const CapSprings s = node_resultants(n, trace);
    // 5. Back to global axes.
    CAPVEC Fl;
    const double m = PMULT(NPILES + 1);
    Fl(2) = m * s.Fy, Fl(3) = m * s.Fz, Fl(5) = m * s.My, Fl(6) = m * s.Mz;
    return apply(t.Q, Fl);
}

// The force at the cap origin for the cap displacement U (see head_force).
CAPVEC origin_force(const CAPVEC& U, CapNodes& n, bool held, int& ISTAT, bool trace) {
    const PileTransform t = PILETR(NPILES + 1);
    int st = 0;
    const CAPVEC Fh = head_force(apply(t.L, U), n, held, st, trace);
    if (st != 0) {
        set_status_once(ISTAT, st);
        return CAPVEC{};
    }
    return apply(t.LT, Fh);
}

// The nodes of the cap displacement U laid out and read (no trace). False,
// ISTAT set, when the layout or the p-y evaluation fails.
bool nodes_at(const CAPVEC& U, CapNodes& n, int& ISTAT) {
    int st = 0;
    origin_force(U, n, false, st, false);
    if (st == 0) return true;
    set_status_once(ISTAT, st);
    return false;
}

}  // namespace

CapSprings CAPSPY(double y0, double rz, double z0, double ry, int& ISTAT, bool trace) {
    CapNodes n;
    node_displacements(y0, rz, z0, ry, n);
    if (!node_moduli(n, ISTAT)) return CapSprings{};
    return node_resultants(n, trace);
}

CAPVEC CAPSPR(const CAPVEC& Uh, int& ISTAT, bool trace) {
    if (!increments_usable()) {  // refused at input; never divide by it here
        set_status_once(ISTAT, ISINTERN);
        return CAPVEC{};
    }
    CapNodes n;
    return head_force(Uh, n, false, ISTAT, trace);
}

CAPVEC CAPSPF(const CAPVEC& U, int& ISTAT, bool trace) {
    if (!increments_usable()) {
        set_status_once(ISTAT, ISINTERN);
        return CAPVEC{};
    }
    CapNodes n;
    return origin_force(U, n, false, ISTAT, trace);
}

CAPMAT CAPSPK(const CAPVEC& U, int& ISTAT) {
    CAPVEC step;
    for (int j = 1; j <= 3; ++j) step(j) = DSTEP;
    for (int j = 4; j <= 6; ++j) step(j) = RSTEP;
    return central_differences(U, step, [&ISTAT](const CAPVEC& u) {
        const int kerr = KERR;
        FVEC(pile_controls(0, 1, 0), u, ISTAT);
        KERR = kerr;
        return CAPSPF(u, ISTAT);
    });
}

std::optional<CAPMAT> CAPSPKS(const CAPVEC& U, const CAPVEC& dU, int& ISTAT) {
    if (!increments_usable()) return std::nullopt;
    // 1. The nodes at U: their displacements relative to the soil, and the
    //    moduli, which say which of them stand in the soil.
    CapNodes n;
    if (!nodes_at(U, n, ISTAT)) return std::nullopt;
    // 2. Their displacements after the increment (the soil's movement is
    //    that of U: the increment moves the cap alone): does one turn by more
    //    than a right angle?
    const PileTransform t = PILETR(NPILES + 1);
    const CAPVEC V = apply(t.QT, apply(t.L, dU));
    CapNodes d;
    node_displacements(V(2), V(6), V(3), V(5), d);
    bool crossed = false;
    for (int k = 1; k <= NCAPINC + 1 && !crossed; ++k) {
        const double ry = n.y(k) - n.smy(k), rz = n.z(k) - n.smz(k);
        crossed = n.es(k) > 0.0 && ry * (ry + d.y(k)) + rz * (rz + d.z(k)) < 0.0;
    }
    if (!crossed) return std::nullopt;
    // 3. The force with the moduli of U held is linear in the displacement:
    //    its differences are exact for any step.
    CAPVEC step;
    step.fill(1.0);
    return central_differences(U, step, [&n](const CAPVEC& u) {
        int quiet = 0;
        CapNodes m = n;
        return origin_force(u, m, true, quiet, false);
    });
}

}  // namespace zolan
