#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/scene/KeyDispatcher.h"

namespace engine {

class AppDelegate;
class HeadlessHost;

// The game inside a host that owns the window, the frame loop and the input, as the Android
// activity does through the native entry points: it is told the surface size, asked for one frame
// at a time, and hands on touches in surface pixels (origin top left), keys and the life cycle.
// There is no window of ours, so the game draws with the headless host's software renderer into an
// off-screen view of the size the game asks for; the surface decides only how touches map onto
// that view (scaled to fit and centred, as the desktop window letterboxes it).
//
// Only one host may drive the shared director and texture cache at a time.
class EmbeddedHost {
public:
    // The longest step one frame advances the game: after a stall the game slows down for a moment
    // instead of jumping ahead.
    static constexpr double kMaxStep = 1.0 / 30.0;

    explicit EmbeddedHost(AppDelegate& app);
    // Ends the director before the view's renderer goes.
    ~EmbeddedHost();
    EmbeddedHost(const EmbeddedHost&) = delete;
    EmbeddedHost& operator=(const EmbeddedHost&) = delete;

    enum class Surface {
        Launched,          // the first surface: the view is made and the game launched on it
        ContextRecreated,  // a later one: the view, the scenes and the game go on as they were
        Refused,           // no usable size, the view or the launch failed, or the game has ended
    };
    // The renderer's initialisation with the surface size, at every new graphics context. The
    // first usable one makes the view (the game chooses its size) and launches the game; a later
    // one only maps touches onto the new size.
    Surface surfaceReady(int width, int height);
    bool running() const;

    // One frame of `seconds` (a negative or non-finite step counts as none, a long one as
    // kMaxStep). Nothing before the launch, in the background, or after the game ended the
    // director.
    void frame(double seconds);

    // Touches by the system's pointer id, in surface pixels; non-finite positions are dropped.
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    void touchCancel(int id);
    void key(Key key);

    // The activity pauses (the game saves) and resumes; each does something only on a change and
    // only once the game runs.
    void enterBackground();
    void enterForeground();
    bool inBackground() const;

    // The off-screen view the game draws into, or null before the launch.
    HeadlessHost* view() { return view_.get(); }
    // Where a surface pixel lands in the view (view pixels, origin bottom left).
    Point toView(float x, float y) const;

private:
    AppDelegate& app_;
    std::unique_ptr<HeadlessHost> view_;
    float surfaceWidth_ = 0.f;
    float surfaceHeight_ = 0.f;
};

}  // namespace engine
