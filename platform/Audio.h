// Sound: load, play, stop, dispose. SDL_mixer on a real device, a silent
// backend that keeps every play headless. The runtime owns the one Audio;
// scenes reach it through their Scope.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Assets;

struct Sound {
    std::string file;
    void* chunk = nullptr;  // backend data
    bool isStream = false;
    bool disposed = false;
};
using SoundHandle = std::shared_ptr<Sound>;

struct PlayOptions {
    int loops = 0;  // extra repeats; -1 forever
    std::function<void()> onComplete;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void* load(const std::string& path, bool stream) = 0;
    virtual void unload(void* data, bool stream) = 0;
    // Plays s from its loaded data: its channel, or -1 when it has none
    // (nothing loaded) or none is free.
    virtual int play(const Sound& s, int loops) = 0;
    virtual void stop(int channel) = 0;  // -1: all
    virtual bool playing(int channel) = 0;
    // Holds every channel where it is, plays started meanwhile too, or lets them go on.
    virtual void setPaused(bool paused) = 0;
};

std::unique_ptr<AudioBackend> makeSdlAudio();   // nullptr when no device opens
std::unique_ptr<AudioBackend> makeNullAudio();  // plays nothing

// Headless: plays nothing, as the null backend, and keeps the file of every
// play, in order, for tests to read.
class HeadlessAudio : public AudioBackend {
public:
    void* load(const std::string& path, bool stream) override { return silent_->load(path, stream); }
    void unload(void* data, bool stream) override { silent_->unload(data, stream); }
    int play(const Sound& s, int loops) override;
    void stop(int channel) override { silent_->stop(channel); }
    bool playing(int channel) override { return silent_->playing(channel); }
    void setPaused(bool paused) override { silent_->setPaused(paused); }

    const std::vector<std::string>& plays() const { return plays_; }

private:
    std::unique_ptr<AudioBackend> silent_ = makeNullAudio();
    std::vector<std::string> plays_;
};

class Audio {
public:
    // Sounds are looked up in assets; without a backend, nothing plays.
    Audio(std::unique_ptr<AudioBackend> backend, Assets& assets);
    ~Audio();
    // Loads a sound from the asset folder; a missing file gives a handle that
    // plays nothing (and one console line naming it).
    SoundHandle loadSound(const std::string& file);
    SoundHandle loadStream(const std::string& file);
    // Returns the play's own id (never reused); -1 when nothing can play.
    int play(const SoundHandle& s, PlayOptions opt = {});
    // Stops that play if it is still under way (-1: every play).
    void stop(int playId = -1);
    void dispose(const SoundHandle& s);
    // Called once a frame: finished channels run their completion.
    void update();
    // While the game stands still (its window minimised) every sound holds
    // where it is; resume goes on from there.
    void pause();
    void resume();
    bool paused() const { return paused_; }
    size_t liveSounds() const;
    size_t playingChannels() const { return active_.size(); }

private:
    SoundHandle load(const std::string& file, bool stream);
    std::unique_ptr<AudioBackend> backend_;
    Assets& assets_;
    std::vector<SoundHandle> sounds_;  // loaded and not yet disposed
    struct Active {
        int id;
        int channel;  // the backend's channel, or -1 for a silent play
        std::function<void()> onComplete;
        SoundHandle sound;
        bool ended = false;  // its channel was taken by a later play
    };
    std::vector<Active> active_;
    std::vector<int> ended_;  // this frame's ended plays (kept for its capacity)
    bool paused_ = false;
    int nextId_ = 1;
};

}  // namespace eng
