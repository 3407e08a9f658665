/*
 * Asks for a narrow face, with any sans-serif as the fallback.
 */
#include "WindowFont.h"

namespace quorvel {

QFont WindowFont()
{
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kWindowFontPixels);
    return font;
}

}  // namespace quorvel
