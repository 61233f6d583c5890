/*
 * Plays the ding sound when a control reports a click.
 */
#include "game/table/AnimationManager.h"

#include "game/ui/SoundManager.h"

void AnimationManager::OnButtonClickEvent() {
    SoundManager::Play(Enums::Sound::Ding);
}
