// SPDX-FileCopyrightText: 2026 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sim/sim_sound_fonts.h"

#include <memory>

namespace platform::sim {

namespace {

// Imitates the switching of SoundFonts with a fixed table of fonts. A request makes a path
// pending, the load completes at once or through finishSoundFontLoad(), and only switchNow() makes
// the font the playing one. Preset names come from the playing font. The free functions below
// replace the backend or read its records, creating one with no fonts when none exists yet.
class SimSoundFontBackend : public SoundFontBackend {
  public:
    // The playing path is read from the member because the parameter has been moved from by then,
    // which needs config_ to be declared before playing_.
    explicit SimSoundFontBackend(SoundFontConfig config)
        : config_(std::move(config)), playing_(config_.playing) {}

    std::vector<SoundFontInfo> list() override {
        std::vector<SoundFontInfo> fonts;
        for (const SimSoundFont& font : config_.fonts)
            fonts.push_back(font.info);
        return fonts;
    }
    std::string playing() override { return playing_; }
    std::string pending() override { return pending_; }
    void request(const std::string& path, const std::vector<int>& programs) override {
        requests_.push_back(path);
        // Asking for the font that already plays cancels a pending switch. The request is still
        // recorded, but its programs are not taken over.
        if (sameSoundFontFile(path, playing_)) {
            pending_.clear();
            return;
        }
        pending_ = path;
        // Set anew for each request, so a load finished earlier does not count for this one.
        loaded_ = config_.loadsAtOnce;
        requestedPrograms_ = programs;
    }
    SoundFontSwitch switchNow(std::string& failed) override {
        if (pending_.empty())
            return SoundFontSwitch::None;
        if (!loaded_)
            return SoundFontSwitch::Loading;
        const std::string path = pending_;
        // Cleared before the outcome is known, so each request reports success or failure once and
        // the next call gives None. After a failure the old font keeps playing with its pinned
        // programs.
        pending_.clear();
        const SimSoundFont* font = find(path);
        if (!font || font->fails) {
            failed = path;
            return SoundFontSwitch::Failed;
        }
        playing_ = path;
        pinned_ = requestedPrograms_;
        return SoundFontSwitch::Switched;
    }
    std::string presetName(int program) override {
        const SimSoundFont* font = find(playing_);
        // A playing path that is not in the table gives an empty name, as does a program without a
        // preset.
        if (!font)
            return {};
        const auto it = font->presets.find(program);
        return it == font->presets.end() ? std::string{} : it->second;
    }
    void pin(const std::vector<int>& programs) override { pinned_ = programs; }

    void finishLoad() { loaded_ = true; }
    const std::vector<int>& pinned() const { return pinned_; }
    const std::vector<std::string>& requests() const { return requests_; }

  private:
    const SimSoundFont* find(const std::string& path) const {
        for (const SimSoundFont& font : config_.fonts)
            if (font.info.path == path)
                return &font;
        return nullptr;
    }

    SoundFontConfig config_;
    std::string playing_;
    std::string pending_;
    bool loaded_ = false;
    std::vector<int> requestedPrograms_;
    std::vector<int> pinned_;
    std::vector<std::string> requests_;
};

std::unique_ptr<SimSoundFontBackend>& current() {
    static std::unique_ptr<SimSoundFontBackend> backend;
    return backend;
}

SimSoundFontBackend& backend() {
    if (!current())
        setSoundFonts({});
    return *current();
}

}  // namespace

void setSoundFonts(const SoundFontConfig& config) {
    auto fresh = std::make_unique<SimSoundFontBackend>(config);
    // Installed before the old backend is destroyed. References from pinnedPrograms() and
    // soundFontRequests() end with that old backend.
    installSoundFontBackend(fresh.get());
    current() = std::move(fresh);
}

void resetSoundFonts() {
    setSoundFonts({});
}

void finishSoundFontLoad() {
    backend().finishLoad();
}

const std::vector<int>& pinnedPrograms() {
    return backend().pinned();
}

const std::vector<std::string>& soundFontRequests() {
    return backend().requests();
}

}  // namespace platform::sim
