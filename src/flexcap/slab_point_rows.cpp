// The rows of the pile points' maps that the plate is condensed on.
//
// A pile point's displacement is the weighted sum of its shares' maps G over
// the plate's variables; its distinct rows (a row of a share's map, one for
// rows equal entry by entry, none for a row of zeros) are numbered point by
// point. They cannot all be retained variables: the membrane rotations of the
// elements around a node of a regular mesh are tied to the translations
// there (their sum is), two points at one place have the same rows, and
// piles at every node of an element span its whole membrane. The plate's
// flexibility on such rows, Q K0^-1 Q^T, would be singular. So the rows are
// taken in their order and each is retained when it is independent of the
// rows retained before it, else written as their combination,
// Q_dep = T Q_ind: the springs' change D on a point's rows then acts on the
// retained ones as T^T D T, Q^T D Q = Q_ind^T (T^T D T) Q_ind, the same
// tangent.
//
// A row counts as dependent when the part of it that the rows retained
// before it do not span is at most 1E-5 of its length. The rows hold shape
// values and their derivatives at the point, exact to round-off; the test
// reads them through their Gram matrix (each row scaled to unit length),
// whose pivots resolve that part to about 1E-7 (the square root of their
// round-off), for any size of element. A dependency of the mesh's geometry
// is thus found, and so is one of a mesh regular to its coordinates' last
// digits. A row independent by less than 1E-5 would make the flexibility
// conditioned beyond 1E10 on its own; written as a combination instead, it
// moves its spring by less than 1E-5 of the point's movement, a difference
// that the refinement of each solve against the whole system's
// out-of-balance removes.
#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <vector>

#include "flexcap/slab_analysis.h"
#include "flexcap/slab_program.h"

namespace zolan {

namespace {

// The square of the least independent part of a retained row (of unit
// length), and the least coefficient of a combination kept (smaller ones are
// round-off of the combination).
constexpr double ROWTOL2 = 1.0E-10;
constexpr double COEFTOL = 1.0E-12;

// A row of a share's map over the global variables, its zeros dropped.
struct SparseRow {
    int n = 0;
    int var[54];
    double c[54];
};

// Row g of element e's map (its coefficients on the element's variables)
// over the global variables, sorted by variable so that two rows compare
// entry by entry.
SparseRow global_row(int e, const double* g) {
    SparseRow s;
    for (int k = 1; k <= FCCTRL.NNODE; ++k)
        for (int d = 1; d <= 6; ++d) {
            const double c = g[6 * (k - 1) + d - 1];
            if (c == 0.0) continue;
            s.var[s.n] = (FCTAB.ICONN(k, e) - 1) * 6 + d;
            s.c[s.n++] = c;
        }
    for (int a = 1; a < s.n; ++a)
        for (int b = a; b > 0 && s.var[b - 1] > s.var[b]; --b) {
            std::swap(s.var[b - 1], s.var[b]);
            std::swap(s.c[b - 1], s.c[b]);
        }
    return s;
}

bool same_row(const SparseRow& a, const SparseRow& b) {
    if (a.n != b.n) return false;
    for (int i = 0; i < a.n; ++i)
        if (a.var[i] != b.var[i] || a.c[i] != b.c[i]) return false;
    return true;
}

double row_dot(const SparseRow& a, const SparseRow& b) {
    double s = 0;
    for (int i = 0, j = 0; i < a.n && j < b.n;) {
        if (a.var[i] < b.var[j]) {
            ++i;
        } else if (b.var[j] < a.var[i]) {
            ++j;
        } else {
            s += a.c[i++] * b.c[j++];
        }
    }
    return s;
}

// The distinct rows of the maps of pile point r's shares: for each share m
// and row i, place(e, g) is told the element and coefficients of a new row
// (and returns its number), and QIDX the number of each.
template <class Place>
void point_rows(int r, Place place) {
    PointShare sh[MAXPSH];
    const int nsh = slab_point_shares(r, sh);
    SparseRow rows[6 * MAXPSH];
    int num[6 * MAXPSH], nrow = 0;
    for (int m = 0; m < nsh; ++m) {
        double G[6][54];
        slab_point_map(sh[m].e, sh[m].xi, sh[m].eta, G);
        for (int i = 0; i < 6; ++i) {
            const SparseRow s = global_row(sh[m].e, G[i]);
            int q = 0;
            for (int k = 0; k < nrow && q == 0; ++k)
                if (same_row(rows[k], s)) q = num[k];
            if (q == 0 && s.n > 0) {
                rows[nrow] = s;
                q = num[nrow++] = place(sh[m].e, G[i]);
            }
            FCTAB.QIDX(i + 1, m + 1, r) = q;
        }
    }
}

// A row as a combination of retained rows: (row, retained row, coefficient).
struct Term {
    int row, of;
    double c;
};

int root(ITab& up, int a) {
    while (up(a) != a) a = up(a) = up(up(a));
    return a;
}

// Rows that share no plate variable, directly or through others, are
// independent of each other: the rows into groups by the variables they
// touch (union by variable), each group's rows listed in their order.
// Returns the largest group; `first` (nr + 1) and `list` (nr) the groups.
int row_groups(int nr, ITab& ROWE, RTab& ROWC, ITab& first, ITab& list) {
    const long nv = 6L * FCCTRL.NPOIN;
    ITab owner, up;
    owner.allocate(static_cast<std::size_t>(nv));
    up.allocate(static_cast<std::size_t>(nr));
    for (int g = 1; g <= nr; ++g) {
        up(g) = g;
        const SparseRow s = global_row(ROWE(g), &ROWC(1, g));
        for (int i = 0; i < s.n; ++i) {
            int& o = owner(s.var[i]);
            if (o == 0) o = g;
            const int a = root(up, g), b = root(up, o);
            if (a != b) up(std::max(a, b)) = std::min(a, b);
        }
    }
    first.fill(0);
    for (int g = 1; g <= nr; ++g) ++first(root(up, g) + 1);
    int most = 0;
    for (int g = 1; g <= nr; ++g) most = std::max(most, first(g + 1)), first(g + 1) += first(g);
    ITab next = first;
    for (int g = 1; g <= nr; ++g) list(1 + next(root(up, g))++) = g;
    return most;
}

// The rows L[0..k-1] of one group (in their order) retained or written as
// combinations of the retained ones before them: the Gram matrix N of the
// rows scaled to unit length (sc their scales) factored in that order, a row
// whose pivot is at most ROWTOL2 left out of the factor; its combination
// solves L_KK^T c = (its row of the factor over the retained ones K). The
// stop request is read between rows; false on a stop.
bool group_rows(const int* L, int k, ITab& ROWE, RTab& ROWC, RTab& N, std::vector<SparseRow>& S,
                std::vector<Term>& terms, int& ISTAT) {
    std::vector<double> sc(static_cast<std::size_t>(k)), cj(static_cast<std::size_t>(k));
    std::vector<char> kept(static_cast<std::size_t>(k), 0);
    // 1. The Gram matrix of the unit rows (lower triangle).
    for (int a = 0; a < k; ++a) S[a] = global_row(ROWE(L[a]), &ROWC(1, L[a]));
    for (int a = 0; a < k; ++a) sc[a] = 1.0 / std::sqrt(row_dot(S[a], S[a]));
    for (int b = 0; b < k; ++b)
        for (int a = b; a < k; ++a) N(a + 1, b + 1) = row_dot(S[a], S[b]) * sc[a] * sc[b];
    // 2. Cholesky in the rows' order, the dependent ones no pivots.
    for (int p = 0; p < k; ++p) {
        if (slab_stop(ISTAT)) return false;
        const double d = N(p + 1, p + 1);
        if (d > ROWTOL2) {
            kept[p] = 1;
            terms.push_back({L[p], L[p], 1.0});
            const double l = std::sqrt(d);
            N(p + 1, p + 1) = l;
            for (int a = p + 1; a < k; ++a) N(a + 1, p + 1) /= l;
            for (int b = p + 1; b < k; ++b) {
                const double f = N(b + 1, p + 1);
                if (f == 0.0) continue;
                for (int a = b; a < k; ++a) N(a + 1, b + 1) -= N(a + 1, p + 1) * f;
            }
            continue;
        }
        // A dependent row's combination: L_KK^T c = l_p, from the last
        // retained row back.
        for (int j = p - 1; j >= 0; --j) {
            if (!kept[j]) continue;
            double v = N(p + 1, j + 1);
            for (int i = j + 1; i < p; ++i)
                if (kept[i]) v -= N(i + 1, j + 1) * cj[i];
            cj[j] = v / N(j + 1, j + 1);
        }
        for (int j = 0; j < p; ++j)
            if (kept[j] && std::fabs(cj[j]) > COEFTOL) terms.push_back({L[p], L[j], cj[j] * sc[j] / sc[p]});
    }
    return true;
}

// The retained rows numbered in the order of their elements (so that they
// enter the front as a growing prefix), into QELM and QCOEF; each point
// row's combination of them into QTPTR, QTIDX, QTVAL (QIDX keeps the point
// rows' numbers).
void number_rows(int nr, ITab& ROWE, RTab& ROWC, std::vector<Term>& terms) {
    SlabControl& c = FCCTRL;
    SlabTables& t = FCTAB;
    std::stable_sort(terms.begin(), terms.end(), [](const Term& a, const Term& b) { return a.row < b.row; });
    ITab start, num;
    start.allocate(static_cast<std::size_t>(c.NELEM) + 2);
    num.allocate(static_cast<std::size_t>(std::max(nr, 1)));
    for (const Term& x : terms)
        if (x.row == x.of) ++start(ROWE(x.row) + 1);
    start(1) = 1;
    for (int e = 1; e <= c.NELEM; ++e) start(e + 1) += start(e);
    c.NQ = start(c.NELEM + 1) - 1;
    t.QELM.allocate(static_cast<std::size_t>(std::max(c.NQ, 1)));
    t.QCOEF.allocate(static_cast<std::size_t>(c.NEVAB), static_cast<std::size_t>(std::max(c.NQ, 1)));
    t.QTPTR.allocate(static_cast<std::size_t>(nr) + 1);
    t.QTIDX.allocate(std::max<std::size_t>(terms.size(), 1));
    t.QTVAL.allocate(std::max<std::size_t>(terms.size(), 1));
    int n = 0;
    for (int g = 1; g <= nr; ++g) {
        t.QTPTR(g) = n + 1;
        for (; n < static_cast<int>(terms.size()) && terms[n].row == g; ++n) {
            const Term& x = terms[n];
            if (x.row == x.of) {
                const int q = num(g) = start(ROWE(g))++;
                t.QELM(q) = ROWE(g);
                for (int a = 1; a <= c.NEVAB; ++a) t.QCOEF(a, q) = ROWC(a, g);
            }
            t.QTIDX(n + 1) = num(x.of);
            t.QTVAL(n + 1) = x.c;
        }
    }
    t.QTPTR(nr + 1) = n + 1;
}

}  // namespace

bool FCQROWS(int& ISTAT) {
    SlabControl& c = FCCTRL;
    SlabTables& t = FCTAB;
    try {
        t.QIDX.allocate(6, MAXPSH, static_cast<std::size_t>(std::max(c.NCTSTI, 1)));
        // 1. The distinct rows of every located point, numbered point by point.
        int nr = 0;
        for (int r = 1; r <= c.NCTSTI; ++r)
            if (t.ICTEL(r) >= 1) point_rows(r, [&](int, const double*) { return ++nr; });
        ITab ROWE, first, list;
        RTab ROWC;
        ROWE.allocate(static_cast<std::size_t>(std::max(nr, 1)));
        ROWC.allocate(static_cast<std::size_t>(c.NEVAB), static_cast<std::size_t>(std::max(nr, 1)));
        nr = 0;
        for (int r = 1; r <= c.NCTSTI; ++r)
            if (t.ICTEL(r) >= 1)
                point_rows(r, [&](int e, const double* g) {
                    ROWE(++nr) = e;
                    for (int a = 1; a <= c.NEVAB; ++a) ROWC(a, nr) = g[a - 1];
                    return nr;
                });
        // 2. Retained or a combination, group by group.
        first.allocate(static_cast<std::size_t>(nr) + 1);
        list.allocate(static_cast<std::size_t>(std::max(nr, 1)));
        const int most = row_groups(nr, ROWE, ROWC, first, list);
        RTab N;
        N.allocate(static_cast<std::size_t>(std::max(most, 1)), static_cast<std::size_t>(std::max(most, 1)));
        std::vector<SparseRow> S(static_cast<std::size_t>(std::max(most, 1)));
        std::vector<Term> terms;
        for (int g = 1; g <= nr; ++g)
            if (first(g + 1) > first(g) &&
                !group_rows(&list(1 + first(g)), first(g + 1) - first(g), ROWE, ROWC, N, S, terms, ISTAT))
                return false;
        // 3. The retained rows numbered, the combinations stored.
        number_rows(nr, ROWE, ROWC, terms);
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return false;
}

}  // namespace zolan
