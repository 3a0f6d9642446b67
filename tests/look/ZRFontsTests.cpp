/*
 * Checks the embedded fonts at two levels: the metrics stored in the font files, and the fonts
 * that the ZRFonts accessors hand out. TrueTypeTables reads the raw bytes without going through
 * the framework's font code, so a replaced font file with other metrics fails here directly. The
 * parameterised test runs once for each embedded face, and the remaining tests check style,
 * height, kerning and independence of the returned fonts.
 */
#include <BinaryData.h>
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "look/ZRFonts.h"

namespace
{
/** Reads the big-endian tables of a TrueType file straight from its bytes. */
class TrueTypeTables
{
public:
    // Keeps a pointer into the embedded resource and owns nothing. An unknown name gives a null
    // pointer and a size of 0, which isValid reports.
    explicit TrueTypeTables (const char* resourceName)
    {
        int size = 0;
        data = reinterpret_cast<const uint8_t*> (BinaryData::getNamedResource (resourceName, size));
        length = (size_t) size;
    }

    // A TrueType file starts with a 12-byte header. The readers below do no bounds checks, so this
    // must hold before table is called.
    bool isValid() const { return data != nullptr && length > 12; }

    /** Offset of the table with that tag, or 0 when the file has none. */
    size_t table (const char* tag) const
    {
        const auto numTables = u16 (4);

        for (size_t i = 0; i < numTables; ++i)
        {
            // Each directory record takes 16 bytes after the header and holds the table's file
            // offset at byte 8. The third record starts at 44, so its offset is read from 52. No
            // table can start at 0, where the header is, which leaves 0 free to mean not found.
            const size_t record = 12 + 16 * i;

            if (std::memcmp (data + record, tag, 4) == 0)
                return u32 (record + 8);
        }

        return 0;
    }

    // Putting the value together byte by byte gives the same result on any host byte order: 0x03
    // 0xE8 becomes 1000.
    uint16_t u16 (size_t offset) const { return (uint16_t) ((data[offset] << 8) | data[offset + 1]); }
    // Reinterprets the 16 bits as two's complement, so 0xFF05 reads as -251.
    int16_t s16 (size_t offset) const { return (int16_t) u16 (offset); }
    // The upper half is widened to unsigned before the shift, as a set top bit would otherwise run
    // into the sign of an int.
    uint32_t u32 (size_t offset) const { return ((uint32_t) u16 (offset) << 16) | u16 (offset + 2); }

private:
    const uint8_t* data = nullptr;
    size_t length = 0;
};

class ZRFontMetricsTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P (ZRFontMetricsTest, EmbeddedFaceHasTheVerticalMetricsTheLayoutExpects)
{
    const TrueTypeTables font (GetParam());
    ASSERT_TRUE (font.isValid());

    const auto head = font.table ("head"), hhea = font.table ("hhea"), os2 = font.table ("OS/2");
    // Stops the test here, because an offset of 0 would make the checks below read the file header
    // as if it were the table.
    ASSERT_NE (head, 0u);
    ASSERT_NE (hhea, 0u);
    ASSERT_NE (os2, 0u);

    EXPECT_EQ (font.u16 (head + 18), 1000);  // units per em
    // The hhea and typographic values must agree, so that either set gives the same line height:
    // 968 + 251 + 0 = 1219 units, or 1.219 em.
    EXPECT_EQ (font.s16 (hhea + 4), 968);    // ascender
    EXPECT_EQ (font.s16 (hhea + 6), -251);   // descender
    EXPECT_EQ (font.s16 (hhea + 8), 0);      // line gap
    EXPECT_EQ (font.s16 (os2 + 68), 968);    // typographic ascender
    EXPECT_EQ (font.s16 (os2 + 70), -251);   // typographic descender
    EXPECT_EQ (font.s16 (os2 + 72), 0);      // typographic line gap
    EXPECT_EQ (font.u16 (os2 + 74), 1109);   // Windows ascent
    EXPECT_EQ (font.u16 (os2 + 76), 270);    // Windows descent
    EXPECT_NE (font.u16 (os2 + 62) & 0x80, 0); // use the typographic metrics
}

// The last argument builds the test names, which may hold only letters, digits and underscores. It
// cuts the resource name at its first underscore, so MontserratBold_ttf becomes MontserratBold.
INSTANTIATE_TEST_SUITE_P (EmbeddedFaces, ZRFontMetricsTest,
                          ::testing::Values ("MontserratBold_ttf", "MontserratItalic_ttf", "MontserratLight_ttf",
                                             "MontserratMedium_ttf", "MontserratMediumItalic_ttf",
                                             "MontserratRegular_ttf", "MontserratSemiBold_ttf",
                                             "MontserratSemiBoldItalic_ttf"),
                          [] (const auto& info) { return juce::String (info.param).upToFirstOccurrenceOf ("_", false, false).toStdString(); });

TEST (ZRFonts, EachWeightComesFromItsEmbeddedFace)
{
    const std::pair<juce::Font, const char*> cases[] = {
        { ZRFonts::bold (20.0f), "Bold" },
        { ZRFonts::semiBold (20.0f), "SemiBold" },
        { ZRFonts::medium (20.0f), "Medium" },
        { ZRFonts::regular (20.0f), "Regular" },
    };

    for (const auto& [font, style] : cases)
    {
        EXPECT_EQ (font.getTypefaceName(), "Montserrat") << style;
        EXPECT_EQ (font.getTypefaceStyle(), style);
    }

    // The faces really differ: heavier weights set the same text wider.
    const juce::String text ("LUMENFOLD 0123456789");
    // Height and kerning are the same on both sides, so only the face can change the width. One
    // fallback face for all weights would give equal widths and fail the strict comparison.
    EXPECT_GT (ZRFonts::bold (20.0f).getStringWidthFloat (text), ZRFonts::semiBold (20.0f).getStringWidthFloat (text));
    EXPECT_GT (ZRFonts::semiBold (20.0f).getStringWidthFloat (text), ZRFonts::regular (20.0f).getStringWidthFloat (text));
}

TEST (ZRFonts, AccessorGivesTheRequestedHeightAndATenthExtraKerning)
{
    const auto font = ZRFonts::regular (15.0f);
    EXPECT_FLOAT_EQ (font.getHeight(), 15.0f);
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.1f);

    const auto plain = ZRFonts::regular (15.0f, 0.0f);
    EXPECT_FLOAT_EQ (plain.getExtraKerningFactor(), 0.0f);
    // The kerning factor is a share of the font height, so 0.1 at height 15 adds about 1.5 pixels
    // per character.
    EXPECT_GT (font.getStringWidthFloat ("ABCDEF"), plain.getStringWidthFloat ("ABCDEF"));
}

TEST (ZRFonts, HandedOutFontsAreIndependentCopies)
{
    auto first = ZRFonts::semiBold (15.0f);
    const auto second = ZRFonts::semiBold (15.0f);

    // The change comes after second was taken, which shows whether the two share state. Third is
    // fetched afterwards to show that the accessor's own source has not changed either.
    first.setHeight (40.0f);
    first.setExtraKerningFactor (0.5f);

    EXPECT_FLOAT_EQ (second.getHeight(), 15.0f);
    EXPECT_FLOAT_EQ (second.getExtraKerningFactor(), 0.1f);

    const auto third = ZRFonts::semiBold (15.0f);
    EXPECT_FLOAT_EQ (third.getHeight(), 15.0f);
    EXPECT_FLOAT_EQ (third.getExtraKerningFactor(), 0.1f);
}
} // namespace
