#pragma once

#include <string>
#include <string_view>

namespace engine {

// Finds out what the default OpenGL driver is (its GL_RENDERER string) without loading it into this
// process: a software rasteriser maps tens of megabytes of compiler into whatever loads it, and
// takes a tenth of a second to start. A child process made before this one starts its video opens
// a hidden window with a context and reports the name, while the parent goes on.
class GlDriverProbe {
public:
    GlDriverProbe() = default;
    ~GlDriverProbe();
    GlDriverProbe(const GlDriverProbe&) = delete;
    GlDriverProbe& operator=(const GlDriverProbe&) = delete;

    // Starts the child; false (and no child) once this process has started SDL's video or runs
    // other threads, where a child could not start afresh safely.
    bool start();
    // The driver's name, waiting at most `timeout` seconds; empty when there is no OpenGL, the
    // probe failed, took too long or was never started. The child is gone afterwards.
    std::string finish(double timeout);

private:
    int pid_ = -1;
    int pipe_ = -1;
};

// True for the names Mesa's software rasterisers give (llvmpipe, softpipe, swrast, the generic
// "Software Rasterizer") and for no name at all (no OpenGL).
bool isSoftwareGl(std::string_view glRenderer);

}  // namespace engine
