/*
 * Tests the editor's header bar against a real manager: where its buttons land at given sizes, how
 * toggles and manager flags keep in step, what reset, undo and redo do, and which colours get
 * painted. A test makes a HeaderRig in plug-in or standalone mode, presets flags or look colours
 * if it needs them, and then calls build to create the header. Changes go in through manager
 * setters, the look manager or triggered clicks, and the message queue is drained before the
 * results are read. Painting is checked by sampling pixels, and some frames are also kept as
 * snapshots.
 */
#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "core/ZRActionManager.h"
#include "editor/ZRHeaderPanel.h"
#include "editor/ZRToolTips.h"
#include "library/ZRPresetController.h"
#include "look/ZRColours.h"
#include "look/ZRLookManager.h"
#include "shared/ZRParametersIDs.h"
#include "support/EditorEngine.h"
#include "support/Painting.h"

#include <memory>
#include <optional>

using namespace lumenfold::test;

namespace
{
/** A header over a headless manager in the chosen run mode; the mode is set
    before the manager, which builds the standalone-only parts itself. */
struct HeaderRig
{
    explicit HeaderRig (ZRManager::RunMode mode = ZRManager::RunMode::plugin)
        : runMode (mode)
    {
    }

    // Kept apart from the constructor so that a test can first change the manager's flags or look
    // colours and see the header pick them up while it is constructed. The returned reference
    // holds until the rig goes or build is called again, which replaces the header.
    ZRHeaderPanel& build (int width = 900, int height = 57)
    {
        header = std::make_unique<ZRHeaderPanel> (manager);
        header->setBounds (0, 0, width, height);
        return *header;
    }

    // Declaration order matters twice. Members are initialised from top to bottom, so the override
    // is in force before engine is created, and destroyed from bottom to top, so the header goes
    // while its manager still exists and the run mode is released last.
    ZRManager::ScopedRunModeOverride runMode;
    EditorEngine engine;
    ZRManager& manager = engine.manager;
    std::unique_ptr<ZRHeaderPanel> header;
};

/** Counts the clicks a button reports. */
struct ClickCount : juce::Button::Listener
{
    void buttonClicked (juce::Button*) override { ++clicks; }
    int clicks = 0;
};

// One button's expected place, in the header's own coordinates. The identifier is compared
// exactly, so a spelling such as resetALl has to stay as the component has it.
struct Expected
{
    const char* identifier;
    juce::Rectangle<int> bounds;
};

struct LayoutCase
{
    // Becomes the last part of the test's name, so it has to be unique and keep to letters, digits
    // and underscores, as GoogleTest requires.
    const char* name;
    ZRManager::RunMode mode;
    int width, height;
    std::vector<Expected> expected;
    /** Where the preset bar sits; none when the case does not say. */
    std::optional<juce::Rectangle<int>> presetBar;
};

// Looks at direct children and returns the first match; a component nested inside the preset bar
// is not found. Gives nullptr when nothing matches, which the callers test for.
juce::Component* childWithID (juce::Component& parent, const juce::String& identifier)
{
    for (auto* child : parent.getChildren())
        if (child->getComponentID() == identifier)
            return child;

    return nullptr;
}

// Counts exact matches, alpha included, so edge pixels blended by anti-aliasing normally count for
// neither colour. That lets a caller demand zero pixels of the wrong colour.
int countPixels (const juce::Image& image, juce::Colour colour)
{
    int n = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) == colour)
                ++n;

    return n;
}

// Compares channel by channel. The 8-bit values are promoted to int before the subtraction, so 10
// - 12 gives -2 and not a wrapped 254. The default tolerance absorbs the rounding of a blend.
bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

const auto plugin = ZRManager::RunMode::plugin;
const auto app = ZRManager::RunMode::standalone;

// While there is room, reset, sample and bypass are half as wide as the bar is high, rounded down
// (70 gives 35, 57 gives 28), whereas Info follows the bar's width: 138 of 1000 becomes 124 of
// 900. In the squeezed case reset ends at 42, the sample button starts at 54 and gets the
// remaining 6 of 60 pixels, and bypass starts at 60 with nothing left. At 1000 the preset bar
// overlaps the buttons on both sides by one pixel, and the expected numbers include that.
const LayoutCase layoutCases[] = {
    {"PluginAt1000x70", plugin, 1000, 70, {{"Info", {4, 0, 138, 70}}, {"resetALl", {162, 0, 35, 70}}, {"Bypass", {218, 0, 35, 70}}, {"Show_Save_Preset_Panel", {314, 0, 50, 70}}, {"Show_Presets_Panel", {636, 0, 50, 70}}, {"Undo", {719, 0, 50, 70}}, {"Redo", {769, 0, 50, 70}}, {"show_Colors_Editor", {872, 0, 60, 70}}, {"Settings", {932, 0, 60, 70}}}, juce::Rectangle<int>{363, 0, 274, 70}},

    {"PluginAt900x57", plugin, 900, 57, {{"Info", {4, 0, 124, 57}}, {"resetALl", {144, 0, 28, 57}}, {"Bypass", {189, 0, 28, 57}}, {"Show_Save_Preset_Panel", {282, 0, 41, 57}}, {"Show_Presets_Panel", {573, 0, 41, 57}}, {"Undo", {669, 0, 41, 57}}, {"Redo", {710, 0, 41, 57}}, {"show_Colors_Editor", {798, 0, 48, 57}}, {"Settings", {846, 0, 48, 57}}}, juce::Rectangle<int>{326, 0, 247, 57}},

    // The sample button takes the bypass button's place and pushes it on.
    {"AppAt900x57", app, 900, 57, {{"Info", {4, 0, 124, 57}}, {"resetALl", {144, 0, 28, 57}}, {"Show_Sample_Panel", {189, 0, 28, 57}}, {"Bypass", {234, 0, 28, 57}}, {"Undo", {669, 0, 41, 57}}, {"Settings", {846, 0, 48, 57}}}, juce::Rectangle<int>{326, 0, 247, 57}},

    // Too narrow for the left group: each takes only what is left of the free
    // space, down to nothing.
    {"AppSqueezedTo60x40", app, 60, 40, {{"Info", {0, 0, 8, 40}}, {"resetALl", {22, 0, 20, 40}}, {"Show_Sample_Panel", {54, 0, 6, 40}}, {"Bypass", {60, 0, 0, 40}}, {"Settings", {60, 0, 0, 40}}, {"show_Colors_Editor", {60, 0, 0, 40}}, {"Redo", {60, 0, 0, 40}}, {"Undo", {60, 0, 0, 40}}}, std::nullopt},
};

// Empty because it just carries the parameter type. The rig needs the run mode of the case, so it
// is built in the test body.
class HeaderLayout : public ::testing::TestWithParam<LayoutCase>
{
};
} // namespace

//==============================================================================
TEST_P (HeaderLayout, PlacesEveryButtonInProportionToTheBar)
{
    const auto& c = GetParam();
    HeaderRig rig (c.mode);
    auto& header = rig.build (c.width, c.height);

    for (const auto& e : c.expected)
    {
        auto* child = childWithID (header, e.identifier);
        // A missing button ends the case here, as the next line would dereference a null pointer.
        // Wrong bounds merely record a failure, so one run reports each misplaced button.
        ASSERT_NE (child, nullptr) << e.identifier;
        EXPECT_EQ (child->getBounds(), e.bounds) << e.identifier;
    }

    if (c.presetBar.has_value())
    {
        EXPECT_EQ (header.getPresetController().getBounds(), *c.presetBar);
    }

    // Also covers buttons the case does not list: the squeezed case names neither the save button
    // nor the presets button, yet their widths and positions may not turn negative either.
    for (auto* button : header.getButtons())
    {
        EXPECT_GE (button->getWidth(), 0) << button->getComponentID();
        EXPECT_GE (button->getX(), 0) << button->getComponentID();
    }
}

INSTANTIATE_TEST_SUITE_P (ZRHeaderPanel, HeaderLayout, ::testing::ValuesIn (layoutCases),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

//==============================================================================
TEST (ZRHeaderPanel, TheSampleButtonExistsOnlyInTheApplication)
{
    {
        // Each rig has its own block, so the first run mode override and engine are gone before
        // the second rig sets another mode.
        HeaderRig rig (plugin);
        auto& header = rig.build();
        EXPECT_EQ (header.sampleButton, nullptr);
        EXPECT_EQ (childWithID (header, "Show_Sample_Panel"), nullptr);
        // The nine are those listed in the plug-in layout cases. The application adds the sample
        // button as a tenth, at the end of the array.
        EXPECT_EQ (header.getButtons().size(), 9);
    }
    {
        HeaderRig rig (app);
        auto& header = rig.build();
        ASSERT_NE (header.sampleButton, nullptr);
        EXPECT_TRUE (header.sampleButton->isVisible());
        EXPECT_EQ (header.sampleButton->getImageName(), "sound_off");
        EXPECT_EQ (header.sampleButton->iconInsetPercent, 7.5f);
        EXPECT_EQ (header.getButtons().getLast(), header.sampleButton.get());
    }
}

TEST (ZRHeaderPanel, ButtonsCarryTheirImagesIdentifiersTipsAndLooks)
{
    // Application mode is required: in the plug-in the last row would hold a null pointer and
    // fail.
    HeaderRig rig (app);
    auto& header = rig.build();

    struct Row
    {
        ZRButtonWithOneIconCustomColour* button;
        const char* image;
        const juce::String& identifier;
        bool toggles;
        float inset, onAlpha, offAlpha;
    };

    // The three rows that do not toggle (reset, undo, redo) are also the ones with an on alpha of
    // 0.5. A button added to the header needs a row here, since this test does not compare the
    // number of rows with the header's button list.
    const Row rows[] = {
        {header.infoButton.get(), "LF_Logo_withtext", ZRParametersIDs::info, true, 23.5233f, 1.0f, 1.0f},
        {header.settingsButton.get(), "setting_off", ZRParametersIDs::settings, true, 25.0f, 1.0f, 1.0f},
        {header.resetAllButton.get(), "reset_off", ZRParametersIDs::resetAll, false, 10.0f, 0.5f, 1.0f},
        {header.undoButton.get(), "undo_off", ZRParametersIDs::undo, false, 21.0f, 0.5f, 1.0f},
        {header.redoButton.get(), "redo_off", ZRParametersIDs::redo, false, 21.0f, 0.5f, 1.0f},
        {header.savePresetButton.get(), "save_off", ZRParametersIDs::showSavePresetPanel, true, 20.0f, 1.0f, 1.0f},
        {header.presetsPanelButton.get(), "menu_off", ZRParametersIDs::showPresetsPanel, true, 20.0f, 1.0f, 1.0f},
        {header.lookBarButton.get(), "paint", ZRParametersIDs::showColoursEditor, true, 25.0f, 1.0f, 1.0f},
        {header.bypassButton.get(), "bypass", ZRParametersIDs::bypass, true, 6.0f, 1.0f, 1.0f},
        {header.sampleButton.get(), "sound_off", ZRParametersIDs::showSamplePanel, true, 7.5f, 1.0f, 1.0f},
    };

    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.identifier);
        ASSERT_NE (r.button, nullptr);
        EXPECT_EQ (r.button->getImageName(), r.image);
        EXPECT_EQ (r.button->getComponentID(), r.identifier);
        EXPECT_EQ (r.button->getTooltip(), ZRToolTips::getToolTipFor (r.identifier));
        EXPECT_EQ (r.button->getClickingTogglesState(), r.toggles);
        EXPECT_FLOAT_EQ (r.button->iconInsetPercent, r.inset);
        EXPECT_FLOAT_EQ (r.button->onAlpha, r.onAlpha);
        EXPECT_FLOAT_EQ (r.button->offAlpha, r.offAlpha);
        EXPECT_TRUE (r.button->colourFollowsToggle);
        // The info button is the single exception and must have the flag off, so the comparison
        // itself yields the expected value for each row.
        EXPECT_EQ (r.button->ignoreContextClicks, r.button != header.infoButton.get());
        EXPECT_NE (r.button->icon, nullptr);
    }

    EXPECT_FLOAT_EQ (header.infoButton->iconOffsetXPercent, -4.67289f);
    EXPECT_TRUE (header.isOpaque());
    EXPECT_TRUE (header.getPresetController().isVisible());
    EXPECT_EQ (header.getPresetController().getParentComponent(), &header);
}

//==============================================================================
TEST (ZRHeaderPanel, TogglesMirrorTheFlagsTheyStartWithAndEveryLaterChangeWithoutAClick)
{
    HeaderRig rig (app);
    auto& m = rig.manager;

    // Stored before the header exists, as a reopened editor finds them.
    m.showLookBar = true;
    // Both flags are assigned directly, not through setShowLookBar or setBypassActive, so it is
    // the header's construction that has to read them.
    m.bypassActive = true;
    auto& header = rig.build();
    EXPECT_TRUE (header.lookBarButton->getToggleState());
    EXPECT_TRUE (header.bypassButton->getToggleState());
    EXPECT_FALSE (header.settingsButton->getToggleState());

    // Declared after the rig and therefore destroyed before it. The buttons keep plain pointers to
    // their listeners, which is why the counter is removed from each of them at the end of the
    // test.
    ClickCount counter;

    for (auto* b : header.getButtons())
        b->addListener (&counter);

    struct Flag
    {
        const char* name;
        std::function<void (bool)> set;
        ZRButtonWithOneIconCustomColour* button;
    };

    const Flag flags[] = {
        {"settings", [&] (bool on)
         { m.setShowSettingsPanel (on); },
         header.settingsButton.get()},
        {"info", [&] (bool on)
         { m.setShowInfoPanel (on); },
         header.infoButton.get()},
        {"save preset", [&] (bool on)
         { m.setShowSavePresetPanel (on); },
         header.savePresetButton.get()},
        {"library", [&] (bool on)
         { m.setShowLibraryPanel (on); },
         header.presetsPanelButton.get()},
        {"look bar", [&] (bool on)
         { m.setShowLookBar (on); },
         header.lookBarButton.get()},
        {"bypass", [&] (bool on)
         { m.setBypassActive (on); },
         header.bypassButton.get()},
        {"sample", [&] (bool on)
         { m.setShowSamplePanel (on); },
         header.sampleButton.get()},
    };

    // Look bar and bypass are already on when their turn comes, so their first step sets the value
    // already in force and the toggle has to stay right. The sequence then covers a change in both
    // directions.
    for (const auto& f : flags)
    {
        for (const bool on : {true, false, true})
        {
            SCOPED_TRACE (juce::String (f.name) + (on ? " on" : " off"));
            f.set (on);
            drainMessageQueue (5);
            EXPECT_EQ (f.button->getToggleState(), on);

            // The icon follows the toggle: the icon colour while on, the
            // background colour while off.
            const auto image = paintFrame (*f.button);
            // The button is painted by itself, so the bar adds no pixels of either colour. The
            // header's main colour can stand for the icon colour here because the default look
            // does not trigger the switch to white icons.
            EXPECT_GT (countPixels (image, on ? header.mainColour : header.backgroundColour), 0);
            EXPECT_EQ (countPixels (image, on ? header.backgroundColour : header.mainColour), 0);
        }

        // Switched off again so that an open panel cannot influence the checks of the next flag.
        f.set (false);
        drainMessageQueue (5);
    }

    // A toggle set with a notification would reach buttonClicked as if the user had clicked, and
    // could write back to the manager. Zero clicks shows that the update runs one way.
    EXPECT_EQ (counter.clicks, 0);

    for (auto* b : header.getButtons())
        b->removeListener (&counter);
}

TEST (ZRHeaderPanel, ClicksSwitchTheManagersFlagsAndTheToggleFollowsTheFlag)
{
    HeaderRig rig (app);
    auto& m = rig.manager;
    auto& header = rig.build();

    struct Row
    {
        ZRButtonWithOneIconCustomColour* button;
        // A function rather than a value, so the flag is read after each click and not when the
        // table is built.
        std::function<bool()> flag;
    };

    const Row rows[] = {
        {header.infoButton.get(), [&]
         { return m.showInfoPanel.load(); }},
        {header.settingsButton.get(), [&]
         { return m.showSettingsPanel.load(); }},
        {header.savePresetButton.get(), [&]
         { return m.showSavePresetPanel.load(); }},
        {header.presetsPanelButton.get(), [&]
         { return m.showLibraryPanel.load(); }},
        {header.lookBarButton.get(), [&]
         { return m.showLookBar.load(); }},
        {header.bypassButton.get(), [&]
         { return m.bypassActive.load(); }},
        {header.sampleButton.get(), [&]
         { return m.showSamplePanel.load(); }},
    };

    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.button->getComponentID());

        // The flags start off, so the first click has to switch on and the second off, which also
        // leaves the manager as the next row expects it.
        for (const bool expected : {true, false})
        {
            r.button->triggerClick();
            // In JUCE triggerClick posts a message instead of clicking at once. Without draining
            // the queue both checks would see the state from before the click.
            drainMessageQueue (5);
            EXPECT_EQ (r.flag(), expected);
            EXPECT_EQ (r.button->getToggleState(), expected);
        }
    }
}

TEST (ZRHeaderPanel, TheSampleButtonDoesNothingInThePlugin)
{
    HeaderRig rig (plugin);
    auto& header = rig.build();

    // A stray sample button, as a plug-in never builds one.
    header.sampleButton = std::make_unique<ZRButtonWithOneIconCustomColour> ("sound_off");
    header.sampleButton->setClickingTogglesState (true);
    // The toggle is on, so a handler that acted in plug-in mode would pass true to the manager and
    // the flag would show it. Suppressing the notification keeps this setup from reaching the
    // handler early.
    header.sampleButton->setToggleState (true, juce::dontSendNotification);
    header.buttonClicked (header.sampleButton.get());
    EXPECT_FALSE (rig.manager.showSamplePanel.load());

    // The opposite direction: false arrives while the toggle is on, so a header that followed the
    // flag in the plug-in would switch it off.
    header.showSamplePanelChanged (false);
    EXPECT_TRUE (header.sampleButton->getToggleState());
}

TEST (ZRHeaderPanel, ResetIsOneUndoStepAndUndoRedoWithNothingToDoChangeNothing)
{
    HeaderRig rig;
    auto& header = rig.build();
    auto& model = rig.engine.model;
    auto& actions = rig.manager.getActionManager();

    // Nothing recorded yet: undo and redo leave everything as it is.
    const auto startIndex = actions.getCurrentIndex();
    header.undoButton->triggerClick();
    header.redoButton->triggerClick();
    drainMessageQueue (5);
    EXPECT_EQ (actions.getCurrentIndex(), startIndex);
    EXPECT_EQ (actions.getRedoDepth(), 0);

    // These two edits add no undo step of their own, as the index after the reset is just one
    // above startIndex. The step count must be a value the reset does not produce, or the
    // inequality below would prove nothing.
    model.setNumOfSteps (40, false);
    model.setMinVelocity (10, false);
    header.resetAllButton->triggerClick();
    drainMessageQueue (5);

    EXPECT_EQ (actions.getCurrentIndex(), startIndex + 1);
    EXPECT_FALSE (actions.isActionOpen());
    EXPECT_NE (model.getNumOfArpSteps(), 40);
    EXPECT_FALSE (header.resetAllButton->getToggleState());

    // A single undo has to bring back both values, which shows that the reset grouped its changes
    // into one step.
    header.undoButton->triggerClick();
    drainMessageQueue (5);
    EXPECT_EQ (model.getNumOfArpSteps(), 40);
    EXPECT_EQ (model.getMinVelocity(), 10);

    header.redoButton->triggerClick();
    drainMessageQueue (5);
    EXPECT_NE (model.getNumOfArpSteps(), 40);
}

//==============================================================================
TEST (ZRHeaderPanel, IconsAndPresetBarTurnWhiteWhenTheMainColourIsDarkerThanTheBackground)
{
    struct Case
    {
        juce::Colour main, background, icon;
    };

    // The largest components decide. In the first row ff stands against 09, so the main colour
    // stays; in the second 40 against e0 gives white. The third has c0 on both sides, the fourth
    // ff against e0 although blue looks darker, and the last 30 against a0.
    const Case cases[] = {
        {juce::Colour (0xff00f0ff), juce::Colour (0xff060909), juce::Colour (0xff00f0ff)},
        {juce::Colour (0xff203040), juce::Colour (0xffe0e0d0), juce::Colours::white},
        // Equal brightness keeps the main colour.
        {juce::Colour (0xff0000c0), juce::Colour (0xffc00000), juce::Colour (0xff0000c0)},
        // Brightness is the largest component, not a luminance.
        {juce::Colour (0xff0000ff), juce::Colour (0xffe0e0e0), juce::Colour (0xff0000ff)},
        // Alpha is forced to full before the comparison.
        {juce::Colour (0x40102030), juce::Colour (0x80a0a0a0), juce::Colours::white},
    };

    // One header lives through the cases, so each row also tests that it follows a change of look,
    // including the way back from white icons in the third row.
    HeaderRig rig (app);
    auto& header = rig.build();
    auto& look = rig.manager.getLookManager();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.main.toDisplayString (true) + " on " + c.background.toDisplayString (true));
        look.setColouForDestination (mainDestination, c.main);
        look.setColouForDestination (backgroundDestination, c.background);
        drainMessageQueue (5);

        // The cast selects the withAlpha overload that takes 0 to 255. A plain int would be
        // ambiguous with the float overload, which takes 0 to 1.
        const auto background = c.background.withAlpha ((juce::uint8) 0xff);
        EXPECT_EQ (header.mainColour, c.main.withAlpha ((juce::uint8) 0xff));
        EXPECT_EQ (header.backgroundColour, background);
        // The header keeps the main colour itself for the bar; the white substitute goes to the
        // preset bar and the buttons.
        EXPECT_EQ (header.getPresetController().mainColour, c.icon);
        EXPECT_EQ (header.getPresetController().backgroundColour, background);

        for (auto* b : header.getButtons())
        {
            EXPECT_EQ (b->mainColour, c.icon) << b->getComponentID();
            EXPECT_EQ (b->offColour, background) << b->getComponentID();
        }

        keepSnapshot (paintFrame (header), "header-look-" + c.main.toString() + "-on-" + c.background.toString());
    }
}

TEST (ZRHeaderPanel, PaintsARoundedMainColouredBarWithAnOutlineOverTheBackground)
{
    HeaderRig rig;
    auto& look = rig.manager.getLookManager();
    const juce::Colour main (0xff40c080), background (0xff101820);
    look.setColouForDestination (mainDestination, main);
    look.setColouForDestination (backgroundDestination, background);
    auto& header = rig.build (900, 57);
    drainMessageQueue (5);

    // The header's own layer, without its buttons.
    juce::Image image (juce::Image::ARGB, 900, 57, true);
    {
        // The block ends the Graphics object before pixels are read. Calling paint directly draws
        // no child components.
        juce::Graphics g (image);
        header.paint (g);
    }

    // 0xB2 is 178 of 255, about 70 percent of the main colour. Green becomes 24 + (192 - 24) *
    // 0.698, roughly 141, against 192 in the pure main colour, so the checks for fill and outline
    // cannot be mistaken for each other.
    const auto fill = background.overlaidWith (main.withAlpha ((juce::uint8) 0xB2));
    EXPECT_TRUE (near (image.getPixelAt (450, 28), fill));
    EXPECT_TRUE (near (image.getPixelAt (450, 0), main));        // the outline's inner half
    EXPECT_TRUE (near (image.getPixelAt (0, 0), background));    // outside the rounded corner
    EXPECT_TRUE (near (image.getPixelAt (899, 56), background)); // below the shape's 55.75 px
    EXPECT_TRUE (near (image.getPixelAt (450, 56), background));
}

TEST (ZRHeaderPanel, SnapshotAtTheDefaultSizeShowsIconsInTheBackgroundColourOnTheBar)
{
    HeaderRig rig (app);
    auto& header = rig.build (900, 57);
    const auto image = paintFrame (header);
    keepSnapshot (image, "header-900x57");

    // The reset icon sits inside its button, drawn in the background colour
    // (it is off) on the main-coloured bar.
    const auto area = header.resetAllButton->getBounds();
    int iconPixels = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getBrightness() < 0.2f)
                ++iconPixels;

    // A low floor on dark pixels: it shows that an icon was drawn, not that its shape is right.
    // The brightness limit also admits slightly blended pixels.
    EXPECT_GT (iconPixels, 20);

    // No icon pixel outside the bar's buttons and preset bar, around the
    // middle of the gaps.
    const auto fill = ZRColours::background.overlaidWith (ZRColours::mainColour.withAlpha ((juce::uint8) 0xB2));
    // Column 265 lies between the end of bypass at 262 and the save button at 282, column 640
    // between the end of the presets button at 614 and undo at 669.
    EXPECT_TRUE (near (image.getPixelAt (265, 28), fill));
    EXPECT_TRUE (near (image.getPixelAt (640, 28), fill));

    // Both sizes keep the proportions of 900 by 57: a factor of 0.4 gives 360 by 22.8, rounded to
    // 23, and 1.6 gives 1440 by 91.2, rounded to 91. The frames are kept for viewing, with no
    // expectation on them.
    for (const auto& size : {juce::Point<int>{360, 23}, juce::Point<int>{1440, 91}})
    {
        header.setBounds (0, 0, size.x, size.y);
        keepSnapshot (paintFrame (header), "header-" + juce::String (size.x) + "x" + juce::String (size.y));
    }
}
