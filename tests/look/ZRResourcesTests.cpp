/*
 * Checks the resources compiled into the program: which names the list holds, in what order, and
 * what the lookup by name returns for each. The names are copied out of the generated list and
 * compared with the two expected lists here, 79 preset names followed by 145 others. Each name is
 * then passed to the lookup, whose pointer and size give access to the bytes. A build without
 * presets skips the comparison of the full list, while the remaining tests work on whatever names
 * are embedded.
 */
#include <BinaryData.h>
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
/** The built-in presets, in the order the resource list keeps them: the 60
    expansion presets, then the 19 factory presets. */
const std::vector<std::string> presetNames {
    "Aether_Arpeggios_lumfold", "Arcane_Whispers_lumfold", "Astral_Voyage_lumfold", "Aurora_Flow_lumfold",
    "Breeze_lumfold", "Brilliant_Vistas_lumfold", "Cascade_lumfold", "Celestial_Symphony_lumfold",
    "Cosmic_Odyssey_lumfold", "Cosmic_Rhythms_lumfold", "Crystal_Cascade_lumfold", "Dream_Weaver_lumfold",
    "Echoes_lumfold", "Echoing_Horizons_lumfold", "Eclipsed_Radiance_lumfold", "Enchanted_Rhythms_lumfold",
    "Enchanted_Whispers_lumfold", "Eternal_Vortex_lumfold", "Ethereal_Vibe_lumfold",
    "Frosted_Chimes_lumfold", "Galactic_Harmony_lumfold", "Galactic_Pulse_lumfold", "Glow_lumfold",
    "Glowing_Reverberations_lumfold", "Golden_Spirals_lumfold", "Harmonic_Vortex_lumfold", "Helios_lumfold",
    "Infinity_Harmonies_lumfold", "Luminous_Journey_lumfold", "Moonlit_Echoes_lumfold",
    "Mystic_Radiance_lumfold", "Mystic_Twilight_lumfold", "Nebula_Drift_lumfold", "Nebula_Harmony_lumfold",
    "Opal_Melodies_lumfold", "Opalescent_Flow_lumfold", "Prismatic_Pulse_lumfold", "Prismatic_Waves_lumfold",
    "Quantum_Leap_lumfold", "Radiant_Spiral_lumfold", "Resonant_Grottos_lumfold", "Serenity_Ripple_lumfold",
    "Shimmering_Dreams_lumfold", "Shining_Harmonics_lumfold", "Silver_Streams_lumfold",
    "Solar_Flare_lumfold", "Sonic_Tides_lumfold", "Sorcerous_Whispers_lumfold", "Spectral_Flow_lumfold",
    "Starlit_Path_lumfold", "Stellar_Current_lumfold", "Stellar_Tune_lumfold", "Sunlit_lumfold",
    "Sunrise_Sparkle_lumfold", "Transcendent_Echoes_lumfold", "Twilight_Shimmer_lumfold",
    "Velvet_Arpeggios_lumfold", "Vibrant_Echoes_lumfold", "Whispering_Nebula_lumfold",
    "Zenith_Glide_lumfold", "Alert_lumfold", "Bermudas_lumfold", "Charm_lumfold", "Circus_lumfold",
    "Down_lumfold", "Earth_lumfold", "Fantasy_lumfold", "Focus_lumfold", "Hansel_lumfold", "Happy_lumfold",
    "Kioto_lumfold", "ZRNotes_lumfold", "Pedal_lumfold", "Quake_lumfold", "Seashell_lumfold", "Star_lumfold",
    "Three_legs_lumfold", "Up_lumfold", "Wait_me_in_the_forest_lumfold",
};

/** Everything else: sounds, application icons, the typeface note and faces,
    then the vector icons, in the order the resource list keeps them. */
const std::vector<std::string> otherNames {
    "Acustic_Guitar_C3_wav", "Glass_C3_wav", "kalimba_C3_wav", "Piano_C3_wav", "Marimba_C3_wav",
    "Icon256_png", "Icon1024_png", "fonts_note_rtf", "MontserratBold_ttf", "MontserratItalic_ttf",
    "MontserratLight_ttf", "MontserratMedium_ttf", "MontserratMediumItalic_ttf", "MontserratRegular_ttf",
    "MontserratSemiBold_ttf", "MontserratSemiBoldItalic_ttf", "LF_Logo_withtext_svg", "LF_Icon_Black_svg",
    "Vellis_Full_Black_svg", "arrow_down_svg", "arrow_left_svg", "arrow_left_white_svg", "arrow_right_svg",
    "arrow_right_white_svg", "arrow_up_svg", "ascending_svg", "bypass_svg", "bypass_on_svg", "close_svg",
    "contact_svg", "delete_svg", "descending_svg", "dice_svg", "dice_included_svg", "dice_param_svg",
    "drag_svg", "edit_svg", "export_svg", "export_midi_svg", "faq_svg", "fav_svg", "force_screen_size_svg",
    "grid_svg", "import_svg", "input_svg", "keyboard_svg", "link_svg", "link_transport_svg", "magnify_svg",
    "metro_svg", "mod_random_svg", "pause_svg", "pin_svg", "pin_panel_svg", "play_svg", "point_active_svg",
    "point_inactive_svg", "points_switch_svg", "randomTrigger_svg", "reset_svg", "retrigger_svg",
    "reverse_svg", "screen_svg", "screen_white_svg", "selection_clear_svg", "sound_glass_svg",
    "sound_guitar_svg", "sound_kalimba_svg", "sound_piano_svg", "sound_speaker_off_svg",
    "sound_speaker_on_svg", "sound_xylophone_svg", "trash_svg", "video_svg", "viewer_svg",
    "viewer_white_svg", "web_svg", "window_svg", "zoom_in_svg", "zoom_out_svg", "sound_off_svg",
    "sound_on_svg", "arrow_down_black_off_svg", "arrow_down_black_on_svg", "arrow_down_off_svg",
    "arrow_down_on_svg", "arrow_left_off_svg", "arrow_left_on_svg", "arrow_right_off_svg",
    "arrow_right_on_svg", "arrow_up_black_off_svg", "arrow_up_black_on_svg", "arrow_up_off_svg",
    "arrow_up_on_svg", "Vellis_Logo_Green_svg", "dice_black_off_svg", "dice_black_on_svg",
    "dice_included_on_svg", "dice_off_svg", "dice_on_svg", "dice_stroke_black_off_svg",
    "dice_stroke_black_on_svg", "dice_stroke_green_on_svg", "folder_close_svg", "folder_open_svg",
    "freeze_on_svg", "LF_Black_svg", "LF_Green_svg", "LF_Logo_Title_Black_svg", "LF_White_svg",
    "input_on_svg", "magnify_svg2", "menu_off_svg", "menu_on_svg", "mute_off_svg", "mute_on_svg",
    "note_circular_svg", "note_on_svg", "paint_svg", "paint_on_svg", "pencil_off_svg", "power_off_svg",
    "power_on_svg", "redo_off_svg", "redo_on_svg", "reset_off_svg", "reset_on_svg", "reset_sample_off_svg",
    "reset_sample_on_svg", "retrigger_off_svg", "retrigger_on_svg", "samplers_wave_off_svg", "save_off_svg",
    "save_on_svg", "setting_off_svg", "setting_on_svg", "sound_drums_on_svg", "sound_glass_on_svg",
    "sound_guitar_on_svg", "sound_kalimba_on_svg", "sound_piano_on_svg", "sound_xylopohne_on_svg",
    "spiral_on_svg", "undo_off_svg", "undo_on_svg",
};

// Copies the C strings of the generated list into owned strings, so that vectors compare by
// content and not by pointer. Every call builds a new vector.
std::vector<std::string> embeddedNames()
{
    // Two pointers to C strings do not convert to std::string, so the braces pick the
    // iterator-range constructor and not a list of two elements. The second pointer is one past
    // the last entry.
    return { BinaryData::namedResourceList, BinaryData::namedResourceList + BinaryData::namedResourceListSize };
}

// Looks at name endings alone: a single name ending in "_lumfold" is enough to count as a build
// with presets.
bool presetsEmbedded()
{
    for (const auto& name : embeddedNames())
        if (juce::String (name).endsWith ("_lumfold"))
            return true;

    return false;
}

/** The lookup's hash, recomputed: hash * 31 + byte over signed bytes, wrapping at 32 bits. */
uint32_t nameHash (const std::string& name)
{
    uint32_t hash = 0;

    // For "ab" this gives 97 * 31 + 98 = 3105. The cast to signed char makes the result the same
    // whether plain char is signed or not: a byte of 0xff adds -1, which wraps to 0xffffffff.
    for (const char c : name)
        hash = hash * 31u + (uint32_t) (int32_t) (signed char) c;

    return hash;
}

TEST (ZRResources, ListHoldsTheTwoHundredTwentyFourNamesInOrder)
{
    // The skip leaves the test at once, so a list without presets is not measured against 224
    // names. The next test compares just the end of the list and runs in both kinds of build.
    if (! presetsEmbedded())
        GTEST_SKIP() << "this build embeds no presets yet; the other names are checked below";

    auto expected = presetNames;
    expected.insert (expected.end(), otherNames.begin(), otherNames.end());

    // 79 + 145 = 224. This checks the expected lists above before the generated one, so a name
    // lost from them while editing is reported as such.
    ASSERT_EQ (expected.size(), 224u);
    EXPECT_EQ (BinaryData::namedResourceListSize, 224);
    EXPECT_EQ (embeddedNames(), expected);
}

// Compares from the end of the list backwards, which makes it independent of how many presets come
// first.
TEST (ZRResources, ListEndsWithTheSoundsFontsAndIconsInOrder)
{
    const auto names = embeddedNames();
    ASSERT_EQ (otherNames.size(), 145u);
    // Must come before the iterator arithmetic below: with fewer than 145 names, end() - 145 would
    // point before the start of the vector, which is undefined.
    ASSERT_GE (names.size(), otherNames.size());

    // With all 224 names the tail starts at index 79. The size is cast to a signed type because it
    // is used as an iterator distance.
    const std::vector<std::string> tail (names.end() - (long) otherNames.size(), names.end());
    EXPECT_EQ (tail, otherNames);
}

// Expectations inside the loop do not stop the test, so one run reports every name that fails.
TEST (ZRResources, EveryNameIsFoundWithItsOwnBytesAndADistinctHash)
{
    std::set<uint32_t> hashes;
    std::set<const char*> blocks;

    for (const auto& name : embeddedNames())
    {
        // Starts at -1, a value the check for a positive size rejects, so a lookup that leaves the
        // size untouched is noticed.
        int size = -1;
        const auto* data = BinaryData::getNamedResource (name.c_str(), size);
        EXPECT_NE (data, nullptr) << name;
        EXPECT_GT (size, 0) << name;
        blocks.insert (data);
        hashes.insert (nameHash (name));
    }

    // A set drops duplicates, so its size equals the number of names exactly when no two share an
    // entry. Two equal hashes would make the count one too small, as would two names leading to
    // the same block.
    EXPECT_EQ (hashes.size(), embeddedNames().size());
    EXPECT_EQ (blocks.size(), embeddedNames().size());
}

TEST (ZRResources, LookupHashesTheNameTheDocumentedWay)
{
    // A fixed number pins nameHash itself, so that the check for distinct hashes above rests on a
    // known calculation.
    EXPECT_EQ (nameHash ("import_svg"), 2125596362u);

    int size = 0;
    const auto* data = BinaryData::getNamedResource ("import_svg", size);
    // Stops here on a null pointer, since the next line reads the data.
    ASSERT_NE (data, nullptr);
    EXPECT_TRUE (juce::String::fromUTF8 (data, size).startsWith ("<svg"));
}

// A failed lookup has two visible results, a null pointer and a size of 0, and both are checked
// for each name.
TEST (ZRResources, NullEmptyAndImageNamesFindNothing)
{
    // The last three are near misses of real names: a bare prefix of "import_svg", the same name
    // in another case, and "Piano_C3_wav" without its ending. The cast on nullptr gives all the
    // elements one type, which the braced list needs.
    for (const char* name : { (const char*) nullptr, "", "import", "import_SVG", "Piano_C3" })
    {
        // A starting value other than 0 shows that the lookup itself resets the size.
        int size = 123;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr) << (name != nullptr ? name : "null");
        EXPECT_EQ (size, 0) << (name != nullptr ? name : "null");
    }
}

TEST (ZRResources, TextResourcesKeepUnixLineEnds)
{
    for (const auto& name : embeddedNames())
    {
        const juce::String n (name);

        // "_svg2" is listed separately because "magnify_svg2" does not end in "_svg". Sounds, PNG
        // images and typefaces are passed over: they are binary, and a byte equal to '\r' is
        // ordinary data there.
        if (! (n.endsWith ("_svg") || n.endsWith ("_svg2") || n.endsWith ("_rtf") || n.endsWith ("_lumfold")))
            continue;

        int size = 0;
        const auto* data = BinaryData::getNamedResource (name.c_str(), size);
        ASSERT_NE (data, nullptr) << name;
        // Building the string with an explicit size searches the whole resource, even past a zero
        // byte.
        EXPECT_EQ (std::string (data, (size_t) size).find ('\r'), std::string::npos) << name;
    }
}
} // namespace
