/*
 * Checks that the on-screen keyboard mirrors the scale held by the model, and that clicks on its
 * keys edit that scale. The shared fixture owns an engine and a keyboard built on the engine's
 * manager. State runs both ways: the tests set scale and root on the model and read the lit keys
 * back, or click a key and read the model's custom scale. Keys are named by pitch class, 0 for C
 * up to 11 for B. Further tests cover the layout, the painting, the colours and undo.
 */
#include "editor/ZRScaleKeyboard.h"

#include "TestHelpers.h"
#include "core/ZRActionManager.h"
#include "look/ZRColours.h"
#include "support/EditorEngine.h"
#include "support/MouseDriver.h"
#include "support/Painting.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace
{
using namespace lumenfold::test;

struct Keyboard
{
    Keyboard()
    {
        keyboard = std::make_unique<ZRScaleKeyboard> (engine.manager);
        keyboard->setBounds (0, 0, 350, 100);
    }

    // Looks a scale up by name, so the tests don't depend on its position in the list. An unknown
    // name marks the test as failed but lets it run on with the first scale.
    int placeOf (const juce::String& name)
    {
        const auto& scales = model.getMidiScales().scales;

        for (int i = 0; i < scales.size(); ++i)
            if (scales[i].name == name)
                return i;

        ADD_FAILURE() << "no scale " << name;
        return 0;
    }

    /** The key of a pitch class, white or black. */
    ZRScaleKeyboard::ZRKeyBotton& key (int pitchClass)
    {
        for (auto* keys : {&keyboard->whiteKeys, &keyboard->blackKeys})
            for (auto& k : *keys)
                if (k->interval == pitchClass)
                    return *k;

        // There is no key to return a reference to, so the test ends here with an exception.
        throw std::logic_error ("no key");
    }

    std::set<int> litKeys()
    {
        std::set<int> lit;

        // The toggle state of a key is what counts as lit, and white and black keys go into one
        // set, so the tests can ignore which row a note sits in.
        for (auto* keys : {&keyboard->whiteKeys, &keyboard->blackKeys})
            for (auto& k : *keys)
                if (k->getToggleState())
                    lit.insert (k->interval);

        return lit;
    }

    std::set<int> customIntervals()
    {
        // The custom scale is expected at the end of the model's list. Copying its intervals into
        // a set drops their order, so they compare directly with the lit keys.
        const auto& intervals = model.getMidiScales().scales.getLast().intervals;
        return {intervals.begin(), intervals.end()};
    }

    // The engine must stay declared first: the two references below bind to parts of it, and the
    // keyboard, declared last, is destroyed before the engine it was built on.
    EditorEngine engine;
    ZRLumenfoldModel& model = engine.model;
    ZRActionManager& actions = engine.manager.getActionManager();
    std::unique_ptr<ZRScaleKeyboard> keyboard;
};

//==============================================================================
TEST (ScaleKeyboard, KeysOfA350By100Keyboard)
{
    Keyboard k;
    const int whiteIntervals[] = {0, 2, 4, 5, 7, 9, 11};
    const int blackIntervals[] = {1, 3, 6, 8, 10};
    // Each black key is 30 wide and centred on the border between two white keys. The first border
    // is at 50, so the key starts at 50 - 15 = 35; there is none at the border at 150, between E
    // and F.
    const int blackLefts[] = {35, 85, 185, 235, 285};

    ASSERT_EQ (k.keyboard->whiteKeys.size(), 7u);
    ASSERT_EQ (k.keyboard->blackKeys.size(), 5u);

    for (int j = 0; j < 7; ++j)
    {
        const auto& key = *k.keyboard->whiteKeys[(size_t) j];
        EXPECT_EQ (key.getBounds(), juce::Rectangle<int> (50 * j, 0, 50, 100)) << j;
        EXPECT_EQ (key.interval, whiteIntervals[j]);
        EXPECT_FALSE (key.isBlack);
    }

    for (int b = 0; b < 5; ++b)
    {
        const auto& key = *k.keyboard->blackKeys[(size_t) b];
        EXPECT_EQ (key.getBounds(), juce::Rectangle<int> (blackLefts[b], 0, 30, 60)) << b;
        EXPECT_EQ (key.interval, blackIntervals[b]);
        EXPECT_TRUE (key.isBlack);
    }

    // Black keys lie above the white ones.
    EXPECT_GT (k.keyboard->getIndexOfChildComponent (k.keyboard->blackKeys[0].get()),
               k.keyboard->getIndexOfChildComponent (k.keyboard->whiteKeys[6].get()));
}

// A lit key is (interval + root) modulo 12. Major on D adds 2 to 0, 2, 4, 5, 7, 9, 11, and the
// last one, 13, wraps to 1, the C#. Chromatic holds every pitch class, so its root makes no
// difference.
TEST (ScaleKeyboard, LitKeysAreTheScaleLaidOnTheRootNote)
{
    struct Case
    {
        const char* scale;
        int root;
        std::set<int> lit;
    };

    const Case cases[] = {
        {"Major", 2, {2, 4, 6, 7, 9, 11, 1}}, // D E F# G A B C#
        {"Major", 0, {0, 2, 4, 5, 7, 9, 11}},
        {"Chromatic", 7, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scale + juce::String (" ") + juce::String (c.root));
        // A new keyboard for each case keeps the scale and root of the previous one out.
        Keyboard k;
        k.model.setScale (k.placeOf (c.scale), false);
        k.model.setRootNote (c.root, false);
        EXPECT_EQ (k.litKeys(), c.lit);
    }
}

TEST (ScaleKeyboard, TheCustomScaleIsShownUntransposed)
{
    Keyboard k;
    k.model.setScale (k.placeOf ("Major"), false);
    k.model.setRootNote (5, false);

    // Turning Major on F into the custom scale writes its notes above C.
    k.model.setCustomScaleIntervals (0, true);
    ASSERT_EQ (k.model.getMidiScales().getScaleSelected().name, "Custom");
    const auto custom = k.customIntervals();
    EXPECT_EQ (k.litKeys(), custom);

    // The root moves from 5 to 9 while the lit keys stay put: the custom intervals are used as
    // pitch classes and the root isn't added to them.
    k.model.setRootNote (9, false);
    EXPECT_EQ (k.litKeys(), custom);
}

TEST (ScaleKeyboard, ClickingALitKeyOfABuiltInScaleGivesCustomWithoutItAsOneUndoStep)
{
    Keyboard k;
    const auto major = k.placeOf ("Major");
    k.model.setScale (major, false);
    k.model.setRootNote (2, false);

    click (k.key (2)); // D

    // The custom scale stores the pitch classes themselves, not distances from the root. After D
    // is taken out of D major, F# is stored as 6, although it lies only 4 above D.
    const std::set<int> expected{4, 6, 7, 9, 11, 1};
    EXPECT_EQ (k.model.getMidiScales().getScaleSelected().name, "Custom");
    EXPECT_EQ (k.customIntervals(), expected);
    EXPECT_EQ (k.litKeys(), expected);

    // A single undo has to bring back the scale, the root and the former content of the custom
    // scale. The queue is drained so that pending messages are handled before the checks.
    k.actions.undo();
    drainMessageQueue (20);

    EXPECT_EQ (k.model.getScale(), major);
    EXPECT_EQ (k.model.getRootNote(), 2);
    EXPECT_EQ (k.litKeys(), (std::set<int>{2, 4, 6, 7, 9, 11, 1}));
    // Before the click the custom scale held all twelve notes, so undo must refill it and not just
    // select Major again.
    EXPECT_EQ (k.customIntervals().size(), 12u);
}

TEST (ScaleKeyboard, ClickingAnUnlitKeyAddsIt)
{
    Keyboard k;
    k.model.setScale (k.placeOf ("Major"), false);
    k.model.setRootNote (0, false);

    click (k.key (3)); // D#

    EXPECT_EQ (k.litKeys(), (std::set<int>{0, 2, 3, 4, 5, 7, 9, 11}));
    EXPECT_EQ (k.customIntervals(), k.litKeys());
}

TEST (ScaleKeyboard, TheLastLitKeyOfTheCustomScaleStaysLit)
{
    Keyboard k;
    k.model.setScale (k.placeOf ("Custom"), false);

    // The custom scale starts with all twelve notes, so each of these eleven clicks removes one
    // and only B, pitch class 11, is left.
    for (int pitchClass = 0; pitchClass < 11; ++pitchClass)
        click (k.key (pitchClass));

    ASSERT_EQ (k.litKeys(), std::set<int>{11});

    // This click would empty the scale. It's refused, and both the display and the stored
    // intervals keep the 11.
    click (k.key (11));
    EXPECT_EQ (k.litKeys(), std::set<int>{11});
    EXPECT_EQ (k.customIntervals(), std::set<int>{11});
}

TEST (ScaleKeyboard, ClickingAKeyOfChromaticLeavesCustomWithoutIt)
{
    Keyboard k;
    k.model.setScale (k.placeOf ("Chromatic"), false);
    click (k.key (5));
    EXPECT_EQ (k.litKeys().count (5), 0u);
    EXPECT_EQ (k.model.getMidiScales().getScaleSelected().name, "Custom");
}

TEST (ScaleKeyboard, LitKeysAreDrawnBrighterAtTheirFoot)
{
    Keyboard k;
    k.model.setScale (k.placeOf ("Major"), false);
    k.model.setRootNote (0, false);
    const auto image = paintFrame (*k.keyboard);
    keepSnapshot (image, "scale_keyboard");

    // C (lit) and C# (unlit, black) and D (lit) and D# (unlit): compare near the feet.
    const auto litWhite = image.getPixelAt (25, 95), unlitBlackFoot = image.getPixelAt (50, 55);
    // The point (25, 95) is in the middle of the C key and below the black keys, which end at y =
    // 60. The point (50, 55) is inside C#, which spans x = 35 to 64.
    EXPECT_GT (litWhite.getGreen(), unlitBlackFoot.getGreen());

    // A lit white key's foot: main blended towards the background by 0.3.
    const auto expectedFoot = ZRColours::mainColour.interpolatedWith (ZRColours::background, 0.3f);
    EXPECT_NEAR (litWhite.getGreen(), expectedFoot.getGreen(), 12);

    // D major holds C# (1) but not C (0), so the same pixel must now be darker than in the first
    // picture.
    k.model.setRootNote (2, false); // D major: C off now
    const auto shifted = paintFrame (*k.keyboard);
    EXPECT_LT (shifted.getPixelAt (25, 95).getGreen(), litWhite.getGreen());
}

TEST (ScaleKeyboard, ColoursReachEveryKey)
{
    Keyboard k;
    k.keyboard->setColours (juce::Colour (0xff112233), juce::Colour (0xffaabbcc));

    for (auto* keys : {&k.keyboard->whiteKeys, &k.keyboard->blackKeys})
        for (auto& key : *keys)
        {
            EXPECT_EQ (key->backgroundColour, juce::Colour (0xff112233));
            EXPECT_EQ (key->mainColour, juce::Colour (0xffaabbcc));
        }

    // The corner pixel belongs to the C key alone, since the first black key begins further right,
    // and it shows the plain background colour at the top of the key.
    EXPECT_EQ (paintFrame (*k.keyboard).getPixelAt (0, 0), juce::Colour (0xff112233));
}
} // namespace
