/*
 * Tests for OpenGL by going through the real steps once: load the X and GL libraries, look up
 * their functions, open a display, choose a configuration, then create and destroy a context. Each
 * step runs only if the one before it succeeded, and the answer turns true only after a context
 * was really made. What was opened on the way is released in reverse order, except the libraries.
 */
#include "editor/ZROpenGLProbe.h"

#include <dlfcn.h>

namespace
{
// The handful of X and GLX entry points the probe needs, by their C types, so
// that neither library has to be linked.
using Display = void;
using FBConfig = void*;
using Context = void*;

using OpenDisplay = Display* (*) (const char*);
using CloseDisplay = int (*) (Display*);
using DefaultScreen = int (*) (Display*);
using Free = int (*) (void*);
using QueryExtension = int (*) (Display*, int*, int*);
using ChooseFBConfig = FBConfig* (*) (Display*, int, const int*, int*);
using CreateNewContext = Context (*) (Display*, FBConfig, int, Context, int);
using DestroyContext = void (*) (Display*, Context);

// Values from GL/glx.h.
constexpr int glxRenderType = 0x8011;
// This bit describes a configuration in the attribute list, whereas glxRgbaType below is the
// render type passed when the context is created.
constexpr int glxRgbaBit = 0x00000001;
constexpr int glxDrawableType = 0x8010;
constexpr int glxWindowBit = 0x00000001;
constexpr int glxDoubleBuffer = 5;
constexpr int glxRedSize = 8;
constexpr int glxGreenSize = 9;
constexpr int glxBlueSize = 10;
constexpr int glxRgbaType = 0x8014;
// Ends the attribute list; glXChooseFBConfig reads pairs until it meets this value.
constexpr int none = 0;

template <typename Fn>
Fn symbol (void* library, const char* name)
{
    // The null check matters: with glibc a null handle means RTLD_DEFAULT, so dlsym would search
    // the whole process instead of failing.
    return library != nullptr ? reinterpret_cast<Fn> (::dlsym (library, name)) : nullptr;
}
} // namespace

bool ZROpenGLProbe::contextCanBeCreated()
{
    // A static local is initialised once, even with concurrent first calls, so a later change of
    // the display does not alter the answer.
    static const bool answer = probe();
    return answer;
}

bool ZROpenGLProbe::probe()
{
    auto* x11 = ::dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    auto* gl = ::dlopen ("libGL.so.1", RTLD_NOW | RTLD_LOCAL);

    const auto openDisplay = symbol<OpenDisplay> (x11, "XOpenDisplay");
    const auto closeDisplay = symbol<CloseDisplay> (x11, "XCloseDisplay");
    const auto defaultScreen = symbol<DefaultScreen> (x11, "XDefaultScreen");
    const auto xFree = symbol<Free> (x11, "XFree");
    const auto queryExtension = symbol<QueryExtension> (gl, "glXQueryExtension");
    const auto chooseFBConfig = symbol<ChooseFBConfig> (gl, "glXChooseFBConfig");
    const auto createNewContext = symbol<CreateNewContext> (gl, "glXCreateNewContext");
    const auto destroyContext = symbol<DestroyContext> (gl, "glXDestroyContext");

    auto ok = false;

    // Requiring all the functions up front, closeDisplay and xFree included, means nothing gets
    // opened that could not be released.
    if (openDisplay != nullptr && closeDisplay != nullptr && defaultScreen != nullptr && xFree != nullptr
        && queryExtension != nullptr && chooseFBConfig != nullptr && createNewContext != nullptr && destroyContext != nullptr)
    {
        // A null name selects the display named by the DISPLAY environment variable.
        if (auto* display = openDisplay (nullptr))
        {
            int errorBase = 0, eventBase = 0;

            if (queryExtension (display, &errorBase, &eventBase) != 0)
            {
                // What the framework asks for by default: double-buffered RGBA
                // drawn into a window.
                const int attributes[] = {glxRenderType, glxRgbaBit, glxDrawableType, glxWindowBit, glxDoubleBuffer, 1,
                                          glxRedSize, 8, glxGreenSize, 8, glxBlueSize, 8, none};
                int count = 0;

                if (auto* configs = chooseFBConfig (display, defaultScreen (display), attributes, &count))
                {
                    // The first configuration is enough for a yes. The final 1 asks for direct
                    // rendering, and the context is never made current.
                    if (count > 0)
                        if (auto context = createNewContext (display, configs[0], glxRgbaType, nullptr, 1))
                        {
                            destroyContext (display, context);
                            ok = true;
                        }

                    // Frees the returned array, which is needed whether or not a context could be
                    // made.
                    xFree (configs);
                }
            }

            closeDisplay (display);
        }
    }

    // The libraries stay loaded: the framework uses them too.
    return ok;
}
