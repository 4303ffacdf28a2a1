# Writes the site's service worker (cmake -P, from Site.cmake): the files it
# keeps at installation, and a cache named after their content, so that each
# build that changes the site replaces what browsers kept of the last one.
#   SITE       the site's directory
#   KEPT       the files kept at installation, relative to it
#   LANGUAGES  the catalogues, one of which is kept with them (the user's)
#   TEMPLATE   sw.js.in
cmake_minimum_required(VERSION 3.25)
set(hashes "")
foreach(file IN LISTS KEPT LANGUAGES)
  if(file IN_LIST LANGUAGES)
    set(file locale/${file}.mo)
  endif()
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 BEXARO_WEB_SITE_VERSION)
# The page itself is kept as the site's address, which is how browsers ask for it.
set(files "\"./\"")
foreach(file IN LISTS KEPT)
  if(NOT file STREQUAL "index.html")
    string(APPEND files ", \"${file}\"")
  endif()
endforeach()
set(BEXARO_WEB_SITE_FILES "[${files}]")
list(JOIN LANGUAGES "\", \"" languages)
set(BEXARO_WEB_LANGUAGES "[\"${languages}\"]")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
