#pragma once

#include <JuceHeader.h>

/**
    What an element costs once the checked writer has written it in the stored
    text form, in the measures ZRXmlChecker bounds a document by.

    The framework's writer escapes every character outside a small ASCII set
    ("é" becomes "&#233;", ">" "&gt;", a tab "&#9;"), indents each level by two
    spaces and wraps a long run of attributes onto lines indented past the tag.
    An element read from a file may hold those characters raw, so its written
    form can be several times what was read and carry references the reader
    charges for. Whatever a load keeps as it was read is measured here before
    it is kept, so it can always be written back readable.
*/
class ZRXmlWriteCost
{
public:
    struct Cost
    {
        /** Bytes in the stored form at the depth asked for; the one-line form
            a host is given is never longer. */
        juce::int64 bytes = 0;

        /** The work ZRXmlChecker::maximumReferenceWork bounds: each attribute
            value's references times its written length. */
        juce::int64 referenceWork = 0;

        int elements = 0;
        int attributes = 0;

        Cost& operator+= (const Cost& other) noexcept;

        /** Whether every measure is at most the bound's. */
        bool fitsWithin (const Cost& bound) const noexcept;
    };

    /** The cost of element and everything inside it, written as an element
        at depth (the outer element of a document is at depth 1). */
    static Cost of (const juce::XmlElement& element, int depth);

private:
    ZRXmlWriteCost() = delete;
};
