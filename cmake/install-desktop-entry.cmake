# Runs at install time, when the prefix is final (cmake --install --prefix may change it): writes
# the program's desktop entry with the installed program's absolute path in Exec, quoted by the
# Desktop Entry rules as the program quotes the entries of its first run.
#   ZULTRA_ENTRY_TEMPLATE  the entry with @EXEC@ where the program goes
#   ZULTRA_BINDIR, ZULTRA_DATADIR  as GNUInstallDirs gives them (relative or absolute)
foreach(var BINDIR DATADIR)
  if(IS_ABSOLUTE "${ZULTRA_${var}}")
    set(${var} "${ZULTRA_${var}}")
  else()
    set(${var} "${CMAKE_INSTALL_PREFIX}/${ZULTRA_${var}}")
  endif()
endforeach()
set(program "${BINDIR}/zultra")

set(word "${program}")
foreach(special "\\" "\"" "`" "$")
  string(REPLACE "${special}" "\\${special}" word "${word}")
endforeach()
string(REPLACE "%" "%%" word "${word}")
if(program MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  set(word "\"${word}\"")
endif()
# GLib checks the program word literally, so a program with a % in its path starts through env.
if(program MATCHES "%")
  set(word "env ${word}")
endif()
string(REPLACE "\\" "\\\\" word "${word}")

file(READ "${ZULTRA_ENTRY_TEMPLATE}" entry)
string(REPLACE "@EXEC@" "${word}" entry "${entry}")
set(target "$ENV{DESTDIR}${DATADIR}/applications/zultra.desktop")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")
