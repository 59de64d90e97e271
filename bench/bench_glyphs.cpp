// Drawing the glyphs on a window picture: the chart wheel draws some fifty of them per redraw.
#include <benchmark/benchmark.h>

#include "platform/widgets/ImageSurface.h"
#include "wheel/Glyphs.h"

// All twenty point and lunation glyphs with labels and the twelve aspect figures, at wheel size.
static void BM_GlyphSetOnWindowPicture(benchmark::State& state) {
    morvalen::platform::ImageSurface s(QSize(1600, 1200));
    s.FontName(QStringLiteral("Arial"));
    s.FontSize(7);
    const std::int16_t ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 100, 101, 102, 103};
    const std::int16_t aspects[] = {0, 30, 40, 45, 60, 72, 90, 120, 135, 144, 150, 180};
    for (auto _ : state) {
        double x = 300;
        for (std::int16_t id : ids) {
            s.CurrentX(x);
            s.CurrentY(1000);
            COMMON::Draw_Symbol_Text(s, id, 255, 28, QStringLiteral("12°"));
            x += 900;
        }
        x = 300;
        for (std::int16_t a : aspects) {
            s.CurrentX(x);
            s.CurrentY(3000);
            COMMON::Draw_Aspektsymbol(s, a, 32768, 9);
            x += 900;
        }
    }
    benchmark::DoNotOptimize(s.image().constBits());
}
BENCHMARK(BM_GlyphSetOnWindowPicture)->Unit(benchmark::kMicrosecond);
