/*
 * Plays sound effects through the one live instance and keeps the sound switch, its stored
 * preference and its icon in step.
 */
#include "game/ui/SoundManager.h"

#include "engine/core/Singleton.h"
#include "game/profile/UserPrefs.h"

void SoundManager::Awake() {
    if (!engine::MakeSingleton(*this, _instance)) return;
    audioSource = GetComponent<engine::AudioSource>();
    // The switch is read before its icon is shown, so the icon never shows the last scene's.
    soundStatus = UserPrefs::Sound() == 1;
    showIcon();
}

void SoundManager::Play(Enums::Sound index) {
    if (auto* s = _instance.get()) s->play(index);
}

void SoundManager::play(Enums::Sound index) {
    size_t i = size_t(index);
    // The request is dropped silently when the switch is off, there is no audio source, the index
    // is past the list or its slot is empty.
    if (!soundStatus || !audioSource || i >= soundFiles.size() || !soundFiles[i]) return;
    audioSource->PlayOneShot(*soundFiles[i]);
}

void SoundManager::changeStatus() {
    soundStatus = !soundStatus;
    // Stored at once, so the next Awake reads back the same state.
    UserPrefs::Sound(soundStatus ? 1 : 0);
    showIcon();
}

void SoundManager::showIcon() {
    if (volumeImage) volumeImage->sprite = volumeSprite[soundStatus ? 1 : 0];
}

void SoundManager::ResetStatics() {
    soundStatus = false;
    _instance = nullptr;
}
