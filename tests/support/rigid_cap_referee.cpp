// The rigid-cap referee: the springs of rigid piles summed at the origin, and
// the path from rest followed along the lead slot's displacement.
#include "support/rigid_cap_referee.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace zolan::test {

namespace {

using Mat6 = std::array<Dofs, 6>;

double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec3 across(const Vec3& v, const Vec3& e) {  // the part of v across the axis e
    const double a = dot(v, e);
    return {v[0] - a * e[0], v[1] - a * e[1], v[2] - a * e[2]};
}

// The segment of an ascending table holding v (the one beyond a point at
// it): -1 before the first point, size - 1 beyond the last.
std::size_t segment(const std::vector<double>& x, double v) {
    std::size_t k = 0;
    while (k < x.size() && x[k] <= v) ++k;
    return k - 1;  // wraps to the largest value before the first point
}

// The loads of a force f (3 slots) acting at r, J' f = (f, r x f), added
// times c.
void add_load(Dofs& R, const Vec3& r, const Vec3& f, double c) {
    const Vec3 m = cross(r, f);
    for (int a = 0; a < 3; ++a) R[a] += c * f[a], R[3 + a] += c * m[a];
}

// K += c J' D J for the point r (J q = u + w x r = u - r x w) and the
// symmetric 3 x 3 D.
void add_point(Mat6& K, const Vec3& r, const double D[3][3], double c) {
    // 1. DJ, 3 x 6: D on the translations, -D [r]x on the rotations.
    double DJ[3][6];
    for (int a = 0; a < 3; ++a) {
        const Vec3 row{D[a][0], D[a][1], D[a][2]};
        const Vec3 rr = cross(r, row);  // -row' [r]x = -(row x r)' = (r x row)'
        for (int b = 0; b < 3; ++b) DJ[a][b] = D[a][b], DJ[a][3 + b] = rr[b];
    }
    // 2. J' DJ: the rows of DJ, then r x each column.
    for (int j = 0; j < 6; ++j) {
        const Vec3 col{DJ[0][j], DJ[1][j], DJ[2][j]};
        const Vec3 m = cross(r, col);
        for (int a = 0; a < 3; ++a) K[a][j] += c * col[a], K[3 + a][j] += c * m[a];
    }
}

// The soil's movement at depth x, (0, Y, Z), zero outside the profile.
Vec3 movement(const RefGroup& g, double x) {
    const std::vector<double>& d = g.mdep;
    if (d.empty() || x < d.front() || x > d.back()) return {0.0, 0.0, 0.0};
    std::size_t k = 1;
    while (k + 1 < d.size() && d[k] < x) ++k;
    if (d.size() == 1) return {0.0, g.mvy[0], g.mvz[0]};
    const double a = d[k] > d[k - 1] ? (x - d[k - 1]) / (d[k] - d[k - 1]) : 0.5;
    return {0.0, g.mvy[k - 1] + a * (g.mvy[k] - g.mvy[k - 1]), g.mvz[k - 1] + a * (g.mvz[k] - g.mvz[k - 1])};
}

// One lateral spring of a pile: its force along rel added to R, its tangent
// to K, and its answer to the movement to Rt.
void add_spring(const Pwl& py, const Vec3& r, const Vec3& e, const Vec3& d, const Vec3& m0, double t, double w,
                Dofs& R, Mat6& K, Dofs& Rt) {
    // 1. The deflection across the axis relative to the soil.
    const Vec3 dp = across(d, e), mp = across(m0, e);
    const Vec3 rel{dp[0] - t * mp[0], dp[1] - t * mp[1], dp[2] - t * mp[2]};
    const double rho = std::sqrt(dot(rel, rel)), kt = py.slope(rho);
    const double sec = rho > 0.0 ? py.at(rho) / rho : kt;
    // 2. D = kt n n' + sec (P - n n'), n = rel / rho, P = I - e e'.
    double D[3][3];
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            const double P = (a == b ? 1.0 : 0.0) - e[a] * e[b];
            const double nn = rho > 0.0 ? rel[a] * rel[b] / (rho * rho) : 0.0;
            D[a][b] = kt * nn + (rho > 0.0 ? sec : kt) * (P - nn);
        }
    // 3. The force sec rel, the tangent, and dR/dt = -J' D P m0.
    add_load(R, r, {sec * rel[0], sec * rel[1], sec * rel[2]}, w);
    add_point(K, r, D, w);
    Vec3 dm{};
    for (int a = 0; a < 3; ++a) dm[a] = -(D[a][0] * mp[0] + D[a][1] * mp[1] + D[a][2] * mp[2]);
    add_load(Rt, r, dm, w);
}

// The head's springs of a pile: axial, torsion and the P-delta moment.
void add_head(const RefPile& p, const Vec3& u, const Vec3& w, Dofs& R, Mat6& K) {
    const Vec3& e = p.axis;
    const double c = p.count, L = p.length;
    // 1. Axial: N(e . (u + w x r_h)) along e at the head; g = J' e.
    const Vec3 wr = cross(w, p.head), dh{u[0] + wr[0], u[1] + wr[1], u[2] + wr[2]};
    const double N = p.axial.at(dot(e, dh)), ka = p.axial.slope(dot(e, dh));
    Dofs g{};
    add_load(g, p.head, e, 1.0);
    for (int a = 0; a < 6; ++a) {
        R[a] += c * N * g[a];
        for (int b = 0; b < 6; ++b) K[a][b] += c * ka * g[a] * g[b];
    }
    // 2. Torsion: T(e . w) about e.
    const double T = p.torque.at(dot(e, w)), kt = p.torque.slope(dot(e, w));
    for (int a = 0; a < 3; ++a) {
        R[3 + a] += c * T * e[a];
        for (int b = 0; b < 3; ++b) K[3 + a][3 + b] += c * kt * e[a] * e[b];
    }
    // 3. P-delta: -N L P w, its tangent -N L P on the rotations and -L P w
    //    times dN/du = ka g'.
    const Vec3 Pw = across(w, e);
    for (int a = 0; a < 3; ++a) {
        R[3 + a] -= c * N * L * Pw[a];
        for (int b = 0; b < 3; ++b) K[3 + a][3 + b] -= c * N * L * ((a == b ? 1.0 : 0.0) - e[a] * e[b]);
        for (int b = 0; b < 6; ++b) K[3 + a][b] -= c * L * Pw[a] * ka * g[b];
    }
}

// Solves A x = b (n <= 6) by elimination with row exchanges; false when
// singular.
bool gauss(std::vector<std::vector<double>> A, std::vector<double>& b) {
    const std::size_t n = b.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t p = i;
        for (std::size_t r = i + 1; r < n; ++r)
            if (std::abs(A[r][i]) > std::abs(A[p][i])) p = r;
        if (A[p][i] == 0.0) return false;
        std::swap(A[i], A[p]);
        std::swap(b[i], b[p]);
        for (std::size_t r = i + 1; r < n; ++r) {
            const double f = A[r][i] / A[i][i];
            for (std::size_t c = i; c < n; ++c) A[r][c] -= f * A[i][c];
            b[r] -= f * b[i];
        }
    }
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t c = i + 1; c < n; ++c) b[i] -= A[i][c] * b[c];
        b[i] /= A[i][i];
    }
    return true;
}

// A state is solved when Newton's change is below this share of it: the
// round-off of the springs' sums leaves changes of a few 1E-12.
constexpr double kTol = 1e-11;

// The size of a change of state: translations, and rotations times 240 in.
double size_of(const Dofs& u) {
    double s = 0.0;
    for (int a = 0; a < 6; ++a) s = std::max(s, std::abs(u[a]) * (a < 3 ? 1.0 : 240.0));
    return s;
}

}  // namespace

double Pwl::at(double v) const {
    if (odd && v < 0.0) return -at(-v);
    const std::size_t k = segment(x, v);
    if (k >= x.size() - 1) return v < x.front() ? f.front() : f.back();
    return f[k] + (v - x[k]) * (f[k + 1] - f[k]) / (x[k + 1] - x[k]);
}

double Pwl::slope(double v) const {
    if (odd && v < 0.0) v = -v;  // the slope of an odd curve is even
    const std::size_t k = segment(x, v);
    if (k >= x.size() - 1) return 0.0;
    return (f[k + 1] - f[k]) / (x[k + 1] - x[k]);
}

RefGroup rigid_group(bool plane, const std::vector<RefRow>& rows, const Pwl& axial, double length, int n) {
    RefGroup g;
    g.plane = plane;
    for (const RefRow& r : rows) {
        const double l = std::sqrt(1.0 + r.batter * r.batter);
        RefPile p;
        p.axis = {1.0 / l, r.batter / l, 0.0};
        p.length = length;
        p.n = n;
        p.py = r.py;
        p.axial = axial;
        p.torque = Pwl{{-0.01, 0.0, 0.01}, {-2.0e9, 0.0, 2.0e9}};
        p.count = plane ? static_cast<double>(r.z.size()) : 1.0;
        for (double z : plane ? std::vector<double>{0.0} : r.z) {
            p.head = {0.0, r.y, z};
            g.piles.push_back(p);
        }
    }
    return g;
}

RigidCapReferee::RigidCapReferee(RefGroup g) : g_(std::move(g)) {
    slots_ = g_.plane ? std::vector<int>{0, 1, 5} : std::vector<int>{0, 1, 2, 3, 4, 5};
}

void RigidCapReferee::resist(const Dofs& q, double t, Dofs& R, Mat6& K, Dofs& Rt) const {
    R = Rt = Dofs{};
    K = Mat6{};
    const Vec3 u{q[0], q[1], q[2]}, w{q[3], q[4], q[5]};
    for (const RefPile& p : g_.piles) {
        add_head(p, u, w, R, K);
        // The lateral springs of nodes 1 .. n, the tip's half an increment.
        const double h = p.length / p.n;
        for (int i = 1; i <= p.n; ++i) {
            const double s = i * h;
            const Vec3 r{p.head[0] + s * p.axis[0], p.head[1] + s * p.axis[1], p.head[2] + s * p.axis[2]};
            const Vec3 wr = cross(w, r);
            const Vec3 d{u[0] + wr[0], u[1] + wr[1], u[2] + wr[2]};
            add_spring(p.py, r, p.axis, d, movement(g_, p.head[0] + s), t, p.count * (i < p.n ? h : h / 2), R, K,
                       Rt);
        }
    }
}

bool RigidCapReferee::stable(const Dofs& u, double t) const {
    Dofs R, Rt;
    Mat6 K;
    resist(u, t, R, K, Rt);
    // Elimination without exchanges on the slots: every pivot positive.
    const std::size_t n = slots_.size();
    std::vector<std::vector<double>> A(n, std::vector<double>(n));
    double big = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) A[i][j] = K[slots_[i]][slots_[j]];
        big = std::max(big, std::abs(A[i][i]));
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!(A[i][i] > 1e-10 * big)) return false;
        for (std::size_t r = i + 1; r < n; ++r) {
            const double f = A[r][i] / A[i][i];
            for (std::size_t c = i; c < n; ++c) A[r][c] -= f * A[i][c];
        }
    }
    return true;
}

// Newton on the slots other than the lead and the load factor, the lead's
// displacement held at c; s holds the first guess and the answer.
bool RigidCapReferee::solve(double c, RefState& s, int& its) const {
    s.u[g_.lead] = c;
    const std::size_t n = slots_.size();
    for (its = 1; its <= 60; ++its) {
        Dofs R, Rt;
        Mat6 K;
        resist(s.u, s.t, R, K, Rt);
        // 1. Rows of the slots: K on the free slots, dR/dt - F on the factor.
        std::vector<std::vector<double>> A(n, std::vector<double>(n));
        std::vector<double> b(n);
        for (std::size_t i = 0; i < n; ++i) {
            const int a = slots_[i];
            b[i] = s.t * g_.load[a] - R[a];
            for (std::size_t j = 0; j < n; ++j)
                A[i][j] = slots_[j] == g_.lead ? Rt[a] - g_.load[a] : K[a][slots_[j]];
        }
        if (!gauss(A, b)) return false;
        // 2. The change, and whether it is round-off of the state.
        Dofs du{};
        double dt = 0.0;
        for (std::size_t j = 0; j < n; ++j) (slots_[j] == g_.lead ? dt : du[slots_[j]]) = b[j];
        for (int a = 0; a < 6; ++a) s.u[a] += du[a];
        s.t += dt;
        if (size_of(du) <= kTol * std::max(size_of(s.u), 1e-6) && std::abs(dt) <= kTol * std::max(std::abs(s.t), 1e-6))
            return true;
    }
    return false;
}

// Newton on every slot at the load factor t; s holds the first guess.
bool RigidCapReferee::settle(double t, RefState& s) const {
    s.t = t;
    const std::size_t n = slots_.size();
    for (int its = 1; its <= 60; ++its) {
        Dofs R, Rt;
        Mat6 K;
        resist(s.u, t, R, K, Rt);
        std::vector<std::vector<double>> A(n, std::vector<double>(n));
        std::vector<double> b(n);
        for (std::size_t i = 0; i < n; ++i) {
            b[i] = t * g_.load[slots_[i]] - R[slots_[i]];
            for (std::size_t j = 0; j < n; ++j) A[i][j] = K[slots_[i]][slots_[j]];
        }
        if (!gauss(A, b)) return false;
        Dofs du{};
        for (std::size_t j = 0; j < n; ++j) du[slots_[j]] = b[j];
        for (int a = 0; a < 6; ++a) s.u[a] += du[a];
        if (size_of(du) <= kTol * std::max(size_of(s.u), 1e-6)) return true;
    }
    return false;
}

bool RigidCapReferee::follow(double upto) {
    path_.assign(1, RefState{});
    limit_ = INFINITY;
    double dc = g_.step;
    // A state that goes on the path: stable, its factor above the last one's.
    const auto goes_on = [this](const RefState& s, const RefState& last) {
        return s.t > last.t && stable(s.u, s.t);
    };
    while (path_.back().t < upto) {
        // 1. The next state along the lead slot, predicted from the last two.
        const RefState& a = path_.back();
        const double c = a.u[g_.lead] + dc;
        RefState s = a;
        if (path_.size() >= 2) {
            const RefState& b = path_[path_.size() - 2];
            const double f = dc / (a.u[g_.lead] - b.u[g_.lead]);
            s.t += f * (a.t - b.t);
            for (int k = 0; k < 6; ++k) s.u[k] += f * (a.u[k] - b.u[k]);
        }
        int its = 0;
        if (!solve(c, s, its)) {
            dc /= 2;
            if (dc < 1e-9 * g_.step) return false;
            continue;
        }
        // 2. Past the first limit: bisect the lead displacement between the
        //    last state on the path and this one to round-off.
        if (!goes_on(s, a)) {
            RefState lo = a;
            double hi = c;
            for (int k = 0; k < 60 && hi - lo.u[g_.lead] > 1e-15 * std::abs(hi); ++k) {
                RefState m = lo;
                const double mid = 0.5 * (lo.u[g_.lead] + hi);
                if (solve(mid, m, its) && goes_on(m, lo))
                    lo = m;
                else
                    hi = mid;
            }
            path_.push_back(lo);
            limit_ = lo.t;
            return true;
        }
        path_.push_back(s);
        if (its <= 3) dc = std::min(2 * dc, g_.most);
    }
    return true;
}

RefState RigidCapReferee::push(double c) const {
    RefState s;
    const std::size_t n = slots_.size();
    for (double a = 0.0; a < c;) {
        a = std::min(c, a + g_.step);
        int its = 0;
        if (!solve(a, s, its)) return RefState{NAN, s.u};
        // The free slots' tangent: positive pivots without exchanges.
        Dofs R, Rt;
        Mat6 K;
        resist(s.u, s.t, R, K, Rt);
        std::vector<std::vector<double>> A;
        for (std::size_t i = 0; i < n; ++i) {
            if (slots_[i] == g_.lead) continue;
            A.emplace_back();
            for (std::size_t j = 0; j < n; ++j)
                if (slots_[j] != g_.lead) A.back().push_back(K[slots_[i]][slots_[j]]);
        }
        for (std::size_t i = 0; i < A.size(); ++i) {
            if (!(A[i][i] > 0.0)) return RefState{NAN, s.u};
            for (std::size_t r = i + 1; r < A.size(); ++r) {
                const double f = A[r][i] / A[i][i];
                for (std::size_t k = i; k < A.size(); ++k) A[r][k] -= f * A[i][k];
            }
        }
    }
    return s;
}

RefState RigidCapReferee::at(double t) const {
    // 1. The two states of the path about t.
    std::size_t k = 1;
    while (k + 1 < path_.size() && path_[k].t < t) ++k;
    RefState lo = path_[k - 1], hi = path_[k];
    if (!(lo.t <= t && t <= hi.t)) return RefState{NAN, {NAN, NAN, NAN, NAN, NAN, NAN}};
    // 2. Bisection of the lead displacement to the factor, then Newton at it.
    for (int n = 0; n < 60 && hi.t - lo.t > 1e-13 * t; ++n) {
        RefState m = lo;
        int its = 0;
        if (!solve(0.5 * (lo.u[g_.lead] + hi.u[g_.lead]), m, its)) break;
        (m.t <= t ? lo : hi) = m;
    }
    RefState s = lo;
    return settle(t, s) ? s : lo;
}

}  // namespace zolan::test
