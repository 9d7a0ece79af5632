# Fails when a translatable text of the sources has no translation in a catalogue.
#   cmake -DLUPDATE=<lupdate> -DSOURCES=<src folder> -DCATALOGUE=<belvane_xx.ts> -DWORK=<folder>
#         -P check-complete.cmake
get_filename_component(_name ${CATALOGUE} NAME)
set(_copy ${WORK}/${_name})
file(MAKE_DIRECTORY ${WORK})
file(COPY_FILE ${CATALOGUE} ${_copy})
# The English catalogue holds only the texts with plural forms ("1 item"); the sources are its
# other texts.
set(_only "")
if(_name MATCHES "_en\\.ts$")
  set(_only -pluralonly)
endif()
execute_process(COMMAND ${LUPDATE} -silent -no-obsolete -locations none ${_only} ${SOURCES}
                -ts ${_copy}
  RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "lupdate failed on ${_copy}")
endif()
file(STRINGS ${_copy} _lines)
set(_source "")
set(_missing "")
foreach(_line IN LISTS _lines)
  if(_line MATCHES "<source>(.*)</source>")
    set(_source "${CMAKE_MATCH_1}")
  elseif(_line MATCHES "type=\"unfinished\"")
    list(APPEND _missing "${_source}")
  endif()
endforeach()
list(LENGTH _missing _count)
if(_count GREATER 0)
  list(JOIN _missing "\n  " _list)
  message(FATAL_ERROR "${_name}: ${_count} texts without a translation:\n  ${_list}")
endif()
message(STATUS "${_name}: every text is translated")
