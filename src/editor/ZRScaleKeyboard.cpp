/*
 * Draws a piano keyboard and ties its keys to the model's selected scale in both directions. A
 * click goes from the key through buttonClicked to the model, wrapped as one action. The way back
 * is separate: the model's scale and root callbacks run updateNotes, which sets each key's toggle
 * state silently, so showing a scale never edits it. White and black keys live in two vectors
 * filled octave by octave, and resized relies on that order to find a key by index. The keys are
 * built before the keyboard registers with the model, and it unregisters before they are
 * destroyed.
 */
#include "ZRScaleKeyboard.h"

#include "core/ZRActionManager.h"
#include "core/ZRManager.h"

namespace
{
// Semitones above C of the seven white keys, from C to B. The position in this array is also the
// key's column in resized.
constexpr int whiteIntervals[] = {0, 2, 4, 5, 7, 9, 11};
// Semitones of the five black keys. Entry k belongs to entry k of blackKeyPositions, so the two
// arrays must keep the same order and length.
constexpr int blackIntervals[] = {1, 3, 6, 8, 10};

/** Left edge of each black key, in white-key widths from the octave's start. */
constexpr float blackKeyPositions[] = {0.5f, 1.5f, 3.5f, 4.5f, 5.5f};
} // namespace

//==============================================================================
ZRScaleKeyboard::ZRKeyBotton::ZRKeyBotton (bool isBlackKey, int keyInterval, juce::Colour background, juce::Colour main)
    : juce::Button (juce::String()), isBlack (isBlackKey), interval (keyInterval), backgroundColour (background), mainColour (main)
{
    // An opaque component promises to cover its whole area, and JUCE then skips painting what lies
    // behind it. The full fill at the start of paintButton keeps that promise.
    setOpaque (true);
    // JUCE flips the toggle state before it calls the click listeners, so buttonClicked already
    // reads the state the user asked for.
    setClickingTogglesState (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

// Paints the key from its toggle state and its own two colours. Hover and press are ignored, so
// the face changes only with the scale or the colours.
void ZRScaleKeyboard::ZRKeyBotton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    // Fills the corners that the rounded shape leaves uncovered, which an opaque component must
    // not leave unpainted.
    g.fillAll (backgroundColour);

    // The proportion is the share of the background: at 1.0 a black key starts as pure background,
    // at 0.9 a white key starts with a tenth of the main colour.
    const auto top = mainColour.interpolatedWith (backgroundColour, isBlack ? 1.0f : 0.9f);
    // The lower end carries the lit state: a lit key ends with 70 % of the main colour, an unlit
    // one with 30 %.
    const auto bottom = mainColour.interpolatedWith (backgroundColour, getToggleState() ? 0.3f : 0.7f);
    g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, bottom, 0.0f, h, false));

    // Only the keys at the octave's two ends round their bottom corners.
    const auto corner = 0.11f * w;
    // Reduced to one octave so that the test for the end keys would also hold for intervals of 12
    // and more: 12 gives 0 and 23 gives 11.
    const auto pitchClass = interval % 12;
    juce::Path shape;
    shape.addRoundedRectangle (0.0f, 0.0f, w, h, corner, corner, true, true, pitchClass == 0, pitchClass == 11);

    g.fillPath (shape);
    // The outline is in the background colour, so it reads as a gap between neighbouring keys.
    g.setColour (backgroundColour);
    g.strokePath (shape, juce::PathStrokeType (1.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

//==============================================================================
ZRScaleKeyboard::ZRScaleKeyboard (ZRManager& owner)
    : manager (owner)
{
    // Holds because paint fills the whole area, including any part that no key covers.
    setOpaque (true);
    whiteKeys.reserve ((size_t) (7 * numOctaves));
    blackKeys.reserve ((size_t) (5 * numOctaves));

    for (int octave = 0; octave < numOctaves; ++octave)
        for (const auto interval : whiteIntervals)
            whiteKeys.push_back (makeKey (false, interval + 12 * octave));

    // Added after the white keys, so they lie above them.
    for (int octave = 0; octave < numOctaves; ++octave)
        for (const auto interval : blackIntervals)
            blackKeys.push_back (makeKey (true, interval + 12 * octave));

    // Shows the current scale at once, since the callbacks only report later changes. It walks the
    // key vectors, so it comes after both are filled.
    updateNotes();
    manager.getModel().listeners.add (this);
}

ZRScaleKeyboard::~ZRScaleKeyboard()
{
    // Runs before the members are destroyed, so no model callback can reach updateNotes once the
    // keys are gone.
    manager.getModel().listeners.remove (this);
}

// Creates a key, listens to it and shows it as a child. The caller must keep the returned pointer,
// because adding a child in JUCE does not pass ownership. The order of calls sets the stacking
// order of the keys.
std::unique_ptr<ZRScaleKeyboard::ZRKeyBotton> ZRScaleKeyboard::makeKey (bool isBlack, int interval)
{
    auto key = std::make_unique<ZRKeyBotton> (isBlack, interval, ZRColours::background, ZRColours::mainColour);
    key->addListener (this);
    addAndMakeVisible (*key);
    return key;
}

//==============================================================================
void ZRScaleKeyboard::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void ZRScaleKeyboard::resized()
{
    const auto h = getHeight();
    // Kept fractional, so the rounding error does not add up from key to key.
    const auto keyWidth = (float) getWidth() / (float) (7 * numOctaves);

    for (int octave = 0; octave < numOctaves; ++octave)
    {
        for (int j = 0; j < 7; ++j)
        {
            const auto x0 = (float) j * keyWidth + (float) (octave * 7) * keyWidth;
            // Both edges are rounded on their own and the width is their difference, so a key ends
            // where the next begins. At a width of 100, a key is about 14.29 wide: key 0 covers 0
            // to 14 and key 1 covers 14 to 29, with no gap between them.
            const auto left = juce::roundToInt (x0);
            whiteKeys[(size_t) (7 * octave + j)]->setBounds (left, 0, juce::roundToInt (x0 + keyWidth) - left, h);
        }

        for (int k = 0; k < 5; ++k)
        {
            // A black key is 0.6 of a white key wide, and the added 0.2 centres it on the line
            // between two white keys. With white keys 20 pixels wide, the first one starts at (0.5
            // + 0.2) * 20 = 14 and ends at 26, around the line at 20.
            const auto x0 = (blackKeyPositions[k] + 0.2f) * keyWidth + (float) (octave * 7 * (int) keyWidth);
            const auto left = juce::roundToInt (x0);
            blackKeys[(size_t) (5 * octave + k)]->setBounds (left, 0, juce::roundToInt (x0 + 0.6f * keyWidth) - left,
                                                             juce::roundToInt (0.6f * (float) h));
        }
    }
}

void ZRScaleKeyboard::setColours (juce::Colour background, juce::Colour main)
{
    backgroundColour = background;
    mainColour = main;

    for (auto* keys : {&whiteKeys, &blackKeys})
        for (auto& key : *keys)
        {
            // Each key paints from its own copies of the colours, so changing the keyboard's two
            // fields alone would leave the keys as they were.
            key->backgroundColour = background;
            key->mainColour = main;
        }
}

//==============================================================================
void ZRScaleKeyboard::buttonClicked (juce::Button* button)
{
    // The listener receives only a plain Button pointer. Finding the same object in the two
    // vectors gives back the key with its interval; a button that is in neither changes nothing.
    for (auto* keys : {&whiteKeys, &blackKeys})
        for (auto& key : *keys)
            if (key.get() == button)
            {
                auto& actions = manager.getActionManager();
                // Opens the undo step that endAction closes. The model change has to lie between
                // the two calls.
                actions.startAction();
                // Passes the wanted state rather than a request to flip, so the result does not
                // depend on what the model held before the click.
                manager.getModel().setCustomScaleIntervals (key->interval, key->getToggleState());
                actions.endAction();
                return;
            }
}

void ZRScaleKeyboard::updateNotes()
{
    // The shared scale list must only be read under its lock. The selected scale and the root are
    // taken into locals, so the lock is released before the keys are touched.
    auto& scales = manager.getModel().getMidiScales();
    ZRScaleType scale;
    int root = 0;

    {
        // A preset load on a pool thread rewrites the list; take the name,
        // intervals and root of one moment.
        const juce::ScopedLock sl (scales.lock);
        scale = scales.getScaleSelected();
        root = scales.rootNote.load();
    }

    // A custom scale is not moved by the root: its interval 0 lights C whatever the root is. A
    // scale with any other name is shifted up by the root.
    const auto offset = scale.name == "Custom" ? 0 : root;

    for (auto* keys : {&whiteKeys, &blackKeys})
        for (auto& key : *keys)
        {
            auto on = false;

            // Lights the key if any interval of the scale falls on its pitch class. The remainder
            // is taken twice because % keeps the sign in C++: -1 becomes -1, then 11. With root 9
            // and interval 4 the sum 13 becomes 1, the first black key. A scale without intervals
            // leaves every key off.
            for (const auto x : scale.intervals)
                on = on || ((x + offset) % 12 + 12) % 12 == ((key->interval % 12) + 12) % 12;

            // With a notification, JUCE would report the change as a click, and buttonClicked
            // would write the displayed scale back into the model as an edit.
            key->setToggleState (on, juce::dontSendNotification);
        }
}
