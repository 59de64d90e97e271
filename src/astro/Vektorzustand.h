#pragma once
// The series and the house routines are compiled for the plain SSE instruction set, while parts of
// the libraries the program links (the windowing and font stack that a Qt application starts)
// run AVX code and may leave the upper halves of the vector registers in use. On current x86
// processors every later SSE instruction then pays a merge penalty: the planetary series ran seven
// times slower inside the program than in a plain test binary. Clearing the upper halves once
// before a computation removes the penalty; on processors without AVX this does nothing.
// Painting re-dirties the registers, so every computation entry point clears them again (the
// instruction costs about a cycle).

namespace astro {

void Vektorzustand_bereinigen();

}  // namespace astro
