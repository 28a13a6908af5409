#pragma once

#include <string>

#include "engine/render/formats/InputScriptFile.h"

namespace engine {

// Keeps the input a host delivers, in the order it delivers it, as an input script that plays the
// session back: the header (game version, seed clock, frame step) comes from the caller, each event
// carries the start time of the frame that took it. The file is written whole, atomically, by save.
class InputRecorder {
public:
    InputRecorder() = default;
    InputRecorder(std::string file, InputScript header);

    bool active() const { return !file_.empty(); }
    void record(const InputEvent& event);
    const InputScript& script() const { return script_; }
    // Writes the script to the file; true when not recording. False with a one-line reason.
    bool save(std::string& error) const;

private:
    std::string file_;
    InputScript script_;
};

}  // namespace engine
