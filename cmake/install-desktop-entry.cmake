# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs at install time, when the prefix is final (cmake --install --prefix may change it): writes
# the program's desktop entries with the installed program's absolute path in Exec, quoted by the
# Desktop Entry rules as the program quotes the entries of its first run.
#   ZULTRA_ENTRIES  pairs of an entry template (with @EXEC@ where the program goes) and the file
#                   name of the installed entry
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

list(LENGTH ZULTRA_ENTRIES count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET ZULTRA_ENTRIES ${i} template)
  list(GET ZULTRA_ENTRIES ${j} name)
  file(READ "${template}" entry)
  string(REPLACE "@EXEC@" "${word}" entry "${entry}")
  set(target "$ENV{DESTDIR}${DATADIR}/applications/${name}")
  message(STATUS "Installing: ${target}")
  file(WRITE "${target}" "${entry}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")
endforeach()
