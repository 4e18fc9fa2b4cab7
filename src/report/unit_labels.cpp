/*
 * Fills the fixed-width unit labels that printed captions draw on, and converts values between the
 * input and printing scales. UNITLB picks English labels for a positive selector, metric for a
 * negative one and generic F, L and D symbols for zero; the separators, exponents, angle names and
 * markers are the same in every case. reset_unit_labels blanks every label. The UC functions scale
 * by powers of 12 when english_scaled(NUNITS) holds, and by powers of 1000 when it does not.
 */
#include "report/unit_labels.h"

#include "model/run_state.h"

namespace zolan {

FixedText<3> ULEN;
FixedText<4> UFOR;
FixedText<2> ULEN2;
FixedText<3> UFOR3;
FixedText<5> USTRS;
FixedText<3> UBLEN;
FixedText<3> USLEN;
FixedText<2> UBLEN2;
FixedText<2> USLEN2;
FixedText<1> USLASH, UDASH, UEXP2, UEXP3, UEXP4, MRKOFF, MRKON;
FixedText<2> UPOW;
FixedText<3> URAD, UDEG;

// Each label text matches its field's width: ULEN takes three characters (" IN", "  M", "  L") and
// USTRS five (" PSI ", " KPA ", "F/L^2").
void UNITLB(int sel) {
    if (sel > 0) {
        ULEN.set(" IN"); UFOR.set(" LBS"); ULEN2.set("IN"); UFOR3.set("LBS"); USTRS.set(" PSI ");
        UBLEN.set(" FT"); USLEN.set(" IN"); UBLEN2.set("FT"); USLEN2.set("IN");
    } else if (sel < 0) {
        ULEN.set("  M"); UFOR.set("  KN"); ULEN2.set(" M"); UFOR3.set(" KN"); USTRS.set(" KPA ");
        UBLEN.set("  M"); USLEN.set(" MM"); UBLEN2.set(" M"); USLEN2.set("MM");
    } else {
        // A generic force is F alone, also inside compound units (F- L, F/ L**2).
        // Depths and coordinates are in D (= 12 L, read as English feet),
        // section dimensions in L, inside compound units too (F/ D**2, L**4).
        ULEN.set("  L"); UFOR.set("   F"); ULEN2.set(" L"); UFOR3.set("  F"); USTRS.set("F/L^2");
        UBLEN.set("  D"); USLEN.set("  L"); UBLEN2.set(" D"); USLEN2.set(" L");
    }
    USLASH.set("/"); UDASH.set("-"); UPOW.set("**"); UEXP2.set("2"); UEXP3.set("3"); UEXP4.set("4");
    URAD.set("RAD"); UDEG.set("DEG"); MRKOFF.set(" "); MRKON.set("*");
}

// Every label UNITLB sets becomes empty text, so captions carry no units until UNITLB runs again.
void reset_unit_labels() {
    for (auto* t : {&ULEN, &UBLEN, &USLEN, &UFOR3, &URAD, &UDEG}) t->set("");
    for (auto* t : {&ULEN2, &UBLEN2, &USLEN2, &UPOW}) t->set("");
    for (auto* t : {&USLASH, &UDASH, &UEXP2, &UEXP3, &UEXP4, &MRKOFF, &MRKON}) t->set("");
    UFOR.set("");
    USTRS.set("");
}

// Under English scaling UCD12(24.0) gives 2.0 and UCM144(1.0) gives 144.0; otherwise x comes back
// unchanged.
double UCD12(double x) { return english_scaled(NUNITS) ? x / 12.0 : x; }
double UCM144(double x) { return english_scaled(NUNITS) ? x * 12.0 * 12.0 : x; }
double UCM1728(double x) { return english_scaled(NUNITS) ? x * 12.0 * 12.0 * 12.0 : x; }
double UCM12(double x) { return english_scaled(NUNITS) ? x * 12.0 : x; }
double UCD144(double x) { return english_scaled(NUNITS) ? x / 12.0 / 12.0 : x; }
double UCD1728(double x) { return english_scaled(NUNITS) ? x / 12.0 / 12.0 / 12.0 : x; }
// These apply only without English scaling: UCM1E6(2.5) gives 2.5e6, while under English scaling x
// is returned as it is.
double UCM1E3(double x) { return !english_scaled(NUNITS) ? x * 1000.0 : x; }
double UCM1E6(double x) { return !english_scaled(NUNITS) ? x * 1000.0 * 1000.0 : x; }
double UCM1E12(double x) { return !english_scaled(NUNITS) ? x * 1000.0 * 1000.0 * 1000.0 * 1000.0 : x; }
double UCD1E3(double x) { return !english_scaled(NUNITS) ? x / 1000.0 : x; }
double UCD1E6(double x) { return !english_scaled(NUNITS) ? x / 1000.0 / 1000.0 : x; }
double UCD1E12(double x) { return !english_scaled(NUNITS) ? x / 1000.0 / 1000.0 / 1000.0 / 1000.0 : x; }

}  // namespace zolan
