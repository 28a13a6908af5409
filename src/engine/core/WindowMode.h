#pragma once

namespace engine {

// The desktop window's full-screen switch, offered by the window host while its window is open.
// The headless and embedded hosts offer none; a game's options then leave the choice out.
class WindowMode {
public:
    // The switch on offer, or null.
    static WindowMode* offered();

    virtual bool fullScreen() const = 0;
    virtual void setFullScreen(bool full) = 0;

protected:
    WindowMode() = default;
    virtual ~WindowMode();
    void offer() { current_ = this; }
    void withdraw();

private:
    static WindowMode* current_;
};

}  // namespace engine
