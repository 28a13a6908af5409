/*
 * Plays effects and one music track through SDL_mixer, opening the device lazily. An effect
 * request goes through chunkFor, which decodes a file once and caches it by path, then onto a free
 * mixer channel whose entry in channels_ records the handle of that play. Music is streamed from
 * musicBytes_, so those bytes have to outlive music_. Volumes and pause flags are stored first and
 * passed to the mixer only while deviceOpen_ is true, which lets the object work without a device.
 */
#include "engine/audio/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "engine/core/AssetReport.h"
#include "engine/core/FileUtils.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannelCount = 32;
// One mixing buffer of 1024 sample frames at 44100 Hz lasts about 23 ms, which bounds how finely a
// new effect can be timed.
constexpr int kChunkSamples = 1024;

std::unique_ptr<AudioPlayer>& sharedSlot() {
    static std::unique_ptr<AudioPlayer> player;
    return player;
}

// Adding 0.5 rounds to the nearest step of the mixer's 0 to 128 scale: 0.7 gives 89.6, then 90.1,
// and so 90. The input must already be clamped.
int mixerVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

float clampVolume(float volume) {
    // NaN falls to 0 as well: a broken stored volume must not become full loudness.
    return volume > 0.f ? std::min(volume, 1.f) : 0.f;
}

// The longest track is a few megabytes; a sound file far larger is not one of ours.
constexpr size_t kMaxSoundBytes = 64u << 20;

// An SDL stream over bytes the caller keeps alive while it is read.
SDL_RWops* streamOf(const std::string& bytes) {
    // The cast to int cannot overflow for files from readSound, since their limit of 64 MiB is far
    // below the int range. SDL returns null for zero bytes, so callers check the stream before
    // loading.
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

AudioPlayer::AudioPlayer() = default;

// The device is tried once per player: after a failure later calls return false at once instead of
// asking SDL again for each sound.
bool AudioPlayer::deviceOpen() {
    if (deviceOpen_ || openTried_) {
        return deviceOpen_;
    }
    openTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    // Set before the mixer is opened, so that shutdown() also undoes the SDL start when
    // Mix_OpenAudio fails.
    subsystemStarted_ = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSamples) != 0) {
        return false;
    }
    deviceOpen_ = true;
    Mix_AllocateChannels(kChannelCount);
    // One entry per mixer channel, so a channel number from SDL_mixer is directly an index here.
    channels_.resize(kChannelCount);
    // Volumes set while the device was closed were only stored; they reach the mixer here.
    applyEffectsVolume();
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    return true;
}

AudioPlayer::~AudioPlayer() {
    shutdown();
}

AudioPlayer& AudioPlayer::shared() {
    auto& slot = sharedSlot();
    if (!slot) {
        slot = std::make_unique<AudioPlayer>();
    }
    return *slot;
}

void AudioPlayer::end() {
    sharedSlot().reset();
}

bool AudioPlayer::readSound(const std::string& path, std::string& bytes) const {
    const FileUtils& files = FileUtils::shared();
    if (path.empty()) {
        return false;
    }
    // Only from the asset root (an absolute path stays as it is): a file of the same name in the
    // current folder never reaches the decoders.
    const std::string asset = FileUtils::fullPath(path);
    if (files.readFile(asset, bytes, kMaxSoundBytes)) {
        return true;
    }
    reportUnloadableAsset(asset, describeFileError(errno));
    return false;
}

// Returns a chunk that the cache owns; it stays valid until unloadEffect or shutdown. Failures are
// not cached, so a later request reads the file again.
Mix_Chunk* AudioPlayer::chunkFor(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) {
        return it->second;
    }
    if (!deviceOpen()) {
        return nullptr;
    }
    std::string bytes;
    if (!readSound(path, bytes)) {
        return nullptr;
    }
    SDL_RWops* rw = streamOf(bytes);
    // The 1 makes the mixer close the stream, also on failure. The WAV loader decodes everything
    // before it returns, so the local bytes may go away afterwards.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        reportUnloadableAsset(path, std::string("not a sound, or damaged: ") + Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(path, chunk);
    return chunk;
}

bool AudioPlayer::preloadEffect(const std::string& path) {
    return chunkFor(path) != nullptr;
}

bool AudioPlayer::isEffectLoaded(const std::string& path) const {
    return chunks_.count(path) != 0;
}

void AudioPlayer::unloadEffect(const std::string& path) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) {
        return;
    }
    // A chunk may not be freed while a channel still plays it.
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        // Mix_GetChunk gives the last chunk a channel was assigned, even one that has finished, so
        // idle channels can match too; halting those changes nothing audible.
        if (Mix_GetChunk(channel) == it->second) {
            Mix_HaltChannel(channel);
            channels_[channel].handle = kNoEffect;
        }
    }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

AudioPlayer::EffectHandle AudioPlayer::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) {
        return kNoEffect;
    }
    // Here the count means extra repeats: 0 plays once, -1 repeats without end.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) {
        return kNoEffect;  // every channel busy: the effect is dropped
    }
    Mix_Volume(channel, mixerVolume(effectsVolume_));
    // Starting a channel clears its mixer pause, so an effect begun while effects are paused has
    // to be held again, or it would sound at once.
    if (effectsPaused_) {
        Mix_Pause(channel);
    }
    EffectHandle handle = nextHandle_++;
    // The counter is 32 bits wide and wraps from 4294967295 to 0, which is kNoEffect, so that
    // value is skipped.
    if (handle == kNoEffect) {
        handle = nextHandle_++;
    }
    channels_[channel].handle = handle;
    return handle;
}

void AudioPlayer::stopEffect(EffectHandle handle) {
    if (handle == kNoEffect) {
        return;
    }
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        if (channels_[channel].handle == handle) {
            channels_[channel].handle = kNoEffect;
            Mix_HaltChannel(channel);
        }
    }
}

// A paused effect still counts as playing. A handle whose channel was taken by a later play
// matches no entry and gives false.
bool AudioPlayer::isEffectPlaying(EffectHandle handle) const {
    if (handle == kNoEffect) {
        return false;
    }
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        if (channels_[channel].handle == handle) {
            return Mix_Playing(channel) != 0;
        }
    }
    return false;
}

// Leaves effectsPaused_ as it is: effects started after this stay held until resumeAllEffects.
void AudioPlayer::stopAllEffects() {
    if (deviceOpen_) {
        Mix_HaltChannel(-1);
    }
    for (Channel& c : channels_) {
        c.handle = kNoEffect;
    }
}

void AudioPlayer::pauseAllEffects() {
    effectsPaused_ = true;
    if (deviceOpen_) {
        Mix_Pause(-1);
    }
}

void AudioPlayer::resumeAllEffects() {
    effectsPaused_ = false;
    if (deviceOpen_) {
        Mix_Resume(-1);
    }
}

void AudioPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    applyEffectsVolume();
}

void AudioPlayer::applyEffectsVolume() {
    if (deviceOpen_) {
        Mix_Volume(-1, mixerVolume(effectsVolume_));
    }
}

// The order matters: the track must be halted and freed before its bytes are cleared, because the
// decoder reads from them.
void AudioPlayer::freeMusic() {
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    musicBytes_.clear();
}

bool AudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    musicPaused_ = false;
    // deviceOpen() comes first so that the device is opened even when no track is loaded yet. The
    // same path with its music still loaded skips reading and decoding.
    const bool sameTrack = deviceOpen() && music_ && path == musicPath_;
    std::string bytes;
    // The file is read even without a device, so a missing track fails in the same way on a silent
    // machine.
    if (!sameTrack && !readSound(path, bytes)) {
        stopBackgroundMusic(true);
        musicPath_.clear();
        return false;
    }
    if (!deviceOpen_) {
        musicPath_ = path;
        musicPlaying_ = true;
        return true;
    }
    if (!sameTrack) {
        freeMusic();
        // The track streams from memory while it plays; the content decides the decoder.
        musicBytes_ = std::move(bytes);
        SDL_RWops* rw = streamOf(musicBytes_);
        music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music_) {
            reportUnloadableAsset(path, std::string("not a sound, or damaged: ") + Mix_GetError());
        }
    } else {
        Mix_HaltMusic();
    }
    musicPath_ = path;
    // Unlike the effect count, this one is the number of plays: 1 plays once, -1 loops.
    musicPlaying_ = music_ && Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
    // Playback starts running, so a track begun at volume 0 must be held here.
    applyMusicHold();
    return musicPlaying_;
}

// Without releaseData the decoded track stays loaded, and playing the same path again needs no
// file access. musicPath_ is kept either way.
void AudioPlayer::stopBackgroundMusic(bool releaseData) {
    musicPlaying_ = false;
    musicPaused_ = false;
    if (!deviceOpen_) {
        return;
    }
    if (releaseData) {
        freeMusic();
    } else {
        Mix_HaltMusic();
    }
}

void AudioPlayer::pauseBackgroundMusic() {
    musicPaused_ = true;
    applyMusicHold();
}

void AudioPlayer::resumeBackgroundMusic() {
    musicPaused_ = false;
    applyMusicHold();
}

// Pause and silence are separate reasons to hold, and both must be gone before the track runs:
// raising the volume of a paused track leaves it paused, and resuming at volume 0 leaves it held.
void AudioPlayer::applyMusicHold() {
    if (!deviceOpen_) {
        return;
    }
    if (musicPaused_ || musicVolume_ <= 0.f) {
        Mix_PauseMusic();
    } else {
        Mix_ResumeMusic();
    }
}

void AudioPlayer::rewindBackgroundMusic() {
    if (deviceOpen_ && music_) {
        Mix_RewindMusic();
    }
}

bool AudioPlayer::isBackgroundMusicPlaying() const {
    // With no mixer to report an end, even a one-shot counts as playing until it is stopped or
    // replaced.
    if (!deviceOpen_) {
        return musicPlaying_;
    }
    // A paused track is still the playing track; a one-shot that ran out is not.
    return musicPlaying_ && music_ && Mix_PlayingMusic() != 0;
}

double AudioPlayer::backgroundMusicPosition() const {
    if (!deviceOpen_ || !music_ || !musicPlaying_) {
        return 0.0;
    }
    const double position = Mix_GetMusicPosition(music_);
    // SDL_mixer answers -1 when the codec cannot tell its position; that becomes 0.
    return position > 0.0 ? position : 0.0;
}

void AudioPlayer::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (deviceOpen_) {
        Mix_VolumeMusic(mixerVolume(musicVolume_));
        applyMusicHold();
    }
}

// Channels are halted and the sounds freed while the mixer is still open; closing the device and
// then the SDL subsystem comes after. Each part is guarded by its own flag, so a second call, such
// as the destructor's, frees nothing twice.
void AudioPlayer::shutdown() {
    if (deviceOpen_) {
        Mix_HaltChannel(-1);
        freeMusic();
        for (auto& [path, chunk] : chunks_) {
            Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        deviceOpen_ = false;
    }
    openTried_ = true;  // a player shut down stays silent
    chunks_.clear();
    channels_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
    musicPath_.clear();
    if (subsystemStarted_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
}

}  // namespace engine
