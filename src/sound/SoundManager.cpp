#include "sound/SoundManager.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "sound/SoundTable.h"
#include "state/KGlobalData.h"

namespace {

constexpr const char* kFxVolumeKey = "soundFxVol";
constexpr const char* kMusicVolumeKey = "soundMusicVol";
constexpr float kDefaultFxVolume = 0.9f;
constexpr float kDefaultMusicVolume = 0.7f;

SoundManager* g_soundManager = nullptr;

engine::AudioPlayer& audio() {
    return engine::AudioPlayer::shared();
}

// Values outside the table, and the placeholder, name no file.
bool playable(Sound s) {
    return s != Sound::None && soundFileName(s) != nullptr;
}

}  // namespace

SoundManager* SoundManager::sharedSoundManager() {
    if (!g_soundManager) {
        g_soundManager = new SoundManager;
        g_soundManager->init();
    }
    return g_soundManager;
}

void SoundManager::singleton_finalize() {
    delete g_soundManager;
    g_soundManager = nullptr;
}

SoundManager::~SoundManager() {
    engine::AudioPlayer::end();
}

std::string SoundManager::relativePath(Sound s) {
    return std::string("sound/") + soundFileName(s);
}

bool SoundManager::init() {
    effectsOn_ = false;
    musicOn_ = false;
    currentMusic_ = Sound::None;
    optionLoad();
    // No file is read here. Each effect is decoded at its first play and kept by the audio
    // facility for the later ones (a short file decodes in a few milliseconds); the tracks stream
    // from the background player while they play. Decoding everything up front made the first
    // request, even the options save at quit, cost about a tenth of a second and tens of megabytes.
    return true;
}

void SoundManager::optionLoad() {
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    const float fx = settings.getFloat(kFxVolumeKey, kDefaultFxVolume);
    const float music = settings.getFloat(kMusicVolumeKey, kDefaultMusicVolume);
    if (fx > 0.f) {
        effectsOn_ = true;
    }
    if (music > 0.f) {
        musicOn_ = true;
    }
    audio().setEffectsVolume(fx);
    audio().setBackgroundMusicVolume(music);
}

void SoundManager::optionSave() {
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    settings.setFloat(kFxVolumeKey, audio().effectsVolume());
    settings.setFloat(kMusicVolumeKey, audio().backgroundMusicVolume());
    // optionSave is one of the game's save points (options closed, background, quit).
    settings.flush();
    // The texture setting is stored with the progress, not here; the line only reports it.
    engine::logDebug("voov-----(textureOptions Save = %f)", static_cast<double>(g_Data.lowTextures));
}

void SoundManager::playWav(Sound s) {
    if (!effectsOn_ || !playable(s)) {
        return;
    }
    audio().playEffect(engine::FileUtils::fullPath(relativePath(s)));
}

void SoundManager::playWav(Sound s, float, float, float) {
    playWav(s);
}

void SoundManager::playMusic(Sound s, int force) {
    if (musicOn_ && s == currentMusic_ && force != 1) {
        return;
    }
    currentMusic_ = s;
    if (!musicOn_ || !playable(s)) {
        return;
    }
    // The facility resolves the relative path itself.
    if (audio().isBackgroundMusicPlaying()) {
        audio().stopBackgroundMusic();
    }
    audio().playBackgroundMusic(relativePath(s), true);
}

void SoundManager::musicStop() {
    audio().stopBackgroundMusic(false);
}

void SoundManager::volumeMusicSet(float volume) {
    if (!(volume > 0.f)) {
        audio().stopBackgroundMusic(false);
        musicOn_ = false;
    } else if (!musicOn_) {
        musicOn_ = true;
        playMusic(currentMusic_, 1);
    }
    audio().setBackgroundMusicVolume(volume);
}

void SoundManager::volumeSoundFxSet(float volume) {
    effectsOn_ = volume > 0.f;
    audio().setEffectsVolume(volume);
    playWav(Sound::Matched);
}

float SoundManager::volumeMusicGet() const {
    return audio().backgroundMusicVolume();
}

float SoundManager::volumeSoundFxGet() const {
    return audio().effectsVolume();
}

void SoundManager::soundAllStop() {
    volumeMusicSet(0.f);
    volumeSoundFxSet(0.f);
}
