#include "ZRDropShadow.h"

namespace
{
// Stack Blur's division tables: for each radius r the shift is the largest that
// keeps the multiplier at or below 512, and the multiplier 2^shift / (r + 1)²
// rounded up, so the product is never short of the true quotient by a whole step.
constexpr uint8_t shiftFor (int r)
{
    const uint64_t divisor = (uint64_t) (r + 1) * (uint64_t) (r + 1);
    uint8_t shift = 0;

    while (((uint64_t) 1 << (shift + 1)) <= divisor * 512)
        ++shift;

    return shift;
}

constexpr uint16_t multiplierFor (int r)
{
    const uint64_t divisor = (uint64_t) (r + 1) * (uint64_t) (r + 1);
    return (uint16_t) ((((uint64_t) 1 << shiftFor (r)) + divisor - 1) / divisor);
}

template <typename T, typename Fn>
constexpr std::array<T, 255> makeTable (Fn fn)
{
    std::array<T, 255> table {};

    for (int r = 0; r < 255; ++r)
        table[(size_t) r] = fn (r);

    return table;
}

/** One line of the blur, in place. values[i * step] for i in 0..length-1. */
void blurLine (uint8_t* values, int length, int step, int r)
{
    const int div = 2 * r + 1;
    const uint64_t mul = ZRDropShadow::stackblurMul[(size_t) r];
    const uint64_t shr = ZRDropShadow::stackblurShr[(size_t) r];
    const int last = length - 1;

    uint8_t stack[2 * ZRDropShadow::maxBlurRadius + 1];
    uint64_t sum = 0, sumIn = 0, sumOut = 0;

    // The first value r + 1 times (the line's start extended), then the next r.
    const uint8_t first = values[0];

    for (int i = 0; i <= r; ++i)
    {
        stack[i] = first;
        sum += (uint64_t) first * (uint64_t) (i + 1);
        sumOut += first;
    }

    for (int i = 1; i <= r; ++i)
    {
        const uint8_t v = values[std::min (i, last) * step];
        stack[i + r] = v;
        sum += (uint64_t) v * (uint64_t) (r + 1 - i);
        sumIn += v;
    }

    int stackPointer = r;
    int ahead = std::min (r, last);

    for (int x = 0; x < length; ++x)
    {
        // Written before anything at or behind x is read again: the window only
        // reads ahead, so the line can be blurred in place.
        values[x * step] = (uint8_t) ((sum * mul) >> shr);

        sum -= sumOut;

        int stackStart = stackPointer + div - r;
        if (stackStart >= div)
            stackStart -= div;

        sumOut -= stack[stackStart];

        if (ahead < last)
            ++ahead;

        const uint8_t incoming = values[ahead * step];
        stack[stackStart] = incoming;
        sumIn += incoming;
        sum += sumIn;

        if (++stackPointer >= div)
            stackPointer = 0;

        const uint8_t centre = stack[stackPointer];
        sumOut += centre;
        sumIn -= centre;
    }
}
} // namespace

const std::array<uint16_t, 255> ZRDropShadow::stackblurMul = makeTable<uint16_t> (multiplierFor);
const std::array<uint8_t, 255> ZRDropShadow::stackblurShr = makeTable<uint8_t> (shiftFor);

void ZRDropShadow::blur (juce::Image& mask, int blurRadius)
{
    const int r = juce::jlimit (minBlurRadius, maxBlurRadius, blurRadius);
    const juce::Image::BitmapData pixels (mask, juce::Image::BitmapData::readWrite);
    const int width = pixels.width, height = pixels.height;

    if (width <= 0 || height <= 0)
        return;

    for (int y = 0; y < height; ++y)
        blurLine (pixels.getLinePointer (y), width, pixels.pixelStride, r);

    for (int x = 0; x < width; ++x)
        blurLine (pixels.getPixelPointer (x, 0), height, pixels.lineStride, r);
}

void ZRDropShadow::drawForPath (juce::Graphics& g, const juce::Path& path) const
{
    const int margin = radius + 1;
    const auto area = path.getBounds()
                          .getSmallestIntegerContainer()
                          .translated (offset.x, offset.y)
                          .expanded (margin)
                          .getIntersection (g.getClipBounds().expanded (margin));

    if (area.getWidth() <= 2 || area.getHeight() <= 2)
        return;

    juce::Image mask (juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);

    {
        juce::Graphics maskGraphics (mask);
        maskGraphics.setColour (juce::Colours::white);
        maskGraphics.fillPath (path, juce::AffineTransform::translation ((float) (offset.x - area.getX()),
                                                                         (float) (offset.y - area.getY())));
    }

    blur (mask, radius);

    g.setColour (colour);
    g.drawImageAt (mask, area.getX(), area.getY(), true);
}
