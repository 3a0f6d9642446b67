#pragma once

#include <JuceHeader.h>

/** Version texts: the running version and the comparison of dotted versions
    used by the update check and by the loaders of older saved states. */
namespace ZRVersion
{
/** The version of this build, as published on the update server and written
    into saved states. */
inline constexpr const char* current = "1.3.1";

/** True when version a is greater than version b.

    Both texts are split at every "." (an empty text has no parts, "1..2" has
    three). Each part counts as its leading integer: blanks are skipped, a sign
    is taken, then the digits up to the first other character; a part without
    digits, or a missing one, counts as 0. The parts are compared from the
    left and the first difference decides; equal versions are not greater.
*/
bool isVersionGreater (const juce::String& a, const juce::String& b);

/** The leading integer of one part of a version text, as described above. */
juce::int64 getComponentValue (const juce::String& part);
} // namespace ZRVersion
