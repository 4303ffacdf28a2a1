# The browser's site, in <build>/site: the page (index.html), its script and
# style, the module (bexaro-module.js and .wasm), the manifest and the icons it
# names, each language's catalogue, and the service worker that keeps them all
# for offline use. Every file is static: any web server serves the directory.
# Where the site is, for the tests and the run script.
set(BEXARO_SITE_DIR ${PROJECT_BINARY_DIR}/site CACHE INTERNAL "The browser's site")
set(site ${BEXARO_SITE_DIR})

# --- The module: the application with the browser's host, and the functions the script calls ---
add_executable(bexaro_site_module BrowserMain.cpp CatalogueFile.cpp WebBindings.cpp)
target_link_libraries(bexaro_site_module PRIVATE bexaro_host_web bexaro_app bexaro_warnings)
set_target_properties(bexaro_site_module PROPERTIES
  OUTPUT_NAME bexaro-module SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site})
# A factory the script calls once (BexaroModule()), for browsers only, small
# before fast: the script's functions are the module's exported C ones.
target_link_options(bexaro_site_module PRIVATE
  -Oz --no-entry
  -sMODULARIZE=1 -sEXPORT_NAME=BexaroModule -sENVIRONMENT=web
  "-sEXPORTED_FUNCTIONS=_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8")

# --- The page, its script and style, and the manifest ---
list(JOIN BEXARO_LANGUAGES "\", \"" languages)
set(BEXARO_WEB_LANGUAGES "[\"${languages}\"]")
configure_file(site/index.html ${site}/index.html COPYONLY)
configure_file(site/bexaro.css ${site}/bexaro.css COPYONLY)
configure_file(site/bexaro.js.in ${site}/bexaro.js @ONLY)
configure_file(site/manifest.webmanifest.in ${site}/manifest.webmanifest @ONLY)

# --- The icons, drawn from the program's own at build time ---
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_svg ${PROJECT_SOURCE_DIR}/data/icons/${BEXARO_APP_ID}.svg)
set(site_icons ${site}/icons/bexaro.svg)
add_custom_command(OUTPUT ${site}/icons/bexaro.svg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/icons
  COMMAND ${CMAKE_COMMAND} -E copy ${icon_svg} ${site}/icons/bexaro.svg
  DEPENDS ${icon_svg} VERBATIM)
foreach(size 192 512)
  set(png ${site}/icons/bexaro-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/icons
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon_svg}
    DEPENDS ${icon_svg}
    COMMENT "Rendering the site's ${size}x${size} icon"
    VERBATIM)
  list(APPEND site_icons ${png})
endforeach()

# --- Each language's catalogue, as po/ compiles it for the program, with
# every plural form the C library under WebAssembly expects (WebCatalogue.py) ---
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(site_catalogues)
foreach(language ${BEXARO_LANGUAGES})
  set(mo ${BEXARO_LOCALE_BUILD_DIR}/${language}/LC_MESSAGES/bexaro.mo)
  add_custom_command(OUTPUT ${site}/locale/${language}.mo
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/locale
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/WebCatalogue.py ${mo} ${site}/locale/${language}.mo
    DEPENDS ${mo} ${CMAKE_CURRENT_SOURCE_DIR}/WebCatalogue.py VERBATIM)
  list(APPEND site_catalogues ${site}/locale/${language}.mo)
endforeach()

# --- The service worker, last: its cache is named after everything else ---
set(site_kept index.html bexaro.js bexaro.css bexaro-module.js bexaro-module.wasm manifest.webmanifest
    icons/bexaro.svg icons/bexaro-192.png icons/bexaro-512.png)
add_custom_command(OUTPUT ${site}/sw.js
  COMMAND ${CMAKE_COMMAND} -D SITE=${site} "-D KEPT=${site_kept}" -D TEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/site/sw.js.in
          "-D LANGUAGES=${BEXARO_LANGUAGES}" -P ${CMAKE_CURRENT_SOURCE_DIR}/ServiceWorker.cmake
  DEPENDS bexaro_site_module ${site_icons} ${site_catalogues} ${CMAKE_CURRENT_SOURCE_DIR}/site/sw.js.in
          ${CMAKE_CURRENT_SOURCE_DIR}/ServiceWorker.cmake ${site}/index.html ${site}/bexaro.js ${site}/bexaro.css
          ${site}/manifest.webmanifest
  COMMENT "Writing the site's service worker"
  VERBATIM)
add_custom_target(bexaro_site ALL DEPENDS ${site}/sw.js)
add_dependencies(bexaro_site bexaro_site_module bexaro_catalogues)
