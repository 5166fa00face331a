# The game's icons (made by the asset generator) beside the page; none yet is
# no error, the page then has no icon.
file(GLOB icons "${SRC}/icons/*.png")
if(icons)
  file(COPY ${icons} DESTINATION "${OUT}/icons")
endif()
