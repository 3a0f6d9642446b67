#include "shared/ZRVersion.h"

#include <gtest/gtest.h>

namespace
{
TEST (Version, GreaterComparesDottedComponentsFromTheLeft)
{
    const struct
    {
        const char* a;
        const char* b;
        bool greater;
    } cases[] = {
        // Published versions against the running 1.3.1.
        { "1.3.1", "1.3.1", false },
        { "1.3.10", "1.3.1", true },
        { "1.4", "1.3.1", true },
        { "2", "1.3.1", true },
        { "1.3.1.1", "1.3.1", true },
        { "1.3", "1.3.1", false },
        { "1.2.9", "1.3.1", false },
        { "v1.4", "1.3.1", false },
        { "", "1.3.1", false },
        // The loaders' comparisons with older saved states.
        { "1.3", "1.2.1", true },
        { "1.2.1.0", "1.2.1", false },
        { "", "1.2.1", false },
        { "1.10", "1.9", true },
        { "1.2.1", "1.2.1", false },
        { "", "", false },
        // Each component is its leading integer.
        { "1..2", "1.0.1", true },
        { " 2", "1.3.1", true },
        { "+2", "1.3.1", true },
        { "0", "-1", true },
        { "-1", "0", false },
        { "1.3.1-beta", "1.3.1", false },
        { "1.3.2rc1", "1.3.1", true },
        { "1.x.5", "1.0.4", true },
        { "99999999999999999999999", "1", true },
        { "1", "99999999999999999999999", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.a) + " > " + juce::String (c.b));
        // The 23-digit numbers fit no 64-bit integer, yet must still rank above 1 and not wrap
        // round to something smaller.
        EXPECT_EQ (ZRVersion::isVersionGreater (c.a, c.b), c.greater);
    }
}
} // namespace
