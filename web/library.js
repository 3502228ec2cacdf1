// JavaScript that the program's own C code does not reach but SDL's JavaScript does: its audio
// calls back into the program through dynCall.
mergeInto(LibraryManager.library, {
  blastback_sdl_callbacks__deps: ['$dynCall'],
  blastback_sdl_callbacks: function () {},
});
