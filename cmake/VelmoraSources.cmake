# The source lists every build of the game shares: the desktop, headless and
# phone builds (the top CMakeLists.txt) and the browser build (platform/web)
# both include this file.
get_filename_component(VELMORA_TOP "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

file(GLOB VELMORA_ENGINE_SOURCES CONFIGURE_DEPENDS ${VELMORA_TOP}/engine/*.cpp)
file(GLOB_RECURSE VELMORA_GAME_SOURCES CONFIGURE_DEPENDS ${VELMORA_TOP}/game/*.cpp)

# What the desktop program and the browser share (platform/shared, no SDL and
# no emscripten): the pinned finger, the keyboard tilt, the hints, the overlay,
# the settings panel, the host's share/URL/exit rules, the redraw check and
# the window fit.
set(VELMORA_SHARED_SOURCES FrontendHost FrontendTexts DeviceTilt FingerInput HintController HintFiles Hints Overlay RedrawCheck Settings WindowFit)
list(TRANSFORM VELMORA_SHARED_SOURCES PREPEND ${VELMORA_TOP}/platform/shared/)
list(TRANSFORM VELMORA_SHARED_SOURCES APPEND .cpp)
