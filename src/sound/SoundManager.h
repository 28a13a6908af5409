#pragma once

#include <string>

#include "sound/SoundTable.h"

// The one object through which the game makes sound: plays effects and the background track by
// their numbers in the sound table, keeps the effect and music volumes with the on/off state that
// follows them, and loads and stores both volumes in the settings store.
class SoundManager {
public:
    static SoundManager* sharedSoundManager();
    // Destroys the manager, which ends the audio facility; the next request makes a new one.
    static void singleton_finalize();

    bool init();
    void optionLoad();
    void optionSave();

    void playWav(Sound s);
    // Plays exactly like playWav(s); the three values are accepted and ignored.
    void playWav(Sound s, float, float, float);
    // force == 1 starts the track again even when s is already the current track.
    void playMusic(Sound s, int force);
    void musicStop();

    void volumeMusicSet(float volume);
    void volumeSoundFxSet(float volume);
    float volumeMusicGet() const;
    float volumeSoundFxGet() const;
    void soundAllStop();

    bool effectsOn() const { return effectsOn_; }
    bool musicOn() const { return musicOn_; }
    Sound currentMusic() const { return currentMusic_; }

    ~SoundManager();

private:
    SoundManager() = default;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    static std::string relativePath(Sound s);

    bool effectsOn_ = false;
    bool musicOn_ = false;
    Sound currentMusic_ = Sound::None;
};
