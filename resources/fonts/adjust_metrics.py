#!/usr/bin/env python3
"""Writes the eight embedded Montserrat faces with the vertical metrics the
interface is laid out for.

The faces come from the npm package @expo-google-fonts/montserrat (0.4.2).
Unpack it (npm pack @expo-google-fonts/montserrat; tar xzf *.tgz) and run

    python3 adjust_metrics.py path/to/package

from anywhere; the faces are written next to this script. The faces carry no
Reserved Font Name, so the OFL lets us ship them changed under their own names.

Every face ends with 1000 units per em, hhea and typo ascender/descender/line
gap 968/-251/0, USE_TYPO_METRICS (bit 7 of fsSelection) set, and Windows ascent
and descent 1109/270. Upstream's Windows descent is 453, which drops text on
Windows by a few pixels against macOS; everything else already matches.
"""

import os
import sys

from fontTools.ttLib import TTFont

FACES = [
    ("700Bold/Montserrat_700Bold.ttf", "MontserratBold.ttf"),
    ("400Regular_Italic/Montserrat_400Regular_Italic.ttf", "MontserratItalic.ttf"),
    ("300Light/Montserrat_300Light.ttf", "MontserratLight.ttf"),
    ("500Medium/Montserrat_500Medium.ttf", "MontserratMedium.ttf"),
    ("500Medium_Italic/Montserrat_500Medium_Italic.ttf", "MontserratMediumItalic.ttf"),
    ("400Regular/Montserrat_400Regular.ttf", "MontserratRegular.ttf"),
    ("600SemiBold/Montserrat_600SemiBold.ttf", "MontserratSemiBold.ttf"),
    ("600SemiBold_Italic/Montserrat_600SemiBold_Italic.ttf", "MontserratSemiBoldItalic.ttf"),
]

UNITS_PER_EM = 1000
ASCENDER, DESCENDER, LINE_GAP = 968, -251, 0
WIN_ASCENT, WIN_DESCENT = 1109, 270
USE_TYPO_METRICS = 1 << 7


def adjust(source, target):
    # Keeping the head table's modified date makes the output depend on the
    # input alone, so running the script twice gives the same bytes.
    font = TTFont(source, recalcTimestamp=False)

    if font["head"].unitsPerEm != UNITS_PER_EM:
        raise SystemExit(f"{source}: {font['head'].unitsPerEm} units per em, expected {UNITS_PER_EM}")

    hhea = font["hhea"]
    hhea.ascent, hhea.descent, hhea.lineGap = ASCENDER, DESCENDER, LINE_GAP

    os2 = font["OS/2"]
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ASCENDER, DESCENDER, LINE_GAP
    os2.usWinAscent, os2.usWinDescent = WIN_ASCENT, WIN_DESCENT
    os2.fsSelection |= USE_TYPO_METRICS

    font.save(target)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)

    package = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))

    for source, target in FACES:
        adjust(os.path.join(package, source), os.path.join(here, target))
        print(target)


if __name__ == "__main__":
    main()
