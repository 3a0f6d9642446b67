/*
 * Sends real presses and releases through a window to four kinds of button and checks how the
 * context-click switch treats right and ctrl clicks. A table of factories builds each kind with
 * the switch set, and the fixture installs the button in the window, where it toggles and counts
 * its clicks. A button goes down on the press and clicks on the release, so the tests look at it
 * between the two. The last test holds the mouse to see which colour a rebuild picks.
 */
#include <gtest/gtest.h>

#include "WidgetTestHelpers.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"
#include "widgets/ZRButtonWithTwoIconCustomColour.h"
#include "widgets/ZRRadialGradientTextButton.h"
#include "widgets/ZRTextButton.h"

#include <functional>

using lumenfold::test::MouseRig;

namespace
{
const juce::String iconName { "test_mouse_icon" };

// Owns the window and the click count, both of which outlive the buttons that the test bodies
// create and install.
struct ButtonsMouse : ::testing::Test
{
    void SetUp() override
    {
        // Checked before the window is made, since that needs a display. A skip in SetUp also
        // keeps the test body from running, so no test meets a null rig.
        if (! lumenfold::test::hasDisplay())
            GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

        lumenfold::test::registerTestIcon (iconName, 10.0f, 10.0f);
        rig = std::make_unique<MouseRig>();
    }

    /** Puts the button in the window as a toggling button that counts its clicks. */
    void install (juce::Button& button)
    {
        // The window does not take ownership. A button leaves it when destroyed, so in the loops
        // each one is gone before the next takes the same place.
        rig->window.addAndMakeVisible (button);
        button.setBounds (20, 20, 80, 40);
        button.setClickingTogglesState (true);
        button.onClick = [this] { ++clicks; };
    }

    std::unique_ptr<MouseRig> rig;
    // Adds up over a whole test, so the loops set it back to zero for each subject.
    int clicks = 0;
};

/** A button under test with the value of its context-click switch. */
struct Subject
{
    const char* name;
    // The switch is set inside the factory, where the concrete class is known, because the tests
    // hold a plain juce::Button that has no such field.
    std::function<std::unique_ptr<juce::Button> (bool ignoreContextClicks)> make;
};

const Subject subjects[] = {
    { "one icon", [] (bool ignore)
      {
          auto b = std::make_unique<ZRButtonWithOneIconCustomColour> (iconName);
          b->ignoreContextClicks = ignore;
          return std::unique_ptr<juce::Button> (std::move (b));
      } },
    { "two icons", [] (bool ignore)
      {
          auto b = std::make_unique<ZRButtonWithTwoIconCustomColour> (iconName, iconName);
          b->ignoreContextClicks = ignore;
          return std::unique_ptr<juce::Button> (std::move (b));
      } },
    { "radial", [] (bool ignore)
      {
          auto b = std::make_unique<ZRRadialGradientTextButton>();
          b->ignoreContextClicks = ignore;
          return std::unique_ptr<juce::Button> (std::move (b));
      } },
    { "text", [] (bool ignore)
      {
          auto b = std::make_unique<ZRTextButton>();
          b->ignoreContextClicks = ignore;
          return std::unique_ptr<juce::Button> (std::move (b));
      } },
};
} // namespace

TEST_F (ButtonsMouse, WithTheSwitchOnRightAndCtrlClicksNeitherPressNorClick)
{
    for (const auto& subject : subjects)
    {
        SCOPED_TRACE (subject.name);
        clicks = 0;
        auto button = subject.make (true);
        install (*button);

        // Each press is released before the next one, so the second kind of click starts with no
        // button held.
        for (const auto mods : { MouseRig::right(), MouseRig::ctrlLeft() })
        {
            rig->press (*button, mods);
            EXPECT_FALSE (button->isDown());
            rig->release();
        }

        EXPECT_EQ (clicks, 0);
        EXPECT_FALSE (button->getToggleState());

        // A left click still works.
        rig->click (*button, MouseRig::left());
        EXPECT_EQ (clicks, 1);
        EXPECT_TRUE (button->getToggleState());
    }
}

TEST_F (ButtonsMouse, WithTheSwitchOffRightAndCtrlClicksClickLikeALeftClick)
{
    for (const auto& subject : subjects)
    {
        SCOPED_TRACE (subject.name);
        clicks = 0;
        auto button = subject.make (false);
        install (*button);

        // Press and release are sent separately so that the held state can be seen. The right
        // click turns the toggle on with count 1, and the ctrl click below turns it off again with
        // count 2.
        rig->press (*button, MouseRig::right());
        EXPECT_TRUE (button->isDown());
        rig->release();
        EXPECT_EQ (clicks, 1);
        EXPECT_TRUE (button->getToggleState());

        rig->click (*button, MouseRig::ctrlLeft());
        EXPECT_EQ (clicks, 2);
        EXPECT_FALSE (button->getToggleState());
    }
}

TEST_F (ButtonsMouse, TheSwitchDefaultsOnForIconAndTextButtonsAndOffForTheRadialOne)
{
    // Reads the fields of untouched temporaries, as no mouse is needed. The fixture still skips
    // this test without a display.
    EXPECT_TRUE (ZRButtonWithOneIconCustomColour (iconName).ignoreContextClicks);
    EXPECT_TRUE (ZRButtonWithTwoIconCustomColour (iconName, iconName).ignoreContextClicks);
    EXPECT_TRUE (ZRTextButton().ignoreContextClicks);
    EXPECT_FALSE (ZRRadialGradientTextButton().ignoreContextClicks);
}

TEST_F (ButtonsMouse, AFollowingColourUsesTheMainColourWhileTheMouseIsHeldOnTheButton)
{
    ZRButtonWithOneIconCustomColour button (iconName);
    install (button);
    button.colourFollowsToggle = true;
    // With the default of one half, the red of the off state would come out translucent and fail
    // the comparison.
    button.offAlpha = 1.0f;
    button.setMainColour (juce::Colours::lime);
    button.setOffColour (juce::Colours::red);

    // The button is 80 x 40, so (40, 20) is its centre, and the square icon fitted to the 40 px
    // height covers it.
    const auto centreColour = [&button] { return lumenfold::test::snapshot (button).getPixelAt (40, 20); };
    EXPECT_EQ (centreColour(), juce::Colours::red);

    // Held down while off: a rebuild shows the main colour.
    rig->press (button, MouseRig::left());
    // Stops here if the hold was not registered, because the colour below would then say nothing
    // about a held mouse.
    ASSERT_TRUE (button.isMouseButtonDown());
    // The press does not have to rebuild the icon by itself, so the test asks for it while the
    // toggle is still off. Lime can then only come from the held mouse.
    button.updateColour();
    EXPECT_EQ (centreColour(), juce::Colours::lime);

    // Released: the click turns it on and the colour follows.
    rig->release();
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (centreColour(), juce::Colours::lime);

    rig->click (button, MouseRig::left());
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (centreColour(), juce::Colours::red);
}
