#include "ZRXmlChecker.h"

#include <string_view>
#include <unordered_map>

namespace
{
using Verdict = ZRXmlChecker::Verdict;

/** Refuses what is not UTF-8 (overlong forms, surrogates, code points above
    U+10FFFF, a sequence cut by the end of the text) and the raw control
    characters XML does not allow. */
Verdict checkEncoding (const unsigned char* text, size_t size)
{
    size_t i = 0;

    while (i < size)
    {
        const auto lead = text[i];

        if (lead < 0x80)
        {
            if (lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r')
                return Verdict::controlCharacter;

            ++i;
            continue;
        }

        size_t length = 0;
        unsigned char low = 0x80, high = 0xbf; // the range of the second byte

        if (lead >= 0xc2 && lead <= 0xdf)
            length = 2;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            length = 3;

            if (lead == 0xe0)
                low = 0xa0; // overlong
            else if (lead == 0xed)
                high = 0x9f; // surrogates
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            length = 4;

            if (lead == 0xf0)
                low = 0x90; // overlong
            else if (lead == 0xf4)
                high = 0x8f; // above U+10FFFF
        }
        else
            return Verdict::notUtf8;

        if (size - i < length)
            return Verdict::notUtf8;

        if (text[i + 1] < low || text[i + 1] > high)
            return Verdict::notUtf8;

        for (size_t k = 2; k < length; ++k)
            if (text[i + k] < 0x80 || text[i + k] > 0xbf)
                return Verdict::notUtf8;

        i += length;
    }

    return Verdict::accepted;
}

bool isSpace (unsigned char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/** The ASCII characters JUCE's parser takes into a tag or attribute name. A
    name of ours is always plain ASCII; a non-ASCII byte next to a name is
    refused, so the two always end a name at the same place. */
bool isNameCharacter (unsigned char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ':' || c == '.';
}

int hexValue (unsigned char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';

    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;

    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;

    return -1;
}

/** Compares ASCII text ignoring letter case; pattern is lower case. */
bool equalsIgnoringCase (const unsigned char* text, const char* pattern, size_t length) noexcept
{
    for (size_t i = 0; i < length; ++i)
    {
        auto c = text[i];

        if (c >= 'A' && c <= 'Z')
            c = (unsigned char) (c - 'A' + 'a');

        if (c != (unsigned char) pattern[i])
            return false;
    }

    return true;
}

/** A walk over checked UTF-8 text that follows JUCE's parser token by token,
    without recursion. Each step either consumes exactly what the parser would
    consume or refuses the text. */
class Walk
{
public:
    Walk (const unsigned char* text, size_t size)
        : p (text)
        , end (text + size)
    {
    }

    Verdict run()
    {
        if (startsWith ("\xef\xbb\xbf")) // a UTF-8 byte order mark
            p += 3;

        // Before the outer element: white space, the XML header, other
        // processing instructions and comments.
        if (auto v = skipMisc(); v != Verdict::accepted)
            return v;

        if (p == end)
            return Verdict::empty;

        if (auto v = walkElements(); v != Verdict::accepted)
            return v;

        // The parser stops after the outer element; anything but white space,
        // comments and processing instructions after it is not one of our files.
        if (auto v = skipMisc(); v != Verdict::accepted)
            return v;

        return p == end ? Verdict::accepted : Verdict::malformed;
    }

private:
    const unsigned char* p;
    const unsigned char* const end;
    int elements = 0;
    int attributes = 0;
    juce::int64 referenceWork = 0;

    /** Every distinct attribute name met so far, with the number of the element
        that last used it: a name met again within one element is a repeat. */
    std::unordered_map<std::string_view, int> attributeNames;

    //==============================================================================
    bool startsWith (const char* prefix) const noexcept
    {
        const auto length = std::strlen (prefix);
        return (size_t) (end - p) >= length && std::memcmp (p, prefix, length) == 0;
    }

    /** Moves past the first occurrence of terminator at or after from; false
        when there is none. */
    bool skipPast (const unsigned char* from, const char* terminator) noexcept
    {
        const std::string_view rest (reinterpret_cast<const char*> (from), (size_t) (end - from));
        const auto found = rest.find (terminator);

        if (found == std::string_view::npos)
            return false;

        p = from + found + std::strlen (terminator);
        return true;
    }

    static bool isWhiteSpaceOnly (const unsigned char* from, const unsigned char* to) noexcept
    {
        for (; from < to; ++from)
            if (!isSpace (*from))
                return false;

        return true;
    }

    void skipSpace() noexcept
    {
        while (p < end && isSpace (*p))
            ++p;
    }

    /** White space, comments and processing instructions (the XML header is one),
        searched for their ends from where the parser searches. */
    Verdict skipMisc()
    {
        for (;;)
        {
            skipSpace();

            if (startsWith ("<!--"))
            {
                if (!skipPast (p + 4, "-->"))
                    return Verdict::malformed;
            }
            else if (startsWith ("<?"))
            {
                if (!skipPast (p + 2, "?>"))
                    return Verdict::malformed;
            }
            else if (startsWith ("<!"))
                return Verdict::declaration;
            else
                return Verdict::accepted;
        }
    }

    bool readName() noexcept
    {
        const auto* start = p;

        while (p < end && isNameCharacter (*p))
            ++p;

        return p != start;
    }

    /** A character reference the parser turns into exactly one character: one of
        the five named ones (in any letter case, as the parser reads them) or a
        decimal or hexadecimal code point of a character. Anything else would
        reach the parser's DTD lookup. Leading zeros count as digits, as they do
        for the parser, which reads at most 8 hexadecimal or 12 decimal ones.
        isWhiteSpace tells whether the character is white space the parser drops
        between elements. */
    Verdict readReference (bool& isWhiteSpace)
    {
        ++p; // the ampersand
        isWhiteSpace = false;

        static constexpr const char* named[] = {"amp;", "lt;", "gt;", "quot;", "apos;"};

        for (const auto* name : named)
        {
            const auto length = std::strlen (name);

            if ((size_t) (end - p) >= length && equalsIgnoringCase (p, name, length))
            {
                p += length;
                return Verdict::accepted;
            }
        }

        if (p == end || *p != '#')
            return Verdict::badReference;

        ++p;
        const auto hex = p < end && (*p == 'x' || *p == 'X');

        if (hex)
            ++p;

        juce::int64 code = 0;
        int digits = 0;

        for (; p < end && *p != ';'; ++p)
        {
            const auto digit = hex ? hexValue (*p) : ((*p >= '0' && *p <= '9') ? *p - '0' : -1);

            if (digit < 0 || ++digits > (hex ? 8 : 12))
                return Verdict::badReference;

            code = code * (hex ? 16 : 10) + digit;
        }

        if (p == end || digits == 0 || code < 1 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return Verdict::badReference;

        ++p; // the semicolon

        // Only the four that are white space to every locale: anything else the
        // parser might keep as text.
        isWhiteSpace = code == ' ' || code == '\t' || code == '\n' || code == '\r';
        return Verdict::accepted;
    }

    Verdict readAttributeValue()
    {
        const auto quote = *p++;
        const auto* start = p;
        juce::int64 references = 0;

        while (p < end && *p != quote)
        {
            if (*p == '<')
                return Verdict::malformed;

            if (*p == '&')
            {
                auto isWhiteSpace = false;

                if (auto v = readReference (isWhiteSpace); v != Verdict::accepted)
                    return v;

                ++references;
            }
            else
                ++p;
        }

        if (p == end)
            return Verdict::malformed;

        referenceWork += references * (juce::int64) (p - start);
        ++p; // the closing quote

        return referenceWork > ZRXmlChecker::maximumReferenceWork ? Verdict::tooManyReferences : Verdict::accepted;
    }

    /** A start tag from its '<'; selfClosing tells whether it was an empty tag. */
    Verdict readStartTag (bool& selfClosing)
    {
        ++p;

        if (!readName())
            return Verdict::malformed;

        int attributesHere = 0;

        for (;;)
        {
            skipSpace();

            if (p == end)
                return Verdict::malformed;

            if (*p == '>')
            {
                ++p;
                selfClosing = false;
                return Verdict::accepted;
            }

            if (*p == '/')
            {
                if (end - p < 2 || p[1] != '>')
                    return Verdict::malformed;

                p += 2;
                selfClosing = true;
                return Verdict::accepted;
            }

            const auto* nameStart = p;

            if (!readName())
                return Verdict::malformed;

            if (++attributes > ZRXmlChecker::maximumAttributes || ++attributesHere > ZRXmlChecker::maximumAttributesPerElement)
                return Verdict::tooManyAttributes;

            const auto [entry, isNew] = attributeNames.try_emplace (std::string_view (reinterpret_cast<const char*> (nameStart), (size_t) (p - nameStart)),
                                                                    elements);

            if (!isNew)
            {
                if (entry->second == elements)
                    return Verdict::repeatedAttribute;

                entry->second = elements;
            }

            if ((int) attributeNames.size() > ZRXmlChecker::maximumAttributeNames)
                return Verdict::tooManyAttributeNames;

            skipSpace();

            if (p == end || *p != '=')
                return Verdict::malformed;

            ++p;
            skipSpace();

            if (p == end || (*p != '"' && *p != '\''))
                return Verdict::malformed;

            if (auto v = readAttributeValue(); v != Verdict::accepted)
                return v;
        }
    }

    Verdict readEndTag()
    {
        p += 2;

        if (!readName())
            return Verdict::malformed;

        skipSpace();

        if (p == end || *p != '>')
            return Verdict::malformed;

        ++p;
        return Verdict::accepted;
    }

    Verdict countElement (int depth)
    {
        if (++elements > ZRXmlChecker::maximumElements)
            return Verdict::tooManyElements;

        return depth > ZRXmlChecker::maximumDepth ? Verdict::tooDeep : Verdict::accepted;
    }

    /** What the open elements have held so far, by depth. */
    struct Content
    {
        bool text = false, elements = false;
    };

    Content content[ZRXmlChecker::maximumDepth + 1];

    /** Text or a child element in the element open at depth; false when that
        element now holds both. */
    bool add (int depth, bool isText) noexcept
    {
        auto& c = content[depth];
        (isText ? c.text : c.elements) = true;
        return !(c.text && c.elements);
    }

    /** The outer element and everything inside it, the nesting kept as a count. */
    Verdict walkElements()
    {
        if (*p != '<')
            return Verdict::malformed;

        int depth = 0;

        for (;;)
        {
            if (p == end)
                return Verdict::malformed; // unclosed elements

            if (*p == '&')
            {
                auto isWhiteSpace = false;

                if (auto v = readReference (isWhiteSpace); v != Verdict::accepted)
                    return v;

                // The parser drops a run of text that is only white space,
                // references included.
                if (!isWhiteSpace && !add (depth, true))
                    return Verdict::mixedContent;

                continue;
            }

            if (*p != '<')
            {
                // White space between elements is dropped by the parser.
                if (!isSpace (*p) && !add (depth, true))
                    return Verdict::mixedContent;

                ++p;
                continue;
            }

            if (startsWith ("<!--"))
            {
                if (!skipPast (p + 4, "-->"))
                    return Verdict::malformed;
            }
            else if (startsWith ("<![CDATA["))
            {
                const auto* contentStart = p + 9;

                if (depth == 0 || !skipPast (contentStart, "]]>"))
                    return Verdict::malformed;

                // The parser keeps even an empty section as text; ZRFileReader
                // drops those of white space only where they stand beside
                // elements, so they count as nothing here.
                if (!isWhiteSpaceOnly (contentStart, p - 3) && !add (depth, true))
                    return Verdict::mixedContent;
            }
            else if (startsWith ("<!"))
                return Verdict::declaration;
            else if (startsWith ("<?"))
            {
                if (!skipPast (p + 2, "?>"))
                    return Verdict::malformed;
            }
            else if (startsWith ("</"))
            {
                if (depth == 0)
                    return Verdict::malformed;

                if (auto v = readEndTag(); v != Verdict::accepted)
                    return v;

                if (--depth == 0)
                    return Verdict::accepted;
            }
            else
            {
                if (auto v = countElement (depth + 1); v != Verdict::accepted)
                    return v;

                if (depth > 0 && !add (depth, false))
                    return Verdict::mixedContent;

                auto selfClosing = false;

                if (auto v = readStartTag (selfClosing); v != Verdict::accepted)
                    return v;

                if (!selfClosing)
                    content[++depth] = {};
                else if (depth == 0)
                    return Verdict::accepted;
            }

            // Only the outer element may start the walk; text before it is refused.
            if (depth == 0)
                return Verdict::malformed;
        }
    }
};
} // namespace

//==============================================================================
ZRXmlChecker::Verdict ZRXmlChecker::check (const char* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0)
        return Verdict::empty;

    if (numBytes > maximumBytes)
        return Verdict::tooLarge;

    const auto* text = reinterpret_cast<const unsigned char*> (data);

    if (auto v = checkEncoding (text, numBytes); v != Verdict::accepted)
        return v;

    return Walk (text, numBytes).run();
}

const char* ZRXmlChecker::describe (Verdict verdict)
{
    switch (verdict)
    {
        case Verdict::accepted:
            return "accepted";
        case Verdict::empty:
            return "empty";
        case Verdict::tooLarge:
            return "too large";
        case Verdict::notUtf8:
            return "not UTF-8";
        case Verdict::controlCharacter:
            return "control character";
        case Verdict::declaration:
            return "declaration";
        case Verdict::badReference:
            return "bad reference";
        case Verdict::tooDeep:
            return "too deep";
        case Verdict::tooManyElements:
            return "too many elements";
        case Verdict::tooManyAttributes:
            return "too many attributes";
        case Verdict::repeatedAttribute:
            return "repeated attribute";
        case Verdict::tooManyAttributeNames:
            return "too many attribute names";
        case Verdict::tooManyReferences:
            return "too many references";
        case Verdict::mixedContent:
            return "mixed content";
        case Verdict::malformed:
            return "malformed";
    }

    return "unknown";
}
