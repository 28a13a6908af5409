#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound effects and one looping background track on SDL_mixer.
//
// Effects are decoded once (preload or first play) and kept by path; each play returns a handle
// that stops exactly that play, never a later one that reused its mixer channel. Paths that are
// not found as given are taken as asset names (FileUtils::fullPath).
// A background track at volume 0 is held still in the mixer, so nothing is decoded for it; it
// counts as playing, and goes on where it was when the volume comes back.
// Missing or undecodable files are skipped silently. When no audio device can be opened the
// player keeps all of its state (volumes, the current track, paused flags) and plays nothing, so
// the game behaves the same on a machine without sound.
class AudioPlayer {
public:
    using EffectHandle = uint32_t;
    static constexpr EffectHandle kNoEffect = 0;

    AudioPlayer();
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // The process's player, opened on first use; end() closes it (a later shared() opens anew).
    static AudioPlayer& shared();
    static void end();

    // The device is opened by the first request that needs it (this one, a preload or a play), so
    // a player that only keeps volumes opens none. True when it is open.
    bool deviceOpen();

    // Effects.
    bool preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    bool isEffectLoaded(const std::string& path) const;
    EffectHandle playEffect(const std::string& path, bool loop = false);
    void stopEffect(EffectHandle handle);
    bool isEffectPlaying(EffectHandle handle) const;
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    bool effectsPaused() const { return effectsPaused_; }
    void setEffectsVolume(float volume);  // clamped to 0..1
    float effectsVolume() const { return effectsVolume_; }

    // The background track. Playing a new track replaces the old one.
    bool playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    bool backgroundMusicPaused() const { return musicPaused_; }
    const std::string& backgroundMusicPath() const { return musicPath_; }
    // Seconds played of the current track since it (re)started; 0 without a device or a track.
    double backgroundMusicPosition() const;
    void setBackgroundMusicVolume(float volume);  // clamped to 0..1
    float backgroundMusicVolume() const { return musicVolume_; }

    // Stops everything, frees every decoded sound and closes the device. Idempotent.
    void shutdown();

private:
    struct Channel {
        EffectHandle handle = kNoEffect;
    };

    // The bytes of path itself when it is a readable file, else of the asset of that name; false
    // (and one line naming the asset) when neither is.
    bool readSound(const std::string& path, std::string& bytes) const;
    Mix_Chunk* chunkFor(const std::string& path);
    void applyEffectsVolume();
    // Holds the mixer's track while it is paused or silent, lets it go on otherwise.
    void applyMusicHold();
    void freeMusic();

    bool deviceOpen_ = false;
    bool openTried_ = false;
    bool subsystemStarted_ = false;
    float effectsVolume_ = 1.f;
    float musicVolume_ = 1.f;
    bool effectsPaused_ = false;
    bool musicPaused_ = false;
    bool musicPlaying_ = false;  // what the game asked for; the mixer may have finished a one-shot
    std::string musicPath_;
    Mix_Music* music_ = nullptr;
    std::string musicBytes_;  // the file music_ streams from
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<Channel> channels_;
    EffectHandle nextHandle_ = 1;
};

}  // namespace engine
