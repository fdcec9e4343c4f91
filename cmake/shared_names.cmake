# The build's view of the two headers that hold what the programs share: common/shared_names.h
# (titles, file names) and packaging/version.h (version, product and company names). Every
# `#define TESSELLARIUM_...` of them whose value is a number, or text made of quoted pieces and
# names defined before it, becomes a CMake variable of the same name holding the value (the text
# without its quotes), so that the build writes none of those facts again.
#   TESSELLARIUM_TEXT_NAMES     the names of the text defines, in the order the headers give them
#   TESSELLARIUM_VERSION_DOTTED "1.0.0", from the three version numbers
set(TESSELLARIUM_SHARED_HEADERS
  ${CMAKE_CURRENT_LIST_DIR}/../common/shared_names.h
  ${CMAKE_CURRENT_LIST_DIR}/../packaging/version.h)

function(tessellarium_read_shared_headers)
  set(TESSELLARIUM_TEXT_NAMES)
  foreach(header IN LISTS TESSELLARIUM_SHARED_HEADERS)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    # One-line defines only: a line that ends in a backslash goes on (and would escape the ";"
    # that CMake puts between the lines).
    file(STRINGS ${header} defines REGEX "^#define TESSELLARIUM_[A-Z0-9_]+ [^\\\\]*$" ENCODING UTF-8)
    foreach(line IN LISTS defines)
      string(REGEX MATCH "^#define (TESSELLARIUM_[A-Z0-9_]+) (.*)$" _ "${line}")
      set(name ${CMAKE_MATCH_1})
      set(value "${CMAKE_MATCH_2}")
      if(value MATCHES "^[0-9]+$")
        set(${name} ${value})
        set(${name} ${value} PARENT_SCOPE)
        continue()
      endif()
      # Pieces side by side join as the compiler joins them: "(C) 2026 " TESSELLARIUM_COMPANY_NAME.
      if(NOT value MATCHES "^(\"[^\"]*\"|TESSELLARIUM_[A-Z0-9_]+)( +(\"[^\"]*\"|TESSELLARIUM_[A-Z0-9_]+))*$")
        continue()  # a macro or an expression: not a plain text
      endif()
      string(REGEX MATCHALL "\"[^\"]*\"|TESSELLARIUM_[A-Z0-9_]+" pieces "${value}")
      set(text "")
      set(known TRUE)
      foreach(piece IN LISTS pieces)
        if(piece MATCHES "^\"(.*)\"$")
          string(APPEND text "${CMAKE_MATCH_1}")
        elseif(piece IN_LIST TESSELLARIUM_TEXT_NAMES)
          string(APPEND text "${${piece}}")
        else()
          set(known FALSE)
        endif()
      endforeach()
      if(known)
        set(${name} "${text}")
        set(${name} "${text}" PARENT_SCOPE)
        list(APPEND TESSELLARIUM_TEXT_NAMES ${name})
      endif()
    endforeach()
  endforeach()
  set(TESSELLARIUM_TEXT_NAMES ${TESSELLARIUM_TEXT_NAMES} PARENT_SCOPE)
  set(TESSELLARIUM_VERSION_DOTTED
      "${TESSELLARIUM_VERSION_MAJOR}.${TESSELLARIUM_VERSION_MINOR}.${TESSELLARIUM_VERSION_PATCH}" PARENT_SCOPE)
endfunction()
tessellarium_read_shared_headers()

# Names `target`'s output after `file_name` (one of the file names above): the part before the
# last dot, and the extension.
function(tessellarium_output_file_name target file_name)
  get_filename_component(base "${file_name}" NAME_WLE)
  get_filename_component(extension "${file_name}" LAST_EXT)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME "${base}" SUFFIX "${extension}")
endfunction()
