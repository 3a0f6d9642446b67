#include "ZRXmlWriteCost.h"

#include "core/ZRFileWriter.h"

namespace
{
/** The characters the framework's writer keeps as they are. */
bool isWrittenAsItIs (juce::juce_wchar c) noexcept
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;

    for (const auto* kept = " .,;:-()_+=?!$#@[]/|*%~{}'\\"; *kept != 0; ++kept)
        if (c == (juce::juce_wchar) *kept)
            return true;

    return false;
}

int numDecimalDigits (juce::uint32 value) noexcept
{
    int digits = 1;

    for (; value >= 10; value /= 10)
        ++digits;

    return digits;
}

struct EscapedText
{
    juce::int64 bytes = 0;
    juce::int64 references = 0;
};

/** The written length of a text and the references in it. Line ends stay raw
    in element text and become references in attribute values. */
EscapedText escape (const juce::String& text, bool isAttributeValue) noexcept
{
    EscapedText escaped;

    for (auto t = text.getCharPointer(); !t.isEmpty();)
    {
        const auto c = t.getAndAdvance();

        if (isWrittenAsItIs (c))
        {
            ++escaped.bytes;
            continue;
        }

        if ((c == '\n' || c == '\r') && !isAttributeValue)
        {
            ++escaped.bytes;
            continue;
        }

        ++escaped.references;

        switch (c)
        {
            case '&':
                escaped.bytes += 5;
                break; // &amp;
            case '"':
                escaped.bytes += 6;
                break; // &quot;
            case '<':
            case '>':
                escaped.bytes += 4;
                break; // &lt; &gt;
            default:
                escaped.bytes += 3 + numDecimalDigits ((juce::uint32) c);
                break; // &#N;
        }
    }

    return escaped;
}

/** The length of a line past which the writer starts the next attribute on
    a new line. */
juce::int64 lineWrapLength()
{
    return ZRFileWriter::storedXmlFormat().lineWrapLength;
}

constexpr juce::int64 lineEndBytes = 2; // CR LF

/** Follows the framework's writer element by element. The elements measured
    come from the checked reader or from this program, so the nesting, and with
    it the recursion, is shallow. */
juce::int64 measure (const juce::XmlElement& element, juce::int64 indentation, ZRXmlWriteCost::Cost& cost)
{
    if (element.isTextElement())
        return escape (element.getText(), false).bytes;

    ++cost.elements;

    const auto& tag = element.getTagName();
    const auto tagBytes = (juce::int64) tag.getNumBytesAsUTF8();
    auto bytes = indentation + 1 + tagBytes;

    const auto attributeIndentation = indentation + tag.length() + 1;
    juce::int64 lineLength = 0;

    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        if (lineLength > lineWrapLength())
        {
            bytes += lineEndBytes + attributeIndentation;
            lineLength = 0;
        }

        const auto value = escape (element.getAttributeValue (i), true);
        const auto written = 1 + (juce::int64) element.getAttributeName (i).getNumBytesAsUTF8() + 2 + value.bytes + 1;

        bytes += written;
        lineLength += written;

        ++cost.attributes;
        cost.referenceWork += value.references * value.bytes;
    }

    if (element.getFirstChildElement() == nullptr)
        return bytes + 2; // "/>"

    ++bytes; // ">"
    auto lastWasText = false;

    for (const auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        if (child->isTextElement())
        {
            bytes += escape (child->getText(), false).bytes;
            lastWasText = true;
            continue;
        }

        if (!lastWasText)
            bytes += lineEndBytes;

        bytes += measure (*child, lastWasText ? 0 : indentation + 2, cost);
        lastWasText = false;
    }

    if (!lastWasText)
        bytes += lineEndBytes + indentation;

    return bytes + 2 + tagBytes + 1; // "</" tag ">"
}
} // namespace

//==============================================================================
ZRXmlWriteCost::Cost& ZRXmlWriteCost::Cost::operator+= (const Cost& other) noexcept
{
    bytes += other.bytes;
    referenceWork += other.referenceWork;
    elements += other.elements;
    attributes += other.attributes;
    return *this;
}

bool ZRXmlWriteCost::Cost::fitsWithin (const Cost& bound) const noexcept
{
    return bytes <= bound.bytes && referenceWork <= bound.referenceWork && elements <= bound.elements && attributes <= bound.attributes;
}

ZRXmlWriteCost::Cost ZRXmlWriteCost::of (const juce::XmlElement& element, int depth)
{
    Cost cost;
    cost.bytes = measure (element, 2 * (juce::int64) juce::jmax (0, depth - 1), cost);
    return cost;
}
