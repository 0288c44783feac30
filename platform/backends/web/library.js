// Functions of the page's script that the game's C++ calls. SDL's audio
// uses the toolchain's autoResumeAudioContext and dynCall from a script of
// its own; naming them here links them in.
mergeInto(LibraryManager.library, {
  lanehold_link_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  lanehold_link_sdl_audio_helpers: function () {},
});
