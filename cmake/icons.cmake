# RatioKit's icon has one source, data/ratiokit.svg; every PNG of it, for the window and
# for the icon theme, is rendered from it at build time.
set(RATIOKIT_ICON_SOURCE ${PROJECT_SOURCE_DIR}/data/ratiokit.svg)
find_program(RATIOKIT_RSVG_CONVERT rsvg-convert)
if(NOT RATIOKIT_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert renders the icon: install the Debian package librsvg2-bin")
endif()

# A rule that renders the icon as a square PNG of `size` pixels into `output`.
function(ratiokit_render_icon output size)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${RATIOKIT_RSVG_CONVERT} --width=${size} --height=${size} --output=${output}
            ${RATIOKIT_ICON_SOURCE}
    DEPENDS ${RATIOKIT_ICON_SOURCE}
    COMMENT "Rendering the icon at ${size} pixels"
    VERBATIM)
endfunction()
