/*
 * Derives the drawn colours from one fully lit colour per LedColour and the panel's grey.
 * UnlitLedColor moves a little from the grey towards the lit colour, and LitLedColor passes that
 * result and the lit colour to LitBetween, which blends them by intensity.
 */
#include "LedPalette.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

// An LED fully lit.
QColor FullyLit(LedColour colour)
{
    switch (colour) {
    case LedColour::Red: return {255, 36, 24};
    case LedColour::Green: return {40, 255, 70};
    case LedColour::Amber: return {255, 168, 0};
    case LedColour::Blue: return {50, 140, 255};
    case LedColour::White: return {240, 244, 255};
    }
    return {255, 36, 24};
}

}  // namespace

QColor LedBackground()
{
    return {32, 32, 32};
}

QColor LitBetween(const QColor& unlit, const QColor& lit, int intensity)
{
    // Intensity 15 gives a duty of 31/31, so f is 1 and the lit colour comes out exactly; 0 gives
    // f of about 0.468, which takes red from 52 to 147 on its way to 255.
    const double duty = (2.0 * std::clamp(intensity, 0, 15) + 1.0) / 31.0;
    const double f = 0.45 + 0.55 * duty;
    const auto mix = [f](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * f)); };
    return QColor(mix(unlit.red(), lit.red()), mix(unlit.green(), lit.green()), mix(unlit.blue(), lit.blue()));
}

QColor LitLedColor(int intensity, LedColour colour)
{
    return LitBetween(UnlitLedColor(colour), FullyLit(colour), intensity);
}

QColor UnlitLedColor(LedColour colour)
{
    const QColor background = LedBackground();
    const QColor led = FullyLit(colour);
    // Integer steps of 9 percent: a lit red of 255 over 32 gives 32 + 2007 / 100 = 52.
    const auto dim = [](int back, int value) { return back + (value - back) * 9 / 100; };
    return QColor(dim(background.red(), led.red()), dim(background.green(), led.green()),
                  dim(background.blue(), led.blue()));
}

}  // namespace quorvel
