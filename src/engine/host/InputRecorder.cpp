/*
 * Gathers delivered events in memory behind the caller's header and writes them as one script on
 * save(); with an empty file name both record() and save() do nothing.
 */
#include "engine/host/InputRecorder.h"

#include <utility>

#include "engine/core/FileUtils.h"

namespace engine {

InputRecorder::InputRecorder(std::string file, InputScript header)
    : file_(std::move(file)), script_(std::move(header)) {
    // Events that came with the header would otherwise precede the recorded ones.
    script_.events.clear();
}

void InputRecorder::record(const InputEvent& event) {
    if (active()) {
        script_.events.push_back(event);
    }
}

bool InputRecorder::save(std::string& error) const {
    if (!active()) {
        return true;
    }
    if (!FileUtils::shared().writeFileAtomic(file_, InputScript::serialize(script_), false,
                                             FileUtils::kSharedFile)) {
        error = "cannot write the recording " + file_;
        return false;
    }
    return true;
}

}  // namespace engine
