#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/host/HostOptions.h"
#include "engine/host/InputScript.h"
#include "engine/scene/KeyDispatcher.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class AppDelegate;
class Renderer;

// Runs the engine without a window: SDL's software renderer draws every frame into an off-screen
// surface of the view's size, time advances by a fixed step, touches and keys come from the caller
// or a script, and the picture can be saved as PNG at any frame. Needs no display (works with
// SDL_VIDEODRIVER=offscreen or dummy, or no video driver at all).
//
// A test typically does:
//
//     HeadlessHost host(480, 720);              // also sizes the director and the texture cache
//     Director::shared().runWithScene(scene);
//     host.stepFrames(30, 1.f / 60);           // tick + draw, 30 times
//     host.tap({160, 240});                    // down and up, view pixels, origin bottom left
//     host.pixel(10, 10);                      // the drawn colour there (origin bottom left)
//     host.saveScreenshot("out.png");          // PNG, written atomically
//
// The game runs on it as in the window: given an AppDelegate, run() launches it, going to the
// background and back reaches it, and a run that ends by its frame count tells it the application
// quits. Without one (engine tests that build their scene themselves) there is no one to tell.
//
// Only one host (or window host) may drive the shared director and texture cache at a time.
class HeadlessHost {
public:
    // The view is viewWidth × viewHeight, or the size the delegate asks for (applicationViewSize).
    HeadlessHost(int viewWidth, int viewHeight, AppDelegate* app = nullptr);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    bool ok() const { return sdl_ != nullptr; }
    int viewWidth() const { return width_; }
    int viewHeight() const { return height_; }
    Renderer& renderer() { return *renderer_; }
    SDL_Renderer* sdlRenderer() const { return sdl_; }

    // One frame: the director's tick of dt, then the running scene drawn. In the background the
    // frame passes (elapsed() goes on) but nothing moves or draws, as in the window.
    void stepFrame(float dt);
    void stepFrames(int frames, float dt);
    double elapsed() const { return elapsed_; }  // seconds of frames stepped so far
    void setClearColor(Color4B color) { clear_ = color; }

    // The life cycle as the window host has it: going to the background cancels the touches held,
    // tells the delegate and stops the frames; each call does something only on a change.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return background_; }

    // Input, in view pixels with the origin at the bottom left (y up). Delivered at once; dropped
    // while in the background.
    void touchDown(Point p, int finger = 0);
    void touchMove(Point p, int finger = 0);
    void touchUp(Point p, int finger = 0);
    // The system took the finger away (a gesture of its own, a dialog): the receivers let go of it
    // without the lift a tap needs. Does nothing for a finger that is not down.
    void touchCancel(int finger = 0);
    void tap(Point p, int finger = 0);
    void key(Key k);
    void deliver(const InputEvent& event);

    // The colour drawn at a view pixel (origin bottom left); transparent black outside the view.
    Color4B pixel(int x, int y) const;
    // Writes the last drawn frame as a PNG: to a temporary file beside it, synced, then renamed.
    bool saveScreenshot(const std::string& path) const;

    // A whole session as the command line asks for it: the delegate launched, frames of fixedDt,
    // script events delivered at the first frame that starts at or after their time, and each
    // screenshot taken after the first frame that ends at or after its time. Without --frames it
    // runs until the last event and screenshot are done (at least one frame). Returns 0, or 1 with
    // a line on stderr when the launch fails or a screenshot could not be written or lies beyond
    // the last frame.
    int run(const HostOptions& options, const InputScript& script);

private:
    // Lets go of those of the fingers that are down, in one cancel for the receivers.
    void cancelHeld(const std::vector<int>& fingers);

    AppDelegate* app_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    Color4B clear_{0, 0, 0, 255};
    double elapsed_ = 0.0;
    bool background_ = false;
    std::set<int> held_;  // fingers down and not yet lifted
};

}  // namespace engine
