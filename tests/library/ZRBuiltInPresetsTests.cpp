/*
 * Follows the built-in presets from the generator to the committed files, into the embedded
 * resources and through a running engine. The first test compares generator and files or, in
 * update mode, rewrites the files; the second compares files and embedded text. Most later tests
 * read the embedded copy, so after a rewrite they see the old presets until the program is
 * rebuilt. The last tests check the factory list and the resource names.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <BinaryData.h>

#include "ZRPresetGenerator.h"
#include "core/ZRFileWriter.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "shared/ZRXmlReading.h"
#include "engine/ZRGlobal.h"
#include "library/ZRFactoryPresets.h"
#include "library/ZRPresetDocument.h"

#include <set>

// The built-in presets are written by ZRPresetGenerator and committed under
// resources/presets. Run with LUMENFOLD_UPDATE_PRESETS=1 to rewrite them, then
// review the difference and rebuild, as the program embeds the committed files.

namespace
{
// Expansion presets come first, then the factory ones. The last test compares this order with the
// embedded resource list index by index.
juce::StringArray allPresetNames()
{
    auto names = ZRPresetGenerator::expansionPresetNames();
    names.addArray (ZRPresetGenerator::factoryPresetNames());
    return names;
}

juce::String resourceNameOf (const juce::String& presetName)
{
    // Spaces and dots both become underscores, so "Three legs" ends up as "Three_legs_lumfold".
    return ZRPresetGenerator::fileNameFor (presetName).replaceCharacter (' ', '_').replaceCharacter ('.', '_');
}

juce::String embeddedText (const juce::String& presetName)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (resourceNameOf (presetName).toRawUTF8(), size);
    // An unknown resource gives an empty string, which then fails to parse, so callers of
    // embeddedDocument check for null first.
    return data == nullptr ? juce::String() : juce::String::fromUTF8 (data, size);
}

std::unique_ptr<juce::XmlElement> embeddedDocument (const juce::String& presetName)
{
    return juce::parseXML (embeddedText (presetName));
}
} // namespace

//==============================================================================
TEST (BuiltInPresets, RegeneratedPresetsEqualTheCommittedFiles)
{
    const auto update = juce::SystemStats::getEnvironmentVariable ("LUMENFOLD_UPDATE_PRESETS", {}) == "1";
    const juce::File folder (LUMENFOLD_PRESETS_DIR);

    for (const auto& name : allPresetNames())
    {
        const auto generated = ZRPresetGenerator::generate (name);
        const auto file = folder.getChildFile (ZRPresetGenerator::fileNameFor (name));

        if (update)
        {
            // Update mode writes and skips the comparison, so such a run says nothing about
            // whether the files were up to date.
            ASSERT_TRUE (ZRFileWriter::writeBlock (file, generated)) << file.getFullPathName();
            continue;
        }

        // Compares raw bytes, so a changed line end or a missing last newline counts as a
        // difference.
        juce::MemoryBlock committed;
        ASSERT_TRUE (file.loadFileAsData (committed)) << file.getFullPathName();
        EXPECT_TRUE (committed == generated) << name << " differs from its generator; run with LUMENFOLD_UPDATE_PRESETS=1";
    }
}

TEST (BuiltInPresets, TheProgramEmbedsTheCommittedFiles)
{
    const juce::File folder (LUMENFOLD_PRESETS_DIR);

    for (const auto& name : allPresetNames())
    {
        const auto committed = folder.getChildFile (ZRPresetGenerator::fileNameFor (name)).loadFileAsString();
        EXPECT_EQ (embeddedText (name), committed) << name << ": rebuild after rewriting the presets";
    }
}

TEST (BuiltInPresets, TheSameNameGivesTheSameBytesAndEveryNameItsOwnSetting)
{
    // Two separate calls must agree byte for byte, so the output may not depend on the time, on
    // chance or on an earlier call.
    EXPECT_TRUE (ZRPresetGenerator::generate ("Three legs") == ZRPresetGenerator::generate ("Three legs"));

    std::set<juce::String> settings;

    for (const auto& name : allPresetNames())
    {
        const auto document = embeddedDocument (name);
        ASSERT_NE (document, nullptr) << name;
        // Only the engine element is compared. The root element carries the preset's name, which
        // would make every text unique and hide two presets with the same setting.
        const auto* engine = ZRXmlReading::findChild (*document, "Lumenweave");
        ASSERT_NE (engine, nullptr) << name;
        settings.insert (engine->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()));
    }

    // A set keeps equal texts once, so a smaller size than the number of names means that two
    // presets share a setting.
    EXPECT_EQ (settings.size(), (size_t) allPresetNames().size()) << "two presets share one engine setting";
}

TEST (BuiltInPresets, EveryPresetCarriesItsNameTheAuthorAndAnOlderVersion)
{
    for (const auto& name : allPresetNames())
    {
        const auto text = embeddedText (name);
        ASSERT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<ZRPresetTag ")) << name;
        EXPECT_FALSE (text.containsChar ('\r')) << name << ": LF line ends only";

        const auto document = juce::parseXML (text);
        ASSERT_NE (document, nullptr) << name;
        EXPECT_EQ (document->getTagName(), ZRGlobal::presetXmlTag);
        // The position matters as well as the name: the version has to be the first attribute.
        EXPECT_EQ (document->getAttributeName (0), "plugin-version");
        EXPECT_EQ (document->getStringAttribute ("name"), name);
        EXPECT_EQ (document->getStringAttribute ("author"), "Brannock");
        EXPECT_EQ (document->getStringAttribute ("favorite"), "0");
        EXPECT_EQ (document->getStringAttribute ("isPatternLoaded"), "0");

        const auto version = document->getStringAttribute ("plugin-version");
        // The two calls swap their arguments and so bound the version from both sides, by 0.7.5
        // below and 0.8.1 above.
        EXPECT_FALSE (ZRManager::isVersionGreater ("0.7.5", version)) << name << " " << version;
        EXPECT_FALSE (ZRManager::isVersionGreater (version, "0.8.1")) << name << " " << version;
    }
}

TEST (BuiltInPresets, EveryPresetLoadsIntoAFreshEngineWhoseStateSavesBackUnchanged)
{
    for (const auto& name : allPresetNames())
    {
        const auto original = embeddedDocument (name);
        ASSERT_NE (original, nullptr) << name;

        // Each preset gets its own manager, so a value that a preset fails to set cannot be filled
        // in by the one loaded before it. The playhead is declared first and therefore outlives
        // the manager built with it.
        ZRPlayhead playhead;
        ZRManager manager (nullptr, playhead);
        ASSERT_TRUE (manager.loadStateFromXml (original.get(), true)) << name;

        auto saved = ZRPresetDocument::create (manager, name, "Brannock", false);
        // Takes over the original's version so that this attribute cannot make the two documents
        // differ.
        saved->setAttribute ("plugin-version", original->getStringAttribute ("plugin-version"));
        manager.stopBackgroundWork();

        // Splitting into lines lets a failure name the first line that differs instead of printing
        // two whole documents.
        const auto savedLines = juce::StringArray::fromLines (saved->toString());
        const auto originalLines = juce::StringArray::fromLines (original->toString());
        ASSERT_EQ (savedLines.size(), originalLines.size()) << name;

        for (int i = 0; i < savedLines.size(); ++i)
            ASSERT_EQ (savedLines[i], originalLines[i]) << name << ", line " << i + 1;
    }
}

TEST (BuiltInPresets, TheFactoryListNamesNineteenEmbeddedPresetsInItsOwnOrder)
{
    juce::StringArray names;

    for (const auto& entry : ZRFactoryPresets::factoryPresets)
    {
        int size = 0;
        // This call also fills size, which the next check compares with the size in the list, so
        // it has to come first.
        EXPECT_NE (BinaryData::getNamedResource (entry.resourceName, size), nullptr) << entry.resourceName;
        EXPECT_EQ (entry.size, size) << entry.resourceName;
        EXPECT_GT (entry.size, 0) << entry.resourceName;
        names.add (ZRFactoryPresets::presetNameOf (entry.resourceName));
    }

    // The joined text checks names, number and order at once. The order is the list's own:
    // Fantasy, Happy and Up follow after Wait me in the forest.
    EXPECT_EQ (names.joinIntoString ("|"),
               "Alert|Bermudas|Charm|Circus|Down|Earth|Focus|Hansel|Kioto|ZRNotes|Pedal|Quake|Seashell"
               "|Star|Three legs|Wait me in the forest|Fantasy|Happy|Up");

    // Sorts both sides, as only the set of names has to agree with the generator here; the list's
    // order was checked above.
    auto sortedFactory = names;
    sortedFactory.sort (false);
    auto generated = ZRPresetGenerator::factoryPresetNames();
    generated.sort (false);
    EXPECT_EQ (sortedFactory, generated) << "the generator writes every factory preset";
}

TEST (BuiltInPresets, ResourceNamesComeOutOfTheFileNames)
{
    // The two functions undo each other for such names: one turns spaces into underscores, the
    // other drops the ending and brings the spaces back.
    EXPECT_EQ (resourceNameOf ("Three legs"), "Three_legs_lumfold");
    EXPECT_EQ (ZRFactoryPresets::presetNameOf ("Three_legs_lumfold"), "Three legs");
    EXPECT_EQ (ZRFactoryPresets::presetNameOf ("Wait_me_in_the_forest_lumfold"), "Wait me in the forest");
    EXPECT_EQ (ZRFactoryPresets::presetNameOf ("ZRNotes_lumfold"), "ZRNotes");

    // The resource list keeps the expansion presets first, then the factory ones.
    const auto names = allPresetNames();

    // Compares by index, so a resource embedded ahead of the presets would shift them all and fail
    // here, while resources after them do not matter.
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ (juce::String (BinaryData::namedResourceList[i]), resourceNameOf (names[i])) << i;
}
