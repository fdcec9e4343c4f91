// The music while the display is off: paused where it plays, and going on when the display is
// back. Over the player's platform, as music_player.h.
#pragma once
#include "music_player.h"
#include "music_settings.h"

// "pause cdaudio": the disc holds its place.
void CdPause(MusicPlayer& player);
// "resume cdaudio"; where the device has no resume, "play cdaudio" (from where it stands).
void CdResume(MusicPlayer& player);
// "pause MP3Play": the file holds its place.
void Mp3Pause(MusicPlayer& player);
// "resume MP3Play"; where that fails, "play MP3Play" (from where it stands).
void Mp3Resume(MusicPlayer& player);

// The display went off: the source pauses (a looping WAV, which has no place to hold, stops).
// The run form also skips the CD and MP3 polls until the music resumes, as they would start it again.
void MusicPause(MusicPlayer& player, RunMusic music);
// The display is back: the source plays on (a WAV loops again from its start).
void MusicResume(MusicPlayer& player, const MusicSettings& settings, RunMusic music);
