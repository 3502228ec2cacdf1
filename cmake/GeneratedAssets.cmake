# Assets made at build time by the generators in tools/ (never stored in the repository).

# The game's sounds: gen_sounds writes them into assets/Audio/.
set(GENERATED_SOUND_NAMES
  rocket_launch_1 rocket_launch_2 rocket_launch_3 explosion coin click win lose music_loop)
set(GENERATED_SOUND_DIR "${CMAKE_SOURCE_DIR}/assets/Audio")
set(GENERATED_SOUNDS)
foreach(name ${GENERATED_SOUND_NAMES})
  list(APPEND GENERATED_SOUNDS "${GENERATED_SOUND_DIR}/${name}.wav")
endforeach()

add_custom_command(
  OUTPUT ${GENERATED_SOUNDS}
  COMMAND gen_sounds "${GENERATED_SOUND_DIR}"
  DEPENDS gen_sounds
  COMMENT "Synthesising the game's sounds into assets/Audio"
  VERBATIM)
add_custom_target(generate_sounds ALL DEPENDS ${GENERATED_SOUNDS})
# The game (and so every test, which depends on it) needs its sounds.
add_dependencies(blastback generate_sounds)

# The game's texture sheets: gen_sprites writes them into assets/Textures/.
set(GENERATED_TEXTURE_DIR "${CMAKE_SOURCE_DIR}/assets/Textures")
set(GENERATED_TEXTURES "${GENERATED_TEXTURE_DIR}/FlagWave.png")
add_custom_command(
  OUTPUT ${GENERATED_TEXTURES}
  COMMAND gen_sprites "${GENERATED_TEXTURE_DIR}"
  DEPENDS gen_sprites
  COMMENT "Drawing the game's texture sheets into assets/Textures"
  VERBATIM)
add_custom_target(generate_textures ALL DEPENDS ${GENERATED_TEXTURES})
add_dependencies(blastback generate_textures)
