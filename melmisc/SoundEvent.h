#pragma once

// Sounds of player events: the wave file the settings give for an event
// (0 play, 1 pause, 2 stop, 3 drawer opened, 4 drawer closed, 5 new CD,
// 6 next track, 7 previous track, 8 fast forward ended, 9 rewind ended,
// 10 program started, 11 main view closing).

// Plays the event's file. Event 11 returns when the sound has ended, so it is
// heard before the program goes on; the others return at once. A sound still
// playing is never interrupted (the new one is not heard); an empty slot or a
// file that cannot be played plays nothing. Reports nothing.
void PlaySoundEvent(int event);
