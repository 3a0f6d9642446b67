/*
 * Reads the loaded plug-in's program list through raw VST3 interfaces and checks that the program
 * has no effect on the saved state. The hosted instance gives up its component, whose controller
 * class id lets the module's own factory make a second edit controller. The two are connected, and
 * the controller's unit information yields the list and names. This needs a live instance
 * throughout, since the module is looked up rather than loaded. The other test passes a state
 * between two instances.
 */
#include "core/HostedPlugin.h"

#include "TestHelpers.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wextra", "-Wnon-virtual-dtor", "-Wshadow", "-Wunused-parameter")
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstunits.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include <dlfcn.h>

namespace
{
using namespace Steinberg;

/** The component behind a hosted VST3 instance. */
Vst::IComponent* getComponent (juce::AudioPluginInstance& instance)
{
    // JUCE calls the visit method that matches the instance's format, so for anything but a VST3
    // client the pointer stays null and the caller has to check it. The component is borrowed from
    // the instance and must not outlive it.
    struct Visitor : public juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }

        Vst::IComponent* component = nullptr;
    };

    Visitor visitor;
    instance.getExtensions (visitor);
    return visitor.component;
}

// A successful query adds a reference, so the caller owns the result and must release it. A null
// object and an unsupported interface both give null, which lets callers chain queries without
// checking first.
template <typename Interface>
Interface* queryInterface (FUnknown* object)
{
    void* result = nullptr;

    if (object == nullptr || object->queryInterface (Interface::iid, &result) != kResultOk)
        return nullptr;

    return static_cast<Interface*> (result);
}

/** What a host that shows program lists reads, as Steinberg's validator reads
    it: the edit controller's unit information, through an edit controller made
    by the module's factory and connected to the hosted instance's component. */
struct ProgramList
{
    int numLists = 0, numPrograms = 0;
    juce::StringArray names;
};

// Failures here are recorded with EXPECT and leave the counts at zero, so the references taken so
// far are still released and the calling test's comparisons fail as well.
ProgramList readProgramList (const juce::File& moduleLibrary, Vst::IComponent& component)
{
    ProgramList result;

    // The host has loaded the module already: this only finds it.
    auto* module = dlopen (moduleLibrary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE (module, nullptr) << moduleLibrary.getFullPathName();

    if (module == nullptr)
        return result;

    using GetFactory = IPluginFactory* (PLUGIN_API*) ();
    auto getFactory = reinterpret_cast<GetFactory> (dlsym (module, "GetPluginFactory"));
    auto* factory = getFactory != nullptr ? getFactory() : nullptr;
    EXPECT_NE (factory, nullptr);

    TUID controllerClass {};
    void* created = nullptr;

    if (factory != nullptr && component.getControllerClassId (controllerClass) == kResultOk
        && factory->createInstance (controllerClass, Vst::IEditController::iid, &created) == kResultOk)
    {
        // The factory hands the controller over with one reference, which is given back by the
        // last release below.
        auto* controller = static_cast<Vst::IEditController*> (created);
        controller->initialize (nullptr);

        auto* controllerPoint = queryInterface<Vst::IConnectionPoint> (controller);
        auto* componentPoint = queryInterface<Vst::IConnectionPoint> (&component);

        if (controllerPoint != nullptr && componentPoint != nullptr)
            controllerPoint->connect (componentPoint);

        if (auto* units = queryInterface<Vst::IUnitInfo> (controller))
        {
            result.numLists = units->getProgramListCount();
            Vst::ProgramListInfo list {};

            if (result.numLists > 0 && units->getProgramListInfo (0, list) == kResultOk)
            {
                result.numPrograms = list.programCount;

                for (int i = 0; i < list.programCount; ++i)
                {
                    Vst::String128 name {};

                    if (units->getProgramName (list.id, i, name) == kResultOk)
                        result.names.add (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name))));
                }
            }

            units->release();
        }

        // The points are disconnected while both are still held, then released; the controller is
        // terminated only after that, before its final reference goes.
        if (controllerPoint != nullptr && componentPoint != nullptr)
            controllerPoint->disconnect (componentPoint);

        if (componentPoint != nullptr)
            componentPoint->release();

        if (controllerPoint != nullptr)
            controllerPoint->release();

        controller->terminate();
        controller->release();
    }

    if (factory != nullptr)
        factory->release();

    // Even with RTLD_NOLOAD a successful dlopen adds to the module's reference count. This gives
    // that count back, and the host's own reference keeps the module loaded.
    dlclose (module);
    return result;
}

class PluginProgram : public lumenfold::test::HostedPlugin
{
};

TEST_F (PluginProgram, TheOneProgramIsNamedDefault)
{
    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);

    auto* component = getComponent (*instance);
    ASSERT_NE (component, nullptr);

    const auto programs = readProgramList (getModuleLibrary(), *component);

    EXPECT_EQ (programs.numLists, 1);
    EXPECT_EQ (programs.numPrograms, 1);
    EXPECT_EQ (programs.names.joinIntoString ("|"), "Default");
}

TEST_F (PluginProgram, NamingTheProgramLeavesTheStateAsItWas)
{
    // The program's name is no part of the state: a state leaves one instance and
    // comes back from another byte for byte.
    juce::MemoryBlock saved, again;
    {
        // The source lives only in this scope, so the saved bytes are all that reaches the second
        // instance.
        auto source = createInstance();
        ASSERT_NE (source, nullptr);
        source->prepareToPlay (sampleRate, blockSize);
        EXPECT_EQ (source->getCurrentProgram(), 0);
        source->getStateInformation (saved);
        source->releaseResources();
    }

    auto restored = createInstance();
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (saved.getData(), (int) saved.getSize());
    lumenfold::test::drainMessageQueue (100);
    restored->getStateInformation (again);

    // Two empty blocks would compare equal, so the size check keeps the comparison below from
    // passing on nothing.
    EXPECT_GT (saved.getSize(), 0u);
    EXPECT_EQ (again, saved);
}
} // namespace
