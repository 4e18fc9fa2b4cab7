// Checks of the input reader that need values of several sections. Refused:
// a pile head, a concentrated load or a loaded cap origin off a flexible
// cap's slab, and a torque on its edge. Warned of, the run going on: a pile
// whose ground line is not the top of the first soil layer, two piles at one
// position, a load case that holds no load, and a concentrated load whose
// point lies far from the pile heads. Each names the record and its lines.
#include <algorithm>
#include <cmath>
#include <string>

#include "control/input_reader.h"
#include "model/input_tables.h"
#include "report/unit_labels.h"

namespace zolan::input {
namespace {

// Two lengths of the file that should be one: equal to a millionth of the
// largest length involved (at least 1).
bool differ(double a, double b, double scale) { return std::fabs(a - b) > 1.0e-6 * std::max(1.0, scale); }

// The ground line of each pile (head X plus the depth of the ground line
// below the head) against the top of the first soil layer: the p-y and t-z
// curves measure depth from the first, the overburden and the side friction
// from the second. Under an embedded cap (KCAPOP above 0) the soil between
// the first layer's top and a ground line below it is the cap's.
void ground_lines(const Reader& rd, const Places& at) {
    if (NLAYER < 1) return;
    const bool three = NANTYP == 3;
    const double top = LAYIN.TOP(1);
    const std::string u = length_unit();
    for (int r = 1; r <= input_rows(); ++r) {
        const double x = three ? PGRB3(r, 1) : PGRB2(r, 1);
        const double g = three ? PGRB3(r, 7) : PGRB2(r, 4);
        if (!differ(x + g, top, std::max({std::fabs(x), std::fabs(g), std::fabs(top)}))) continue;
        if (KCAPOP > 0 && x + g > top) continue;
        const char* table = three ? "PGRB3" : "PGRB2";
        const std::string head = std::string(table) + " 1", ground = std::string(table) + (three ? " 7" : " 4");
        rd.warn_at(at.pile_geo(r), "PILE ROW " + std::to_string(r) + ", RECORD 3 (" + table + (three ? " 1-7)" : " 1-4)"),
                   "THE GROUND LINE OF PILE ROW " + std::to_string(r) + " IS AT X = " + real_text(x + g) + u + " (HEAD X, " +
                       head + ", PLUS " + ground + ": " + real_text(x) + " + " + real_text(g) +
                       "), THE TOP OF THE FIRST SOIL LAYER AT X = " + real_text(top) + u + "; A GROUND LINE (" + ground +
                       ") OF " + real_text(top - x) + u + " PUTS THEM TOGETHER");
    }
}

// Two pile rows whose heads stand at one position in plan (Y, and Z in the
// three-dimensional model): most often a row given twice, or a head copied
// and not moved. Each later row is named with the first row it meets.
void coincident_heads(const Reader& rd, const Places& at) {
    const bool three = NANTYP == 3;
    const std::string u = length_unit();
    for (int q = 2; q <= input_rows(); ++q) {
        const double yq = three ? PGRB3(q, 2) : PGRB2(q, 2), zq = three ? PGRB3(q, 3) : 0.0;
        for (int r = 1; r < q; ++r) {
            const double y = three ? PGRB3(r, 2) : PGRB2(r, 2), z = three ? PGRB3(r, 3) : 0.0;
            const double scale = std::max({std::fabs(y), std::fabs(z), std::fabs(yq), std::fabs(zq)});
            if (differ(y, yq, scale) || differ(z, zq, scale)) continue;
            const std::string where = three ? "Y = " + real_text(yq) + ", Z = " + real_text(zq) + u + " (PGRB3 2, 3)"
                                            : "Y = " + real_text(yq) + u + " (PGRB2 2)";
            rd.warn_at(at.pile_geo(q),
                       "PILE ROW " + std::to_string(q) + ", RECORD 3 (" + (three ? "PGRB3 1-7)" : "PGRB2 1-4)"),
                       "THE HEAD OF PILE ROW " + std::to_string(q) + " STANDS AT THE PLAN POSITION OF PILE ROW " +
                           std::to_string(r) + ", " + where +
                           ": TWO PILES AT ONE POSITION (A ROW GIVEN TWICE, OR A HEAD COPIED AND NOT MOVED?)");
            break;
        }
    }
}

// True when the case gives the cap a load: a concentrated load with a force
// or moment, a distributed-load line, a point of definition, or the soil's
// movement (which acts in every case).
bool case_has_load(int i) {
    const int slots = NANTYP == 3 ? 6 : 3;
    for (int m = 1; m <= NCLOAD(i); ++m)
        for (int k = 1; k <= slots; ++k)
            if (CLOAD(i, m, k) != 0.0) return true;
    return NDLINE(i) > 0 || LCPOD(i) == 1 || NSMOV > 0;
}

// The plan extent of the pile heads (Y, and Z in the three-dimensional model).
struct HeadExtent {
    double y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    double margin = 0;  // how far outside them a load point is still near
};

HeadExtent head_extent() {
    const bool three = NANTYP == 3;
    HeadExtent h;
    for (int r = 1; r <= input_rows(); ++r) {
        const double y = three ? PGRB3(r, 2) : PGRB2(r, 2);
        const double z = three ? PGRB3(r, 3) : 0.0;
        if (r == 1) h.y0 = h.y1 = y, h.z0 = h.z1 = z;
        h.y0 = std::min(h.y0, y), h.y1 = std::max(h.y1, y);
        h.z0 = std::min(h.z0, z), h.z1 = std::max(h.z1, z);
    }
    // The larger of the heads' own spread and the cap's plan.
    h.margin = std::max({h.y1 - h.y0, h.z1 - h.z0, CAPLEN, three ? CAPWID : 0.0});
    return h;
}

// A concentrated load whose point lies outside the pile heads by more than
// the margin: most often a coordinate in the wrong unit or field.
void load_point(const Reader& rd, const Places& at, const HeadExtent& h, int i, int m) {
    const bool three = NANTYP == 3;
    const double y = CLOAD(i, m, 8), z = three ? CLOAD(i, m, 9) : 0.0;
    const double tol = 1.0e-9 * std::max(1.0, h.margin);
    const bool far_y = y < h.y0 - h.margin - tol || y > h.y1 + h.margin + tol;
    const bool far_z = three && (z < h.z0 - h.margin - tol || z > h.z1 + h.margin + tol);
    if (!far_y && !far_z) return;
    const std::string u = length_unit();
    std::string where = "Y = " + real_text(y) + (three ? ", Z = " + real_text(z) : "") + u;
    std::string span = "Y = " + real_text(h.y0) + " TO " + real_text(h.y1) +
                       (three ? " AND Z = " + real_text(h.z0) + " TO " + real_text(h.z1) : "") + u;
    rd.warn_at(at.cload(i, m),
               "LOAD CASE " + std::to_string(i) + ", CONCENTRATED LOAD " + std::to_string(m) + ", RECORD 8 (CLOAD 1-9)",
               "CONCENTRATED LOAD " + std::to_string(m) + " OF LOAD CASE " + std::to_string(i) + " ACTS AT " + where +
                   (three ? " (CLOAD 8, 9)" : " (CLOAD 8)") + ", FAR OUTSIDE THE PILE HEADS: THEY SPAN " + span +
                   ", AND A POINT MORE THAN " + real_text(h.margin) + u +
                   " BEYOND THEM (THE LARGER OF THEIR SPREAD AND THE CAP'S PLAN) IS FAR");
}

void load_cases(const Reader& rd, const Places& at) {
    const HeadExtent h = head_extent();
    const int slots = NANTYP == 3 ? 6 : 3;
    for (int i = 1; i <= NLCASE; ++i) {
        const std::string name = "LOAD CASE " + std::to_string(i);
        if (!case_has_load(i))
            rd.warn_at(at.ncload(i), name + ", RECORD 8 (NCLOAD)",
                       name + " HOLDS NO LOAD (NO CONCENTRATED LOAD WITH A FORCE OR MOMENT, NO DISTRIBUTED-LOAD LINE, "
                              "NO POINT OF DEFINITION): IT IS SOLVED AT ZERO LOAD AND ADDS NOTHING TO A COMBINATION");
        else if (LCSCAL(i) == 0.0)
            rd.warn_at(at.lcscal(i), name + ", RECORD 5 (LCPRT, LCPINC, LCSCAL, LCALTF, LCALTD, LCALTR, LCAXV, LCSKIP, LCEIPR)",
                       "THE FACTOR ON THE LOADS OF " + name +
                           " (LCSCAL) IS 0: IT IS SOLVED AT ZERO LOAD AND ADDS NOTHING TO A COMBINATION; 1.0 TAKES "
                           "THE LOADS AS GIVEN");
        if (!(h.margin > 0.0) || input_rows() < 1) continue;
        for (int m = 1; m <= NCLOAD(i); ++m) {
            bool loaded = false;
            for (int k = 1; k <= slots; ++k) loaded = loaded || CLOAD(i, m, k) != 0.0;
            if (loaded) load_point(rd, at, h, i, m);
        }
    }
}

// The flexible cap's slab in the cap's plan, in the engine's length unit (the
// offsets are read in it): Y from FCXOFF - CAPLEN / 2 to FCXOFF + CAPLEN / 2,
// Z from -FCYOFF - CAPWID / 2 to -FCYOFF + CAPWID / 2, as the deck's mesh
// lies. `tol` is the share of the half-dimension a point may stand beyond an
// edge and still be on it.
struct SlabPlan {
    double half_y = 0, half_z = 0, thick = 0;
    double dy(double y) const { return std::fabs(y - FCXOFF); }
    double dz(double z) const { return std::fabs(z + FCYOFF); }
    bool holds(double y, double z, double tol) const {
        return dy(y) <= half_y * (1 + tol) && dz(z) <= half_z * (1 + tol);
    }
    // The radius of the circle on which the slab carries a torque about X at
    // (y, z): none on the slab's edge.
    double torque_radius(double y, double z) const {
        return std::min({2 * half_y, 2 * half_z, thick, half_y - dy(y), half_z - dz(z)});
    }
    std::string extent() const {
        const std::string u = length_unit();
        auto len = [](double x) { return real_text(UCD12(x)); };
        std::string_view offsets = ULEN.trimmed();
        while (!offsets.empty() && offsets.front() == ' ') offsets.remove_prefix(1);
        return "Y = " + len(FCXOFF - half_y) + " TO " + len(FCXOFF + half_y) + " AND Z = " + len(-FCYOFF - half_z) +
               " TO " + len(-FCYOFF + half_z) + u + " (CAPLEN AND CAPWID ABOUT THE OFFSETS FCXOFF = " +
               real_text(FCXOFF) + " AND FCYOFF = " + real_text(FCYOFF) + " " + std::string(offsets) + ")";
    }
};

// Loads of case i that the slab carries at the cap origin: those of a case
// given at a point of definition, of the points of an estimation below its
// full load, and the zero load of a case without any.
bool case_loads_origin(int i) {
    if (LCSKIP(i) == 1) return false;
    return LCPOD(i) == 1 || LCKIND(i, 2) > 0 || (NCLOAD(i) == 0 && NDLINE(i) == 0);
}

}  // namespace

void check_slab_plan(Reader& rd, const Places& at) {
    if (FCOPT <= 0 || NANTYP != 3) return;
    const SlabPlan s{UCM12(CAPLEN) / 2, UCM12(CAPWID) / 2, UCM12(CAPTHK)};
    const std::string u = length_unit();
    // 1. Every pile head stands on an element of the mesh (up to the rounding
    //    of the mesh's nodes, far below a length anyone types).
    for (int r = 1; r <= NPILE3; ++r) {
        const double y = UCM12(PGRB3(r, 2)), z = UCM12(PGRB3(r, 3));
        if (s.holds(y, z, 1.0e-9)) continue;
        rd.fail_at(at.pile_geo(r), "PILE ROW " + std::to_string(r) + ", RECORD 3 (PGRB3 1-7)",
                   "THE HEAD OF PILE ROW " + std::to_string(r) + " AT Y = " + real_text(PGRB3(r, 2)) + ", Z = " +
                       real_text(PGRB3(r, 3)) + u + " (PGRB3 2, 3) STANDS OFF THE FLEXIBLE CAP'S SLAB, WHICH SPANS " +
                       s.extent() + ": NO ELEMENT OF THE SLAB CARRIES IT");
    }
    // 2. A concentrated load stands on the slab where its record puts it
    //    (not that of a case given at a point of definition), and a torque
    //    about X on a circle about its point, which the slab's edge leaves
    //    no room for.
    for (int i = 1; i <= NLCASE; ++i) {
        if (LCPOD(i) == 1) continue;
        for (int m = 1; m <= NCLOAD(i); ++m) {
            const double y = UCM12(CLOAD(i, m, 8)), z = UCM12(CLOAD(i, m, 9));
            const std::string rec = "LOAD CASE " + std::to_string(i) + ", CONCENTRATED LOAD " + std::to_string(m) +
                                    ", RECORD 8 (CLOAD 1-9)";
            const std::string load = "CONCENTRATED LOAD " + std::to_string(m) + " OF LOAD CASE " + std::to_string(i) +
                                     " AT Y = " + real_text(CLOAD(i, m, 8)) + ", Z = " + real_text(CLOAD(i, m, 9)) + u +
                                     " (CLOAD 8, 9)";
            if (!s.holds(y, z, 1.0e-13))
                rd.fail_at(at.cload(i, m), rec,
                           load + " STANDS OFF THE FLEXIBLE CAP'S SLAB, WHICH SPANS " + s.extent() +
                               ": THE SLAB CARRIES EACH LOAD WHERE IT STANDS");
            if (std::fabs(CLOAD(i, m, 6)) > 1.0e-10 && !(s.torque_radius(y, z) > 0.0))
                rd.fail_at(at.cload(i, m), rec,
                           load + " STANDS ON THE EDGE OF THE FLEXIBLE CAP'S SLAB WITH A TORQUE ABOUT X (MX, CLOAD 6): "
                                  "THE SLAB CARRIES A TORQUE AS FORCES ON A CIRCLE ABOUT ITS POINT, WHICH THE EDGE "
                                  "LEAVES NO ROOM FOR");
        }
    }
    // 3. The cap origin on the slab when a case puts its load there.
    if (s.holds(0.0, 0.0, 1.0e-13)) return;
    for (int i = 1; i <= NLCASE; ++i) {
        if (!case_loads_origin(i)) continue;
        rd.fail_at(at.fccap, "RECORD 3 (FCCAPIN: OFFSETS X, Y, ELEMENTS IN X, Y, MODULUS, POISSON'S RATIO)",
                   "THE OFFSETS OF THE FLEXIBLE CAP'S SLAB PUT THE CAP ORIGIN OFF THE SLAB, WHICH SPANS " + s.extent() +
                       ", AND LOAD CASE " + std::to_string(i) +
                       " PUTS ITS LOAD AT THE ORIGIN (A CASE GIVEN AT A POINT OF DEFINITION, AN ESTIMATION, OR A "
                       "CASE WITHOUT LOAD): AN OFFSET IS AT MOST HALF THE CAP'S LENGTH OR WIDTH");
    }
}

void warn_across_sections(const Reader& rd, const Places& at) {
    ground_lines(rd, at);
    coincident_heads(rd, at);
    load_cases(rd, at);
}

}  // namespace zolan::input
