// The colours a display's LEDs are drawn in, for the digits and the
// matrices alike: the panel behind them, an LED lit at a brightness, and a
// dark one.
//
//   LedColour (display/led_colour.h) + the driver's intensity ─▶ QColor
#pragma once

#include "display/led_colour.h"

#include <QColor>

namespace quorvel {

// The module's dark panel.
QColor LedBackground();
// An LED lit at the driver's intensity (0..15). The driver's duty is
// (2·intensity + 1)/32; the eye sees far less difference than that, and
// the dimmest LED must still read as lit.
QColor LitLedColor(int intensity, LedColour colour);
// Between a dark LED's colour and a fully lit one's, as far as the
// intensity takes it: the rule LitLedColor follows, for any two colours.
QColor LitBetween(const QColor& unlit, const QColor& lit, int intensity);
// A dark LED behind a tinted window: just above the background, a hint of
// its colour.
QColor UnlitLedColor(LedColour colour);

}  // namespace quorvel
