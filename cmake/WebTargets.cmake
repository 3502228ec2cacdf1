# The two wasm flavours of the game, from the same libraries:
#   blastback       node's: the game's own command line on the host's files
#                   (node build/web-node/blastback.js --headless --level 1 --autoplay --json)
#   blastback_page  the page: index.html and its files, options from the URL query, the assets
#                   preloaded, the data folder kept in the browser's IndexedDB

set(BLASTBACK_WEB_DIR "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the page goes")
set(BLASTBACK_WEB_NODE_DIR "${PROJECT_SOURCE_DIR}/build/web-node" CACHE PATH "Where node's flavour goes")

# The generated sounds and textures are part of the preloaded assets; the native build makes them.
foreach(generated Audio/explosion.wav Textures/FlagWave.png)
  if(NOT EXISTS "${PROJECT_SOURCE_DIR}/assets/${generated}")
    message(FATAL_ERROR "assets/${generated} is missing: the native build generates it (scripts/web.sh does that first)")
  endif()
endforeach()

set(common_link
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  # WebGL 2 is OpenGL ES 3.0, the renderer's GLES path.
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/library.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=blastback_sdl_callbacks)

set_target_properties(blastback PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${BLASTBACK_WEB_NODE_DIR}" SUFFIX ".js"
  LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/node.js;${PROJECT_SOURCE_DIR}/web/library.js")
# The objects are optimised already; binaryen's passes over the linked program take a minute and a
# half at -O3 or -O2 and 15 s at -O1, for a program about a fifth slower: node's flavour is a tool
# (the command line, the determinism check), the page is what players load.
target_link_options(blastback PRIVATE ${common_link} -O1
  -sENVIRONMENT=node -sNODERAWFS=1 -sFETCH=1 -sEXIT_RUNTIME=1 "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node.js")

add_executable(blastback_page src/app/main.cpp)
target_link_libraries(blastback_page PRIVATE blastback_app)
set(page_files "${PROJECT_SOURCE_DIR}/web/page.js" "${PROJECT_SOURCE_DIR}/web/shell.html" "${PROJECT_SOURCE_DIR}/web/library.js")
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
set_target_properties(blastback_page PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${BLASTBACK_WEB_DIR}" OUTPUT_NAME index
  SUFFIX ".html" LINK_DEPENDS "${page_files};${asset_files}")
target_link_options(blastback_page PRIVATE ${common_link} -O2
  -sENVIRONMENT=web -lidbfs.js -sFETCH=1 -sMINIFY_HTML=0
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets" "SHELL:--exclude-file *.md"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/page.js" "SHELL:--shell-file ${PROJECT_SOURCE_DIR}/web/shell.html")

# Debian's emscripten runs its JavaScript tools with node and finds their modules (acorn) among
# Debian's node modules, which a node from elsewhere does not search.
if(EXISTS /usr/share/nodejs/acorn)
  set_property(DIRECTORY PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
endif()
