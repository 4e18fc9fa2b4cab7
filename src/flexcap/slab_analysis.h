// The slab program's analysis: element stiffness with the springs and the
// nonlinear pile springs, load vector and nodal-vector operations, nodal
// output and stress recovery, final pile responses, and the driver with its
// load steps, equilibrium iterations and step halving. All work on the
// control block and work tables of slab_tables.h; a fatal diagnostic sets
// ISTAT and returns.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "flexcap/slab_tables.h"
#include "group/group_services.h"
#include "model/pile_tables.h"
#include "pile/pile_response.h"
#include "report/fortran_format.h"

namespace zolan {

// Unit of the slab program's iteration trace, and its name in the run folder.
constexpr int FCTRFILE = 65;
inline constexpr const char* FCTRNAME = "slabtrace.txt";

// Axis change between the slab and the pile group: s = A p, p = A^T s.
// Slab X, Y, Z are cap Z, Y, -X; slab dof 4 is the slope dw/dx (minus the
// rotation about slab Y) and dof 5 the slope dw/dy (the rotation about slab
// X), so p = (-s3, s2, s1, -s6, -s4, s5): rotations turn with the translations.
constexpr double SLAB_AXES[6][6] = {
    {0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, -1, 0}, {0, 0, 0, 0, 0, 1}, {0, 0, 0, -1, 0, 0},
};
CAPVEC slab_to_cap(const double s[6]);            // p = A^T s
void cap_to_slab(const CAPVEC& p, double s[6]);   // s = A p

// What the group reduction factors of the piles under the slab are taken
// for, by the rigid cap's rule: the movement U of the group through the
// soil at the load factor f (the rigid motion of the cap origin that best
// fits the current pile heads, less the soil movement at the heads), the
// slab's concentrated and nodal loads at the origin, and the reach of the
// farthest head.
struct SlabGroupMotion {
    CAPVEC U, load;
    double reach = 0.0;
};
SlabGroupMotion slab_group_motion(double f);

// The slab lies in the plane of the cap origin; pile head r hangs CORX below
// it on a rigid arm: d_head = T d_point, T = I + the lever of (CORX, 0, 0)
// (the rigid cap's lever), so that the head moves sideways by CORX times the
// slab's tilt. Its forces come back to the slab point as T^T F, its tangent
// as T^T K T. Points beyond the pile rows hang at no depth.
CAPVEC head_of_point(int r, const CAPVEC& d);
CAPMAT head_arm(int r);                          // T

// The slab's displacement at a point (xi, eta) of element e as the map G of
// the element's variables (u = G U, NEVAB columns): the translations and
// slopes by the shape values at the point, the rotation about the normal
// that of the membrane there, (dv/dx - du/dy) / 2, which a rigid turn of the
// slab gives exactly. The pile's torsion thus acts on the slab's in-plane
// displacements around the point. Leaves the element work block at the point.
void slab_point_map(int e, double xi, double eta, double G[6][54]);
// The elements that share pile point r, each with the point's place in it and
// its weight: those around a node that holds the point (FCPSHR), equally, or
// the point's own element alone. Returns their count.
struct PointShare {
    int e;
    double xi, eta, w;
};
int slab_point_shares(int r, PointShare s[MAXPSH]);
// The pile point's displacement, the weighted sum of G U over its shares, at
// the current displacements ASDIS + TSDIS.
void slab_point_displacement(int r, double u[6]);

// The pile response at the pile points: for points 1..n (pile rows), head
// displacements D (6 x n, cap axes) give the forces F on the cap (6 x n) and
// their tangents K (6 x 6 x n). Default: the pile rows of the model.
// With `whole_system` the slab's tangent is solved whole in every iteration,
// never condensed on the pile points (the condensation's referee).
using SlabPiles = std::function<void(int n, RTab& D, RTab& F, RTab& K)>;
struct FlexcapServices {
    SlabPiles piles;
    bool whole_system = false;
};
extern FlexcapServices flexcap_services;
// Load factor of the time t: (t - TINI) / (TEND - TINI), 1 for a zero span.
double load_factor(double t);

// Forces and tangents of the pile points (PLFOR, PLSTF) at their head
// displacements PLDIS and the slab's load factor f, through the service or
// the model's pile rows.
void slab_pile_response(double f);

// The stage controls of the model's pile rows under the slab: each pile
// closed far below the slab's test at the current head displacements PLDIS.
PileControls slab_pile_controls();

// Element matrices into ELSTF at U = ASDIS + TSDIS, internal and spring
// forces out of ELLOD, the element records for the stress recovery.
void FCSTIF(int& ISTAT);
// The pile springs of the shares in element e (their values KS as the
// elements apply them, PLKSW, or their symmetric parts) subtracted from Ke.
void slab_share_springs(int e, RTab& KS, bool sym, double Ke[54][54]);
// The pile springs kept apart (PLKSW) put into the element matrices ELSTF:
// the whole system then as FCSTIF forms it without the condensation.
void FCPSADD();
// The rows of the pile points' maps that the plate is condensed on
// (slab_point_rows): each point's distinct rows numbered (QIDX), those
// independent of the rows before them retained (NQ, QELM, QCOEF) and every
// row written as a combination of the retained ones (QTPTR, QTIDX, QTVAL).
// The stop request is read between rows. False when its tables cannot be
// had, or on a stop (ISTAT set).
bool FCQROWS(int& ISTAT);
// The plate condensed on the pile points, once per analysis at its first
// solve: the plate with the pile springs of that solve eliminated with the
// retained rows of the points' displacements, those beyond their memory
// bound on the scratch file. False when it cannot serve (the plate on those
// springs not positive definite, the points' flexibility not positive
// definite, its small tables not to be had): KCOND := -1 and the springs go
// into ELSTF; or when a status is set. The run log says which way the
// plate is solved, and why.
bool FCCOND(int& ISTAT);
// Internal settings of the condensed plate's eliminated equations (for
// tests): held in memory up to FCEQMEM bytes (0: the bound taken from the
// machine's memory and the process's own limits, with a window of at most
// half of it), beyond it on the scratch file through a window of FCEQWIN
// bytes.
extern std::size_t FCEQMEM, FCEQWIN;
// The tangent K x = f (ELLOD, the prescribed increments FX) solved through
// the condensed system: the movement into `into`, the reactions into
// `react`; its pivots counted (NNEGP, KSING) as FCSOLV counts them.
void FCSOLVC(RTab& FX, RTab& into, RTab& react, int& ISTAT);
// External loads at the current load factor into ELLOD.
void FCLOAD(int& ISTAT);
void FCASSM(RTab& ev, RTab& nv, ITab& ICONN);
void FCVADD(RTab& a, RTab& b, long n);
void FCVSET(RTab& a, long n, double value);
void FCNORM(RTab& v, double& normT, double& normR, long n);
// The same norms of v + w (w null: of v alone).
void FCNORM2(RTab& v, RTab* w, double& normT, double& normR, long n);

// Length of a side of element e per unit of the side's local coordinate at
// xi on the reference side (eta = -1), with N1, N2, N5 the side's shape values.
struct SidePoint { double n1, n2, n5, len; };
bool side_nodes(int e, int s, int nodes[3]);
SidePoint side_point(const int nodes[3], double xi, ShellWork& w);
// A line value along side s of element e, a at its first corner, b at its
// second and h at its midside node, integrated with the shape values of the
// side: add(local node, share) for each of the side's nodes and Gauss points.
// False for a side out of range (nothing added).
bool side_integral(int e, int s, const double abh[3], const std::function<void(int k, double v)>& add);

// One equilibrium iteration of the slab at TTIME, in the parts that the load
// steps and the path beyond the last converged step share. `failed`: the
// attempt cannot go on (a pile that did not close, numbers that are no
// longer finite, a zero pivot); `converged`: the increment's test is met.
struct SlabIterate {
    bool converged = false, failed = false;
    double RHS = 0.0, RRHS = 0.0;  // size of the out-of-balance load: forces, moments
};
// The increments of the prescribed values at the current displacement.
void FCPRESC(RTab& FXINC);
// Steps 1-5: element matrices with the pile springs at ASDIS + TSDIS and the
// loads at TTIME: the out-of-balance load in ELLOD, and its size. False when
// the iteration ends (it.failed, or a status set).
bool FCRESID(SlabIterate& it, int& ISTAT);
// Steps 6-8: the tangent solved for the element loads ELLOD with the
// prescribed increments FX, the movement into `into` and the reactions into
// `react`; its pivots counted (NNEGP, KSING). False when the iteration ends.
bool FCINCR(RTab& FX, RTab& into, RTab& react, SlabIterate& it, int& ISTAT);
// Steps 9-12: the iteration counted, its increment DSDIS against the whole
// movement ASDIS + TSDIS logged and tested by the rigid cap's rule
// (MOVECONV at the tolerance TOLER, the slab's farthest node the lever, the
// floors of the model's longest pile, or of that lever for a slab on no
// pile rows of the model).
void FCCONV(SlabIterate& it);
// A note of the stepping on the run log, the slab's log and its trace.
void slab_note(const fmt::Format& f, std::initializer_list<fmt::Item> items);

// What the stepping knows of a loss of stability.
struct SlabLimit {
    double tlost = 0.0;   // time of the lowest step at which stability was lost (0: none shown)
    double dtlast = 0.0;  // time increment of the last converged step
    bool asked = false;   // the path beyond the last converged step was followed
};

// Whether a converged state ASDIS + TSDIS stands stable: its tangent (the
// slab with the pile springs) positive definite in the free variables, those
// whose loads are given. The tangent of the last iteration, one increment
// short of the state, answers when it is positive definite; else the tangent
// formed at the state itself decides (a zero pivot there: not stable).
// Unjudged when that tangent cannot be formed (its piles do not close).
enum class SlabState { Stable, Unstable, Unjudged };
SlabState FCSTATE(RTab& FXINC, int& ISTAT);
// FCSTATE for the state a load step converged to, with a note when it is
// not stable (the step is then halved).
SlabState FCSTABLE(RTab& FXINC, int& ISTAT);

// The equilibrium path beyond the last converged step (ASDIS at TCONV, its
// movement DUPRV over the time increment dtlast), followed with the slab's
// movement along DUPRV held at 1, 2, 4, 8 and 16 times that step's and the
// load factor free (the tangent's movements for the out-of-balance load and
// for the loads' change give the factor's change that holds the movement).
// Limit: a converged state on the path that is not stable, so that the
// group's resistance peaks between the last converged step and it; Stands:
// a stable state at or beyond the factor of the step that failed at tfail
// (that step's failure was one to solve, not a limit); Unknown: a point that
// does not converge, or a stable path that ends below tfail. The stepping's
// state is put back afterwards (TTIME, TSDIS zero).
enum class SlabPath { Limit, Stands, Unknown };
SlabPath FCPATH(RTab& FXINC, double dtlast, double tfail, int& ISTAT);

// Results of a converged step: nodal listing, stresses, results file.
void FCNODO();
void FCSTRS();
// Final pile responses at the converged displacements (trace only).
void FCSPRG();

// A load on the slab in the cap axes: its plan point (Y, Z) in the slab's
// plane and its forces and moments there (cap order: forces along X, Y, Z,
// moments about X, Y, Z), with where it comes from for the messages: a
// concentrated load record (its case and record), the axial head load of a
// pile row, or neither (a load at the origin).
struct SlabLoad {
    double y = 0, z = 0;
    double p[6] = {0, 0, 0, 0, 0, 0};
    int lcase = 0, record = 0, row = 0;
};
using SlabLoads = std::vector<SlabLoad>;

// The load P as one load at the origin.
SlabLoads origin_load(const CAPVEC& P);
// The loads of the solve in hand at their points. A solve at the full load
// of its analysis (a load case, a combination, the last point of an
// estimation case) carries each concentrated load record of the analysis (a
// combination's records with their cases' factors) at its plan point, its
// height X above the slab's plane turned into the moments its forces make
// there, and the axial head loads of the distributed loads at their pile
// points; a case given at a point of definition keeps its load at the
// origin, and so does an estimation point below the full load. Records
// standing at one point are one load. The loads reduced to the origin are
// the request's load.
SlabLoads slab_loads(const SolveRequest& request);
// A load reduced to the cap origin.
CAPVEC load_at_origin(const SlabLoad& l);

// Units of the two decks of the deck writer while they are written.
constexpr int FCNDFILE = 66;
constexpr int FCKDFILE = 67;
// The numeric deck (slab axes, the deck reader's format) and the keyword
// deck (cap axes) of the cap under the loads at their points, written from
// their start under the given names, which must not be files the run holds
// open. An empty keyword name writes the numeric deck alone. A load whose
// point is off the slab, or whose torque has no circle on it, is refused
// with status 41 and the load named.
void FCDECK(const SlabLoads& loads, const std::string& numeric, const std::string& keyword, int& ISTAT);

// A whole slab analysis of the deck, with its listing, results and log (an
// empty name: the routed unit of slab_route, already open).
struct SlabFiles {
    std::string deck, listing, results, log;
};
void FCSLAB(const SlabFiles& f, int& ISTAT);

// The flexible cap of one solve, its loads where they stand (slab_loads):
// decks only (FCOPT 2), else the slab analysis of the cap on the piles.
void FLEXCAP(const SolveRequest& request, int& ISTAT);

}  // namespace zolan
