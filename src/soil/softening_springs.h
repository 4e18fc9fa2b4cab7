// Whether a lateral or torsional spring of the model can soften: lose
// resistance as its movement grows past a peak. Under load control a group
// whose springs never soften cannot snap laterally or in torsion by a fall
// of its springs alone (axial plateaus and peaks, buckling piles and the
// group's geometry still can). The load stepping asks the state it reached
// (springs_past_fall, beside the axial and torsional marks of the heads);
// springs_can_soften tells of the model as a whole whether any law it reads
// can fall.
#pragma once

namespace zolan {

// True when some spring of the model can soften:
//   - a soil layer reached by a pile (or by the embedded cap's pseudo-pile)
//     whose p-y law has a descending branch under the loading type LOADTYP
//     in effect (soft clay under cyclic loading, stiff clay with free water,
//     vuggy limestone, silt, weak rock: each law's own verdict, py_law_falls);
//   - a user p-y curve set that a pile reads, along the whole pile (a positive
//     IPYSET with KUPY = 1) or in the code-5 layers it reaches, with a curve
//     whose p falls between two consecutive points;
//   - the torque-rotation curve, the user's or the generated, of a pile of
//     the three-dimensional model whose head takes torque, where the torque
//     falls between two consecutive points (the cap's twist is also held by
//     the lateral springs, so a torque past its peak can be a snap of the
//     group).
// A plateau is not a fall. Axial curves are not judged here. Reads the model
// tables as the echo completed them and the controls of the case in hand.
bool springs_can_soften();

// True when, at the state of the latest evaluation with the warnings on,
// some spring may stand past a fall of its curve: a pile row with a node
// read beyond its p-y law's fall_y (LATFALL), a head twisted past the peak
// of its torque curve (TORFALL); else, judged as above from the curves
// alone, a row on its own user set or the pseudo-pile. A state from rest with none is reached along
// curves that only rise or hold, so no snap led to it.
bool springs_past_fall();

}  // namespace zolan
