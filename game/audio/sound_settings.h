// SoundSettings: the player's two switches, the saved "Music" and "Sound" values, and what they
// mean for the mixer. A switch is on only while its value is exactly 1 (the settings panel
// writes 0 or 1; a value the game never writes stays silent).
//
// Music on or off is the mixer's music group; Sound is the effects group, which every source
// plays through unless it is music: the bike's engine, gears, boost, tyres and siren, the
// level's chimes and hits, the interface clicks and every voice. The sound managers apply the
// switches each frame, so a change made in the settings panel is heard from the next frame
// in whatever scene is playing, and switching back on lets everything be heard where it has
// got to.
#pragma once

namespace engine {
class AudioSource;
}

namespace SoundSettings {

bool MusicOn();
bool SoundOn();
// Mutes the mixer's music and effects groups by the switches (nothing without a mixer).
void ApplyToMixer();
// Makes `source` (if any) play through the music group, so that the Music switch governs it
// and the Sound switch does not.
void RouteAsMusic(engine::AudioSource* source);

}  // namespace SoundSettings
