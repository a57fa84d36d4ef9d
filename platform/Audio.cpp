/*
 * Plays sounds through a backend, either SDL_mixer or a silent one, and tracks each play until it
 * ends or is stopped. Audio gives every play an id of its own and keeps it in active_ with the
 * backend channel it got. Calling update once a frame finds the plays whose channel has gone quiet
 * and runs their completions; stop and dispose drop plays without completing them.
 */
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/Assets.h"

namespace eng {

namespace {

class SdlAudio : public AudioBackend {
public:
    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            // The destructor does nothing unless opened_ is set, so a failed open has to undo the
            // subsystem start itself.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_Init(MIX_INIT_MP3);
        Mix_AllocateChannels(32);
        opened_ = true;
        return true;
    }
    ~SdlAudio() override {
        if (!opened_) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void* load(const std::string& path, bool stream) override {
        if (stream) return Mix_LoadMUS(path.c_str());
        return Mix_LoadWAV(path.c_str());
    }
    void unload(void* data, bool stream) override {
        if (!data) return;
        if (stream) {
            // Only the stream started last is halted here; unloading another one leaves the music
            // running.
            if (data == playingMusic_) {
                Mix_HaltMusic();
                playingMusic_ = nullptr;
            }
            Mix_FreeMusic(static_cast<Mix_Music*>(data));
        } else {
            Mix_FreeChunk(static_cast<Mix_Chunk*>(data));
        }
    }
    int play(const Sound& s, int loops) override {
        void* data = s.chunk;
        if (!data) return -1;
        if (s.isStream) {
            // Mix_PlayMusic takes the number of times to play, while loops counts extra repeats: 0
            // becomes 1 and 2 becomes 3. Mix_PlayChannel below already counts repeats, so it gets
            // loops unchanged.
            if (Mix_PlayMusic(static_cast<Mix_Music*>(data), loops < 0 ? -1 : loops + 1) != 0) return -1;
            playingMusic_ = data;
            // A play started during a pause would otherwise be heard at once; it is held until
            // setPaused(false).
            if (paused_) Mix_PauseMusic();
            return kMusic;
        }
        const int channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(data), loops);
        if (paused_ && channel >= 0) Mix_Pause(channel);
        return channel;
    }
    void stop(int channel) override {
        // kMusic halts the stream alone, a channel from 0 up halts that channel alone, and -1
        // passes both tests and halts everything.
        if (channel == kMusic || channel < 0) Mix_HaltMusic();
        if (channel != kMusic) Mix_HaltChannel(channel);
    }
    bool playing(int channel) override {
        if (channel == kMusic) return Mix_PlayingMusic() != 0;
        return channel >= 0 && Mix_Playing(channel) != 0;
    }
    void setPaused(bool paused) override {
        paused_ = paused;
        if (paused) {
            Mix_Pause(-1);
            Mix_PauseMusic();
        } else {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
    }

private:
    // Stands for the single music stream among channel numbers; the mixer's own run from 0 to 31,
    // so the two can't collide.
    static constexpr int kMusic = 999;
    bool opened_ = false;
    bool paused_ = false;
    void* playingMusic_ = nullptr;
};

// Headless: every load succeeds when the file exists, and a sound "plays"
// for one frame.
class NullAudio : public AudioBackend {
public:
    void* load(const std::string& path, bool) override {
        SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
        if (!f) return nullptr;
        SDL_RWclose(f);
        // Any non-null pointer will do as the mark of a loaded sound, since unload ignores it and
        // play only tests it.
        return this;
    }
    void unload(void*, bool) override {}
    int play(const Sound& s, int) override { return s.chunk ? next_++ : -1; }
    void stop(int) override {}
    bool playing(int) override { return false; }
    void setPaused(bool) override {}

private:
    int next_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSdlAudio() {
    auto a = std::make_unique<SdlAudio>();
    // Audio's constructor replaces a null backend with the silent one, so a machine without sound
    // still runs.
    if (!a->open()) return nullptr;
    return a;
}

std::unique_ptr<AudioBackend> makeNullAudio() { return std::make_unique<NullAudio>(); }

int HeadlessAudio::play(const Sound& s, int loops) {
    // Noted before the backend is asked, so a play of a sound that failed to load is listed too.
    plays_.push_back(s.file);
    return silent_->play(s, loops);
}

Audio::Audio(std::unique_ptr<AudioBackend> backend, Assets& assets) : backend_(std::move(backend)), assets_(assets) {
    if (!backend_) backend_ = makeNullAudio();
    // Room for more plays than a screen has at once, so that play never grows the lists.
    active_.reserve(32);
    ended_.reserve(32);
}

Audio::~Audio() {
    backend_->stop(-1);
    // dispose erases from sounds_, so the loop walks a copy.
    auto all = sounds_;
    for (auto& s : all) dispose(s);
}

SoundHandle Audio::load(const std::string& file, bool stream) {
    auto s = std::make_shared<Sound>();
    s->file = file;
    s->isStream = stream;
    // A missing file and a failed load both leave chunk null; the handle is still returned and
    // kept in sounds_.
    if (assets_.exists(file)) s->chunk = backend_->load(assets_.path(file), stream);
    if (!s->chunk) assets_.missingSound(file);
    sounds_.push_back(s);
    return s;
}

SoundHandle Audio::loadSound(const std::string& file) { return load(file, false); }
SoundHandle Audio::loadStream(const std::string& file) { return load(file, true); }

int Audio::play(const SoundHandle& s, PlayOptions opt) {
    if (!s || s->disposed) return -1;
    const int ch = backend_->play(*s, opt.loops);
    // A channel handed out again means the play that had it has ended.
    if (ch >= 0)
        for (auto& a : active_)
            if (a.channel == ch) a.ended = true;
    // Ids are separate from channels because channels are reused. If play 1 ended on channel 0 and
    // play 2 gets channel 0 before the next update, play 1 is marked ended above and still
    // completes, though channel 0 is busy. A play with channel -1 is also listed, so its
    // completion runs at the next update.
    const int id = nextId_++;
    active_.push_back({id, ch, std::move(opt.onComplete), s, false});
    return id;
}

void Audio::stop(int playId) {
    // A stopped sound completes no more.
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [&](const Active& a) {
                                     if (playId >= 0 && a.id != playId) return false;
                                     // An ended play no longer owns its channel; halting it would
                                     // cut off the later play that took it.
                                     if (a.channel >= 0 && !a.ended) backend_->stop(a.channel);
                                     return true;
                                 }),
                  active_.end());
    if (playId < 0) backend_->stop(-1);
}

void Audio::dispose(const SoundHandle& s) {
    if (!s || s->disposed) return;
    // Plays of this sound are stopped before unload, since their channels still read its data.
    // Their completions are dropped.
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [&](const Active& a) {
                                     if (a.sound != s) return false;
                                     if (a.channel >= 0 && !a.ended) backend_->stop(a.channel);
                                     return true;
                                 }),
                  active_.end());
    backend_->unload(s->chunk, s->isStream);
    s->chunk = nullptr;
    // Callers may still hold the handle; this flag makes a later play return -1 and a second
    // dispose do nothing.
    s->disposed = true;
    sounds_.erase(std::remove(sounds_.begin(), sounds_.end(), s), sounds_.end());
}

void Audio::update() {
    // Plays that have ended complete one by one; each is looked up again when
    // its turn comes, so one stopped by an earlier completion never completes.
    ended_.clear();
    // Ids are gathered first because completions may start or stop plays and so change active_.
    for (auto& a : active_)
        if (a.ended || a.channel < 0 || !backend_->playing(a.channel)) ended_.push_back(a.id);
    for (int id : ended_) {
        auto it = std::find_if(active_.begin(), active_.end(), [id](const Active& a) { return a.id == id; });
        if (it == active_.end()) continue;
        auto fn = std::move(it->onComplete);
        // The entry goes before its callback runs: a play started inside fn may move the list's
        // storage and leave the iterator invalid.
        active_.erase(it);
        if (fn) fn();
    }
}

void Audio::pause() {
    paused_ = true;
    // SDL_mixer counts a paused channel as playing, so update doesn't complete a play that is
    // merely held.
    backend_->setPaused(true);
}

void Audio::resume() {
    paused_ = false;
    backend_->setPaused(false);
}

size_t Audio::liveSounds() const { return sounds_.size(); }

}  // namespace eng
