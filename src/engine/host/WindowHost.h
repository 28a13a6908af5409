#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WindowMode.h"
#include "engine/host/GlDriverProbe.h"
#include "engine/host/HostOptions.h"
#include "engine/host/InputRecorder.h"
#include "engine/host/InputScript.h"
#include "engine/render/DrawRecord.h"

struct SDL_Renderer;
struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace engine {

class AppDelegate;
class Renderer;
class SettingsStore;
class Texture;

// Paces the desktop loop: frames every `interval` seconds, and game steps that never exceed
// `maxStep`, so a stall (a dragged window, a busy machine) slows the game down for a moment
// instead of making it jump.
class FramePacer {
public:
    explicit FramePacer(double interval = 1.0 / 60.0, double maxStep = 1.0 / 30.0)
        : interval_(interval), maxStep_(maxStep) {}

    // The game time of the frame that starts at `now` (seconds on a steady clock): the time since
    // the previous frame, at most maxStep (or one interval, when that is longer); the first frame
    // gets one interval.
    double beginFrame(double now);
    // How long to sleep at `now`, after the frame's work, so that the next frame starts on its
    // slot; 0 when late. After a stall, or a frame started early (input woke the loop), the slots
    // start again from that frame rather than racing to catch up or waiting out the old slot.
    double sleepTime(double now) const;
    // Frames from the next one on are this far apart.
    void setInterval(double interval) { interval_ = interval; }
    // The seconds since the last frame began, which the caller has stepped the game through by
    // itself (a sleep while nothing was due): the next frame's time counts from `now`, and it is due.
    double skipTo(double now);

private:
    double interval_;
    double maxStep_;
    double last_ = -1.0;
    double slot_ = -1.0;  // when the next frame is due
};

// The game in a desktop window: a resizable window that shows the view letterboxed (the view keeps
// its size and proportions, bars fill the rest), the mouse and touch fingers as touches, Escape as
// the desktop's escape key, the Android back key as the back key, minimising as going to the background and
// closing as quitting. Frames are paced at 60 per second, by vsync where the renderer has it and by sleeping
// where it has not. A script plays its timed touches, keys and life-cycle events on top of the real
// input, on the clock of the frames (background frames included), as the headless host plays it.
//
// The renderer follows the driver: SDL's software renderer drawing straight into the window's
// pixels while OpenGL is itself a software rasteriser (or missing), the accelerated one on a GPU;
// SDL_RENDER_DRIVER names another. Until the game draws its first picture the window shows the
// application's loading picture (AppIdentity::loadingPicture), from the first frame on.
//
// Frames that would show the same picture as the one on the screen are stepped but not drawn (the
// renderer's fingerprint of the frame tells), so a still scene costs little; with the software
// renderer only the part of the picture that changed is drawn and presented (DrawRecord.h says
// which). An expose draws and presents the whole picture at once, in the background too. Without a fixed
// step, a picture that has stayed still for a while is stepped less often, with the time that passed, and any
// input wakes the loop at once. When nothing is due for longer than a frame (Director::timeUntilDue, the
// script, the screenshots), the loop sleeps until input or the time it is due, and then steps the time
// slept in one tick before it takes the input, as the frames of that time would have done.
//
// Keys of play: the arrows, WASD and the numeric keypad (7 9 1 3 the diagonals) move, Enter and
// Space select, H asks for a hint, P pauses; game controllers give the same with the D-pad or the
// left stick, A (select), B (escape), Y (hint) and Start (pause). F11 and Alt+Enter switch full screen.
// With a settings store (runWindowed gives the game's), the window's size and full-screen state are
// kept there ("windowWidth", "windowHeight", "windowFullScreen") and come back at the next start.
// Losing the keyboard focus goes to the background as minimising does, unless the store's setting
// "pauseOnFocusLoss" is off.
// With a recorder every event the window delivers (real or scripted) is recorded; recording fixes
// the frame step, so that the recording plays back the same.
class WindowHost : public WindowMode {
public:
    WindowHost(const HostOptions& options, AppDelegate& app, InputScript script = {});
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window and the renderer and sets the director up for the view (the options' size,
    // or the one the game asks for through applicationViewSize); false with a one-line reason in
    // `error` when there is no window to be had.
    bool open(std::string& error);
    // Launches the game and runs frames until the window closes, the director ends, or the
    // options' frame count has run; returns the process's exit code.
    int run();

    // One turn of the loop: events, a game step of dt seconds (unless in the background), drawing
    // and presenting. False once the loop should stop.
    bool frame(double dt);
    // A PNG of what the window shows of the view, written atomically.
    bool saveScreenshot(const std::string& file);

    bool inBackground() const { return background_; }
    int viewWidth() const { return viewWidth_; }
    int viewHeight() const { return viewHeight_; }
    double elapsed() const { return time_; }  // seconds of frames run, background frames included
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return sdl_; }
    bool fullScreen() const override;
    void setFullScreen(bool full) override {
        if (full != fullScreen()) {
            toggleFullScreen();
        }
    }
    void toggleFullScreen();
    const InputRecorder& recorder() const { return recorder_; }
    // Records what the window delivers from now on (replacing any recording so far).
    void setRecorder(InputRecorder recorder) { recorder_ = std::move(recorder); }
    // Where the window keeps its own settings (null: nowhere); set before open. Not owned.
    void setSettings(SettingsStore* settings) { settings_ = settings; }

    // Settings keys of the window.
    static constexpr const char* kSettingWidth = "windowWidth";
    static constexpr const char* kSettingHeight = "windowHeight";
    static constexpr const char* kSettingFullScreen = "windowFullScreen";
    static constexpr const char* kSettingPauseOnFocusLoss = "pauseOnFocusLoss";

private:
    void handle(const SDL_Event& event);
    // Seconds until a frame would do more than pass time; 0 while the window needs a picture.
    double timeUntilDue() const;
    // Sleeps until an event comes or `due` seconds have passed, then steps the time slept.
    void sleepUntilDue(FramePacer& pacer, double due);
    // The renderer open() starts with; false when the window has none to be had.
    bool makeRenderer();
    // Settles the renderer once the driver's name is known: a GPU's takes over from the software
    // renderer (the textures move with it). False when no renderer is left.
    bool settleRenderer();
    void useRenderer();  // sets the letterbox, the textures and the batching renderer up on sdl_
    // The scene (or the loading picture) into the drawing buffer, or into `part` of it alone.
    void drawPicture(const PixelRect* part = nullptr);
    // Draws and presents the picture: the whole of it, or only what changed since the last one.
    void present(bool whole);
    void handleKey(const SDL_Event& event);
    void handleController(const SDL_Event& event);
    // Records the event (at this frame's time) and hands it to the game.
    void deliver(InputEvent event);
    void key(Key key);
    void rememberWindow();
    void enterBackground();
    void enterForeground();
    void quit();
    int fingerId(long long sdlFinger);

    HostOptions options_;
    AppDelegate& app_;
    InputScript script_;
    ScriptCursor cursor_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    bool videoStarted_ = false;
    bool background_ = false;
    bool quitting_ = false;
    bool mouseDown_ = false;
    double time_ = 0.0;  // frame time since the start, for the script and timed screenshots
    size_t nextScreenshot_ = 0;
    std::unordered_map<long long, int> fingers_;  // SDL finger id -> touch id (1 and up; 0 is the mouse)
    std::set<int> scriptHeld_;                    // scripted fingers down and not yet lifted
    InputRecorder recorder_;
    SettingsStore* settings_ = nullptr;
    std::unordered_map<int, _SDL_GameController*> controllers_;  // by joystick instance id
    int stickX_ = 0, stickY_ = 0;                                // the left stick's direction, -1 .. 1
    double lastToggle_ = -1.0;                                   // when full screen was last switched
    uint64_t shown_ = 0;   // the fingerprint of the picture on the screen
    bool redraw_ = true;   // the window needs a new picture whatever the fingerprint says
    int framesStill_ = 0;  // frames in a row that changed nothing on the screen
    GlDriverProbe probe_;
    bool probing_ = false;
    RefPtr<Texture> loading_;             // the loading picture, until the game draws
    bool drawsIntoWindow_ = false;        // SDL's software renderer, drawing into the window's pixels
    std::vector<DrawRecord> shownDraws_;  // the draws of the picture on the screen
};

// The non-headless main: opens the window, runs the game (with the script's input, recording what
// it delivers when the recorder is active) and then destroys the director (before the window and
// its device go); prints one line and returns 1 when the window cannot open.
int runWindowed(const HostOptions& options, AppDelegate& app, const InputScript& script = {},
                InputRecorder recorder = {});

}  // namespace engine
