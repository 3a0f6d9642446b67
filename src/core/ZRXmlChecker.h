#pragma once

#include <JuceHeader.h>

/**
    Decides, from the raw bytes alone, whether a stored document may be handed
    to JUCE's XML parser.

    That parser recurses once per nesting level, trusts a DOCTYPE it cannot
    read safely, reads past the end of a buffer that ends inside a UTF-8
    sequence, copies an attribute's whole value once per character reference in
    it, and keeps every distinct attribute name in a process-wide sorted pool;
    its one-line writer, which gives the host our state, crashes on an element
    that holds both text and elements.
    None of that matters for the files this program writes, so everything no
    file of ours can be is refused here: the check walks the text the way that
    parser would, accepting only well-formed XML without declarations, and
    bounds each of those costs.

    XML forbids two attributes of one name in one element, and the parser would
    keep both, so a repeat is refused too. White space between elements, written
    raw, as references or as CDATA sections, is not text.

    The walk needs no allocation beyond a table of attribute names and never
    recurses, so it is safe on any input.
*/
class ZRXmlChecker
{
public:
    /** Why a text was refused; accepted when nothing is wrong. */
    enum class Verdict
    {
        accepted,
        empty,                 ///< no bytes, or nothing but white space
        tooLarge,              ///< more bytes than maximumBytes
        notUtf8,               ///< a byte sequence that is not UTF-8 (a cut sequence at the end included)
        controlCharacter,      ///< a raw control character other than tab, CR and LF, NUL included
        declaration,           ///< a DOCTYPE, ENTITY or any other <! declaration outside comments
        badReference,          ///< an & that starts none of the five named or a numeric character reference
        tooDeep,               ///< elements nested deeper than maximumDepth
        tooManyElements,       ///< more than maximumElements elements
        tooManyAttributes,     ///< more than maximumAttributes attributes, or more than maximumAttributesPerElement in one element
        repeatedAttribute,     ///< two attributes of the same name in one element
        tooManyAttributeNames, ///< more than maximumAttributeNames distinct attribute names
        tooManyReferences,     ///< attribute values whose references would cost more than maximumReferenceWork
        mixedContent,          ///< an element holding both text and elements
        malformed              ///< anything else that is not a single well-formed element
    };

    //==============================================================================
    /** The largest document accepted. A preset is about 18 KB, one with all eight
        pattern slots stored about 170 KB, a saved state no more: 4 MB leaves room
        for twenty times the largest, yet keeps the parse of the worst accepted
        file well under a second. */
    static constexpr size_t maximumBytes = 4 * 1024 * 1024;

    /** The deepest nesting accepted, the outer element counting as 1. Our
        deepest document (a state holding a pattern slot's scale intervals) has
        8 levels. The parser uses a few hundred bytes of stack per level, and a
        rewrite indents two spaces per level on every line, so a small bound
        keeps both the stack and a rewritten file's growth small. */
    static constexpr int maximumDepth = 32;

    /** The most elements accepted: a preset has about 500, one with every
        pattern slot stored about 4,600. Each costs the parser an allocation and
        the readers a look-up. */
    static constexpr int maximumElements = 65536;

    /** The most attributes accepted, in all elements together: a preset has about
        760, one with every slot stored about 6,800. Each costs an allocation and
        a look-up in JUCE's name pool; a file of nothing but attributes would
        otherwise hold the parser for about half a second. */
    static constexpr int maximumAttributes = 65536;

    /** The most attributes accepted in one element: our largest, a keep list
        holding every identifier there is, has fewer than 200. The framework finds
        an attribute by walking the element's attributes from the first, so a
        reader asking for each of an element's attributes in turn pays the square
        of their number; this bound keeps that to a fraction of a millisecond. */
    static constexpr int maximumAttributesPerElement = 512;

    /** The most distinct attribute names accepted: a preset uses about 110, one
        with every slot stored about 200. JUCE keeps each new name in a sorted
        process-wide pool, so a file with hundreds of thousands of new names would
        take minutes of insertions under the pool's lock. */
    static constexpr int maximumAttributeNames = 4096;

    /** The most work accepted for character references inside attribute values.
        JUCE's attribute reader appends each reference to the value read so far
        and copies the whole value on every append, so the work of one value is
        about its references times its length in bytes; this bounds the sum over
        the document to about a quarter of a gigabyte of copying (tens of
        milliseconds). Our files escape every non-ASCII character, so a name or
        author written in another script has about one reference per 8 bytes: the
        bound still admits one value of some 5,000 such characters. */
    static constexpr juce::int64 maximumReferenceWork = juce::int64 (1) << 28;

    //==============================================================================
    /** Checks numBytes bytes of text (a UTF-8 byte order mark at the start is
        allowed). */
    static Verdict check (const char* data, size_t numBytes);

    /** A short English name for a verdict, for test output and logs. */
    static const char* describe (Verdict verdict);

private:
    ZRXmlChecker() = delete;
};
