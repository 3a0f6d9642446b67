#include <JuceHeader.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
/** Benchmarks write presets and settings: they get a home folder of their own,
    so they never touch the developer's files. */
juce::File useTemporaryHome()
{
    char pattern[] = "/tmp/lumenfold-bench-home-XXXXXX";

    if (const char* home = ::mkdtemp (pattern))
    {
        ::setenv ("HOME", home, 1);
        ::unsetenv ("XDG_CONFIG_HOME");
        ::unsetenv ("XDG_MUSIC_DIR");
        ::unsetenv ("XDG_DATA_HOME");
        return juce::File (juce::String (home));
    }

    return {};
}
} // namespace

/** The benchmarks run with the framework initialised, as the plug-in and the
    application do: the engine's timers and message posting need it. */
int main (int argc, char** argv)
{
    const auto home = useTemporaryHome();
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (home != juce::File())
        home.deleteRecursively();

    return 0;
}
