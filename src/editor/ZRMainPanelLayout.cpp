/*
 * Turns a panel size and the spectator flag into rectangles, all worked out in the constructor, so
 * a new size or mode needs a new object. The two column edges and the widget height come first,
 * and most later boxes are placed from them or from boxes already set, so the order of the
 * statements matters. labelFor then derives label boxes on demand from the drop the constructor
 * stored.
 */
#include "editor/ZRMainPanelLayout.h"

namespace
{
int atLeastZero (int v) noexcept { return juce::jmax (0, v); }

// Limits only the size: a negative width or height becomes 0, while x and y pass through and may
// lie outside the panel.
juce::Rectangle<int> box (int x, int y, int w, int h) noexcept
{
    return {x, y, atLeastZero (w), atLeastZero (h)};
}
} // namespace

ZRMainPanelLayout::ZRMainPanelLayout (int width, int height, bool spectator)
{
    const auto W = (float) width;
    const auto H = (float) height;

    const auto b = r (0.055f * H);
    const auto g = r (0.072f * H);
    widgetHeight = b;
    levelGap = g;
    labelDrop = r (0.014f * H);

    const auto nineTenths = r (0.9f * W);
    const auto columnStep = r (0.748f * W);
    // At a width of 1000 the columns span 900, so x0 is 50, each column is 900 - 748 = 152 wide,
    // and the right one runs from 798 to 950, leaving the same margin of 50.
    const auto x0 = (width - nineTenths) / 2;
    const auto cw = atLeastZero (nineTenths - columnStep);
    const auto xR = x0 + columnStep;
    const auto y0 = r (0.27056f * H);
    const auto L = r (0.72028196f * H);

    const auto s = r (0.07f * H);
    randomButton = box ((width - s) / 2, r (0.04f * H), s, s);

    // The factors below are the single-precision values just under 0.8, 0.025,
    // 0.2, 0.05, 0.3 and 0.4, which round some sizes differently.
    if (spectator)
    {
        const auto t = r (0.79999995f * H);
        orbitArea = box ((width - t) / 2, (height - t) / 2, t, t);
    }
    else
    {
        const auto t = r (0.7f * H);
        orbitArea = box ((width - t) / 2, r (0.201f * H), t, t);
    }

    const auto c = r (0.024999999f * H);
    lookBarToggle = box (width - 2 * c, c, c, c);

    // Five levels cut from the top of each column, each no taller than what is
    // left of the column.
    const auto cutLevels = [b, g] (juce::Rectangle<int> column)
    {
        std::array<juce::Rectangle<int>, 5> levels;

        for (size_t k = 0; k < levels.size(); ++k)
        {
            if (k > 0)
                column.removeFromTop (g);

            // At a height of 600, b is 33 and g is 43, so the levels start at 162, 238, 314, 390
            // and 466. In a column that runs out, removeFromTop returns what is left, down to a
            // height of 0.
            levels[k] = column.removeFromTop (b);
        }

        return levels;
    };

    leftLevels = cutLevels ({x0, y0, cw, L});
    rightLevels = cutLevels ({xR, y0, cw, L});

    // The tempo sits one level under the probability, whatever the column had left.
    rightLevels[4] = rightLevels[3].translated (0, b + g);

    const auto gridY = r (0.893f * H);
    gridToggle = box (x0, gridY, b, b);
    gridSizeSlider = box (x0 + b, gridY, r (0.050934598f * W), b);

    durationQuantizeToggle = box (xR + cw, rightLevels[1].getY(), rightLevels[1].getHeight(), rightLevels[1].getHeight());

    const auto e = r (0.049999997f * H);
    octaveSelector = box (r (0.773556f * W), height - e, r (0.19999999f * W), e);

    const auto n = atLeastZero (r (0.264298f * W));
    // The toggle hangs to the left of x0, so the box after it starts in line with the left column.
    // If n is smaller than b, the toggle takes all of it and the collection gets width 0.
    useInputNotesToggle = box (x0 - b, b, juce::jmin (n, b), b);
    noteCollection = box (useInputNotesToggle.getRight(), b, n - useInputNotesToggle.getWidth(), b);

    const auto m = atLeastZero (r (0.295607f * W));
    rootNote = box (xR + cw - m, b, juce::jmin (m, r (0.105f * W)), b);
    // The one pixel between root note and scale is given up when the root note already fills m,
    // which keeps the scale's width from going below 0. At a width of 1000: 105 + 1 + 190 = 296,
    // ending at 950.
    const auto gap = juce::jmin (1, m - rootNote.getWidth());
    scale = box (rootNote.getRight() + gap, b, m - rootNote.getWidth() - gap, b);
    showScaleEditorToggle = box (scale.getRight(), scale.getY(), scale.getHeight(), scale.getHeight());
    scaleKeyboard = box (juce::jmin (scale.getRight(), rootNote.getX()),
                         scale.getBottom(),
                         scale.getRight() - rootNote.getX(),
                         atLeastZero (r (0.08f * H)) - r (0.01f * H));

    const auto p = spectator ? 0.033175398f : 0.145f;
    const auto q = spectator ? 0.049f : 0.05f;
    const auto u = r (0.29999998f * W);
    const auto rowHeight = r (q * H);
    stepActions = box ((width - u) / 2, r (p * H), u, rowHeight);
    pinToggle = box (stepActions.getRight(), r (p * H), rowHeight, rowHeight);

    const auto v = r (0.39999998f * W);
    const auto k = r (0.065f * H);
    patterns = box ((width - v) / 2, height - k, v, k);
}

juce::Rectangle<int> ZRMainPanelLayout::labelFor (juce::Rectangle<int> widget) const noexcept
{
    // At a height of 600, a widget at y 238 gets its label at 238 - 33 + 8 = 213, so the label's
    // last 8 pixels overlap the widget.
    return widget.withY (widget.getY() - widget.getHeight() + labelDrop);
}
