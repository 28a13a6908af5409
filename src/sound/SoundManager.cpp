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

// Numbers outside the table, and the placeholder 0, name no file.
bool playable(int n) {
    return n > kSoundNone && soundFileName(n) != nullptr;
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

std::string SoundManager::relativePath(int n) {
    return std::string("sound/") + soundFileName(n);
}

bool SoundManager::init() {
    effectsOn_ = false;
    musicOn_ = false;
    currentMusic_ = 0;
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

void SoundManager::playWav(int n) {
    if (!effectsOn_ || !playable(n)) {
        return;
    }
    audio().playEffect(engine::FileUtils::fullPath(relativePath(n)));
}

void SoundManager::playWav(int n, float, float, float) {
    playWav(n);
}

void SoundManager::playMusic(int n, int force) {
    if (musicOn_ && n == currentMusic_ && force != 1) {
        return;
    }
    currentMusic_ = n;
    if (!musicOn_ || !playable(n)) {
        return;
    }
    // The facility resolves the relative path itself.
    if (audio().isBackgroundMusicPlaying()) {
        audio().stopBackgroundMusic();
    }
    audio().playBackgroundMusic(relativePath(n), true);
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
    playWav(kSoundMatched);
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
