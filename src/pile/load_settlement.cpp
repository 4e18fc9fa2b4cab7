// Load-settlement curve of a pile by the t-z method: for nine assumed tip
// movements, the tip load from the q-w curve and a climb up the pile, each
// increment adding its mobilised side resistance and shortening elastically;
// the head load and movement reached are the points of the curve.
#include "pile/load_settlement.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/curve_tables.h"
#include "model/input_tables.h"
#include "model/pile_tables.h"
#include "model/run_state.h"
#include "model/section_tables.h"
#include "model/single_precision.h"
#include "pile/tip_curve.h"
#include "report/row_report.h"
#include "report/run_files.h"
#include "report/unit_labels.h"

namespace zolan {
namespace {

constexpr int MAXITER = 1000;      // passes of the mid-point iteration of an increment
constexpr double TOLW = 1.0e-10;       // closure of the mid-point movement, relative to it
constexpr double TOLWFINE = 1.0e-11;  // aimed at by a fine climb, relative to the mid-point movement
constexpr double TOLWLOOSE = 1.0e-6;   // a fine climb at its pass limit within this has converged
constexpr double PI4 = f32(3.1416f);    // pi as the method writes it
constexpr double IN_M = f32(0.0254f);
constexpr double WT9ENG = 2.0, WT9SI = f32(0.0508f);  // smallest last tip movement
constexpr double TOLCHORD = 0.005;  // a chord of the working range may miss the climb between by this

// Assumed tip movements 1 to 8 in inches.
constexpr float WTIN[LSNTIP - 1] = {0.0001f, 0.001f, 0.005f, 0.01f, 0.05f, 0.1f, 0.5f, 1.0f};

// Report layouts.
const fmt::Format& F_TZ_HEAD() { static const fmt::Format f(R"((/,/,5X,"T-Z CURVES, PILE PROPERTY:",I3,/))"); return f; }
const fmt::Format& F_TZ_COLS() {
    static const fmt::Format f(R"((10X,"CURVE",3X,"N. POINTS",5X,"DEPTH",11X,"T Value",9X,"Z Value"))");
    return f;
}
const fmt::Format& F_TZ_UNITS() {
    static const fmt::Format f(R"F((10X,5X,3X,9X,5X,"(",A3,")",11X,"(",A5,")",10X,"(",A3,")"))F");
    return f;
}
const fmt::Format& F_TZ_SAMPLE() { static const fmt::Format f("(8X,I5,I11,E16.4)"); return f; }
const fmt::Format& F_TZ_POINT() { static const fmt::Format f("(40X,E17.4,E16.4)"); return f; }
const fmt::Format& F_QW_HEAD() { static const fmt::Format f(R"((/,5X,"Q-W CURVE, PILE PROPERTY:",I3,/))"); return f; }
const fmt::Format& F_QW_COLS() { static const fmt::Format f(R"((9X,"Q Value",12X,"W Value"))"); return f; }
const fmt::Format& F_QW_UNITS() { static const fmt::Format f(R"F((10X,"(",A3,")",14X,"(",A3,")"))F"); return f; }
const fmt::Format& F_QW_POINTS() { static const fmt::Format f("(E18.4,E19.4)"); return f; }
const fmt::Format& F_AX_HEAD() { static const fmt::Format f(R"((/,5X,"T-Z CURVES, PILE PROPERTY:",I5,/))"); return f; }
const fmt::Format& F_AX_COLS() {
    static const fmt::Format f(R"((/,5X,"  N  ","  DEPTH ",5X,"AXIAL LOAD",11X,"MOVEMENT"))");
    return f;
}
const fmt::Format& F_AX_UNITS() { static const fmt::Format f("(13X,A3,12X,A3,16X,A3)"); return f; }
const fmt::Format& F_AX_ROW() { static const fmt::Format f("(3X,I5,F10.3,2X,E15.7,5X,E15.7)"); return f; }
const fmt::Format& F_LS_HEAD() {
    static const fmt::Format f(R"((/,/,/,8X,"TOP  LOAD     TOP MOVEMENT     TIP MOVEMENT",5X,"TIP  LOAD"))");
    return f;
}
const fmt::Format& F_LS_UNITS() { static const fmt::Format f("(11X,A3,13X,A3,14X,A3,12X,A3)"); return f; }
const fmt::Format& F_LS_ROW() { static const fmt::Format f("(5X,E15.7,3E15.7)"); return f; }
const fmt::Format& F_NO_CONV() {
    static const fmt::Format f(
        R"((8X,"** WARNING ** PILE ROW",I6,": THE AXIAL MID-POINT ITERATION DID NOT CONVERGE"))");
    return f;
}
const fmt::Format& F_NO_AE() {
    static const fmt::Format f(
        R"((8X,"** WARNING ** PILE ROW",I6,": A SECTION WITHOUT AXIAL RIGIDITY CARRIES NO AXIAL FORCE"))");
    return f;
}

}  // namespace

void AXCWARN(int r, bool no_ae, bool no_conv) {
    const fmt::Item row(r);
    const std::span<const fmt::Item> items(&row, 1);
    if (no_ae) row_text(RESFILE, fmt::format_to_string(F_NO_AE(), items), true);
    if (no_conv) row_text(RESFILE, fmt::format_to_string(F_NO_CONV(), items), true);
}

void AXCLIMB(int r, int p, const AXSAMP& s, double P0, double w0, AXNODES& P, AXNODES& w, int& flags, bool fine) {
    // Geometry: increment length h along the pile, its vertical projection hv
    // (depths step by hv when batter adjusts them), shaft area of an increment.
    const int N = std::clamp(NINCR(p), 1, MAXINC);
    const double h = PLENP(p) / N;
    const double Lv = KBATAD == 1 ? PLENP(p) * std::cos(BATANG(r)) : PLENP(p);
    const double hv = Lv / N;
    const double As = PI4 * s.D * h;
    // The closure of the mid-point movement is relative to the movement, so
    // that it holds at every scale (a tip moving by less than a round-off of
    // the length unit as well as a metre) and an SI pile climbs as its
    // English twin.
    const double tolw = fine ? TOLWFINE : TOLW;

    // 3. The tip, and the mid depth of the lowest increment below the depth origin.
    double Pb = P0, wb = w0;
    double dPlast = 0.0;  // the side force of the increment below
    double x = XTOP(r) + Lv - hv / 2.0;
    for (int i = 0; i < N; ++i, x -= hv) {
        P(i + 1) = Pb;
        w(i + 1) = wb;
        // Rigidity at the mid-point, read at its distance from the head along the pile.
        const double AE = AXAE(s, std::clamp(PLENP(p) - (i + 0.5) * h, 0.0, PLENP(p)));
        double Pt = 0.0, wt = wb;
        if (!(AE > 0.0)) {
            // No rigidity: the increment passes no force up and does not shorten.
            flags |= AXC_NOAE;
        } else {
            // 4.1-4.5 Fixed point of the mid-point movement, from the lower
            //     node's movement (a fine climb: from the mid-point the side
            //     force of the increment below would give, nearer the
            //     solution along a smooth pile).
            double wm = fine ? wb + (2.0 * Pb + dPlast / 2.0) * (h / 4.0) / AE : wb;
            for (int it = 1;; ++it) {
                const double dP = AXSIDE(s, x, wm) * As;
                Pt = Pb + dP;
                wt = wb + (Pb + dP / 2.0) * h / AE;
                const double wm1 = wb + ((Pb + Pt) / 2.0 + Pb) * (h / 4.0) / AE;
                const double diff = std::abs(wm1 - wm);
                if (!(diff > tolw * std::abs(wm1))) break;
                if (it >= MAXITER) {
                    if (diff > TOLWLOOSE * std::abs(wm1)) flags |= AXC_NOCONV;
                    break;
                }
                wm = wm1;
            }
        }
        // 4.6 The upper node is the next increment's lower node.
        dPlast = Pt - Pb;
        Pb = Pt;
        wb = wt;
    }
    // 5. The head.
    P(N + 1) = Pb;
    w(N + 1) = wb;
}

namespace {

// The climbs of one branch, n of them in the order of their tip movements:
// tip movement, tip load, head load and movement, the nodes of the climb.
struct Climbs {
    int n = 0;
    AXPTS WT, QT, LOADS, MOVS;
    std::array<AXNODES, AXPTS::size()> P, w;

    // Climbs from tip movement wt. One of the standard tip movements
    // (`standard`, given in increasing order) is kept last whatever its head
    // movement; another is kept in its place when its head movement lies
    // strictly between its neighbours' (the origin below the first), so that
    // the curve rises from the origin with one load at each head movement.
    // Returns whether the climb was kept.
    bool add(int r, int p, const AXSAMP& s, const AXTIP& qw, double wt, bool standard, int& flags) {
        if (n >= AXPTS::size()) return false;
        const int N = std::clamp(NINCR(p), 1, MAXINC);
        int k = n + 1;  // its place
        while (!standard && k > 1 && WT(k - 1) > wt) --k;
        AXNODES Pc, wc;
        int f = 0;
        const double Q = QWREAD(qw, wt);
        AXCLIMB(r, p, s, Q, wt, Pc, wc, f);
        const double M = wc(N + 1);
        if (!standard && !((k == 1 ? M > 0.0 : M > MOVS(k - 1)) && (k > n || M < MOVS(k)))) return false;
        for (int i = n; i >= k; --i) {
            WT(i + 1) = WT(i), QT(i + 1) = QT(i), LOADS(i + 1) = LOADS(i), MOVS(i + 1) = MOVS(i);
            P[static_cast<std::size_t>(i)] = P[static_cast<std::size_t>(i - 1)];
            w[static_cast<std::size_t>(i)] = w[static_cast<std::size_t>(i - 1)];
        }
        WT(k) = wt, QT(k) = Q, LOADS(k) = Pc(N + 1), MOVS(k) = M;
        P[static_cast<std::size_t>(k - 1)] = Pc;
        w[static_cast<std::size_t>(k - 1)] = wc;
        ++n;
        flags |= f;
        return true;
    }

    // Removes climb k.
    void drop(int k) {
        for (int i = k; i < n; ++i) {
            WT(i) = WT(i + 1), QT(i) = QT(i + 1), LOADS(i) = LOADS(i + 1), MOVS(i) = MOVS(i + 1);
            P[static_cast<std::size_t>(i - 1)] = P[static_cast<std::size_t>(i)];
            w[static_cast<std::size_t>(i - 1)] = w[static_cast<std::size_t>(i)];
        }
        --n;
    }
};

// 7.6 The climbs below and between the standard ones. The curve is read as
// the straight line from the origin to its first point and as chords
// between its points. Where the first point already carries more than
// LSFIRST of the branch's largest load (a long pile in stiff soil or rock,
// whose head has moved far when its tip moves 1e-4 in), that line would
// stand for the pile over its working range, far softer than its climbs,
// and a decade between points bends too much for a chord. There the branch
// climbs from 1e-5 in and each decade below (down to 1e-4 / 10^LSNDEC in)
// until its first point carries no more than LSFIRST; then, over the
// working range (each pair of neighbours, the upper carrying more than
// LSFIRST and the lower less than half the largest load), from the
// geometric mean of the tip movements of two neighbours whose chord misses
// that climb's head load by more than TOLCHORD of it, pass by pass over the
// range so that a full branch has spent its points along all of it, until no
// chord does or the branch is full.
void below_first(int r, int p, const AXSAMP& s, const AXTIP& qw, Climbs& c, int& flags) {
    double top = 0.0;
    for (int k = 1; k <= c.n; ++k) top = std::max(top, c.LOADS(k));
    if (!(c.LOADS(1) > LSFIRST * top)) return;
    // 1. The decades below.
    double wt = c.WT(1);
    for (int d = 1; d <= LSNDEC && c.LOADS(1) > LSFIRST * top; ++d) {
        wt /= 10.0;
        if (!c.add(r, p, s, qw, wt, false, flags)) break;
    }
    // 2. The chords of the working range, a pass over them at a time, each
    //    chord that misses its climb split in two, until none does.
    for (bool split = true; split && c.n < AXPTS::size();) {
        split = false;
        for (int k = 1; k < c.n && c.n < AXPTS::size() && c.LOADS(k) < 0.5 * top; ++k) {
            const double wm = std::sqrt(c.WT(k) * c.WT(k + 1));
            const double Ma = c.MOVS(k), La = c.LOADS(k), Mb = c.MOVS(k + 1), Lb = c.LOADS(k + 1);
            int f = 0;
            if (!(Lb > LSFIRST * top) || !(wm > c.WT(k) && wm < c.WT(k + 1)) || !c.add(r, p, s, qw, wm, false, f))
                continue;
            // The climb is point k + 1 now: kept where the chord misses its load.
            const double Lc = La + (Lb - La) * (c.MOVS(k + 1) - Ma) / (Mb - Ma);
            if (std::abs(c.LOADS(k + 1) - Lc) > TOLCHORD * std::abs(c.LOADS(k + 1))) {
                flags |= f;
                split = true;
                ++k;
            } else {
                c.drop(k + 1);
            }
        }
    }
}

// 7.2, 7.4, 8. The reports of a branch's climbs: on the axial-load file its
// heading (uplift: the branch's number of climbs) and the nodes of each climb
// from the tip; on the curve report its load-settlement table.
void report_branch(int p, int m, bool up, const Climbs& c) {
    const int N = std::clamp(NINCR(p), 1, MAXINC);
    const double h = PLENP(p) / N;
    if (up) {
        io::write_fmt(AXLDRPT, F_AX_HEAD(), {m});
        io::write_list(AXLDRPT, {c.n, 1, c.n, N, h});
    }
    for (int k = 1; k <= c.n; ++k) {
        io::write_fmt(AXLDRPT, F_AX_COLS());
        io::write_fmt(AXLDRPT, F_AX_UNITS(), {ULEN.view(), UFOR3.view(), ULEN.view()});
        const AXNODES& Pk = c.P[static_cast<std::size_t>(k - 1)];
        const AXNODES& wk = c.w[static_cast<std::size_t>(k - 1)];
        for (int j = 1; j <= N + 1; ++j) {
            const double sd = j <= N ? PLENP(p) - (j - 1) * h : 0.0;
            io::write_fmt(AXLDRPT, F_AX_ROW(), {j, sd, flip(Pk(j), up), flip(wk(j), up)});
        }
    }
    io::write_fmt(CRVRPT, F_LS_HEAD());
    io::write_fmt(CRVRPT, F_LS_UNITS(), {UFOR3.view(), ULEN.view(), ULEN.view(), UFOR3.view()});
    for (int k = 1; k <= c.n; ++k)
        io::write_fmt(CRVRPT, F_LS_ROW(),
                      {flip(c.LOADS(k), up), flip(c.MOVS(k), up), flip(c.WT(k), up), flip(c.QT(k), up)});
}

}  // namespace

void LSCRV(int p, int branch, int m, int r, int& ISTAT, int& n, AXPTS& LOADS, AXPTS& MOVS) {
    const bool up = branch == 1;
    // 1. Samples, t-z curves and shaft profile.
    AXSAMP s;
    AXTZC(r, p, ISTAT, s);
    if (ISTAT != 0) return;

    // 2. The t-z curves (uplift branch only).
    if (up) {
        io::write_fmt(CRVRPT, F_TZ_HEAD(), {m});
        io::write_fmt(CRVRPT, F_TZ_COLS());
        // Depths in feet (metres), as every depth of the reports; movements in inches (metres).
        io::write_fmt(CRVRPT, F_TZ_UNITS(), {UBLEN.view(), USTRS.view(), ULEN.view()});
        for (int g = 1; g <= s.NS; ++g) {
            io::write_fmt(CRVRPT, F_TZ_SAMPLE(), {g, s.npts(g), UCD12(s.X(g))});
            for (int i = 1; i <= s.npts(g); ++i) io::write_fmt(CRVRPT, F_TZ_POINT(), {s.T(i, g), s.Z(i, g)});
        }
    }

    // 3. Tip capacity and q-w curve, with the tip area of the direction.
    AXTIP qw;
    AXQWC(r, p, up ? -1.0 : 1.0, ISTAT, s, qw);
    if (ISTAT != 0) return;

    // 4. The q-w curve (compression).
    if (!up) {
        io::write_fmt(CRVRPT, F_QW_HEAD(), {m});
        io::write_fmt(CRVRPT, F_QW_COLS());
        io::write_fmt(CRVRPT, F_QW_UNITS(), {UFOR3.view(), ULEN.view()});
        fmt::Item items[2 * NQWPT] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        for (int k = 1; k <= NQWPT; ++k) {
            items[2 * k - 2] = fmt::Item(qw.Q(k));
            items[2 * k - 1] = fmt::Item(qw.W(k));
        }
        io::write_fmt(CRVRPT, F_QW_POINTS(), std::span<const fmt::Item>(items, 2 * NQWPT));
    }

    // 6, 7. One climb from the tip per assumed tip movement, the last one
    //    reaching at least the critical movement. 9. LSTAB of the property
    //    set holds these: uplift negated into points 9 down to 1, compression
    //    into points 11 to 19, point 10 staying zero.
    int flags = 0;
    Climbs c;
    for (int k = 1; k <= LSNTIP; ++k) {
        const double wt = k < LSNTIP ? (english_scaled(NUNITS) ? f32(WTIN[k - 1]) : f32(WTIN[k - 1]) * IN_M)
                                     : std::max(english_scaled(NUNITS) ? WT9ENG : WT9SI, qw.wc);
        c.add(r, p, s, qw, wt, true, flags);
    }
    for (int k = 1; k <= LSNTIP; ++k) {
        const int j = up ? 10 - k : 10 + k;
        LSTAB(p, j, 1) = flip(c.MOVS(k), up);
        LSTAB(p, j, 2) = flip(c.LOADS(k), up);
        LSTAB(p, j, 3) = flip(c.WT(k), up);
        LSTAB(p, j, 4) = flip(c.QT(k), up);
    }

    // 7.6 The smaller tip movements of a pile whose first point carries much.
    below_first(r, p, s, qw, c, flags);
    AXCWARN(r, flags & AXC_NOAE, flags & AXC_NOCONV);
    n = c.n;

    // 7.2, 7.4, 8. The reports; 10. the points of the branch.
    report_branch(p, m, up, c);
    for (int k = 1; k <= n; ++k) {
        LOADS(k) = c.LOADS(k);
        MOVS(k) = c.MOVS(k);
    }
}

}  // namespace zolan
