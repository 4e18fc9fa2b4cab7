// Result sets of the pile rows and the re-read node springs.
#include "model/result_tables.h"

#include <algorithm>

namespace zolan {

// Defines the three result sets and the re-read node springs; each set reserves room for the run's
// rows and then grows one zeroed row at a time, so growth within the reserved room keeps the
// storage in place.
RESBLK RESCUR, ENVMIN, ENVMAX;
Table2<double, MAXPIL, MAXNOD> EQKNODR;

void RESBLK::reserve(int npiles) {
    release();
    // The request is clamped to 0..MAXPIL; top_ gets PTSTR2 values per row and eff_ MAXNOD times
    // MAXNQ, the same amounts add_row grows by.
    const auto rows = static_cast<std::size_t>(std::clamp(npiles, 0, MAXPIL));
    top_.reserve(rows * PTSTR2);
    eff_.reserve(rows * MAXNOD * MAXNQ);
}

void RESBLK::add_row() {
    top_.resize(top_.size() + PTSTR2, 0.0);
    eff_.resize(eff_.size() + static_cast<std::size_t>(MAXNOD) * MAXNQ, 0.0);
    ++rows_;
}

void RESBLK::zero() {
    std::fill(top_.begin(), top_.end(), 0.0);
    std::fill(eff_.begin(), eff_.end(), 0.0);
    capload.fill(0.0);
    capdisp.fill(0.0);
}

void RESBLK::release() {
    rows_ = 0;
    // Swapping with an empty vector gives the capacity back, which clear would keep.
    std::vector<double>().swap(top_);
    std::vector<double>().swap(eff_);
    capload.fill(0.0);
    capdisp.fill(0.0);
}

void size_result_sets(int npiles, const std::function<bool(int r)>& stopped) {
    const int rows = std::clamp(npiles, 0, MAXPIL);
    for (RESBLK* s : {&RESCUR, &ENVMIN, &ENVMAX}) s->reserve(rows);
    for (int r = 1; r <= rows; ++r) {
        // A stop leaves all three sets at rows 1 to r - 1, since each row is added to all three
        // together.
        if (stopped && stopped(r)) return;
        for (RESBLK* s : {&RESCUR, &ENVMIN, &ENVMAX}) s->add_row();
    }
}

void reset_result_tables() {
    for (RESBLK* s : {&RESCUR, &ENVMIN, &ENVMAX}) s->release();
    EQKNODR.fill(0.0);
}

}  // namespace zolan
