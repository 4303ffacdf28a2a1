# The browser's end-to-end tests (browser_*_test.py): the built site in
# headless Chromium through chromium-driver, with Debian's python3-selenium.
# Included by tests/web/CMakeLists.txt in the web build, whose build makes the
# site (hosts/web/Site.cmake) before any test runs.
find_program(BEXARO_SELENIUM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_program(BEXARO_CHROMEDRIVER chromedriver PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH)
if(NOT BEXARO_SELENIUM_PYTHON OR NOT BEXARO_CHROMEDRIVER)
  message(WARNING "No chromedriver or python3: the browser tests are left out (tools/install-dependencies.sh web)")
  return()
endif()

foreach(suite pages state looks)
  add_test(NAME Browser.${suite}
           COMMAND ${BEXARO_SELENIUM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/browser_${suite}_test.py)
  # Screenshots go to docs/screenshots only when asked for (BEXARO_SCREENSHOT_DIR).
  set_tests_properties(Browser.${suite} PROPERTIES
    ENVIRONMENT "BEXARO_WEB_SITE=${BEXARO_SITE_DIR};PYTHONDONTWRITEBYTECODE=1"
    TIMEOUT 300)
endforeach()
