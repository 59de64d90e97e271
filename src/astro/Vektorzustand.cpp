#include "astro/Vektorzustand.h"

namespace astro {

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))

void Vektorzustand_bereinigen() {
    static const bool avx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    // VZEROUPPER only clears bits 128 and up, which SSE code never holds a value in.
    if (avx) asm volatile("vzeroupper" ::: "memory");
}

#else

void Vektorzustand_bereinigen() {}

#endif

}  // namespace astro
